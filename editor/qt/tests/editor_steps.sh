# Steps shared by the editor's end-to-end scripts, which source this file and then call
# work_in_copy_of with the run folder; start_editor sets pid and win.
source "$(dirname "${BASH_SOURCE[0]}")/../../../e2e/lib.sh"

# work_in_copy_of RUN_FOLDER: a copy of the run folder in a new temporary folder (work) becomes
# the current folder; the editor started there (pid) is stopped and the copy removed at exit.
work_in_copy_of() {
    work=$(mktemp -d)
    pid=
    trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
    cp -r "$1"/. "$work/" || fail "no run folder $1"
    cd "$work" || fail "no folder $work"
}

# answer_folder PATH [TITLE_REGEX]: types the folder into the open folder dialog (by default the
# mod's) and accepts it.
answer_folder() {
    local dialog title="^Choisissez le r.*d'un mod pour le modifier"
    [ $# -ge 2 ] && title=$2
    dialog=$(wait_window "$title" 20) || fail "no folder dialog"
    sleep 0.5
    xdotool windowfocus --sync "$dialog" 2>/dev/null
    xdotool key ctrl+a
    xdotool type --delay 10 "$1"
    xdotool key Return
}

# start_editor MOD: starts the editor on MOD; sets pid and win as wait_editor does.
start_editor() {
    ./varnholt &
    pid=$!
    answer_folder "$1"
    wait_editor
}

# wait_editor: sets win once the main window shows and the progress window of the loading has
# gone. The progress window opens once the main window shows; a quick load may be over before it
# is seen, so it is waited for only a moment.
wait_editor() {
    win=$(wait_window '^Varnholt v0\.2\.1 \(bêta\) - Éditeur de Campagne$' 20) || fail "no main window"
    wait_window '^Chargement\.\.\.$' 3 >/dev/null
    for ((i = 0; i < 300; i++)); do
        xdotool search --onlyvisible --name '^Chargement\.\.\.$' >/dev/null 2>&1 || break
        sleep 0.1
    done
    sleep 0.5
}

# read_places STATUS_PICTURE_TOOL: where the controls lie in the window, for place NAME.
read_places() {
    places=$("$1" 0 x "$work/x.png") || fail "status_picture failed"
}
place() { sed -n "s/^$1=//p" <<<"$places" | head -n 1; }

# focus_editor: the main window (win) gets the input and its corner is wx, wy. Without a window
# manager the first click would otherwise only activate it.
focus_editor() {
    xdotool windowfocus --sync "$win" 2>/dev/null
    eval "$(xdotool getwindowgeometry --shell "$win")"
    wx=$X wy=$Y
}

# answer TITLE: the message box of that title shows and is closed with Enter.
answer() {
    local box
    box=$(wait_window "^$1\$" 20) || fail "no '$1' box"
    sleep 0.3
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Return
    for ((i = 0; i < 50; i++)); do xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || break; sleep 0.1; done
    sleep 0.3
}

# answer_unsaved BUTTON: the question about unsaved changes ("Varnholt") shows and BUTTON of it is
# clicked, found among the places (read_places) as question:BUTTON.
answer_unsaved() {
    local box g w h x y
    box=$(wait_window '^Varnholt$' 10) || fail "no question about unsaved changes"
    sleep 0.3
    g=$(place "question:$1")
    [ -n "$g" ] || fail "no button $1 in the question"
    IFS='x+' read -r w h x y <<<"$g"
    eval "$(xdotool getwindowgeometry --shell "$box")"
    xdotool mousemove $((X + x + w / 2)) $((Y + y + h / 2))
    sleep 0.3
    [ -n "${E2E_KEEP:-}" ] && import -window root "$E2E_KEEP/varnholt-before-$1.png"
    xdotool click 1
    for ((i = 0; i < 50; i++)); do xdotool search --onlyvisible --name '^Varnholt$' >/dev/null 2>&1 || return 0; sleep 0.1; done
    fail "the question stayed after a click on $1 at $((X + x + w / 2)), $((Y + y + h / 2)) (box at $X, $Y)"
}

# expect_exit PID WHAT: the program ends by itself within 5 s, with exit code 0.
expect_exit() {
    local rc
    for ((i = 0; i < 50; i++)); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$1" 2>/dev/null && fail "still running after $2"
    wait "$1"
    rc=$?
    [ "$rc" = 0 ] || fail "exit code $rc after $2"
}

# With wx, wy (the window's corner), vx, vy (the view's corner in it) and a function place NAME
# that prints a control's WxH+X+Y in the window:
# at_view X Y: the pointer over the map view's pixel (X, Y).
at_view() { xdotool mousemove $((wx + vx + $1)) $((wy + vy + $2)); sleep 0.4; }
# click_place NAME: the pointer leaves the view for the control NAME and clicks it.
click_place() {
    local g w h x y
    g=$(place "$1")
    [ -n "$g" ] || fail "no control $1"
    IFS='x+' read -r w h x y <<<"$g"
    xdotool mousemove $((wx + x + w / 2)) $((wy + y + h / 2))
    sleep 0.4 # a turn gives the mouse back before the click
    xdotool click 1
    sleep 0.4
}

