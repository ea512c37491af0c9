#!/usr/bin/env bash
# archive_verify.sh <launcher> <zv-fixtures> [<launcher before>] [runs, default 7]
#
# `<launcher> --verify` of the synthetic 1 MiB game file in each kind of
# archive (zip, 7z, tar.gz, tar.xz, .gz, .xz), next to the matching
# command-line tool piped into sha256sum (unzip -p, 7z e -so, gzip -dc,
# xz -dc), and next to the tool alone: wall time and CPU time (best of the
# runs; the CPU time counts the reader process too, and is what a busy
# machine leaves alone) and peak memory (GNU time's maximum resident set,
# which counts the reader process too: the larger of the two), with the
# ratios. The bare file's --verify is
# the first row; the peak column's "+MiB" is above it. A second table does
# the same for a 1 MiB entry that is no game file but compresses to half
# (where the decoders work), and for archives of 24 such entries, where
# each entry's bytes are to be let go once examined.
# Goals: 7z <= 1.2 x `7z e -so | sha256sum`; tar.xz <= 1.2 x `xz -dc`; every
# archive's peak <= the bare file's + one game file + the decoder's state.
# With a third argument, the same --verify by another launcher (an older
# build) for comparison. Give it fixture launchers (built against the test
# catalogue, so the synthetic files are game files); it measures, it never
# fails a build.
set -euo pipefail
launcher=$1 fixtures=$2 before=${3:-} runs=${4:-7}
for tool in 7z xz gzip zip unzip tar /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "archive_verify: $tool is needed" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/files"
"$fixtures" "$work/files" >/dev/null

