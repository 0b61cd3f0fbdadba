# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the runs of the real program under Xvfb; sourced, not run. Every
# wait polls for what it waits for and gives up after ZYK_WAIT_SECONDS (60 s
# unless set), naming what did not happen: a busy machine only makes it slower.

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "PASS: $*"; }

ZYK_WAIT_SECONDS="${ZYK_WAIT_SECONDS:-60}"

# zyk_wait_until WHAT COMMAND...: runs COMMAND every tenth of a second until
# it succeeds, or fails with "WHAT did not happen".
zyk_wait_until()
{
    local what="$1" deadline=$((SECONDS + ZYK_WAIT_SECONDS))
    shift
    until "$@"; do
        [ "$SECONDS" -le "$deadline" ] || fail "$what did not happen within $ZYK_WAIT_SECONDS s"
        sleep 0.1
    done
}

# Starts the program (its output to $1, its arguments the rest) in the
# background, sets pid and window to the process and the lesson window's id
# once that window is mapped.
zyk_start_lesson_window()
{
    local log="$1"
    shift
    "$program" "$@" >"$log" 2>&1 &
    pid=$!
    window=""
    zyk_wait_until "a shown window with the caption \"Zirkolan: Epi- und Hypozykloide\"" \
        zyk_find_shown '^Zirkolan: Epi- und Hypozykloide$'
    window="$found"
}

# zyk_find_shown PATTERN: sets found to a mapped window whose title matches.
zyk_find_shown()
{
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$found" ]
}

# zyk_has_focus ID: the window has the keyboard focus, so keys sent now reach it.
zyk_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# zyk_wait_for_focus ID WHAT: waits until the window has the keyboard focus
# (after a dialog closed, before keys meant for the window are sent).
zyk_wait_for_focus() { zyk_wait_until "the keyboard focus in $2" zyk_has_focus "$1"; }

# Waits for a shown window (a dialog) with exactly this title that has the
# keyboard focus; its id in dialog.
zyk_wait_for_dialog()
{
    dialog=""
    zyk_wait_until "the dialog \"$1\" with the keyboard focus" zyk_dialog_has_focus "^$1\$"
    dialog="$found"
}
zyk_dialog_has_focus() { zyk_find_shown "$1" && zyk_has_focus "$found"; }

# zyk_wait_for_file PATH: waits until the file is there and not empty (the
# program writes beside it and renames, so it is then whole).
zyk_wait_for_file() { zyk_wait_until "writing $1" test -s "$1"; }

# Starts openbox on the display and waits until it manages it; its process in
# wm.
zyk_start_openbox()
{
    openbox >"$1" 2>&1 &
    wm=$!
    zyk_wait_until "openbox taking over the display" zyk_window_manager_up
}
zyk_window_manager_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# zyk_wait_for_frame: waits until the window manager has framed the window.
zyk_wait_for_frame()
{
    zyk_wait_until "openbox framing the window" zyk_framed
}
zyk_framed() { xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }

# zyk_area_equals_render SHOT ARGUMENTS...: the drawing area of the window
# (826 x 665, 27 pixels below the client's top) in SHOT-area.png equals
# SHOT-render.png, which --render ARGUMENTS drew; the differing pixels in
# changed.
zyk_area_equals_render()
{
    import -window "$window" "$out/$1-window.png" 2>/dev/null || return 1
    convert "$out/$1-window.png" -crop 826x665+0+27 +repage "$out/$1-area.png"
    changed=$(compare -metric AE "$out/$1-area.png" "$out/$1-render.png" null: 2>&1 || true)
    [ "$changed" = 0 ]
}

# same_as_render NAME ARGUMENTS...: waits until the drawing area shows what
# --render ARGUMENTS draws; fails with the last count of differing pixels.
same_as_render()
{
    local name="$1" deadline=$((SECONDS + ZYK_WAIT_SECONDS))
    shift
    QT_QPA_PLATFORM=offscreen "$program" --render "$out/$name-render.png" "$@"
    until zyk_area_equals_render "$name"; do
        [ "$SECONDS" -le "$deadline" ] ||
            fail "$name: the drawing area still differs from --render $* in $changed pixels after $ZYK_WAIT_SECONDS s"
        sleep 0.1
    done
}

# zyk_popup_shown: a popup menu of the program (the context menu) is shown: a
# window of its own beside the lesson window, placed by the program itself
# (override-redirect), taller than a tooltip.
zyk_popup_shown()
{
    local id info
    for id in $(xdotool search --onlyvisible --class zykloide 2>/dev/null); do
        info=$(xwininfo -id "$id" 2>/dev/null) || continue
        grep -q 'Override Redirect State: yes' <<<"$info" &&
            [ "$(awk '/Height:/ {print $2}' <<<"$info")" -gt 100 ] && return 0
    done
    return 1
}
zyk_no_popup_shown() { ! zyk_popup_shown; }

# zyk_window_changed ID BEFORE AFTER: a screenshot of the window, kept in
# AFTER, differs from BEFORE.
zyk_window_changed()
{
    import -window "$1" "$3" 2>/dev/null || return 1
    [ "$(compare -metric AE "$2" "$3" null: 2>&1 || true)" != 0 ]
}
