#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual X display: the right mouse button opens the
# drawing area's context menu, "Bild speichern …" opens the file dialog, and the
# picture saved there is the one that --render draws of the same state.
# Usage: context_menu_under_xvfb.sh PROGRAM OUTPUT_FOLDER (screenshots and the
# saved picture go there)
set -euo pipefail
program="$1"
out="$2"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

. "$(dirname "${BASH_SOURCE[0]}")/lesson_window.sh"

if [ -z "${ZYK_INSIDE_XVFB:-}" ]; then
    export ZYK_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

# Settings of this run only: the remembered folder must not touch the user's.
export XDG_CONFIG_HOME="$out/config"
rm -rf "$XDG_CONFIG_HOME" "$out/saved.png" "$out"/start-*.png
mkdir -p "$XDG_CONFIG_HOME"

pid=""
trap 'kill "$pid" 2>/dev/null || true' EXIT
zyk_start_lesson_window "$out/menu-program.log"
# The untouched window shows the start state, which --render draws with its
# defaults; the saved picture is compared with this below.
same_as_render start

# A right click in an empty part of the drawing area (window coordinates; the
# drawing area starts 27 pixels down).
import -window root "$out/before-menu.png"
xdotool mousemove --window "$window" 60 560 click 3
zyk_wait_until "the context menu opening" zyk_popup_shown
import -window root "$out/context-menu.png"
changed=$(compare -metric AE "$out/before-menu.png" "$out/context-menu.png" null: 2>&1 || true)
[ "${changed%%.*}" -gt 2000 ] 2>/dev/null || fail "no context menu appeared ($changed pixels changed)"
pass "the right button opened the context menu ($changed pixels changed)"

# The first entry, "Bild speichern …", opens the file dialog.
xdotool key Down Return
zyk_wait_for_dialog "Bild speichern"
pass "the file dialog opened"
import -window root "$out/save-dialog.png"
xdotool key ctrl+a
xdotool type --delay 20 "$out/saved.png"
xdotool key Return
zyk_wait_for_file "$out/saved.png"
[ "$(head -c 8 "$out/saved.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "the saved file is no PNG"
# The program writes the picture first and then its settings: wait for them.
zyk_wait_until "remembering the folder in the settings" grep -rqs "$out" "$XDG_CONFIG_HOME"
pass "saved a PNG and remembered its folder"

differing=$(compare -metric AE "$out/saved.png" "$out/start-render.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the saved picture differs from --render in $differing pixels"
pass "the saved picture is the one --render draws"
