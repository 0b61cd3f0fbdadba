#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual X display with a window manager (openbox), as
# a teacher prepares a lesson: started with a lesson file, it shows that
# lesson; the circle is rolled by hand with keys, the wheel and a drag; the
# lesson is saved and another opened through Qt's file dialogs; a damaged
# file changes nothing; the animation and the worksheet page are saved
# through their dialogs. Each picture is compared with what --render draws
# of the same settings. Leaves screenshots in the output folder.
# Usage: lesson_tools_under_xvfb.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail
program="$1"
out="$2"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

. "$(dirname "${BASH_SOURCE[0]}")/lesson_window.sh"

command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 0; }

if [ -z "${ZYK_INSIDE_XVFB:-}" ]; then
    export ZYK_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$@"
fi

# Settings of this run only: the remembered files must not touch the user's.
export XDG_CONFIG_HOME="$out/config"
rm -rf "$XDG_CONFIG_HOME" "$out"/*.png "$out"/*.gif "$out"/*.pdf "$out"/*.zykloide
mkdir -p "$XDG_CONFIG_HOME"

zyk_start_openbox "$out/openbox.log"

printf '# zykloide\ninner 240\nouter 90\ncurve both\nangle 700\n' >"$out/rosette.zykloide"
printf 'curve hypo\ninner 200\nouter 75\noffset 25\nangle 300\ngear\n' >"$out/schleifen.zykloide"
printf 'inner 200\nouter 75\nouter 900\n' >"$out/kaputt.zykloide"

pid=""
trap 'kill "$pid" "$wm" 2>/dev/null || true' EXIT
zyk_start_lesson_window "$out/program.log" "$out/rosette.zykloide"
zyk_wait_for_frame
zyk_wait_for_focus "$window" "the lesson window"

# Types a path into the file dialog that has the focus and accepts it.
choose_file()
{
    xdotool key ctrl+a
    xdotool type --delay 15 "$1"
    xdotool key Return
}

same_as_render started "$out/rosette.zykloide"
pass "started with a lesson file, the window shows that lesson"

# Rolling by hand: a click gives the drawing area the focus (a click beside
# the handle points and circles only draws).
xdotool mousemove --window "$window" 20 650 click 1
xdotool key Home
same_as_render home "$out/rosette.zykloide" --angle 0
xdotool key Right Right Right Right
same_as_render right "$out/rosette.zykloide" --angle 2
xdotool key Page_Up Left
same_as_render pageup "$out/rosette.zykloide" --angle 361.5
xdotool key End Right
same_as_render end "$out/rosette.zykloide" --angle 1440
xdotool key Home
xdotool mousemove --window "$window" 400 400 click 4 click 4 click 4
same_as_render wheel "$out/rosette.zykloide" --angle 1.5
pass "keys and the wheel roll the circle by the step width and stop at the end"

# A drag of the epicycloid's rolling circle, whose centre lies at
# (383 + 330, 316) at angle 0, a quarter turn round the fixed centre.
xdotool key Home
xdotool mousemove --window "$window" 713 $((316 + 27)) mousedown 1
xdotool mousemove --window "$window" 600 $((316 + 27 + 200))
xdotool mousemove --window "$window" 383 $((316 + 27 + 330)) mouseup 1
same_as_render drag "$out/rosette.zykloide" --angle 90
pass "dragging the rolling circle rolls it along its path"

# "Lektion speichern …" and "Lektion öffnen …" through Qt's file dialogs.
xdotool key ctrl+shift+s
zyk_wait_for_dialog "Lektion speichern"
import -window root "$out/save-lesson-dialog.png"
choose_file "$out/gespeichert.zykloide"
zyk_wait_for_file "$out/gespeichert.zykloide"
grep -qx 'inner 240' "$out/gespeichert.zykloide" && grep -qx 'angle 90' "$out/gespeichert.zykloide" ||
    fail "the saved lesson is not the picture: $(cat "$out/gespeichert.zykloide")"
pass "Ctrl+Shift+S saved the lesson"

zyk_wait_for_focus "$window" "the lesson window after saving"
xdotool key ctrl+o
zyk_wait_for_dialog "Lektion öffnen"
choose_file "$out/schleifen.zykloide"
same_as_render opened "$out/schleifen.zykloide"
pass "Ctrl+O opened another lesson"

# A damaged file: a message box, and the picture stays.
zyk_wait_for_focus "$window" "the lesson window after opening"
xdotool key ctrl+o
zyk_wait_for_dialog "Lektion öffnen"
choose_file "$out/kaputt.zykloide"
zyk_wait_for_dialog "Epi- und Hypozykloide"
import -window root "$out/damaged-lesson-message.png"
xdotool key Return
same_as_render unchanged "$out/schleifen.zykloide"
pass "a damaged lesson is refused with a message and changes nothing"
grep -q 'schleifen.zykloide' "$XDG_CONFIG_HOME"/zykloide/zykloide.conf &&
    ! grep -q 'kaputt' "$XDG_CONFIG_HOME"/zykloide/zykloide.conf ||
    fail "the recent lessons are not as expected: $(cat "$XDG_CONFIG_HOME"/zykloide/zykloide.conf)"
pass "the lessons opened and saved are remembered, the damaged one is not"

# The context menu with its new entries.
zyk_wait_for_focus "$window" "the lesson window after the message"
xdotool mousemove --window "$window" 60 560 click 3
zyk_wait_until "the context menu opening" zyk_popup_shown
import -window root "$out/context-menu.png"
xdotool key Escape
zyk_wait_until "the context menu closing" zyk_no_popup_shown

# "Animation speichern …": the dialog, then the file dialog; the GIF is the
# one --render writes of the same lesson.
zyk_wait_for_focus "$window" "the lesson window after the context menu"
xdotool key ctrl+shift+a
zyk_wait_for_dialog "Animation speichern"
import -window root "$out/animation-dialog.png"
xdotool key Return
zyk_wait_for_dialog "Animation speichern unter"
choose_file "$out/film.gif"
zyk_wait_for_file "$out/film.gif"
QT_QPA_PLATFORM=offscreen "$program" --render "$out/film-render.gif" "$out/schleifen.zykloide"
cmp -s "$out/film.gif" "$out/film-render.gif" || fail "the saved animation differs from --render's"
frames=$(identify "$out/film.gif" | wc -l)
[ "$frames" = 200 ] || fail "the animation has $frames frames, not 200"
pass "Ctrl+Shift+A saved the animation, 200 frames, as --render writes it"

# "Arbeitsblatt …": the shown curve and two examples, saved as a PDF.
zyk_wait_for_focus "$window" "the lesson window after saving the animation"
xdotool key ctrl+shift+p
zyk_wait_for_dialog "Arbeitsblatt"
import -window "$dialog" "$out/worksheet-dialog-before.png"
xdotool key Down space
zyk_wait_until "the worksheet dialog showing the chosen example" zyk_window_changed "$dialog" \
    "$out/worksheet-dialog-before.png" "$out/worksheet-dialog.png"
xdotool key alt+p
zyk_wait_for_dialog "Arbeitsblatt speichern"
choose_file "$out/blatt.pdf"
zyk_wait_for_file "$out/blatt.pdf"
pdfinfo "$out/blatt.pdf" | grep -q 'Page size: *595 x 842 pts (A4)' || fail "the worksheet is no A4 page"
text=$(pdftotext "$out/blatt.pdf" - | tr -s ' \n' ' ')
# The shown curve first, then the cardioid (R = r = 90) chosen in the list.
for want in "1 Hypozykloide: R = 200, r = 75, e = 25" "2 Epizykloide: R = 90, r = 90, e = 0" \
    "Name:"; do
    grep -qF "$want" <<<"$text" || fail "the worksheet lacks \"$want\": $text"
done
pdftoppm -r 60 -png -singlefile "$out/blatt.pdf" "$out/worksheet-page"
pass "Ctrl+Shift+P saved a worksheet of the shown curve and an example"
