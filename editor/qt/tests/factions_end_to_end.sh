#!/usr/bin/env bash
# The faction panel of the built editor on the example campaign, as a person uses it: the first
# faction is picked in the list, its primary colour and one part of its secondary colour are typed
# into their spins, "Valider" and Ctrl+S write them, and descr_sm_factions.txt holds the new
# colours. With SHOTS set to a folder, a screenshot of each sub-tab is left there.
# Usage (on an X display): factions_end_to_end.sh RUN_FOLDER CLOSE_WINDOW_TOOL STATUS_PICTURE_TOOL
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/editor_steps.sh"
run=$1 close_window=$2 status_picture=$3
work_in_copy_of "$run"
mod="$work/mod_exemple"
factions_file="$mod/data/descr_sm_factions.txt"

# The first faction of the example campaign and the colours it starts with.
grep -q $'^faction\t\t\t\t\t\tkestrel_league\r$' "$factions_file" || fail "the example campaign no longer starts with kestrel_league"
grep -q $'^primary_colour\t\t\t\t\tred 176, green 32, blue 38\r$' "$factions_file" ||
    fail "kestrel_league's primary colour is not the one expected"

read_places "$status_picture"

start_editor "$mod"
focus_editor

# type_spin N DIGITS: replaces the text of colour spin N.
type_spin() {
    click_place "factions:colour$1"
    xdotool key ctrl+a
    xdotool type --delay 30 "$2"
    sleep 0.2
}
shot() { [ -n "${SHOTS:-}" ] && import -window "$win" "$SHOTS/factions_$1.png"; }

click_place "tab:Factions"
# The first row of the list.
IFS='x+' read -r _ _ lx ly <<<"$(place factions:list)"
xdotool mousemove $((wx + lx + 30)) $((wy + ly + 8))
sleep 0.4
xdotool click 1
sleep 0.4
type_spin 0 12
type_spin 1 34
type_spin 2 56
type_spin 4 7
shot generalites
for page in Campagne Personnages Horde; do
    click_place "factions:page:$page"
    shot "$page"
done
click_place "factions:Valider"
answer "Information"

press "$win" ctrl+s
answer "Information"

first=$(sed -n '/kestrel_league/,/^;;;;/p' "$factions_file")
grep -q $'^primary_colour\t\t\t\t\tred 12, green 34, blue 56\r$' <<<"$first" ||
    fail "descr_sm_factions.txt lacks the new primary colour: $(grep primary_colour <<<"$first")"
grep -q $'^secondary_colour\t\t\t\tred 236, green 7, blue 120\r$' <<<"$first" ||
    fail "descr_sm_factions.txt lacks the new secondary colour: $(grep secondary_colour <<<"$first")"
# The other factions keep theirs.
grep -q $'^primary_colour\t\t\t\t\tred 38, green 96, blue 52\r$' "$factions_file" || fail "another faction's colour changed"

close_and_expect_exit "$pid" "$win" "$close_window"
pid=
echo "varnholt factions end to end: ok"
