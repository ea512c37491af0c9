#!/usr/bin/env bash
# archive_search.sh <launcher> [<launcher before>] [runs]
#
# `--find` over a folder holding 200 small zip archives (a text file each,
# no game file), with a fresh program folder per run: the best wall time of
# `runs` runs (default 15), next to the same search by another launcher (an
# older build, whose walks ran in its own process) when one is given, and
# the --find of an empty folder (the launcher's own start) for scale. Every
# archive goes to the reader process, one process for the whole search.
# Goal: at most 1.5x the older build's search. It measures, it never fails.
set -euo pipefail
after=$1 before=${2:-} runs=${3:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/archives" "$work/empty"
(cd "$work/archives" && for i in $(seq 200); do
    echo "file $i" >"t$i.txt"
    zip -q "a$i.zip" "t$i.txt"
    rm "t$i.txt"
done)

# best <launcher> <folder>: the best wall time in ms, runs interleaved by the caller.
declare -A bestMs
run() {
    local key=$1 program=$2 folder=$3 start end ms
    rm -rf "$work/program-$key"
    mkdir -p "$work/program-$key"
    cp "$program" "$work/program-$key/"
    start=$(date +%s%N)
    "$work/program-$key/$(basename "$program")" --find "$folder" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    ms=$(((end - start) / 100000))
    if [ -z "${bestMs[$key]:-}" ] || [ "$ms" -lt "${bestMs[$key]}" ]; then bestMs[$key]=$ms; fi
}
for i in $(seq "$runs"); do
    run after "$after" "$work/archives"
    run empty "$after" "$work/empty"
    [ -n "$before" ] && run before "$before" "$work/archives"
done
tenths() { awk "BEGIN{printf \"%.1f\", $1/10}"; }
echo "--find over 200 small zips: $(tenths "${bestMs[after]}") ms (an empty folder: $(tenths "${bestMs[empty]}") ms)"
if [ -n "$before" ]; then
    echo "the older launcher: $(tenths "${bestMs[before]}") ms; ratio $(awk "BEGIN{printf \"%.2f\", ${bestMs[after]}/${bestMs[before]}}") (goal <= 1.5)"
fi
