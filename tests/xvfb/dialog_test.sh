#!/usr/bin/env bash
# The open-file dialogs in a real X window: the launcher (built against the
# test catalogue) runs under Xvfb, the keyboard and the mouse open the
# dialogs, which are zenity here, and xdotool answers them.
#   1. The ROM dialog's window title names the game and the size, and on
#      first use it opens on the program folder. Its "All files" filter is
#      "*": GTK takes "*.*" literally, which would hide a dump named without
#      an extension ("zarvel2").
#   2. A second Enter while the dialog is open opens no second dialog.
#   3. Escape in the dialog (a cancel) changes nothing: no launcher.txt, no
#      status message in the footer.
#   4. A bare name typed into the dialog is found in the folder it opened
#      on (the program folder): a decoy there gets the red message.
#   5. After a file chosen in another folder, the next dialog opens there:
#      the fixture ROM of game 0 typed as a bare name is imported, and
#      launcher.txt names it.
#   6. In Portuguese, the dialog of a filled slot is titled in Portuguese and
#      opens on the slot's file; the firmware dialog of Zarvel Nova says so.
#
#   dialog_test.sh <fixture launcher> <zv-fixtures>
# Exit 77 (skipped) when Xvfb, xdotool, zenity or ImageMagick is missing.
# With ZV_DIALOG_TEST_SHOTS=<folder>, screenshots of the dialogs are kept there.
set -u

launcher=${1:?usage: dialog_test.sh <fixture launcher> <zv-fixtures>}
make_fixtures=${2:?usage: dialog_test.sh <fixture launcher> <zv-fixtures>}

# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
zv_in_own_xvfb ZV_DIALOG_TEST_IN_XVFB 1600x1000x24 xdotool zenity import convert -- "$0" "$@"

zv_work
launcher_pid=
zv_stop_at_exit launcher_pid

fail() {
    echo "dialog_test: FAILED: $*"
    [ -f "$work/launcher.log" ] && sed 's/^/  launcher: /' "$work/launcher.log"
    exit 1
}

# Waits up to a minute for a command to succeed.
wait_for() {
    local i
    # Up to a minute: GTK's first start under a loaded machine (the suite
    # runs two tests at a time) has taken over 20 s.
    for i in $(seq 600); do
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
rom="$work/files/rom0.sfc"
[ -f "$rom" ] || fail "no fixture $rom"
# Files that are none of the games: one in the program folder, one beside
# the fixtures.
head -c 1000 /dev/zero >"$program/decoy.sfc"
echo "not a game" >"$work/files/notes.txt"

# zenity, not the desktop portal, answers (there is no session bus here).
env -u DBUS_SESSION_BUS_ADDRESS \
    SDL_VIDEO_DRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIO_DRIVER=dummy SDL_JOYSTICK_HIDAPI=0 \
    SDL_FILE_DIALOG_DRIVER=zenity NO_AT_BRIDGE=1 LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 APPDATA= \
    ZV_LAUNCHER_EVENT_LOG="$work/events.log" \
    "$program/$(basename "$launcher")" >"$work/launcher.log" 2>&1 &
launcher_pid=$!
events=$work/events.log

# typed <key...>: keys typed into the launcher window, waited for until it
# has handled them.
typed() {
    xdotool windowfocus --sync "$window"
    xdotool key "$@"
    wait_events $# '$1 == "key"' "keys $*"
}

window=
find_window() { window=$(xdotool search --onlyvisible --pid "$launcher_pid" --name '^Zarvel$' 2>/dev/null | head -n 1); [ -n "$window" ]; }
wait_for find_window || fail "the launcher window did not appear"
wait_events 1 '$1 == "drawn"' "the first frame"

# The open zenity's window title, and the place SDL handed it (--filename).
dialog_title() { xdotool getwindowname "$(dialog_window)" 2>/dev/null; }
dialog_place() {
    local pid
    pid=$(pgrep -P "$launcher_pid" -x zenity | head -n 1)
    [ -n "$pid" ] || return 1
    tr '\0' '\n' <"/proc/$pid/cmdline" | sed -n '/^--filename$/{n;p;q}'
}
# The open zenity's filters (--file-filter=<name> | <patterns>).
dialog_filters() {
    local pid
    pid=$(pgrep -P "$launcher_pid" -x zenity | head -n 1)
    [ -n "$pid" ] || return 1
    tr '\0' '\n' <"/proc/$pid/cmdline" | sed -n 's/^--file-filter=//p'
}
shot() {
    [ -n "${ZV_DIALOG_TEST_SHOTS:-}" ] || return 0
    mkdir -p "$ZV_DIALOG_TEST_SHOTS"
    import -window root "$ZV_DIALOG_TEST_SHOTS/$1.png"
}
# expect_dialog <title> <place>: a dialog is open with that title and place.
expect_dialog() {
    wait_for dialog_open || fail "no dialog opened (expected \"$1\")"
    wait_for has_dialog_window || fail "the dialog \"$1\" has no window"
    title_is() { [ "$(dialog_title)" = "$1" ]; }
    wait_for title_is "$1"
    [ "$(dialog_title)" = "$1" ] || fail "the dialog is titled \"$(dialog_title)\", expected \"$1\""
    [ "$(dialog_place)" = "$2" ] || fail "the dialog opens on \"$(dialog_place)\", expected \"$2\""
}
# answer <text>: types a name into the open dialog's location field, then Enter.
answer() {
    xdotool windowfocus --sync "$(dialog_window)"
    xdotool key ctrl+l
    sleep 0.3
    xdotool type --delay 30 "$1"
    sleep 0.3
    xdotool key Return
    wait_for dialog_closed || fail "the dialog did not close after \"$1\" was typed"
    shown_closed
}
# shown_closed: waits for the launcher to take the dialog's answer and show
# what it made of it.
shown_closed() {
    wait_events 1 '$1 == "dialog" && $2 == 0' "the dialog's end"
    wait_events 1 '$1 == "drawn"' "a frame after the dialog's end"
}
# click_at <x> <y>: a left click at a point of the canvas (the window is
# 1280x720, so canvas and window coordinates agree).
click_at() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
}

