#!/usr/bin/env bash
# Alt+Enter and F11 in a real window: they toggle the launcher window's full
# screen and never act on the focus. The launcher starts with the focus on
# the "Colours" row, where Enter would switch the colours to "As on a TV"
# and write settings.txt. A stand-in window manager (tests/support/fake_wm.c)
# does what a desktop's does for full screen; the window's geometry tells
# whether it is full screen.
#
#   fullscreen_test.sh <fixture launcher> <fake window manager>
#
# Exit code 77 (skipped) when Xvfb or xdotool is missing.
set -u

launcher=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
wm=$2

source "$(dirname "$0")/common.sh"
zv_in_own_xvfb ZV_FULLSCREEN_TEST_IN_XVFB 1920x1080x24 xdotool -- "$0" "$@"

zv_work
pid=
zv_stop_at_exit pid
zv_start_wm "$wm"

# The window's geometry as WxH once it is `want` (or after 3 seconds).
geometry() {
    local i g=
    for i in $(seq 30); do
        g=$(xdotool getwindowgeometry "$win" 2>/dev/null | sed -n 's/ *Geometry: //p')
        [ "$g" = "$1" ] && break
        sleep 0.1
    done
    echo "$g"
}

colours_row=$((3 + 5)) # FOCUS_OPTION + OPT_TV_COLOUR
cp "$launcher" "$work/"
(cd "$work" && exec env SDL_VIDEO_DRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIO_DRIVER=dummy \
    SDL_JOYSTICK_HIDAPI=0 APPDATA= ZV_LAUNCHER_FOCUS=$colours_row ZV_LAUNCHER_EVENT_LOG="$work/events.log" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$work/$(basename "$launcher")") &
pid=$!
events=$work/events.log
win=$(zv_find_window 20 --onlyvisible --pid "$pid" --name '^Zarvel$')
if [ -z "$win" ]; then
    fail "the launcher window did not appear"
    zv_finish
fi
windowed=$(geometry 1280x720)
[ "$windowed" = 1280x720 ] || fail "the window opened at $windowed"
xdotool windowfocus "$win" 2>/dev/null
wait_events 1 '$1 == "focused"' "the window's focus"

#  keys        geometry after them
steps=(
    "alt+Return   1920x1080"
    "F11          1280x720"
    "F11          1920x1080"
    "alt+KP_Enter 1280x720"
)
for s in "${steps[@]}"; do
    read -r keys want <<<"$s"
    xdotool key --window "$win" "$keys"
    wait_events 1 '$1 == "key"' "$keys"
    got=$(geometry "$want")
    [ "$got" = "$want" ] || fail "$keys: window $got, expected $want"
done
[ -e "$work/settings.txt" ] && fail "settings.txt was written: $(tr '\n' ' ' <"$work/settings.txt")"
[ -e "$work/launcher.txt" ] && fail "launcher.txt was written"

# Enter alone still acts on the focused row.
xdotool key --window "$win" Return
expect_line "$work/settings.txt" "tv_colour 1" "Enter on Colours"

zv_stop pid
zv_finish
