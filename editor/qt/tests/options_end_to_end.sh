#!/usr/bin/env bash
# The campaign options panel of the built editor on the example campaign, as a person uses it: the
# start year is typed and its season switched, a time scale is typed and stepped with the arrow
# key, "Valider" stores them, Ctrl+S writes them, and descr_strat.txt then holds the new start
# date and time scale while the rest of its header stays as it was.
# Usage (on an X display): options_end_to_end.sh RUN_FOLDER CLOSE_WINDOW_TOOL STATUS_PICTURE_TOOL
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/editor_steps.sh"
run=$1 close_window=$2 status_picture=$3
work_in_copy_of "$run"
mod="$work/mod_exemple"
strat="$mod/data/world/maps/campaign/imperial_campaign/descr_strat.txt"

grep -q $'^start_date\t1102 summer\r$' "$strat" || fail "the example campaign no longer starts in 1102 summer"
header_before=$(grep -E '^(end_date|brigand_spawn_value|pirate_spawn_value|free_upkeep_forts)' "$strat")

read_places "$status_picture"

start_editor "$mod"
focus_editor

click_place "tab:Options"
click_place "options:startYear"
xdotool key ctrl+a
xdotool type --delay 20 "1150"
sleep 0.2
click_place "options:startSeason" # "Été" becomes "Hiver"
click_place "options:timescale"
xdotool key ctrl+a
xdotool type --delay 20 "1.5"
xdotool key Up # read from the text: 1.51
sleep 0.2
click_place "options:Valider"
answer "Information"

press "$win" ctrl+s
answer "Information"

grep -q $'^start_date\t1150 winter\r$' "$strat" || fail "descr_strat.txt lacks the new start date: $(grep start_date "$strat")"
grep -q $'^timescale\t1.51\r$' "$strat" || fail "descr_strat.txt lacks the new time scale: $(grep timescale "$strat")"
header_after=$(grep -E '^(end_date|brigand_spawn_value|pirate_spawn_value|free_upkeep_forts)' "$strat")
[ "$header_before" = "$header_after" ] || fail "the rest of the header changed: $header_after"

close_and_expect_exit "$pid" "$win" "$close_window"
pid=

# The saved mod loads again with the new date.
dump=$(./campaign_dump mod_exemple 2>/dev/null) || fail "the saved mod does not load"
tr -d ' \n' <<<"$dump" | grep -q '"startYear":1150,"startSeason":"winter"' || fail "the reloaded mod lacks the new start date"
echo "varnholt options end to end: ok"
