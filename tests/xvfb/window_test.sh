#!/usr/bin/env bash
# The window's size on displays of several content scales: the launcher
# built against the test catalogue opens in an X server of its own (Xvfb,
# 1920x1080, no window manager, so the usable area is the whole screen), with
# the content scale X11 reports set through SDL_VIDEO_X11_SCALING_FACTOR.
# Its window must come up at 1280x720 times the scale, reduced to fit the
# screen with the canvas' shape, and tell the window manager its minimum
# size (640x360 times the scale; read with xprop, since without a window
# manager nothing enforces it).
#
#   window_test.sh <fixture launcher> <zv-fixtures>
#
# Exit code 77 (skipped) when xvfb-run, xdotool or xprop is missing.
set -u

launcher=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

source "$(dirname "$0")/common.sh"
zv_in_own_xvfb ZV_WINDOW_TEST_IN_XVFB 1920x1080x24 xdotool xprop -- "$0" "$@"

work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT
# The launcher's window geometry as WxH once it has settled, or "".
geometry() {
    local i g=
    for i in $(seq 30); do
        g=$(xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/ *Geometry: //p')
        [ -n "$g" ] && [ "$g" = "${2:-$g}" ] && break
        sleep 0.1
    done
    echo "$g"
}

#  scale  window     minimum
cases=(
    "1     1280x720  640x360"
    "1.25  1600x900  800x450"
    "1.5   1920x1080 960x540"
    "2     1920x1080 1280x720"
)
for c in "${cases[@]}"; do
    read -r scale want minimum <<<"$c"
    (cd "$work" && exec env SDL_VIDEO_DRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIO_DRIVER=dummy \
        SDL_JOYSTICK_HIDAPI=0 SDL_VIDEO_X11_SCALING_FACTOR="$scale" APPDATA= \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$launcher") &
    pid=$!
    win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^Zarvel$' | head -n 1)
    if [ -z "$win" ]; then
        fail "scale $scale: the launcher window did not appear"
    else
        got=$(geometry "$win" "$want")
        [ "$got" = "$want" ] || fail "scale $scale: window $got, expected $want"
        got=$(xprop -id "$win" WM_NORMAL_HINTS | sed -n 's/.*program specified minimum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p')
        [ "$got" = "$minimum" ] || fail "scale $scale: minimum size $got, expected $minimum"
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
done

zv_finish
