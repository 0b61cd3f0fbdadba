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

# Waits for a window (a dialog) with exactly this title; its id in dialog, or
# fails after 10 seconds.
zyk_wait_for_dialog()
{
    dialog=""
    for _ in $(seq 1 50); do
        dialog=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$dialog" ] && return 0
        sleep 0.2
    done
    fail "no dialog \"$1\" appeared"
}

# Starts openbox on the display and waits until it manages it; its process in
# wm, or fails after 20 seconds.
zyk_start_openbox()
{
    openbox >"$1" 2>&1 &
    wm=$!
    for _ in $(seq 1 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fail "openbox did not start within 20 seconds"
}
