#!/usr/bin/env bash
# `zarvel-launcher --find`, and the browser's search (zv-browser-search: the
# search as the frame loop runs it, a step per 60 Hz frame with 3 ms left for
# the frame's drawing, timed to the end of its last frame), each next to `find DIR -type f -size ...`
# selecting the files of the game files' sizes, in the same run (Linux; not
# part of the test suite), over two folders:
#   tree  100,000 files in 5,000 folders (four levels of 5, 45, 450 and 4,500
#         folders, 20 files in each), empty but for ten sparse ones of the
#         game files' sizes, which the launcher reads and hashes, and one
#         synthetic game file of the test catalogue, which it imports;
#   flat  one folder of 50,000 empty files (a Downloads folder), whose last
#         two entries in the folder's own listing order are a synthetic ROM
#         and the synthetic firmware.
# Each launcher run starts in a fresh program folder (so a fresh
# launcher.txt), its output going to /dev/null; one run of each comes first,
# untimed, to warm the caches.
#   bench/find.sh [Release build folder with tests, default build/release] [runs, default 9]
# Goal: each <= 1.5 x find (medians).
set -euo pipefail
build=${1:-build/release}
runs=${2:-9}
cmake --build "$build" --target zarvel-launcher-fixture zv-fixtures zv-browser-search >/dev/null
launcher=$build/fixture-launcher/zarvel-launcher
browser=$build/bench/zv-browser-search
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
tree=$dir/tree

echo "find: writing 100,000 files in 5,000 folders"
folders=()
for a in 0 1 2 3 4; do
    for b in $(seq 0 8); do
        for c in $(seq 0 9); do
            for d in $(seq 0 9); do folders+=("$tree/a$a/b$b/c$c/d$d"); done
        done
    done
done
mkdir -p "${folders[@]}"
# 20 files in each folder.
find "$tree" -mindepth 1 -type d >"$dir/folders.txt"
[ "$(wc -l <"$dir/folders.txt")" -eq 5000 ] || { echo "find: not 5,000 folders" >&2; exit 1; }
while read -r f; do
    for i in $(seq -w 0 19); do printf '%s/file%s.dat\n' "$f" "$i"; done
done <"$dir/folders.txt" | xargs -d '\n' touch
sizes=(524288 524800 1048576 1049088 8192)
for i in $(seq 0 9); do truncate -s "${sizes[$((i % 5))]}" "$tree/a$((i % 5))/b$((i % 9))/file00.dat"; done
mkdir -p "$dir/files"
"$build/tests/zv-fixtures" "$dir/files" >/dev/null
cp "$dir/files/rom0.sfc" "$tree/a4/b8/c9/d9/file19.dat"
files=$(find "$tree" -type f | wc -l)
echo "find: $files files, $(find "$tree" -mindepth 1 -type d | wc -l) folders"

echo "find: writing 50,000 files in one folder"
flat=$dir/flat
mkdir -p "$flat"
(cd "$flat" && seq -w 0 49999 | sed 's/^/photo/; s/$/.jpg/' | xargs touch)
# The game files take the names of the last two entries the folder lists.
mapfile -t last < <(ls -U "$flat" | tail -n 2)
cp "$dir/files/rom0.sfc" "$flat/${last[1]}"
cp "$dir/files/dsp4.bin" "$flat/${last[0]}"
[ "$(ls -U "$flat" | tail -n 1)" = "${last[1]}" ] || { echo "find: the ROM is not last in the listing" >&2; exit 1; }

# One timed command: its microseconds, or the run's failure.
timed() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(( (end - start) / 1000 ))
}
launcherRun() {
    rm -rf "$dir/program"
    mkdir "$dir/program"
    cp "$launcher" "$dir/program/"
    timed "$dir/program/zarvel-launcher" --find "$1"
}
# The browser's search reports its own time, to the end of its last frame.
browserRun() {
    rm -f "$dir/launcher.txt"
    "$browser" "$1" "$dir/launcher.txt" | awk '{ printf "%d\n", $1 * 1000 }'
}
findRun() {
    timed find "$1" -type f \( -size 524288c -o -size 524800c -o -size 1048576c -o -size 1049088c -o -size 8192c \)
}
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { printf "%.2f", v[int((NR + 1) / 2)] / 1000 }'; }

echo "find: median of $runs runs, warm cache"
for name in tree flat; do
    folder=$dir/$name
    launcherRun "$folder" >/dev/null
    findRun "$folder" >/dev/null
    grep -q '^rom ' "$dir/program/launcher.txt" || { echo "find: the launcher recorded nothing in $name" >&2; exit 1; }
    browserRun "$folder" >/dev/null
    grep -q '^rom ' "$dir/launcher.txt" || echo "find: the browser's search found nothing in $name" >&2
    ours=()
    browsed=()
    theirs=()
    for r in $(seq 1 "$runs"); do
        ours+=($(launcherRun "$folder"))
        browsed+=($(browserRun "$folder"))
        theirs+=($(findRun "$folder"))
    done
    o=$(median "${ours[@]}")
    b=$(median "${browsed[@]}")
    t=$(median "${theirs[@]}")
    awk -v n="$name" -v o="$o" -v b="$b" -v t="$t" 'BEGIN {
        printf "\n%s:\n", n;
        printf "  find DIR -type f -size ...      %9.2f ms\n", t;
        printf "  zarvel-launcher --find DIR      %9.2f ms  %.3f x find   (goal <= 1.5)\n", o, o / t;
        printf "  browser search (to last frame)  %9.2f ms  %.3f x find   (goal <= 1.5)\n", b, b / t;
    }'
done
