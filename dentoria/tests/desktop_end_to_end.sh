#!/usr/bin/env bash
# The toy among a desktop's other programs: on the primary screen of two, which is not at the
# desktop's origin; its helper windows out of the taskbar and the pager and untitled; one copy even
# where the runtime folder is gone; shaped windows made whole again when a compositor starts; and
# the workman's window closed through the window manager ends it.
# Usage (under xvfb.sh): desktop_end_to_end.sh RUN_FOLDER CLOSE_WINDOW_TOOL
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../e2e/lib.sh"
source "$here/steps.sh"

command -v xrandr >/dev/null || fail "xrandr is not installed"
start_backdrop
# A screen of 400 pixels on the left and the primary one, 624 wide, right of it.
xrandr --setmonitor left 400/105x768/203+0+0 none || fail "cannot make the left screen"
xrandr --setmonitor '*right' 624/165x768/203+400+0 none || fail "cannot make the right screen"

# A runtime folder deleted under the session, as after a logout in another terminal.
export XDG_RUNTIME_DIR="$work/runtime-gone" TMPDIR="$work/tmp"
mkdir "$TMPDIR"

start_toy
# Centred on the right screen for 320 × 290.
[ "$(geometry "$pic")" = "552,239 328x274" ] || fail "picture window at $(geometry "$pic")"
[ "$(xprop -id "$pic" _NET_WM_NAME)" = '_NET_WM_NAME(UTF8_STRING) = "Dentoria"' ] ||
    fail "picture titled $(xprop -id "$pic" _NET_WM_NAME)"

find_workman
[ "$(geometry "$workman")" = "664,336 96x96" ] || fail "workman window at $(geometry "$workman")"
states=$(xprop -id "$workman" _NET_WM_STATE)
[[ $states == *_NET_WM_STATE_SKIP_TASKBAR* && $states == *_NET_WM_STATE_SKIP_PAGER* ]] ||
    fail "the workman's window in the taskbar or the pager: $states"
[ "$(xprop -id "$workman" _NET_WM_NAME)" = '_NET_WM_NAME(UTF8_STRING) = ' ] ||
    fail "workman titled $(xprop -id "$workman" _NET_WM_NAME)"
[ "$(xprop -id "$workman" WM_NAME)" = 'WM_NAME(STRING) = ' ] || fail "workman titled $(xprop -id "$workman" WM_NAME)"

# A second copy started the same way finds the lock in the temporary folder and leaves at once.
second_copy_leaves

# No compositor so far: the workman's window has his shape; one that starts makes it whole.
[ "$(shape_of "$workman")" != none ] || fail "the workman's window is a rectangle without a compositor"
start_compositor
for ((i = 0; i < 30; i++)); do [ "$(shape_of "$workman")" = none ] && break; sleep 0.1; done
[ "$(shape_of "$workman")" = none ] || fail "still shaped under a compositor: $(shape_of "$workman")"

close_and_expect_exit "$pid" "$workman" "$close_window"
pid=""
echo "dentoria on a desktop: ok"
