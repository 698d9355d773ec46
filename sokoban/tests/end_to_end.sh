#!/usr/bin/env bash
# Starts the built game in its run folder and plays it as a person would: dismiss the start
# message, look at level 1, take a step, close the window.
# Usage (under xvfb-run): end_to_end.sh RUN_FOLDER CLOSE_WINDOW_TOOL
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../e2e/lib.sh"
run=$1 close_window=$2
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

cd "$run" || fail "no run folder $run"
./sokoban &
pid=$!

info=$(wait_window '^Infos !$') || fail "no start message"
press "$info" Return

win=$(wait_window '^Sokoban niveau 1$') || fail "no level 1 window"
[ "$(inner_size "$win")" = "320x256" ] || fail "level 1 window is $(inner_size "$win")"

# The drawing must be on the exact pixels: the top-left wall tile, the floor at (1, 1) and
# the box at (2, 3) are the sheet's own tiles.
sleep 0.5
screenshot "$win" "$work/level1.png" || fail "no screenshot"
cp "$work/level1.png" "${E2E_KEEP:-$work}/sokoban-level1.png" 2>/dev/null
same_pixels "$work/level1.png" 32x32+0+0 planche.png 32x32+0+0 || fail "wall tile not drawn at (0, 0)"
same_pixels "$work/level1.png" 32x32+32+32 planche.png 32x32+32+0 || fail "floor tile not drawn at (1, 1)"
same_pixels "$work/level1.png" 32x32+64+96 planche.png 32x32+96+0 || fail "box tile not drawn at (2, 3)"

press "$win" Down
title=$(wait_title "$win" '^Niveau 1\|M=1\|P=0\|t=[0-9]+ s$') || fail "title after one step: '$title'"

close_and_expect_exit "$pid" "$win" "$close_window"
echo "sokoban end to end: ok ($title)"
