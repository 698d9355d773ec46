#!/usr/bin/env bash
# The region panel of the built editor on the example campaign, as a person uses it: a region
# picked on the map is renamed and validated; a new region is made, painted as an island in the
# sea, given its city and port and named; Ctrl+S writes them to the game's files, and the saved
# mod loads again with both.
# Usage (on an X display): regions_end_to_end.sh RUN_FOLDER CLOSE_WINDOW_TOOL STATUS_PICTURE_TOOL
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/editor_steps.sh"
run=$1 close_window=$2 status_picture=$3
work_in_copy_of "$run"
mod="$work/mod_exemple"
regions_file="$mod/data/world/maps/base/descr_regions.txt"
names_file="$mod/data/text/imperial_campaign_regions_and_settlement_names.txt.strings.bin"

region="Maeldrastead Downs" # its city stands at tile (100, 54), under the view's (402, 502)
./campaign_dump mod_exemple 2>/dev/null | grep -A8 "\"displayName\": \"$region\"" | tr -d ' \n' |
    grep -q '"x":100,"y":54' || fail "the example campaign no longer has $region at (100, 54)"

read_places "$status_picture"
IFS='x+' read -r _ _ vx vy <<<"$(place view)"

start_editor "$mod"
focus_editor

# type_into FIELD TEXT: replaces the text of a key or name field.
type_into() {
    click_place "regions:$1"
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
    sleep 0.2
}
validate() {
    click_place "regions:Valider"
    answer "Information"
}

# A click on the map picks the region; the panel shows it.
at_view 300 300
at_view 402 502
xdotool click 1
sleep 0.4
click_place "tab:Régions"
type_into field0 "Neuvelande"
type_into field1 "Neuvelande Haute"
validate

# A new region, painted across open sea one tile high, so every tile has the sea above and below.
click_place "regions:Nouveau"
at_view 40 60
xdotool mousedown 1
sleep 0.2
for ((i = 0; i < 35; i++)); do xdotool mousemove_relative 2 0; sleep 0.05; done
xdotool mouseup 1
sleep 0.4
click_place "page:Communauté"
click_place "regions:Déplacer"
at_view 60 60
xdotool click 1
sleep 0.4
click_place "regions:Déplacer#2"
at_view 90 60
xdotool click 1
sleep 0.4
type_into field2 "Ventport"
type_into field3 "Port du Vent"
click_place "page:Province"
type_into field0 "Ile_du_Vent"
type_into field1 "Ile du Vent"
validate

press "$win" ctrl+s
answer "Information"

grep -q $'^Neuvelande\r$' "$regions_file" || fail "descr_regions.txt lacks the renamed region"
grep -q $'^Ile_du_Vent\r$' "$regions_file" || fail "descr_regions.txt lacks the new region"
grep -q $'^\tVentport\r$' "$regions_file" || fail "descr_regions.txt lacks the new city"
names=$(iconv -f UTF-16LE -t UTF-8 "$names_file" 2>/dev/null | tr -d '\0')
for text in "Neuvelande Haute" "Ile du Vent" "Port du Vent"; do
    grep -q "$text" <<<"$names" || fail "the strings file lacks $text"
done

close_and_expect_exit "$pid" "$win" "$close_window"
pid=

# The saved mod loads again: the new region has its city and port one tile apart on its island.
dump=$(./campaign_dump mod_exemple 2>/dev/null) || fail "the saved mod does not load"
grep -q '"displayName": "Neuvelande Haute"' <<<"$dump" || fail "the reloaded mod lacks the renamed region"
island=$(grep -A12 '"name": "Ile_du_Vent"' <<<"$dump" | tr -d ' \n')
[[ $island == *'"displayName":"IleduVent"'* ]] || fail "the reloaded mod lacks the new region: $island"
# View (60, 60) and (90, 60) at zoom 2 from the origin are tiles (14, 165) and (22, 165).
[[ $island == *'"settlement":{"x":14,"y":165,"name":"Ventport","displayName":"PortduVent"'* ]] ||
    fail "the new city is not where it was placed: $island"
grep -A20 '"name": "Ile_du_Vent"' <<<"$dump" | tr -d ' \n' | grep -q '"portX":22,"portY":165' ||
    fail "the new port is not where it was placed"
echo "varnholt regions end to end: ok"
