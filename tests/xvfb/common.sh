# Sourced by the real-window tests: running inside an X server of their own,
# and counting failed checks.
#
#   zv_in_own_xvfb <marker variable> <screen> <tool...> -- "$0" "$@"
#
# Runs the test script again inside an X server of its own (xvfb-run, the
# screen as WIDTHxHEIGHTxDEPTH), with the marker variable set so that the
# second run goes on past this call. Exits with 77 (skipped) when xvfb-run or
# one of the tools is missing.
zv_in_own_xvfb() {
    local marker=$1 screen=$2 tool
    shift 2
    local tools=(xvfb-run)
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        tools+=("$1")
        shift
    done
    shift
    [ -n "${!marker:-}" ] && return 0
    for tool in "${tools[@]}"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
    export "$marker=1"
    exec xvfb-run -a -s "-screen 0 $screen" bash "$@"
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

zv_finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "all checks passed"
    exit 0
}
