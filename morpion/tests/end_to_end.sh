#!/usr/bin/env bash
# Starts the built game in a copy of its run folder and plays it as a person would: point at a
# cell, drag the first move, save it through the real dialog, close the window.
# Usage (on an X display): end_to_end.sh RUN_FOLDER CLOSE_WINDOW_TOOL
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../e2e/lib.sh"
run=$1 close_window=$2
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp "$run/morpion" "$work/" || fail "no program in $run"
cd "$work"
./morpion &
pid=$!

win=$(wait_window '^Morpion') || fail "no game window"
[ "$(inner_size "$win")" = "520x540" ] || fail "window is $(inner_size "$win")"

# Cell (x, y) is centred on pixel (20x + 10, 20y + 10) of the window.
xdotool mousemove --window "$win" 250 150
title=$(wait_title "$win" '^Morpion solitaire V1\.0 \(12 / 7\)$') || fail "title over (12, 7): '$title'"

xdotool mousemove --window "$win" 150 230 mousedown 1
sleep 0.2
xdotool mousemove --window "$win" 190 230
sleep 0.2
xdotool mousemove --window "$win" 230 230
sleep 0.2
xdotool mouseup 1
sleep 0.5
screenshot "$win" "$work/after-move.png"
cp "$work/after-move.png" "${E2E_KEEP:-$work}/morpion-after-move.png" 2>/dev/null
# The line from (7, 11) to (11, 11) is blue through the middle of (9, 11).
pixel=$(convert "$work/after-move.png" -format '%[pixel:p{190,230}]' info:)
[[ $pixel =~ ^(srgb\(0,0,255\)|blue)$ ]] || fail "no line at (190, 230): $pixel"

# "Sauver" at (175, 520, 55, 20); the dialog opens on the current folder, the name field focused.
xdotool mousemove --window "$win" 200 530 click 1
dialog=$(wait_window 'Choisissez un fichier' 10) || fail "no save dialog"
sleep 0.5
xdotool windowfocus --sync "$dialog" 2>/dev/null
xdotool type --delay 20 "partie"
xdotool key Return
for ((i = 0; i < 50; i++)); do [ -s partie.hde ] && break; sleep 0.1; done
[ -s partie.hde ] || fail "partie.hde not written"
size=$(stat -c %s partie.hde)
[ "$size" = 2996 ] || fail "partie.hde holds $size bytes"
# One move: N1 = 1 at offset 2956, then the point (7, 11).
read -r n1 x y < <(od -An -t d4 -j 2956 -N 12 partie.hde)
[ "$n1 $x $y" = "1 7 11" ] || fail "points list reads '$n1 $x $y'"

close_and_expect_exit "$pid" "$win" "$close_window"
echo "morpion end to end: ok"
