#!/usr/bin/env bash
# Starts the built editor in its run folder as a person would: the folder dialog answered with
# the example mod, then the main window; then again with a mod missing one file, which must end
# in "Erreur fatale !" and exit code 0; then Escape after a menu was closed ends it with exit code 0.
# Usage (on an X display): end_to_end.sh RUN_FOLDER CLOSE_WINDOW_TOOL
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/editor_steps.sh"
run=$1 close_window=$2
work_in_copy_of "$run"

start_editor "$work/mod_exemple"
[ -n "${E2E_KEEP:-}" ] && import -window "$win" "$E2E_KEEP/varnholt-main.png"

# Ctrl+S writes the twelve files back and deletes the two files the game derives from the maps.
mod="$work/mod_exemple"
base="$mod/data/world/maps/base"
echo derived > "$base/map_heights.hgt"
echo derived > "$base/map.rwm"
saved=(data/world/maps/base/map_climates.tga data/world/maps/base/map_ground_types.tga
       data/world/maps/base/map_heights.tga data/world/maps/base/map_regions.tga
       data/world/maps/base/map_features.tga data/world/maps/base/descr_regions.txt
       data/world/maps/base/descr_sounds_music_types.txt
       data/world/maps/campaign/imperial_campaign/descr_strat.txt
       data/world/maps/campaign/imperial_campaign/descr_mercenaries.txt
       data/world/maps/campaign/imperial_campaign/descr_win_conditions.txt
       data/text/imperial_campaign_regions_and_settlement_names.txt.strings.bin data/descr_sm_factions.txt)
for f in "${saved[@]}"; do touch -d '2001-01-01' "$mod/$f" || fail "no $f in the example"; done
xdotool windowfocus --sync "$win" 2>/dev/null
xdotool key ctrl+s
info=$(wait_window '^Information$' 30) || fail "no message after the save"
[ -e "$base/map_heights.hgt" ] && fail "map_heights.hgt still there"
[ -e "$base/map.rwm" ] && fail "map.rwm still there"
for f in "${saved[@]}"; do
    [ "$(stat -c %Y "$mod/$f")" -gt 1000000000 ] || fail "$f not rewritten"
done
xdotool windowfocus --sync "$info" 2>/dev/null
xdotool key Return
sleep 0.5
close_and_expect_exit "$pid" "$win" "$close_window"

# The same mod without descr_strat.txt.
cp -r mod_exemple mod_incomplet
rm mod_incomplet/data/world/maps/campaign/imperial_campaign/descr_strat.txt
./varnholt &
pid=$!
answer_folder "$work/mod_incomplet"
fatal=$(wait_window '^Erreur fatale !$' 20) || fail "no fatal error box"
sleep 0.3
xdotool windowfocus --sync "$fatal" 2>/dev/null
xdotool key Return
expect_exit "$pid" "the fatal error"

# Escape ends the editor even after a menu took the keyboard: the Escape that closes the menu is
# the menu's, the next one is the editor's.
start_editor "$work/mod_exemple"
xdotool windowfocus --sync "$win" 2>/dev/null
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + 25)) $((Y + 10)) click 1 # "Projet"
sleep 0.5
xdotool key Escape
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the Escape that closed the menu ended the editor"
xdotool key alt+p
sleep 0.5
xdotool key Escape
sleep 0.3
xdotool key Escape
expect_exit "$pid" "Escape"
echo "varnholt end to end: ok"
