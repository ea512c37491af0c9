#!/usr/bin/env bash
# Start-up time of the launcher next to the minimal SDL program, in one run.
#   bench/startup.sh [build folder, default build/release] [runs]
#   bench/startup.sh --wine [runs, default 15]
# With --wine, the Windows build (build/windows) of both, under Wine,
# headless, with Wine already running; the driver is the Linux one of
# build/release. Goal: the launcher <= 1.15 x the minimal program.
set -euo pipefail
if [ "${1:-}" = "--wine" ]; then
    runs=${2:-15}
    cmake --build build/release --target zv-first-frame >/dev/null
    cmake --build build/windows --target zarvel-launcher zv-startup-minimal >/dev/null
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' EXIT
    mkdir -p "$dir/launcher"
    cp build/windows/zarvel-launcher.exe "$dir/launcher/"
    # The same Wine prefix and settings as the tests (scripts/wine-run).
    export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zarvel-launcher/wine-prefix}
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" SDL_XINPUT_ENABLED=0
    unset DISPLAY WAYLAND_DISPLAY
    "$(dirname "$0")/../scripts/wine-run" cmd /c exit 0 # makes the prefix if need be
    # Wine stays up between the runs (and for a minute after); a wineserver
    # already running stays up anyway, as the runs follow each other closely.
    wineserver -p60 2>/dev/null || true
    build/release/bench/zv-first-frame --wine --runs "$runs" "$PWD/build/windows/bench/zv-startup-minimal.exe" \
        "$dir/launcher/zarvel-launcher.exe"
    exit 0
fi
build=${1:-build/release}
runs=${2:-30}
cmake --build "$build" --target zv-first-frame >/dev/null
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/launcher"
cp "$build/zarvel-launcher" "$dir/launcher/"
"$build/bench/zv-first-frame" --runs "$runs" "$build/bench/zv-startup-minimal" "$dir/launcher/zarvel-launcher"
