# Sourced by the real-window tests: the X server of their own, what they
# start in it, their temporary folder and the clean-up at the end, and the
# count of failed checks.
#
#   zv_in_own_xvfb <marker variable> <screen> <tool...> -- "$0" "$@"
#
# Runs the test script again inside an X server of its own (zv_xvfb), with
# the marker variable set so that the second run goes on past this call.
# Exits with 77 (skipped) when Xvfb or one of the tools is missing.
zv_in_own_xvfb() {
    local marker=$1 screen=$2
    shift 2
    local tools=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        tools+=("$1")
        shift
    done
    shift
    [ -n "${!marker:-}" ] && return 0
    zv_need "${tools[@]}"
    export "$marker=1"
    zv_xvfb "$screen" bash "$@"
    exit $?
}

# zv_need <tool...>: exits with 77 (skipped) when Xvfb or one of the tools
# is not installed.
zv_need() {
    local tool
    for tool in Xvfb "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
}

# zv_xvfb <screen> <command...>: runs the command in an X server of its own,
# one screen of WIDTHxHEIGHTxDEPTH, with DISPLAY set to it; the server ends
# with the command (or the script), and the command's exit code is returned.
# The server picks a free display number itself and writes
# it down (-displayfd), so that tests started side by side never race for
# one, as xvfb-run -a's guess by lock files does.
zv_xvfb_pid=
zv_xvfb() {
    local screen=$1 display= status i
    shift
    local numberfile
    numberfile=$(mktemp)
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$screen" 3>"$numberfile" >/dev/null 2>&1 &
    zv_xvfb_pid=$!
    zv_stop_at_exit zv_xvfb_pid
    for i in $(seq 100); do
        display=$(head -n 1 "$numberfile")
        [ -n "$display" ] && break
        kill -0 "$zv_xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$numberfile"
    if [ -z "$display" ]; then
        echo "FAIL: Xvfb did not start"
        zv_stop zv_xvfb_pid
        return 1
    fi
    DISPLAY=:$display XAUTHORITY= "$@"
    status=$?
    zv_stop zv_xvfb_pid
    return "$status"
}

# zv_work: a temporary folder in $work, removed when the test ends.
# zv_stop_at_exit <variable...>: the processes whose ids these variables hold
# when the test ends are stopped (zv_stop) before the folder goes.
# zv_at_exit <command>: one more command run at the end, after those.
# The end is the script's exit, also on an interrupt or a termination.
zv_exit_stops=()
zv_exit_commands=()
work=
zv_work() {
    work=$(mktemp -d)
}
zv_stop_at_exit() {
    zv_exit_stops+=("$@")
}
zv_at_exit() {
    zv_exit_commands+=("$1")
}
zv_cleanup() {
    local name command
    for name in "${zv_exit_stops[@]}"; do
        zv_stop "$name"
    done
    for command in "${zv_exit_commands[@]}"; do
        eval "$command"
    done
    [ -n "$work" ] && rm -rf "$work"
}
trap zv_cleanup EXIT
trap 'exit 1' INT TERM

# zv_stop <variable>: stops the process whose id the variable holds, if it
# still runs, waits for it, and empties the variable.
zv_stop() {
    local pid=${!1:-}
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    printf -v "$1" '%s' ""
}

# zv_find_window <seconds> <xdotool search arguments...>: the first window
# the search finds, looked for twice a second until one is there (printed)
# or the time is up (nothing printed). Not `xdotool search --sync`: a window
# that goes while it is looked at (Wine's own, a dialog's) ends that search
# on an X error.
zv_find_window() {
    local seconds=$1 found=
    shift
    for _ in $(seq $((seconds * 2))); do
        found=$(xdotool search "$@" 2>/dev/null | head -n 1)
        [ -n "$found" ] && break
        sleep 0.5
    done
    echo "$found"
}

# zv_start_wm <window manager...>: starts a window manager in the X server,
# its output in $work/wm.log, waits up to 5 seconds for it to say "ready"
# there, and stops it when the test ends.
zv_wm_pid=
zv_start_wm() {
    "$@" >"$work/wm.log" 2>&1 &
    zv_wm_pid=$!
    zv_stop_at_exit zv_wm_pid
    local i
    for i in $(seq 50); do
        grep -q ready "$work/wm.log" && break
        sleep 0.1
    done
}

# A failed check is said and counted; zv_finish ends the test by the count.
# expect_line <file> <line> <what>: waits up to 10 seconds for the file to
# hold the whole line, else a failed check.
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
expect_line() {
    local i
    for i in $(seq 100); do
        grep -qxF -- "$2" "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "$3: $(basename "$1") has no line '$2'"
    sed 's/^/    /' "$1" 2>/dev/null
    return 1
}

# The launcher writes each input event it has handled to the file named by
# ZV_LAUNCHER_EVENT_LOG as "<event> <x> <y> <focus>", canvas coordinates. A
# test sets $events to that file (and $handled to 0) for each launcher it
# starts; $handled counts the lines already waited for. Each step waits for
# its own events, so that the next one never races the launcher's loop.
events=
handled=0

# wait_events <count> <awk condition on $1..$4> <what>: waits up to 10
# seconds for <count> new lines meeting the condition; else a failed check,
# with the lines so far.
wait_events() {
    local i found
    for i in $(seq 100); do
        found=$(awk -v from="$handled" "NR > from && ($2) { n++; last = NR } END { print n + 0, last + 0 }" \
            "$events" 2>/dev/null)
        if [ "${found% *}" -ge "$1" ]; then
            handled=${found#* }
            return 0
        fi
        sleep 0.1
    done
    fail "$3: the launcher did not handle it (its events below)"
    sed 's/^/    /' "$events" 2>/dev/null
    return 1
}

# press <key>: types the key, waits for the launcher to handle it.
press() {
    xdotool key "$1"
    wait_events 1 '$1 == "key"' "key $1"
}

zv_finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "all checks passed"
    exit 0
}
