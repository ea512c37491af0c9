#!/usr/bin/env bash
# The Windows build's window at raised DPI: the launcher (Windows build,
# against the test catalogue) runs under Wine with Wine's own X11 driver in
# an X server of its own (Xvfb, 2560x1440, no window manager), once per
# display scale set through Wine's LogPixels (96, 120, 144 and 192 DPI, that
# is 100 % to 200 %). Its window must come up at 1280x720 times the scale
# while that fits (1280x720, 1600x900, 1920x1080), and at 200 % reduced to
# fit the screen less the window's frame, keeping 16:9.
#
# The runs use a copy of the tests' Wine prefix (scripts/wine-run makes it):
# a wineserver keeps the display driver of its first program, and the
# tests' prefix runs headless.
#
#   wine_dpi_test.sh <fixture launcher .exe>
#
# Exit code 77 (skipped) when Xvfb, xdotool or wine is missing.
set -u

launcher=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)

source "$(dirname "$0")/common.sh"
zv_in_own_xvfb ZV_WINE_DPI_TEST_IN_XVFB 2560x1440x24 xdotool wine wineserver -- "$0" "$@"

zv_work
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" SDL_XINPUT_ENABLED=0
tests_prefix=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zarvel-launcher/wine-prefix}
(unset DISPLAY WAYLAND_DISPLAY; "$root/scripts/wine-run" cmd /c exit 0 >/dev/null) # makes it if need be
export WINEPREFIX=$work/prefix
pid=
zv_stop_at_exit pid
zv_at_exit 'wineserver -k 2>/dev/null'
cp -a "$tests_prefix" "$WINEPREFIX" || { echo "FAIL: could not copy the Wine prefix"; exit 1; }
mkdir -p "$work/program"
cp "$launcher" "$work/program/"
exe=$work/program/$(basename "$launcher")

#  dpi  window (or "fit": 16:9, wider than 1920, inside 2560x1440)
cases=("96 1280x720" "120 1600x900" "144 1920x1080" "192 fit")
for c in "${cases[@]}"; do
    read -r dpi want <<<"$c"
    wineserver -k 2>/dev/null
    wineserver -w
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wineserver -w
    (cd "$work/program" && exec env APPDATA= wine "$exe" >/dev/null 2>&1) &
    pid=$!
    win=$(zv_find_window 60 --onlyvisible --name '^Zarvel$')
    if [ -z "$win" ]; then
        fail "$dpi DPI: the launcher window did not appear"
    else
        sleep 1
        got=$(xdotool getwindowgeometry "$win" | sed -n 's/ *Geometry: //p')
        if [ "$want" = fit ]; then
            w=${got%x*} h=${got#*x}
            if [ -z "$got" ] || [ "$w" -le 1920 ] || [ "$w" -gt 2560 ] || [ "$h" -gt 1440 ] ||
                [ $((w * 9 - h * 16)) -gt 16 ] || [ $((h * 16 - w * 9)) -gt 16 ]; then
                fail "$dpi DPI: window $got, expected 16:9 between 1920 and 2560 wide"
            fi
        else
            [ "$got" = "$want" ] || fail "$dpi DPI: window $got, expected $want"
        fi
        xdotool key --window "$win" Escape
    fi
    for i in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    zv_stop pid
done

zv_finish