# Nothing was found at start-up, so the focus is on the ROM button.
typed Return
expect_dialog "Choose the Zarvel ROM (512 KB)" "$program/"
shot rom-en
filters=$(dialog_filters)
echo "$filters" | grep -qx 'All files | \*' || fail "the \"All files\" filter is not \"*\": $filters"
echo "$filters" | grep -q '^SNES ROM | \*\.sfc ' || fail "no \"SNES ROM\" filter first: $filters"

# 2. Enter again in the launcher while the dialog is open.
typed Return
[ "$(dialogs)" -eq 1 ] || fail "a second dialog opened: $(dialogs)"

# 3. Cancel.
xdotool windowfocus --sync "$(dialog_window)"
xdotool key Escape
wait_for dialog_closed || fail "Escape did not close the dialog"
shown_closed
[ ! -e "$program/launcher.txt" ] || fail "a cancelled dialog wrote launcher.txt: $(cat "$program/launcher.txt")"
colours=$(footer_colours)
echo "$colours" | grep -q "$dim" || fail "the footer does not show the hints after a cancel: $colours"
if echo "$colours" | grep -q -e "$green" -e "$red"; then fail "a cancelled dialog showed a message: $colours"; fi

# 4. The dialog opens again (the cancel cleared the open flag) on the program
#    folder; a bare name is the decoy there.
typed Return
expect_dialog "Choose the Zarvel ROM (512 KB)" "$program/"
answer decoy.sfc
colours=$(footer_colours)
echo "$colours" | grep -q "$red" || fail "the decoy in the program folder was not refused: $colours"
[ ! -e "$program/launcher.txt" ] || fail "a refused file wrote launcher.txt"

# 5. A file chosen elsewhere; the next dialog opens in its folder.
typed Return
expect_dialog "Choose the Zarvel ROM (512 KB)" "$program/"
answer "$work/files/notes.txt"
typed Return
expect_dialog "Choose the Zarvel ROM (512 KB)" "$work/files/"
answer "$(basename "$rom")"
saved() { [ -s "$program/launcher.txt" ]; }
wait_for saved || fail "the chosen file was not imported (no launcher.txt)"
expected=$(printf 'game 0\nrom %s' "$rom")
[ "$(cat "$program/launcher.txt")" = "$expected" ] ||
    fail "launcher.txt is \"$(cat "$program/launcher.txt")\", expected \"$expected\""
colours=$(footer_colours)
echo "$colours" | grep -q "$green" || fail "no green message in the footer after the import: $colours"

# 6. Portuguese (the L key); the ROM button of the filled slot, clicked.
typed l
click_at 260 292
expect_dialog "Escolha a ROM do Zarvel (512 KB)" "$rom"
shot rom-pt
xdotool windowfocus --sync "$(dialog_window)"
xdotool key Escape
wait_for dialog_closed || fail "Escape did not close the Portuguese dialog"
# Zarvel Nova (Page Down twice), its firmware button: the folder chosen last.
typed Next Next
click_at 362 356
expect_dialog "Escolha o firmware DSP-4 (8 KB)" "$work/files/"
shot dsp-pt
xdotool windowfocus --sync "$(dialog_window)"
xdotool key Escape
wait_for dialog_closed || fail "Escape did not close the firmware dialog"
typed l
click_at 362 356
expect_dialog "Choose the DSP-4 firmware (8 KB)" "$work/files/"
shot dsp-en
xdotool windowfocus --sync "$(dialog_window)"
xdotool key Escape
wait_for dialog_closed || fail "Escape did not close the English firmware dialog"

echo "dialog_test: passed"
exit 0
