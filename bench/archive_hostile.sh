#!/usr/bin/env bash
# archive_hostile.sh <launcher> <zv-hostile-archives> <zv-fixtures> [<launcher before>]
#
# The refusal of each hostile archive of the test support
# (tests/support/archives.h) by `<launcher> --verify`, next to the --verify
# of the bare 1 MiB ROM: wall time and peak memory (GNU time's maximum
# resident set, which counts the reader process too: the larger of the two)
# of each run, the best of three; then the reader process alone, confined as
# the launcher confines it (address space, CPU time, killed after 2 s), with
# the same archive as its one request. With a fourth argument, the same
# --verify by another launcher (an older build, whose walk ran in its own
# process) for comparison. Goal: each refusal within 2 s, and the launcher
# within 64 MiB above the bare ROM's run (the reader has its own bound).
# Give it fixture launchers (built against the test catalogue); it
# measures, it never fails a build.
set -euo pipefail
launcher=$1 hostile=$2 fixtures=$3 before=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$hostile" "$work"
"$fixtures" "$work"

# best <launcher> <file>: "seconds peak-KiB verdict" of the best of three runs.
best() {
    local program=$1 file=$2 i line seconds kib bestSeconds="" bestKib="" verdict
    for i in 1 2 3; do
        line=$(/usr/bin/time -f '%e %M' timeout 120 "$program" --verify "$file" 2>&1 >"$work/out" | tail -n 1) || true
        seconds=${line% *}
        kib=${line#* }
        if [ -z "$bestSeconds" ] || awk "BEGIN{exit !($seconds < $bestSeconds)}"; then bestSeconds=$seconds; fi
        if [ -z "$bestKib" ] || [ "$kib" -lt "$bestKib" ]; then bestKib=$kib; fi
    done
    verdict=$(awk -F'\t' 'END{print $4}' "$work/out" | cut -c1-60)
    [ -n "$verdict" ] || verdict="(no line: the process ended)"
    echo "$bestSeconds $bestKib $verdict"
}

# reader <file>: "seconds peak-KiB" of the reader process alone, bounded as
# the launcher bounds it (768 MiB of address space, killed after 2 s).
reader() {
    local file=$1 n=${#1}
    {
        printf 'ZVRQ\0\0\0\0'
        printf "\\$(printf %o $((n & 255)))\\$(printf %o $(((n >> 8) & 255)))\0\0"
        printf '%s' "$file"
    } >"$work/request"
    line=$(/usr/bin/time -f '%e %M' prlimit --as=805306368 --cpu=136 timeout 2 \
        "$launcher" --archive-reader <"$work/request" 2>&1 >/dev/null | tail -n 1) || true
    echo "${line% *} ${line#* }"
}

mib() { awk "BEGIN{printf \"%.1f\", $1/1024}"; }

read -r baseSeconds baseKib baseVerdict < <(best "$launcher" "$work/rom1.sfc")
printf '%-22s %8s %9s %8s %9s' archive seconds "peak MiB" "reader s" "rdr MiB"
[ -n "$before" ] && printf ' %9s %9s' "before s" "bef. MiB"
printf '  %s\n' verdict
printf '%-22s %8s %9s %8s %9s' "bare ROM" "$baseSeconds" "$(mib "$baseKib")" - -
[ -n "$before" ] && printf ' %9s %9s' - -
printf '  %s\n' "$baseVerdict"
for file in "$work"/*; do
    case "$file" in "$work"/rom*.sfc | "$work"/dsp4.bin | "$work"/out | "$work"/request) continue ;; esac
    read -r seconds kib verdict < <(best "$launcher" "$file")
    read -r readerSeconds readerKib < <(reader "$file")
    printf '%-22s %8s %9s %8s %9s' "$(basename "$file")" "$seconds" "$(mib "$kib")" "$readerSeconds" "$(mib "$readerKib")"
    if [ -n "$before" ]; then
        read -r beforeSeconds beforeKib beforeVerdict < <(best "$before" "$file")
        printf ' %9s %9s' "$beforeSeconds" "$(mib "$beforeKib")"
    fi
    printf '  %s\n' "$verdict"
done
