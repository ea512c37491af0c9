#!/usr/bin/env bash
# The input mapping in a real window: the launcher built against the test
# catalogue runs in an X server of its own (Xvfb), its window resized to
# 1000x700 so that the 1280x720 canvas is letterboxed, and xdotool drives it
# with the pointer, the wheel and the keyboard. Every step is checked through
# what it writes to settings.txt and launcher.txt, so a pointer position that
# is converted wrongly through the letterbox lands on another control and
# shows up as another line. A third run clicks the value arrows and lets the
# wheel move the list under a resting pointer. A second run starts the game
# with a click on START and checks that the launcher ends by itself.
#
#   input_test.sh <fixture launcher> <zv-fixtures>
#
# Exit code 77 (skipped) when Xvfb or xdotool is missing.
set -u

launcher=$1
fixtures=$2

# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"

zv_in_own_xvfb ZV_INPUT_TEST_IN_XVFB 1280x1024x24 xdotool -- "$0" "$@"

# --- Helpers -------------------------------------------------------------

WIN_W=1000
WIN_H=700
zv_work
launcher_pid=
zv_stop_at_exit launcher_pid

# Canvas point -> window point. The canvas is scaled by
# min(1000/1280, 700/720) = 0.78125 and centred: bars of 68.75 pixels above
# and below, none at the sides.
to_window() {
    awk -v cx="$1" -v cy="$2" -v w="$WIN_W" -v h="$WIN_H" 'BEGIN {
        s = w / 1280; if (h / 720 < s) s = h / 720
        ox = (w - 1280 * s) / 2; oy = (h - 720 * s) / 2
        printf "%d %d\n", ox + cx * s + 0.5, oy + cy * s + 0.5
    }'
}

# Moves the pointer over canvas point (x, y) of the launcher window and waits
# for the launcher to see it there.
point_at() {
    # shellcheck disable=SC2046
    xdotool mousemove --window "$win" $(to_window "$1" "$2")
    wait_events 1 "\$1 == \"motion\" && \$2 >= $1 - 2 && \$2 <= $1 + 2 && \$3 >= $2 - 2 && \$3 <= $2 + 2" \
        "the pointer at $1,$2"
}

# click <button> [count]: clicks where the pointer is, waits for the presses.
click() {
    xdotool click --repeat "${2:-1}" --delay 30 "$1"
    case $1 in
    4 | 5) wait_events "${2:-1}" '$1 == "wheel"' "wheel $1" ;;
    *) wait_events "${2:-1}" '$1 == "button"' "click $1" ;;
    esac
}

