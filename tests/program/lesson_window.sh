# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the runs of the real program under Xvfb; sourced, not run.

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "PASS: $*"; }

# Starts the program (its output to $1, its arguments the rest) in the
# background, sets pid and window to the process and the lesson window's id,
# or fails after 20 seconds.
zyk_start_lesson_window()
{
    local log="$1"
    shift
    "$program" "$@" >"$log" 2>&1 &
    pid=$!
    window=""
    for _ in $(seq 1 100); do
        window=$(xdotool search --name '^Zirkolan: Epi- und Hypozykloide$' 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && return 0
        sleep 0.2
    done
    fail "no window with the caption appeared"
}
