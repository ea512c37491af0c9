#!/usr/bin/env bash
# Start-up with game files, in one run (Linux; not part of the test suite):
#   a. nothing to find;
#   b. all four files remembered in launcher.txt;
#   c. three files remembered and a "roms" folder of 1,000 files of the
#      catalogue's sizes that match nothing, so the firmware slot stays empty
#      and every candidate is read and hashed;
# each as time from process start to the first presented frame, next to the
# minimal SDL program; c's scan (c minus a) next to `openssl dgst -sha256` of
# the same 1,000 files; and the peak memory of the launcher identifying a
# 16 MiB file (ZV_LAUNCHER_IMPORT) next to the idle launcher's.
#   bench/gamefiles.sh [Release build folder with tests, default build/release] [runs, default 20]
# Goals: b <= 1.15 x minimal; scan <= 1.2 x OpenSSL; peak <= idle + 24 MiB.
set -euo pipefail
build=${1:-build/release}
runs=${2:-20}
cmake --build "$build" --target zv-first-frame zv-gamefiles-peak zarvel-launcher-fixture zv-fixtures >/dev/null
launcher=$build/fixture-launcher/zarvel-launcher
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# The launcher built against the test catalogue, so the fixtures are game files.
for case in a b c; do
    mkdir -p "$dir/$case"
    cp "$launcher" "$dir/$case/"
done
"$build/tests/zv-fixtures" "$dir/files" >/dev/null 2>&1 || { mkdir -p "$dir/files" && "$build/tests/zv-fixtures" "$dir/files" >/dev/null; }
f=$dir/files
printf 'game 0\nrom %s\nrom2 %s\nrom3 %s\ndsp4 %s\n' "$f/rom0.sfc" "$f/rom1.sfc" "$f/rom2.sfc" "$f/dsp4.bin" >"$dir/b/launcher.txt"
printf 'game 0\nrom %s\nrom2 %s\nrom3 %s\n' "$f/rom0.sfc" "$f/rom1.sfc" "$f/rom2.sfc" >"$dir/c/launcher.txt"

echo "gamefiles: writing 1,000 candidates into c/roms"
mkdir -p "$dir/c/roms"
sizes=(524288 1048576 524800 1049088 8192)
head -c 1049088 /dev/urandom >"$dir/noise"
for i in $(seq 0 999); do
    size=${sizes[$((i % 5))]}
    # Each file differs in its first bytes, so no two are alike.
    { printf '%08d' "$i"; head -c $((size - 8)) "$dir/noise"; } >"$dir/c/roms/cand$i.bin"
done
rm "$dir/noise"
bytes=$(du -cb "$dir/c/roms" | tail -n 1 | cut -f1)

echo "gamefiles: first presented frame, median of $runs runs"
"$build/bench/zv-first-frame" --runs "$runs" "$build/bench/zv-startup-minimal" \
    "$dir/a/zarvel-launcher" "$dir/b/zarvel-launcher" "$dir/c/zarvel-launcher" | tee "$dir/frames.txt"
median() { awk -v p="$1" '$1 == p { print $3 }' "$dir/frames.txt"; }
minimal=$(median "$build/bench/zv-startup-minimal")
a=$(median "$dir/a/zarvel-launcher")
b=$(median "$dir/b/zarvel-launcher")
c=$(median "$dir/c/zarvel-launcher")

echo "gamefiles: openssl dgst -sha256 of the same files, median of $runs runs"
times=()
for r in $(seq 0 "$runs"); do
    start=$(date +%s%N)
    openssl dgst -sha256 "$dir"/c/roms/* >/dev/null
    end=$(date +%s%N)
    [ "$r" -gt 0 ] && times+=($(( (end - start) / 1000 ))) # the first run only warms the caches
done
openssl_ms=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END { printf "%.2f", v[int(NR / 2) + 1] / 1000 }')

echo "gamefiles: peak memory, median of 5 runs each"
head -c 16777216 /dev/urandom >"$dir/big.bin"
peak() {
    local v=()
    for r in 1 2 3 4 5; do v+=($("$build/bench/zv-gamefiles-peak" "$dir/a/zarvel-launcher" "ZV_LAUNCHER_SHOT=$dir/a/shot.bmp" "$@")); done
    printf '%s\n' "${v[@]}" | sort -n | sed -n 3p
}
idle_kib=$(peak)
big_kib=$(peak "ZV_LAUNCHER_IMPORT=$dir/big.bin")

awk -v m="$minimal" -v a="$a" -v b="$b" -v c="$c" -v o="$openssl_ms" -v n="$bytes" \
    -v idle="$idle_kib" -v big="$big_kib" 'BEGIN {
    printf "\n";
    printf "minimal SDL program          %9.2f ms\n", m;
    printf "a. nothing to find           %9.2f ms  %.3f x minimal\n", a, a / m;
    printf "b. four files remembered     %9.2f ms  %.3f x minimal   (goal <= 1.15)\n", b, b / m;
    printf "c. 1,000 candidates          %9.2f ms  %.3f x minimal\n", c, c / m;
    printf "   c scan (c - a)            %9.2f ms  %.3f x OpenSSL   (goal <= 1.2)\n", c - a, (c - a) / o;
    printf "   openssl dgst -sha256      %9.2f ms  (%.1f MiB)\n", o, n / 1048576;
    printf "peak memory idle             %9.1f MiB\n", idle / 1024;
    printf "peak memory, 16 MiB import   %9.1f MiB  +%.1f MiB        (goal <= +24)\n", big / 1024, (big - idle) / 1024;
}'