# Waits up to 10 seconds for the launcher to end; its exit code in $exit_code.
wait_exit() {
    local i
    exit_code=
    for i in $(seq 100); do
        if ! kill -0 "$launcher_pid" 2>/dev/null; then
            wait "$launcher_pid"
            exit_code=$?
            launcher_pid=
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Ends a launcher that a failed step left running.
stop_launcher() {
    zv_stop launcher_pid
}

# Starts the launcher from program folder $1 and finds its window, resized
# to 1000x700 at the screen's corner (there is no window manager to move it).
# In a sanitizer build, leaks are not checked here: the X11 libraries that SDL
# loads for a real window, and unloads at exit, leave a few blocks behind that
# cannot be told apart from the launcher's own. The headless end-to-end runs
# check leaks.
start_launcher() {
    cp "$launcher" "$1/"
    (cd "$1" && exec env SDL_VIDEO_DRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIO_DRIVER=dummy \
        SDL_JOYSTICK_HIDAPI=0 LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 LANGUAGE= APPDATA= \
        ZV_LAUNCHER_EVENT_LOG="$1/events.log" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        "$1/$(basename "$launcher")") &
    launcher_pid=$!
    events=$1/events.log
    handled=0
    win=$(zv_find_window 20 --onlyvisible --name '^Zarvel$')
    if [ -z "$win" ]; then
        fail "the launcher window did not appear"
        return 1
    fi
    xdotool windowmove "$win" 0 0
    xdotool windowsize "$win" "$WIN_W" "$WIN_H"
    wait_events 1 "\$1 == \"resized\" && \$2 == $WIN_W && \$3 == $WIN_H" "the window at ${WIN_W}x$WIN_H" || return 1
    # The focus may have come with the window already, before the resize.
    local resized=$handled
    handled=0
    xdotool windowfocus "$win" 2>/dev/null
    wait_events 1 '$1 == "focused"' "the window's focus" || return 1
    [ "$handled" -ge "$resized" ] || handled=$resized
}

# --- Run 1: hover, clicks, wheel and keys --------------------------------
# Nothing on disk: game 0 without a ROM, focus on the ROM button, English.

folder=$work/run1
mkdir -p "$folder"
settings=$folder/settings.txt
launcher_txt=$folder/launcher.txt
if start_launcher "$folder"; then
    point_at 900 60 # the first motion only records where the pointer is

    # The tab of "Zarvel 2" (canvas 444..836 x 100..134).
    point_at 640 117
    click 1
    expect_line "$launcher_txt" "game 1" "click on the second tab"

    # Three wheel steps toward the user scroll the list by 90 (game 1 allows
    # 182). With the focus on the tabs the list stays there.
    click 5 3

    # Scrolled by 90, the "Filter" row has its box at 198..226; at the top
    # this point would be on "Fullscreen" instead. The pointer's arrival
    # focuses the row, and the list starts gliding up by at most 12, which
    # keeps the point on the row. A right click steps Sharp back to Scanlines.
    point_at 800 212
    click 3
    expect_line "$settings" "filter 2" "right click on Filter after the wheel"
    expect_line "$settings" "fullscreen 0" "right click on Filter after the wheel"

    # Hover over the ROM button (canvas 60..460 x 276..308) takes the focus;
    # Down goes on to "Fullscreen" and Right switches it on. Had the hover
    # missed, Down would go from "Filter" to "Integer scaling".
    point_at 260 292
    press Down
    press Right
    expect_line "$settings" "fullscreen 1" "hover on the ROM button, Down, Right"
    expect_line "$settings" "integer_scale 0" "hover on the ROM button, Down, Right"

    # Enter steps the focused row once more.
    press Return
    expect_line "$settings" "fullscreen 0" "Enter on Fullscreen"

    # L switches the language from anywhere and records the choice.
    press l
    expect_line "$launcher_txt" "lang pt" "L"
    expect_line "$launcher_txt" "game 1" "L"

    xdotool key Escape
    if wait_exit; then
        [ "$exit_code" = 0 ] || fail "Escape: exit code $exit_code, expected 0"
    else
        fail "Escape did not end the launcher"
    fi
    expect_line "$settings" "filter 2" "after Escape"
fi
stop_launcher

# --- Run 3: the arrows of the focused row, and the wheel's free list -----
# Nothing on disk: Zarvel's list at the top, Filter's row at canvas 288..316.

folder=$work/run3
mkdir -p "$folder"
settings=$folder/settings.txt
if start_launcher "$folder"; then
    point_at 900 60
    point_at 800 302 # hover gives Filter the focus: its arrows show

    # ">" (canvas 1216..1244) steps forward whichever the button: Sharp to
    # Smooth with a right click, which elsewhere on the row steps backward.
    point_at 1230 302
    click 3
    expect_line "$settings" "filter 1" "right click on >"
    # "<" of "Smooth" (its chip starts at 1096, the arrow's cell 24 before):
    # back to Sharp, and from Sharp (chip at 1112) back around to Scanlines.
    point_at 1084 302
    click 1
    expect_line "$settings" "filter 0" "left click on < of Smooth"
    point_at 1100 302
    click 1
    expect_line "$settings" "filter 2" "left click on < of Sharp"

    # Fifteen notches toward the user with the pointer resting on the list:
    # the list goes to its end (scroll 272) and the row now under the pointer
    # (canvas 600: "Analog steering") takes the focus, so Right switches it
    # on. Had the list eased back to Filter, Right would change the filter.
    point_at 800 600
    click 5 15
    press Right
    expect_line "$settings" "analog_steer 1" "Right after the wheel"
    expect_line "$settings" "filter 2" "Right after the wheel"

    xdotool key Escape
    wait_exit || fail "Escape did not end the launcher"
fi
stop_launcher

# --- Run 2: a click on START starts the game and ends the launcher -------
# All game files next to the launcher: game 0 is ready. The game executable
# is a stand-in that writes down its arguments.

folder=$work/run2
mkdir -p "$folder"
"$fixtures" "$folder" || fail "zv-fixtures could not write the game files"
cat >"$folder/zarvel.exe" <<'EOF'
#!/bin/sh
for arg in "$@"; do echo "$arg"; done >"$(dirname "$0")/game-args.txt"
EOF
chmod +x "$folder/zarvel.exe"
if start_launcher "$folder"; then
    point_at 900 60
    point_at 260 632 # START, canvas 40..480 x 592..672
    click 1
    if wait_exit; then
        [ "$exit_code" = 0 ] || fail "START: exit code $exit_code, expected 0"
    else
        fail "a click on START did not end the launcher"
    fi
    expect_line "$folder/game-args.txt" "$folder/rom0.sfc" "the game's arguments"
fi
stop_launcher

zv_finish
