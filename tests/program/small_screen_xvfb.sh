#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a 1024 x 600 virtual screen with a window manager
# (openbox): the window starts whole on the screen with its title bar, the
# control column's controls are in view, and the window's class is the one
# the desktop file names. Leaves a screenshot of the whole screen.
# Usage: small_screen_xvfb.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail
program="$1"
out="$2"
mkdir -p "$out"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

. "$(dirname "${BASH_SOURCE[0]}")/lesson_window.sh"

command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 0; }

if [ -z "${ZYK_INSIDE_XVFB:-}" ]; then
    export ZYK_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 1024x600x24" bash "$0" "$@"
fi

zyk_start_openbox "$out/openbox.log"
pid=""
trap 'kill "$pid" "$wm" 2>/dev/null || true' EXIT
zyk_start_lesson_window "$out/program.log"
# The window manager frames the window (slowly on a busy machine); then the
# program may correct its place once, so the place is read until it fits.
zyk_wait_for_frame
framed_on_screen()
{
    info=$(xwininfo -id "$window")
    x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
    w=$(awk '/Width:/ {print $2}' <<<"$info")
    h=$(awk '/Height:/ {print $2}' <<<"$info")
    read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    fx=$((x - left)) fy=$((y - top)) fw=$((w + left + right)) fh=$((h + top + bottom))
    [ "$top" -gt 0 ] && [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le 1024 ] &&
        [ $((fy + fh)) -le 600 ]
}
deadline=$((SECONDS + ZYK_WAIT_SECONDS))
until framed_on_screen; do
    [ "$SECONDS" -le "$deadline" ] ||
        fail "after $ZYK_WAIT_SECONDS s the framed window ${fw}x${fh} at ($fx, $fy) (frame extents $left $right $top $bottom) does not lie with its title bar on the 1024x600 screen"
    sleep 0.1
done
echo "client ${w}x${h} at ($x, $y); frame ${fw}x${fh} at ($fx, $fy)"
pass "the window with its title bar lies on the 1024x600 screen"

import -window root "$out/screen-1024x600.png"
# The check boxes at the bottom of the control column are in view: "Zahnrad"
# sits 337 + 20 pixels below the column's top, which is 27 below the client's.
[ $((27 + 337 + 20 + 17)) -le "$h" ] || fail "the control column is cut off at height $h"
pass "the control column's controls are in view"

class=$(xprop -id "$window" WM_CLASS | sed 's/.*= //')
grep -q '"zykloide"$' <<<"$class" || fail "WM_CLASS is $class, not ending in \"zykloide\""
pass "WM_CLASS $class matches StartupWMClass=zykloide"
