#!/usr/bin/env bash
# Plays the whole scene as a person sees it: the three windows where and as large as they should be
# at known moments, a second copy leaving at once, the program ending by itself after about 48 s.
# Then, with no compositor, the windows' shapes follow their pictures and the close command ends
# the toy at once.
# Usage (under xvfb.sh): end_to_end.sh RUN_FOLDER CLOSE_WINDOW_TOOL
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../e2e/lib.sh"
run=$1 close_window=$2
backdrop_tool=$(dirname "$close_window")/backdrop
work=$(mktemp -d)
pid="" compositor="" backdrop=""
trap 'kill $pid $compositor $backdrop 2>/dev/null; rm -rf "$work"' EXIT
keep=${E2E_KEEP:-$work}

cd "$run" || fail "no run folder $run"

# A blue desktop, so that what the windows leave transparent shows as such on screenshots.
"$backdrop_tool" 2050c0 >"$work/backdrop" &
backdrop=$!
for ((i = 0; i < 50; i++)); do [ -s "$work/backdrop" ] && break; sleep 0.1; done
[ -s "$work/backdrop" ] || fail "no blue desktop"

now_ms() { date +%s%3N; }
# geometry ID: X,Y WIDTHxHEIGHT
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x "," y " " w "x" h}'
}
# wait_until MS: sleeps until MS milliseconds after the picture window showed.
wait_until() {
    local left=$(($1 - ($(now_ms) - shown)))
    [ "$left" -gt 0 ] && sleep "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"
}
# visible_of PID: the visible windows of the process, one id a line.
visible_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | sort; }
# desktop_in FILE GEOMETRY: how many pixels of the crop are the desktop's own colour, as the
# screenshot's top-left corner has it (a compositor paints the desktop its own way).
desktop_in() {
    local colour
    colour=$(convert "$1" -alpha off -format '%[pixel:p{0,0}]' info:)
    convert "$1" -crop "$2" +repage -alpha off -fill black +opaque "$colour" -fill white -opaque "$colour" \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}

command -v xcompmgr >/dev/null || fail "xcompmgr is not installed"
xcompmgr -n &
compositor=$!
sleep 0.5

./dentoria &
pid=$!
pic=$(wait_window '^Dentoria$' 30) || fail "no picture window"
shown=$(now_ms)
# Centred for 320 × 290 on the 1024 × 768 screen, then the size of the normal picture.
[ "$(geometry "$pic")" = "352,239 328x274" ] || fail "picture window at $(geometry "$pic")"

wait_until 1500
workman=""
for w in $(visible_of "$pid"); do
    [ "$w" != "$pic" ] && workman=$w
done
[ -n "$workman" ] || fail "no workman window after 1.5 s"
[ "$(geometry "$workman")" = "464,336 96x96" ] || fail "workman window at $(geometry "$workman")"

# A second copy shows nothing and leaves at once.
before=$(visible_of "$pid")
start=$(now_ms)
./dentoria
rc=$?
[ "$rc" = 0 ] || fail "second copy ended with $rc"
[ $(($(now_ms) - start)) -lt 3000 ] || fail "second copy took $(($(now_ms) - start)) ms"
[ "$(visible_of "$pid")" = "$before" ] || fail "the first copy's windows changed"

# Phase 1, between its start (6 s) and its second blow (7.9 s): the workman at the top right corner.
wait_until 6800
[ "$(geometry "$workman")" = "664,216 96x96" ] || fail "workman in phase 1 at $(geometry "$workman")"
import -window root "$work/phase1.png" && cp "$work/phase1.png" "$keep/dentoria-phase1.png" 2>/dev/null
wait_until 9000
[ "$(geometry "$pic")" = "352,239 333x280" ] || fail "picture after the second blow: $(geometry "$pic")"
# The swearing bubble, 10 and 80 pixels off the workman (10.9 s to 12.3 s).
wait_until 11600
bubble=""
for w in $(visible_of "$pid"); do
    [ "$w" != "$pic" ] && [ "$w" != "$workman" ] && bubble=$w
done
[ -n "$bubble" ] || fail "no bubble at 11.6 s"
[ "$(geometry "$bubble")" = "674,136 143x88" ] || fail "bubble at $(geometry "$bubble")"
import -window root "$work/bubble.png" && cp "$work/bubble.png" "$keep/dentoria-bubble.png" 2>/dev/null
[ "$(geometry "$pic")" = "352,239 338x286" ] || fail "picture after the fourth blow: $(geometry "$pic")"
# A click on the picture leaves the workman and the bubble shown and where they were.
xdotool mousemove 400 400 click 1
sleep 0.2
[ "$(geometry "$bubble")" = "674,136 143x88" ] || fail "bubble after a click at $(geometry "$bubble")"
# Composited: the desktop shows through where the pictures are transparent.
[ "$(desktop_in "$work/bubble.png" 338x286+352+239)" -gt 0 ] || fail "the picture window hides the desktop"

# Phase 2 has brought the picture back to its size (from 25.6 s).
wait_until 27000
[ "$(geometry "$pic")" = "352,239 328x274" ] || fail "picture after phase 2: $(geometry "$pic")"
wait_until 38000
import -window root "$work/phase3.png" && cp "$work/phase3.png" "$keep/dentoria-phase3.png" 2>/dev/null

# The scene ends by itself after about 48 s, with exit code 0.
for ((i = 0; i < 300; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "still running 30 s after the scene's end"
wait "$pid"
rc=$?
pid=""
[ "$rc" = 0 ] || fail "ended with exit code $rc"
lasted=$(($(now_ms) - shown))
[ "$lasted" -ge 46000 ] && [ "$lasted" -le 53000 ] || fail "the scene lasted $lasted ms"

# Without a compositor: shaped windows, and the close command ends the toy at once.
kill "$compositor"
wait "$compositor" 2>/dev/null
compositor=""
sleep 0.5
./dentoria &
pid=$!
pic=$(wait_window '^Dentoria$' 30) || fail "no picture window without a compositor"
shown=$(now_ms)
wait_until 1500
import -window root "$work/shaped.png" && cp "$work/shaped.png" "$keep/dentoria-shaped.png" 2>/dev/null
[ "$(desktop_in "$work/shaped.png" 328x274+352+239)" -gt 0 ] || fail "the picture window is a rectangle without a compositor"
close_and_expect_exit "$pid" "$pic" "$close_window"
pid=""
echo "dentoria end to end: ok (scene $lasted ms)"
