#!/usr/bin/env bash
# Plays the whole scene as a person sees it: the three windows where and as large as they should be
# at known moments, a second copy leaving at once, the program ending by itself after about 48 s.
# Then, with no compositor, the windows' shapes follow their pictures and the close command ends
# the toy at once.
# Usage (under xvfb.sh): end_to_end.sh RUN_FOLDER CLOSE_WINDOW_TOOL
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../e2e/lib.sh"
source "$here/steps.sh"

start_backdrop

start_compositor
start_toy
# Centred for 320 × 290 on the 1024 × 768 screen, then the size of the normal picture.
[ "$(geometry "$pic")" = "352,239 328x274" ] || fail "picture window at $(geometry "$pic")"

find_workman
[ "$(geometry "$workman")" = "464,336 96x96" ] || fail "workman window at $(geometry "$workman")"

second_copy_leaves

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
start_toy
wait_until 1500
import -window root "$work/shaped.png" && cp "$work/shaped.png" "$keep/dentoria-shaped.png" 2>/dev/null
[ "$(desktop_in "$work/shaped.png" 328x274+352+239)" -gt 0 ] || fail "the picture window is a rectangle without a compositor"
close_and_expect_exit "$pid" "$pic" "$close_window"
pid=""
echo "dentoria end to end: ok (scene $lasted ms)"
