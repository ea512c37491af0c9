#!/usr/bin/env bash
# The window's size and place on displays of several content scales: the
# launcher built against the test catalogue opens in an X server of its own
# (Xvfb at 1920x1080, then at 1366x768; no window manager, so the usable area
# is the whole screen), with the content scale X11 reports set through
# SDL_VIDEO_X11_SCALING_FACTOR. Its window must come up at 1280x720 times the
# scale, reduced with the canvas' shape so that the window and its frame fit
# the screen, centred with its frame, and tell the window manager its minimum
# size (640x360 times the scale, never more than the window; read with
# xprop, since without a window manager nothing enforces it). Without a
# window manager the system tells no frame, so the launcher assumes one: 40
# above and 8 at the other sides, times the scale.
#
#   window_test.sh <fixture launcher> <zv-fixtures>
#
# Exit code 77 (skipped) when Xvfb, xdotool or xprop is missing.
set -u

launcher=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

source "$(dirname "$0")/common.sh"
if [ -z "${ZV_WINDOW_SCREEN:-}" ]; then
    zv_need xdotool xprop
    rc=0
    for screen in 1920x1080 1366x768; do
        echo "--- screen $screen"
        ZV_WINDOW_SCREEN=$screen zv_xvfb "${screen}x24" bash "$0" "$@" || rc=1
    done
    exit $rc
fi
screen_w=${ZV_WINDOW_SCREEN%x*}
screen_h=${ZV_WINDOW_SCREEN#*x}

zv_work
pid=
zv_stop_at_exit pid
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

#  screen     scale  window     minimum
cases=(
    "1920x1080  1     1280x720   640x360"
    "1920x1080  1.25  1600x900   800x450"
    "1920x1080  1.5   1792x1008  960x540"
    "1920x1080  2     1749x984   1280x720"
    "1366x768   1     1280x720   640x360"
    "1366x768   1.25  1258x708   800x450"
    "1366x768   1.5   1237x696   960x540"
    "1366x768   2     1194x672   1194x672"
)
for c in "${cases[@]}"; do
    read -r screen scale want minimum <<<"$c"
    [ "$screen" = "$ZV_WINDOW_SCREEN" ] || continue
    (cd "$work" && exec env SDL_VIDEO_DRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIO_DRIVER=dummy \
        SDL_JOYSTICK_HIDAPI=0 SDL_VIDEO_X11_SCALING_FACTOR="$scale" APPDATA= \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$launcher") &
    pid=$!
    win=$(zv_find_window 20 --onlyvisible --pid "$pid" --name '^Zarvel$')
    if [ -z "$win" ]; then
        fail "scale $scale: the launcher window did not appear"
    else
        got=$(geometry "$win" "$want")
        [ "$got" = "$want" ] || fail "scale $scale: window $got, expected $want"
        # The assumed frame, and the window with it inside the screen and
        # centred on it (within a pixel).
        read -r x y w h < <(xdotool getwindowgeometry "$win" |
            sed -n 's/ *Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p; s/ *Geometry: \([0-9]*\)x\([0-9]*\)/\1 \2/p' | tr '\n' ' ')
        read -r top side < <(awk -v s="$scale" 'function up(v) { return v == int(v) ? v : int(v) + 1 }
            BEGIN { print up(40 * s), up(8 * s) }')
        left=$((x - side)) above=$((y - top)) right=$((screen_w - x - w - side)) below=$((screen_h - y - h - side))
        if [ "$left" -lt 0 ] || [ "$above" -lt 0 ] || [ "$right" -lt 0 ] || [ "$below" -lt 0 ]; then
            fail "scale $scale: window ${w}x${h} at $x,$y with its frame is not inside the screen"
        fi
        if [ $((left - right)) -gt 1 ] || [ $((right - left)) -gt 1 ] || [ $((above - below)) -gt 1 ] ||
            [ $((below - above)) -gt 1 ]; then
            fail "scale $scale: window ${w}x${h} at $x,$y is not centred with its frame"
        fi
        got=$(xprop -id "$win" WM_NORMAL_HINTS | sed -n 's/.*program specified minimum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p')
        [ "$got" = "$minimum" ] || fail "scale $scale: minimum size $got, expected $minimum"
    fi
    zv_stop pid
done

zv_finish
