#!/usr/bin/env bash
# archive_verify.sh <launcher> <zv-fixtures> [<launcher before>] [runs, default 7]
#
# `<launcher> --verify` of one synthetic 1 MiB game file in each kind of
# archive (zip, 7z, tar.gz, tar.xz, .gz, .xz), next to the matching
# command-line tool piped into sha256sum (unzip -p, 7z e -so, gzip -dc,
# xz -dc), and next to the tool alone: wall time (best of the runs) and peak
# memory (GNU time's maximum resident set, which counts the reader process
# too: the larger of the two), with the ratios. The bare file's --verify is
# the first row; the peak column's "+MiB" is above it. A second table does
# the same for archives of 24 entries of a game file's size that are no game
# file, where each entry's bytes are to be let go once examined.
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
"$fixtures" "$work/files" >/dev/null

# The archives: one game file in each kind, and 24 entries that are not.
one=$work/one many=$work/many
mkdir -p "$one" "$many/entries"
cp "$work/files/rom1.sfc" "$work/Zarvel 2.sfc"
(cd "$work" && zip -q "$one/rom.zip" "Zarvel 2.sfc")
(cd "$work" && 7z a -bd -m0=LZMA2 "$one/rom.7z" "Zarvel 2.sfc" >/dev/null)
tar -C "$work" -czf "$one/rom.tar.gz" "Zarvel 2.sfc"
tar -C "$work" -cJf "$one/rom.tar.xz" "Zarvel 2.sfc"
gzip -c "$work/Zarvel 2.sfc" >"$one/rom.sfc.gz"
xz -c "$work/Zarvel 2.sfc" >"$one/rom.sfc.xz"
for i in $(seq -w 1 24); do
    # Half random, half a repeated pattern: as compressible as a cartridge.
    { head -c 524288 /dev/urandom; yes "entry $i" | head -c 524288; } >"$many/entries/file$i.bin"
done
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

# best <command...>: "milliseconds peak-KiB" of the best of the runs (one
# more run first warms the caches and is not counted).
best() {
    local r start end ms kib bestMs="" bestKib=""
    for r in $(seq 0 "$runs"); do
        start=$(date +%s%N)
        kib=$(/usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1)
        end=$(date +%s%N)
        ms=$(((end - start) / 1000))
        [ "$r" -eq 0 ] && continue
        if [ -z "$bestMs" ] || [ "$ms" -lt "$bestMs" ]; then bestMs=$ms; fi
        if [ -z "$bestKib" ] || [ "$kib" -lt "$bestKib" ]; then bestKib=$kib; fi
    done
    echo "$bestMs $bestKib"
}

ms() { awk "BEGIN{printf \"%.1f\", $1/1000}"; }
mib() { awk "BEGIN{printf \"%.1f\", $1/1024}"; }
ratio() { awk "BEGIN{printf \"%.2f\", $1/$2}"; }

read -r bareUs bareKib < <(best "$launcher" --verify "$work/Zarvel 2.sfc")

table() {
    local folder=$1 file tool us kib toolUs toolKib aloneUs aloneKib beforeUs beforeKib
    printf '%-14s %8s %8s %8s %7s %7s %8s %8s' archive "ms" "peak MiB" "+MiB" "x tool" "x alone" "tool ms" "tool MiB"
    [ -n "$before" ] && printf ' %9s %9s' "before ms" "bef. MiB"
    printf '\n'
    for file in "$folder"/*.*; do
        tool=$(toolOf "$file")
        read -r us kib < <(best "$launcher" --verify "$file")
        read -r toolUs toolKib < <(best bash -c "$tool \"\$1\" | sha256sum" - "$file")
        read -r aloneUs aloneKib < <(best bash -c "$tool \"\$1\"" - "$file")
        printf '%-14s %8s %8s %8s %7s %7s %8s %8s' "$(basename "$file")" "$(ms "$us")" "$(mib "$kib")" \
            "+$(mib $((kib - bareKib)))" "$(ratio "$us" "$toolUs")" "$(ratio "$us" "$aloneUs")" "$(ms "$toolUs")" \
            "$(mib "$toolKib")"
        if [ -n "$before" ]; then
            read -r beforeUs beforeKib < <(best "$before" --verify "$file")
            printf ' %9s %9s' "$(ms "$beforeUs")" "$(mib "$beforeKib")"
        fi
        printf '\n'
    done
}

echo "--verify, best of $runs runs; x tool: against the tool | sha256sum, x alone: against the tool alone"
printf '%-14s %8s %8s\n' "bare file" "$(ms "$bareUs")" "$(mib "$bareKib")"
echo
echo "one 1 MiB game file:"
table "$one"
echo
echo "24 entries of 1 MiB, no game file:"
table "$many"
