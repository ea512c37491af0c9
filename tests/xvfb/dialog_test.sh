#!/usr/bin/env bash
# The open-file dialog in a real X window: the launcher (built against the
# test catalogue) runs under Xvfb, the keyboard opens the ROM dialog, which
# is zenity here, and xdotool answers it.
#   1. A second Enter while the dialog is open opens no second dialog.
#   2. Escape in the dialog (a cancel) changes nothing: no launcher.txt, no
#      status message in the footer.
#   3. The dialog opens again; a fixture ROM of game 1 typed into it is
#      imported: launcher.txt names it and the footer shows the green message.
#
#   dialog_test.sh <fixture launcher> <zv-fixtures>
# Exit 77 (skipped) when xvfb-run, xdotool, zenity or ImageMagick is missing.
set -u

launcher=${1:?usage: dialog_test.sh <fixture launcher> <zv-fixtures>}
make_fixtures=${2:?usage: dialog_test.sh <fixture launcher> <zv-fixtures>}

for tool in xvfb-run xdotool zenity import convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "dialog_test: $tool is not installed; skipped"
        exit 77
    fi
done

# Re-run inside a fresh X server of our own.
if [ -z "${ZV_DIALOG_TEST_IN_XVFB:-}" ]; then
    exec env ZV_DIALOG_TEST_IN_XVFB=1 xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$@"
fi

work=$(mktemp -d)
launcher_pid=
cleanup() {
    if [ -n "$launcher_pid" ] && kill -0 "$launcher_pid" 2>/dev/null; then
        kill "$launcher_pid" 2>/dev/null
        wait "$launcher_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "dialog_test: FAILED: $*"
    [ -f "$work/launcher.log" ] && sed 's/^/  launcher: /' "$work/launcher.log"
    exit 1
}

# Waits up to 20 s for a command to succeed.
wait_for() {
    local i
    for i in $(seq 200); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

dialogs() { pgrep -P "$launcher_pid" -x zenity | wc -l; }
dialog_open() { [ "$(dialogs)" -ge 1 ]; }
dialog_closed() { [ "$(dialogs)" -eq 0 ]; }
dialog_window() { xdotool search --onlyvisible --class zenity 2>/dev/null | tail -n 1; }
has_dialog_window() { [ -n "$(dialog_window)" ]; }

# Colours of the footer line (text top at y 696, 16 pixels high) as
# ImageMagick's histogram lists them.
footer_colours() {
    import -window "$window" "$work/shot.png" || fail "no screenshot of the launcher window"
    convert "$work/shot.png" -crop 1240x18+40+694 +repage -format %c histogram:info:- | tr 'a-f' 'A-F'
}
green='#60D68C' # (96, 214, 140): a success message
red='#FF6E6E'   # (255, 110, 110): a failure message
dim='#545A6E'   # (84, 90, 110): the control hints

program=$work/program
mkdir -p "$program" "$work/files"
cp "$launcher" "$program/" || fail "cannot install the launcher"
"$make_fixtures" "$work/files" >/dev/null || fail "cannot write the fixture files"
rom="$work/files/rom1.sfc"
[ -f "$rom" ] || fail "no fixture $rom"

# zenity, not the desktop portal, answers (there is no session bus here).
env -u DBUS_SESSION_BUS_ADDRESS \
    SDL_VIDEO_DRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIO_DRIVER=dummy SDL_JOYSTICK_HIDAPI=0 \
    SDL_FILE_DIALOG_DRIVER=zenity NO_AT_BRIDGE=1 LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 APPDATA= \
    "$program/$(basename "$launcher")" >"$work/launcher.log" 2>&1 &
launcher_pid=$!

window=
find_window() { window=$(xdotool search --onlyvisible --pid "$launcher_pid" --name '^Zarvel$' 2>/dev/null | head -n 1); [ -n "$window" ]; }
wait_for find_window || fail "the launcher window did not appear"
sleep 0.5 # a few frames, so the first picture is up

# Nothing was found at start-up, so the focus is on the ROM button.
xdotool windowfocus --sync "$window"
xdotool key Return
wait_for dialog_open || fail "Enter on the ROM button opened no dialog"
wait_for has_dialog_window || fail "the dialog has no window"

# 1. Enter again in the launcher while the dialog is open.
xdotool windowfocus --sync "$window"
xdotool key Return
sleep 1
[ "$(dialogs)" -eq 1 ] || fail "a second dialog opened: $(dialogs)"

# 2. Cancel.
xdotool windowfocus --sync "$(dialog_window)"
xdotool key Escape
wait_for dialog_closed || fail "Escape did not close the dialog"
sleep 0.5
[ ! -e "$program/launcher.txt" ] || fail "a cancelled dialog wrote launcher.txt: $(cat "$program/launcher.txt")"
colours=$(footer_colours)
echo "$colours" | grep -q "$dim" || fail "the footer does not show the hints after a cancel: $colours"
if echo "$colours" | grep -q -e "$green" -e "$red"; then fail "a cancelled dialog showed a message: $colours"; fi

# 3. The dialog opens again (the cancel cleared the open flag); choose the file.
xdotool windowfocus --sync "$window"
xdotool key Return
wait_for dialog_open || fail "the ROM dialog did not open a second time"
wait_for has_dialog_window || fail "the second dialog has no window"
sleep 0.5
xdotool windowfocus --sync "$(dialog_window)"
xdotool key ctrl+l
sleep 0.3
xdotool type --delay 30 "$rom"
sleep 0.3
xdotool key Return
wait_for dialog_closed || fail "the dialog did not close after the file was chosen"
saved() { [ -s "$program/launcher.txt" ]; }
wait_for saved || fail "the chosen file was not imported (no launcher.txt)"
expected=$(printf 'game 1\nrom2 %s' "$rom")
[ "$(cat "$program/launcher.txt")" = "$expected" ] ||
    fail "launcher.txt is \"$(cat "$program/launcher.txt")\", expected \"$expected\""
colours=$(footer_colours)
echo "$colours" | grep -q "$green" || fail "no green message in the footer after the import: $colours"

echo "dialog_test: passed"
exit 0
