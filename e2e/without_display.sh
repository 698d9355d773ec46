#!/usr/bin/env bash
# Started where there is no display, a program says so in one French line naming itself and ends
# with exit code 1, not with Qt's abort. Also with DISPLAY naming a server that is not there.
# Usage: without_display.sh PROGRAM NAME
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
program=$1 name=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || fail "no temporary folder"

# expect_refusal DISPLAY_VALUE PATTERN: DISPLAY_VALUE empty leaves DISPLAY unset.
expect_refusal() {
    local display=$1 pattern=$2 rc lines
    if [ -z "$display" ]; then
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" >"$work/out" 2>"$work/err" </dev/null
    else
        env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$program" >"$work/out" 2>"$work/err" </dev/null
    fi
    rc=$?
    [ "$rc" = 1 ] || fail "$name with DISPLAY='$display': exit code $rc, said: $(cat "$work/err")"
    lines=$(wc -l <"$work/err")
    [ "$lines" = 1 ] || fail "$name with DISPLAY='$display': $lines lines on standard error: $(cat "$work/err")"
    grep -qx "$name : $pattern" "$work/err" || fail "$name with DISPLAY='$display' said: $(cat "$work/err")"
    [ -s "$work/out" ] && fail "$name wrote on standard output: $(cat "$work/out")"
    return 0
}

expect_refusal "" "aucun écran pour afficher les fenêtres (la variable DISPLAY n'est pas définie)."
# A display number no server of this machine listens on, whatever else runs.
expect_refusal ":59999" "impossible d'ouvrir l'écran « :59999 » pour afficher les fenêtres."
echo "$name without a display: ok"