# The archives: in each kind, the game file (random bytes, as the test
# catalogue's are, which no compressor shrinks), and a 1 MiB entry that is no
# game file but compresses to about half, as a cartridge does (the
# decoders' own work shows there); then 24 such entries in the kinds that
# hold many.
# eachKind <folder> <file>: <file> in each kind of archive, into <folder>.
eachKind() {
    local folder=$1 file=$2 dir base
    dir=$(dirname "$file") base=$(basename "$file")
    mkdir -p "$folder"
    (cd "$dir" && zip -q "$folder/entry.zip" "$base")
    (cd "$dir" && 7z a -bd -m0=LZMA2 "$folder/entry.7z" "$base" >/dev/null)
    tar -C "$dir" -czf "$folder/entry.tar.gz" "$base"
    tar -C "$dir" -cJf "$folder/entry.tar.xz" "$base"
    gzip -c "$file" >"$folder/entry.sfc.gz"
    xz -c "$file" >"$folder/entry.sfc.xz"
}
# halfRandom <file> <seed text>: 1 MiB, half random, half a repeated line.
halfRandom() {
    { head -c 524288 /dev/urandom; yes "$2" | head -c 524288 || true; } >"$1"
}
mkdir -p "$work/game" "$work/plain" "$work/many/entries"
cp "$work/files/rom1.sfc" "$work/game/Zarvel 2.sfc"
halfRandom "$work/plain/notes.bin" "a line of text"
eachKind "$work/one" "$work/game/Zarvel 2.sfc"
eachKind "$work/half" "$work/plain/notes.bin"
many=$work/many
for i in $(seq -w 1 24); do halfRandom "$many/entries/file$i.bin" "entry $i"; done
(cd "$many/entries" && zip -q "$many/many.zip" ./*.bin)
(cd "$many/entries" && 7z a -bd -m0=LZMA2 "$many/many.7z" ./*.bin >/dev/null)
tar -C "$many/entries" -czf "$many/many.tar.gz" .
tar -C "$many/entries" -cJf "$many/many.tar.xz" .

# The tool that decompresses an archive of this name to its standard output.
toolOf() {
    case "$1" in
    *.zip) echo "unzip -p" ;;
    *.7z) echo "7z e -so" ;;
    *.gz) echo "gzip -dc" ;;
    *.xz) echo "xz -dc" ;;
    esac
}

# best <shell words>: "wall-us cpu-us peak-KiB" for one run: the command is
# run by this shell itself (a pipeline as a shell runs it, with no shell
# started for it) in batches of five; the wall time and the CPU time (user
# and system, of every process it started, the reader included) of the best
# batch, each divided by five, after one batch that warms the caches; then
# the peak of three runs under GNU time (a pipeline in a shell of its own:
# the peak of its largest process). The CPU time shows the work alone where
# a busy machine stretches the wall time.
TIMEFORMAT='%3R %3U %3S'
best() {
    local r line wall user sys us cpu kib bestUs="" bestCpu="" bestKib=""
    for r in $(seq 0 "$runs"); do
        line=$({ time for _ in 1 2 3 4 5; do eval "$1" >/dev/null 2>&1 || true; done; } 2>&1)
        read -r wall user sys <<<"$line"
        us=$(awk "BEGIN{printf \"%d\", $wall * 200000}")
        cpu=$(awk "BEGIN{printf \"%d\", ($user + $sys) * 200000}")
        [ "$r" -eq 0 ] && continue
        if [ -z "$bestUs" ] || [ "$us" -lt "$bestUs" ]; then bestUs=$us; fi
        if [ -z "$bestCpu" ] || [ "$cpu" -lt "$bestCpu" ]; then bestCpu=$cpu; fi
    done
    for r in 1 2 3; do
        kib=$(/usr/bin/time -f '%M' bash -c "$1" 2>&1 >/dev/null | tail -n 1) || true
        if [ -z "$bestKib" ] || [ "$kib" -lt "$bestKib" ]; then bestKib=$kib; fi
    done
    echo "$bestUs $bestCpu $bestKib"
}

ms() { awk "BEGIN{printf \"%.1f\", $1/1000}"; }
mib() { awk "BEGIN{printf \"%.1f\", $1/1024}"; }
ratio() { awk "BEGIN{printf \"%.2f\", ($2 > 0 ? $1/$2 : 0)}"; }

q() { printf '%q' "$1"; }
read -r bareUs bareCpu bareKib < <(best "$(q "$launcher") --verify $(q "$work/game/Zarvel 2.sfc")")

# One row per archive: the launcher's wall and CPU time and peak, the ratios
# of its wall time to the tool piped into sha256sum and to the tool alone,
# the same ratios in CPU time, and the tool's own figures.
table() {
    local folder=$1 file tool us cpu kib toolUs toolCpu toolKib aloneUs aloneCpu aloneKib beforeUs beforeCpu beforeKib
    printf '%-14s %7s %7s %8s %7s | %6s %6s | %6s %6s | %7s %7s %8s' archive "ms" "cpu ms" "peak MiB" "+MiB" \
        "x tool" "x alone" "cpu x t" "cpu x a" "tool ms" "tool cpu" "tool MiB"
    [ -n "$before" ] && printf ' | %9s %9s %9s' "before ms" "bef. cpu" "bef. MiB"
    printf '\n'
    for file in "$folder"/*.*; do
        tool=$(toolOf "$file")
        read -r us cpu kib < <(best "$(q "$launcher") --verify $(q "$file")")
        read -r toolUs toolCpu toolKib < <(best "$tool $(q "$file") | sha256sum")
        read -r aloneUs aloneCpu aloneKib < <(best "$tool $(q "$file")")
        printf '%-14s %7s %7s %8s %7s | %6s %6s | %6s %6s | %7s %7s %8s' "$(basename "$file")" "$(ms "$us")" \
            "$(ms "$cpu")" "$(mib "$kib")" "+$(mib $((kib - bareKib)))" "$(ratio "$us" "$toolUs")" \
            "$(ratio "$us" "$aloneUs")" "$(ratio "$cpu" "$toolCpu")" "$(ratio "$cpu" "$aloneCpu")" "$(ms "$toolUs")" \
            "$(ms "$toolCpu")" "$(mib "$toolKib")"
        if [ -n "$before" ]; then
            read -r beforeUs beforeCpu beforeKib < <(best "$(q "$before") --verify $(q "$file")")
            printf ' | %9s %9s %9s' "$(ms "$beforeUs")" "$(ms "$beforeCpu")" "$(mib "$beforeKib")"
        fi
        printf '\n'
    done
}

echo "--verify, best of $runs batches of 5 runs, per run; x tool: against the tool | sha256sum, x alone:"
echo "against the tool alone (wall time, then CPU time); +MiB: peak above the bare file's"
printf '%-14s %7s %7s %8s\n' "bare file" "$(ms "$bareUs")" "$(ms "$bareCpu")" "$(mib "$bareKib")"
echo
echo "the 1 MiB game file:"
table "$work/one"
echo
echo "a 1 MiB entry of a game file's size, no game file, compressible to about half:"
table "$work/half"
echo
echo "24 such entries:"
table "$many"
