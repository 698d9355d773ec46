#!/usr/bin/env bash
# A compositor that stops during the scene: the windows take their pictures' shapes at once, with
# no black rectangles around the workman, the bubble or the picture. The bubble stays out of the
# taskbar, and closed through the window manager it ends the toy, as the picture's close does.
# Usage (under xvfb.sh): compositor_end_to_end.sh RUN_FOLDER CLOSE_WINDOW_TOOL
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../e2e/lib.sh"
source "$here/steps.sh"

start_backdrop
start_compositor
start_toy
find_workman
# Blended by the compositor, the windows are whole rectangles.
[ "$(shape_of "$workman")" = none ] || fail "workman shaped with a compositor: $(shape_of "$workman")"

# In phase 1 (6 s to 10.4 s) the compositor goes.
wait_until 8000
kill "$compositor"
wait "$compositor" 2>/dev/null
compositor=""
wait_until 9000
import -window root "$work/stopped.png" && cp "$work/stopped.png" "$keep/dentoria-compositor-stopped.png" 2>/dev/null
# The desktop shows around the workman (at the picture's top right corner) and the stretched picture.
[ "$(desktop_in "$work/stopped.png" 96x96+664+216)" -gt 0 ] || fail "a black square around the workman"
[ "$(desktop_in "$work/stopped.png" 333x280+352+239)" -gt 0 ] || fail "a black rectangle around the picture"
[ "$(shape_of "$workman")" != none ] || fail "the workman's window is still a rectangle"

# The swearing bubble, shown from 10.9 s to 12.3 s.
wait_until 11600
bubble=$(others_of "$pid" "$pic" "$workman")
[ -n "$bubble" ] || fail "no bubble at 11.6 s"
import -window root "$work/bubble.png" && cp "$work/bubble.png" "$keep/dentoria-compositor-bubble.png" 2>/dev/null
[ "$(desktop_in "$work/bubble.png" 143x88+674+136)" -gt 0 ] || fail "a black rectangle around the bubble"
# Like the workman's, the bubble's window stays out of the taskbar and the pager, untitled.
states=$(xprop -id "$bubble" _NET_WM_STATE)
[[ $states == *_NET_WM_STATE_SKIP_TASKBAR* && $states == *_NET_WM_STATE_SKIP_PAGER* ]] ||
    fail "the bubble in the taskbar or the pager: $states"
[ "$(xprop -id "$bubble" _NET_WM_NAME)" = '_NET_WM_NAME(UTF8_STRING) = ' ] ||
    fail "bubble titled $(xprop -id "$bubble" _NET_WM_NAME)"

close_and_expect_exit "$pid" "$bubble" "$close_window"
pid=""
echo "dentoria without its compositor: ok"
