#!/usr/bin/env bash
# Idle CPU use of the launcher, as a percentage of one core:
#   1. headless, offscreen video driver (vsync simulated by SDL);
#   2. a real window under Xvfb, shown;
#   3. the same window hidden (unmapped), where the loop waits for events.
#   bench/idle_cpu.sh [build folder, default build/release] [seconds, default 10]
set -euo pipefail
build=$(cd "${1:-build/release}" && pwd)
secs=${2:-10}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$build/zarvel-launcher" "$dir/"
tck=$(getconf CLK_TCK)

# CPU ticks (user + system) of a process so far.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# measure <label> <pid>: CPU share over the next $secs seconds.
measure() {
    local t0 t1
    t0=$(ticks "$2")
    sleep "$secs"
    t1=$(ticks "$2")
    awk -v a="$t0" -v b="$t1" -v hz="$tck" -v s="$secs" -v l="$1" \
        'BEGIN { printf "%-34s %6.1f %% of one core\n", l, (b - a) * 100 / hz / s }'
}

SDL_VIDEO_DRIVER=offscreen SDL_RENDER_DRIVER=software "$dir/zarvel-launcher" &
pid=$!
sleep 2
measure "offscreen driver, shown" "$pid"
kill "$pid"; wait "$pid" || true

if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
    xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
        set -e
        dir=$1; secs=$2; tck=$3
        ticks() { awk "{print \$14 + \$15}" /proc/$1/stat; }
        measure() {
            t0=$(ticks $2); sleep $secs; t1=$(ticks $2)
            awk -v a=$t0 -v b=$t1 -v hz=$tck -v s=$secs -v l="$1" \
                "BEGIN { printf \"%-34s %6.1f %% of one core\n\", l, (b - a) * 100 / hz / s }"
        }
        SDL_VIDEO_DRIVER=x11 "$dir/zarvel-launcher" &
        pid=$!
        sleep 3
        measure "Xvfb window, shown" $pid
        win=$(xdotool search --sync --pid $pid --name Zarvel | head -n 1)
        xdotool windowunmap "$win"
        sleep 1
        measure "Xvfb window, hidden" $pid
        kill $pid; wait $pid || true
    ' _ "$dir" "$secs" "$tck"
fi
