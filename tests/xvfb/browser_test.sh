#!/usr/bin/env bash
# The launcher's own file browser in a real X window, where no system dialog
# can be shown: the launcher (built against the test catalogue) runs under
# Xvfb with no zenity on its PATH and no session bus, so SDL's dialog
# reports an error. Enter on "Choose ROM" then opens the browser on the
# program folder; typed letters and Enter walk into dumps/sub/ (a folder the
# start-up does not look in) and choose the fixture ROM of game 0 there,
# past a decoy of the same size. The choice is imported like a dialog's:
# launcher.txt names it. Then F opens the browser again, Escape closes it,
# and the launcher still quits on Escape.
#
#   browser_test.sh <fixture launcher> <zv-fixtures>
# Exit 77 (skipped) when Xvfb or xdotool is missing.
set -u

launcher=${1:?usage: browser_test.sh <fixture launcher> <zv-fixtures>}
make_fixtures=${2:?usage: browser_test.sh <fixture launcher> <zv-fixtures>}

# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
zv_in_own_xvfb ZV_BROWSER_TEST_IN_XVFB 1280x1024x24 xdotool -- "$0" "$@"

zv_work
launcher_pid=
zv_stop_at_exit launcher_pid

# keys <key...>, typed <text>: waits for the launcher to have handled them.
keys() {
    xdotool key --window "$win" "$@"
    wait_events $# '$1 == "key"' "keys $*"
}

typed() {
    xdotool type --window "$win" --delay 60 "$1"
    wait_events ${#1} '$1 == "key"' "typing $1"
}

program=$work/program
mkdir -p "$program/dumps/sub" "$program/fixtures"
"$make_fixtures" "$program/fixtures" >/dev/null || { echo "cannot make fixtures"; exit 1; }
mv "$program/fixtures/rom0.sfc" "$program/dumps/sub/zero.sfc"
head -c 524288 /dev/zero >"$program/dumps/sub/zdecoy.sfc"
rm -rf "$program/fixtures"
cp "$launcher" "$program/"

(cd "$program" && exec env PATH=/nonexistent DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent \
    SDL_VIDEO_DRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIO_DRIVER=dummy SDL_JOYSTICK_HIDAPI=0 \
    LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 LANGUAGE= ZV_LAUNCHER_EVENT_LOG="$work/events.log" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$program/$(basename "$launcher")" >"$work/launcher.log" 2>&1) &
launcher_pid=$!
events=$work/events.log
win=$(zv_find_window 20 --onlyvisible --name '^Zarvel$')
if [ -z "$win" ]; then
    fail "the launcher window did not appear"
    zv_finish
fi
xdotool windowfocus "$win" 2>/dev/null
wait_events 1 '$1 == "focused"' "the window's focus"

# Game 0 has no ROM: the focus is on "Choose ROM". The dialog cannot be
# shown, so the browser opens on the program folder.
keys Return
wait_events 1 '$1 == "browser" && $2 == 1' "the browser's opening"
typed dumps
keys Return
typed sub
keys Return
# The rows sort by name, so "z" alone would stop at zdecoy.sfc, the decoy of
# the same size; "zer" reaches the fixture.
typed zer
keys Return
expect_line "$program/launcher.txt" "rom dumps/sub/zero.sfc" "the file chosen in the browser"

# F opens the browser again, Escape closes it, and a second Escape quits.
keys f
wait_events 1 '$1 == "browser" && $2 == 1' "F: the browser's opening"
keys Escape
wait_events 1 '$1 == "browser" && $2 == 0' "Escape: the browser's closing"
[ -n "$(xdotool search --onlyvisible --name '^Zarvel$' 2>/dev/null)" ] || fail "Escape in the browser closed the launcher"
keys Escape
for _ in $(seq 50); do
    kill -0 "$launcher_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$launcher_pid" 2>/dev/null; then
    fail "Escape after the browser closed did not quit"
else
    wait "$launcher_pid"
    launcher_pid=
fi
zv_finish
