#!/usr/bin/env bash
# archive_hostile.sh <launcher> <zv-hostile-archives> <zv-fixtures>
#
# The refusal of each hostile 7z archive of the test support
# (tests/support/archives.h) by `<launcher> --verify`, next to the --verify
# of the bare 1 MiB ROM: wall time and peak memory (GNU time's maximum
# resident set) of each run, the best of three. Goal: each refusal within
# 2 s and 64 MiB above the bare ROM's run. Give it the fixture launcher (the
# one built against the test catalogue) of the build to measure; it measures,
# it never fails a build.
set -euo pipefail
launcher=$1 hostile=$2 fixtures=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$hostile" "$work"
"$fixtures" "$work"

# best <file>: "seconds peak-KiB verdict" of the best of three runs.
best() {
    local file=$1 i line seconds kib bestSeconds="" bestKib="" verdict
    for i in 1 2 3; do
        line=$(/usr/bin/time -f '%e %M' timeout 120 "$launcher" --verify "$file" 2>&1 >"$work/out" | tail -n 1) || true
        seconds=${line% *}
        kib=${line#* }
        if [ -z "$bestSeconds" ] || awk "BEGIN{exit !($seconds < $bestSeconds)}"; then bestSeconds=$seconds; fi
        if [ -z "$bestKib" ] || [ "$kib" -lt "$bestKib" ]; then bestKib=$kib; fi
    done
    verdict=$(awk -F'\t' 'END{print $4}' "$work/out")
    echo "$bestSeconds $bestKib $verdict"
}

read -r baseSeconds baseKib baseVerdict < <(best "$work/rom1.sfc")
printf '%-16s %8s %10s %10s  %s\n' archive seconds "peak MiB" "+MiB" verdict
printf '%-16s %8s %10.1f %10s  %s\n' "bare ROM" "$baseSeconds" "$(awk "BEGIN{print $baseKib/1024}")" - "$baseVerdict"
for file in "$work"/*.7z; do
    read -r seconds kib verdict < <(best "$file")
    printf '%-16s %8s %10.1f %10.1f  %s\n' "$(basename "$file" .7z)" "$seconds" "$(awk "BEGIN{print $kib/1024}")" \
        "$(awk "BEGIN{print ($kib-$baseKib)/1024}")" "$verdict"
done
