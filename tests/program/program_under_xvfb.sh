#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual X display: its window appears with its caption
# and size and shows the first frame; "Simulation" rolls the circle, "Stopp"
# holds the picture, and "Innenkreis" follows the mouse and the arrow keys.
# Without a display the program says so instead of aborting.
# Usage: program_under_xvfb.sh PROGRAM OUTPUT_FOLDER (screenshots go there)
set -euo pipefail
program="$1"
out="$2"
mkdir -p "$out"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

. "$(dirname "${BASH_SOURCE[0]}")/lesson_window.sh"

if [ -z "${ZYK_INSIDE_XVFB:-}" ]; then
    # Without any display: one clear message, no abort.
    status=0
    message=$(env -u DISPLAY "$program" 2>&1) || status=$?
    [ "$status" -eq 1 ] || fail "without a display the exit status is $status, not 1"
    grep -q -- "--render" <<<"$message" || fail "the message does not point to --render: $message"
    grep -q "grafische" <<<"$message" || fail "the message does not explain the missing display: $message"
    pass "without a display: $(head -n 1 <<<"$message")"

    # A display that is named but not there: the same kind of message.
    status=0
    message=$(DISPLAY=:65000 "$program" 2>&1) || status=$?
    [ "$status" -eq 1 ] || fail "with an unreachable display the exit status is $status, not 1"
    grep -q "nicht erreichbar" <<<"$message" || fail "no clear message for an unreachable display: $message"
    grep -q -- "--render" <<<"$message" || fail "the message does not point to --render: $message"
    pass "unreachable display: $(head -n 1 <<<"$message")"

    export ZYK_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

pid=""
trap 'kill "$pid" 2>/dev/null || true' EXIT
zyk_start_lesson_window "$out/program.log"
pass "window appeared: $(xdotool getwindowname "$window")"

geometry=$(xwininfo -id "$window")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
height=$(awk '/Height:/ {print $2}' <<<"$geometry")
[ "$width" = 1001 ] && [ "$height" = 694 ] || fail "client size is ${width}x${height}, not 1001x694"
pass "client size 1001x694"

# The program's icon reaches the window manager.
# (Read whole first: grep -q would leave at the first match, and with pipefail
# the icon's long listing cut off by that counts as a failure.)
icon=$(xprop -id "$window" _NET_WM_ICON)
grep -q "Icon (64 x 64)" <<<"$icon" || fail "the window carries no 64x64 icon"
pass "window icon 64x64"

shot() { import -window "$window" "$out/$1.png"; }
# "#RRGGBB" of one pixel of a screenshot
pixel() { convert "$out/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1; }
expect() {
    local got
    got=$(pixel "$1" "$2" "$3")
    [ "$got" = "$4" ] || fail "$5: pixel ($2, $3) of $1.png is $got, not $4"
    pass "$5"
}
# shot_until NAME X Y TEST COLOUR WHAT: takes screenshots NAME.png until pixel
# (X, Y) is (TEST =) or is not (TEST !=) COLOUR.
pixel_is() { shot "$1" && [ "$(pixel "$1" "$2" "$3")" "$4" "$5" ]; }
shot_until() { zyk_wait_until "$6" pixel_is "$1" "$2" "$3" "$4" "$5"; }
# shot_until_differs NAME OTHER WHAT: takes screenshots NAME.png until one
# differs from OTHER.png.
shot_differs() { shot "$1" && differing=$(compare -metric AE "$out/$2.png" "$out/$1.png" null: 2>&1 || true) && [ "$differing" != 0 ]; }
shot_until_differs() { zyk_wait_until "$3" shot_differs "$1" "$2"; }

# Window coordinates: the drawing area starts 27 pixels down, below the title
# bar. The fixed circle's centre is at (383, 316) of the drawing area. The
# first frame is painted when the drawing area shows what --render draws.
same_as_render start
shot start
expect start 10 10 "#F0F0F0" "title bar in light grey"
expect start 383 343 "#FF0000" "fixed-centre marker"
expect start 300 277 "#F0F0F0" "fixed circle"
expect start 583 343 "#FF0000" "rolling-centre marker"
expect start 600 317 "#FFFF80" "rolling circle"
expect start 533 343 "#0000FF" "tracing point on the fixed circle"

# "Simulation" in the animation panel: the circle rolls on.
xdotool mousemove --window "$window" 912 289 click 1
shot_until running 583 343 != "#FF0000" "the rolling circle moving"
pass "the rolling circle moved"

# "Stopp": once two screenshots a tenth of a second apart are the same, the
# picture stays for half a second.
xdotool mousemove --window "$window" 912 289 click 1
shot stopping
stopped_now() { shot stopped && same=$(compare -metric AE "$out/stopping.png" "$out/stopped.png" null: 2>&1 || true) && { [ "$same" = 0 ] || { cp "$out/stopped.png" "$out/stopping.png"; false; }; }; }
zyk_wait_until "the picture stopping after Stopp" stopped_now
sleep 0.5
import -window "$window" "$out/stopped-later.png"
differing=$(compare -metric AE "$out/stopped.png" "$out/stopped-later.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "after Stopp the picture still changes ($differing pixels)"
pass "the picture stays after Stopp"

# "Innenkreis": drag the slider's thumb (at 898, 61 for the value 150) to the
# right; the fixed circle grows over (383, 190). Then the right arrow key moves
# it one more step and the picture changes again.
xdotool mousemove --window "$window" 898 61 mousedown 1
for x in 904 910 916 922; do
    xdotool mousemove --window "$window" "$x" 61
    sleep 0.1
done
xdotool mouseup 1
shot_until dragged 383 190 = "#F0F0F0" "the fixed circle growing over (383, 190) after dragging Innenkreis"
pass "dragging Innenkreis grew the fixed circle"
xdotool key Right
shot_until_differs keyed dragged "a change of the picture after the arrow key"
pass "the arrow key moved Innenkreis ($differing pixels changed)"
pass "screenshots in $out"
