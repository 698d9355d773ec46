#!/usr/bin/env bash
# Undo and the unsaved question in the built editor on the example campaign, as a person meets
# them: a pencil stroke marks the title with "*", Ctrl+Z takes it back and the mark goes, and the
# save that follows writes the same bytes as a save of the untouched mod. Another stroke, then
# Escape: the question shows; "Annuler" keeps the editor, "Ne pas enregistrer" ends it with exit
# code 0 and writes nothing.
# Usage (on an X display): undo_end_to_end.sh RUN_FOLDER CLOSE_WINDOW_TOOL STATUS_PICTURE_TOOL
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/editor_steps.sh"
run=$1 close_window=$2 status_picture=$3
work_in_copy_of "$run"
mod="$work/mod_exemple"
cp -r "$mod" "$work/reference"
read_places "$status_picture"
view=$(place view)
IFS='x+' read -r _ _ vx vy <<<"$view"
saved_title='^Varnholt v0\.2\.1 \(bêta\) - Éditeur de Campagne$'
unsaved_title='^Varnholt v0\.2\.1 \(bêta\) - Éditeur de Campagne\*$'

# The untouched mod saved, for the bytes to compare with.
start_editor "$work/reference"
press "$win" ctrl+s
answer "Information"
close_and_expect_exit "$pid" "$win" "$close_window"
pid=

# stroke: the pencil ("Mer") dragged over land in the middle of the view at zoom 2.
stroke() {
    at_view 300 300
    xdotool mousedown 1
    sleep 0.2
    for ((i = 1; i <= 8; i++)); do xdotool mousemove_relative 4 0; sleep 0.1; done
    xdotool mouseup 1
    sleep 0.3
}

start_editor "$mod"
focus_editor
click_place "Dessiner"
stroke
wait_title "$win" "$unsaved_title" 5 >/dev/null || fail "no unsaved mark after the stroke: $(xdotool getwindowname "$win")"
press "$win" ctrl+z
wait_title "$win" "$saved_title" 5 >/dev/null || fail "the mark stays after Ctrl+Z: $(xdotool getwindowname "$win")"
press "$win" ctrl+s
answer "Information"
diff -r "$mod" "$work/reference" >/dev/null || fail "the save after the undone stroke differs from the untouched save: $(diff -rq "$mod" "$work/reference" | head -3)"

focus_editor
stroke
wait_title "$win" "$unsaved_title" 5 >/dev/null || fail "no unsaved mark after the second stroke"
press "$win" Escape
answer_unsaved "Annuler"
kill -0 "$pid" 2>/dev/null || fail "\"Annuler\" ended the editor"
wait_title "$win" "$unsaved_title" 2 >/dev/null || fail "\"Annuler\" lost the unsaved mark"
press "$win" Escape
answer_unsaved "Ne pas enregistrer"
expect_exit "$pid" "\"Ne pas enregistrer\""
pid=
diff -r "$mod" "$work/reference" >/dev/null || fail "\"Ne pas enregistrer\" wrote into the mod"
echo "varnholt undo end to end: ok"
