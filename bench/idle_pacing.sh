#!/usr/bin/env bash
# The idle window's pace: frames per second and CPU seconds per second of
# the launcher's visible, idle window next to a minimal SDL program that only
# clears and presents (bench/idle_minimal.cpp), in one Xvfb, with SDL's
# software renderer and its OpenGL renderer (Mesa). Goal: every row at the
# display's refresh rate (Xvfb reports none, so 60) +-5 %, never above; the
# launcher's CPU at most 1.5x the minimal program's. "launcher, whole" draws
# every frame whole (ZV_LAUNCHER_NO_FRAME_CACHE), as it did before it kept
# what does not change.
#   bench/idle_pacing.sh [build folder, default build/release] [seconds, default 10]
#   bench/idle_pacing.sh --wine [seconds, default 10]
# With --wine, the Windows build (build/windows) of both, under Wine with its
# own X11 driver in the same kind of Xvfb, in a Wine prefix of its own made
# like the tests' (scripts/wine-run). The CPU figure is the program's own process (under
# Wine, not counting wineserver).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
wine=
if [ "${1:-}" = "--wine" ]; then
    wine=1
    shift
    build=$root/build/windows
    secs=${1:-10}
    cmake --build "$build" --target zarvel-launcher zv-idle-minimal >/dev/null
    launcher=$build/zarvel-launcher.exe
    minimal=$build/bench/zv-idle-minimal.exe
    # A Wine prefix of its own: a wineserver keeps the display driver of its
    # first program, and the tests' prefix runs headless.
    export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zarvel-launcher/wine-prefix-x11}
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" SDL_XINPUT_ENABLED=0
    (unset DISPLAY WAYLAND_DISPLAY; "$root/scripts/wine-run" cmd /c exit 0) # makes the prefix if need be
    wineserver -w
else
    build=$(cd "${1:-build/release}" && pwd)
    secs=${2:-10}
    cmake --build "$build" --target zarvel-launcher zv-idle-minimal >/dev/null
    launcher=$build/zarvel-launcher
    minimal=$build/bench/zv-idle-minimal
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/launcher"
cp "$launcher" "$dir/launcher/"
launcher=$dir/launcher/$(basename "$launcher")

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    set -u
    dir=$1; secs=$2; wine=$3; minimal=$4; launcher=$5
    tck=$(getconf CLK_TCK)
    ticks() { awk "{print \$14 + \$15}" /proc/$1/stat; }
    # run <name> <renderer> <program> [VARIABLE=value]
    run() {
        local log=$dir/frames.txt pid win t0 t1 i
        rm -f "$log"
        if [ -n "$wine" ]; then
            (cd "$(dirname "$3")" && exec env ${4:-} SDL_RENDER_DRIVER=$2 ZV_LAUNCHER_FRAME_LOG="Z:$log" wine "$3") &
        else
            (cd "$(dirname "$3")" && exec env ${4:-} SDL_VIDEO_DRIVER=x11 SDL_RENDER_DRIVER=$2 ZV_LAUNCHER_FRAME_LOG="$log" "$3") &
        fi
        pid=$!
        win=$(timeout 60 xdotool search --sync --onlyvisible --name "^Zarvel\$" | head -n 1)
        sleep 2
        t0=$(ticks $pid); sleep "$secs"; t1=$(ticks $pid)
        xdotool key --window "$win" Escape 2>/dev/null || true
        for i in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
        kill $pid 2>/dev/null || true
        wait $pid 2>/dev/null || true
        # Each run waits for the window of its own program.
        while xdotool search --onlyvisible --name "^Zarvel\$" >/dev/null 2>&1; do sleep 0.2; done
        awk -v a=$t0 -v b=$t1 -v hz=$tck -v s=$secs -v n="$1" -v r="$2" -v file="$log" "BEGIN {
            fps = \"-\"
            if ((getline line < file) > 0) { split(line, f, \" \"); if (f[2] > 0) fps = sprintf(\"%.1f\", f[1] * 1000 / f[2]) }
            printf \"%-18s %-9s %8s %10.3f\n\", n, r, fps, (b - a) / hz / s
        }"
    }
    printf "%-18s %-9s %8s %10s\n" program renderer "frames/s" "CPU s/s"
    for renderer in software opengl; do
        run "minimal SDL" $renderer "$minimal"
        run "launcher" $renderer "$launcher"
        run "launcher, whole" $renderer "$launcher" ZV_LAUNCHER_NO_FRAME_CACHE=1
    done
' _ "$dir" "$secs" "$wine" "$minimal" "$launcher"
