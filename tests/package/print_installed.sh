#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program prints: Ctrl+P opens the print dialog, which comes
# from the program's output module, and accepting it prints the worksheet into
# the PDF file that the dialog offers when there is no printer.
# Usage: print_installed.sh PROGRAM FOLDER (a fresh folder, made the home)
set -euo pipefail
program="$1"
out="$2"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
. "$(dirname "${BASH_SOURCE[0]}")/../program/lesson_window.sh"

if [ -z "${ZYK_INSIDE_XVFB:-}" ]; then
    export ZYK_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$@"
fi

mkdir -p "$out/config"
export HOME="$out" XDG_CONFIG_HOME="$out/config"
cd "$out"
pid=""
wm=""
trap 'kill "$pid" "$wm" 2>/dev/null || true' EXIT
zyk_start_openbox "$out/openbox.log"
zyk_start_lesson_window "$out/program.log"
zyk_wait_for_frame
zyk_wait_for_focus "$window" "the lesson window"
xdotool key ctrl+p
zyk_wait_for_dialog "Arbeitsblatt drucken"
xdotool key Return
# Without a printer the dialog prints into a PDF file named after the document.
zyk_wait_for_file "$out/Epi- und Hypozykloide.pdf"
[ "$(head -c 5 "$out/Epi- und Hypozykloide.pdf")" = "%PDF-" ] || fail "the printed file is no PDF"
pass "the installed program printed through its output module"
