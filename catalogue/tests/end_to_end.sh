#!/usr/bin/env bash
# Starts the built catalogue in a copy of its run folder and uses it as a person would: a new
# library through the menu and the real file dialog, a title typed in "Livres" and Enter, then
# the library file read back with sqlite3; a drag that links; "Ouvrir..." on the name it proposes.
# Usage (on an X display): end_to_end.sh RUN_FOLDER CLOSE_WINDOW_TOOL
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../e2e/lib.sh"
run=$1 close_window=$2
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp "$run/bookcase" "$run/poubelle.PNG" "$work/" || fail "incomplete run folder $run"
cd "$work"
./bookcase &
pid=$!

main=$(wait_window '^Mes livres$') || fail "no main window"
sleep 0.5
# "Fichier" sits at the left of the menu bar; its first item is "Nouveau".
xdotool mousemove --window "$main" 25 10 click 1
sleep 0.5
xdotool key Down Return
dialog=$(wait_window 'Choisissez le nom de votre biblioth' 10) || fail "no file dialog"
sleep 0.5
xdotool windowfocus --sync "$dialog" 2>/dev/null
xdotool key ctrl+a
xdotool type --delay 20 "Essai"
xdotool key Return

books=$(wait_window '^Livres$' 10) || fail "no Livres window"
[ -f Essai.sqlite ] || fail "Essai.sqlite not created"
sleep 0.5
xdotool windowraise "$books"
sleep 0.3
# The title box is at (5, 255), 350 × 20.
xdotool mousemove --window "$books" 60 265 click 1
sleep 0.3
xdotool type --delay 20 "Germinal"
xdotool key Return
for ((i = 0; i < 50; i++)); do
    titles=$(sqlite3 -cmd ".timeout 2000" Essai.sqlite "SELECT titre FROM livres" 2>/dev/null)
    [ "$titles" = "Germinal" ] && break
    sleep 0.1
done
[ "$titles" = "Germinal" ] || fail "library holds '$titles'"
tables=$(sqlite3 -cmd ".timeout 2000" Essai.sqlite "SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master WHERE type IN ('table', 'trigger') ORDER BY name)")
[ "$tables" = "auteur_delete_trg auteur_insert_trg auteurs editeur_delete_trg editeur_insert_trg editeurs livre_insert_trg livres livres_auteurs livres_editeurs" ] ||
    fail "schema holds: $tables"

# Link by dragging: an author from "Auteurs" onto the book's authors list of "Livres". The
# windows are moved apart first, as a person would, so both lists can be seen.
authors=$(wait_window '^Auteurs$') || fail "no Auteurs window"
publishers=$(wait_window '^Editeurs$') || fail "no Editeurs window"
xdotool windowmove "$authors" 450 10
xdotool windowmove "$publishers" 450 540
sleep 0.3
xdotool windowraise "$authors"
xdotool mousemove --window "$authors" 60 265 click 1
xdotool type --delay 20 "Zola"
xdotool key Return
sleep 0.3
xdotool windowraise "$books"
xdotool mousemove --window "$books" 60 35 click 1
sleep 0.3
xdotool mousemove --window "$authors" 60 35 mousedown 1
sleep 0.2
for d in 5 10 20 40; do xdotool mousemove --window "$authors" $((60 - d)) 35; sleep 0.05; done
for x in 300 200 100; do xdotool mousemove $x 420; sleep 0.1; done
xdotool mousemove --window "$books" 60 400
sleep 0.3
xdotool mousemove --window "$books" 62 402
sleep 0.3
xdotool mouseup 1
for ((i = 0; i < 30; i++)); do
    links=$(sqlite3 -cmd ".timeout 2000" Essai.sqlite "SELECT titre || '/' || nom FROM livres_auteurs JOIN livres ON livres.id = id_livre JOIN auteurs ON auteurs.id = id_auteur")
    [ "$links" = "Germinal/Zola" ] && break
    sleep 0.1
done
[ "$links" = "Germinal/Zola" ] || fail "links after the drag: '$links'"
[ -n "${E2E_KEEP:-}" ] && import -window root "$E2E_KEEP/bookcase-windows.png"

# "Ouvrir..." proposes MaBiliotheque.sqlite, which does not exist here: Return takes that name as
# it stands, the opening fails, and only the main window is left.
xdotool windowraise "$main"
sleep 0.3
xdotool mousemove --window "$main" 25 10 click 1
sleep 0.5
xdotool key Down Down Return
dialog=$(wait_window 'Choisissez le nom de votre biblioth' 10) || fail "no open dialog"
sleep 0.5
xdotool windowfocus --sync "$dialog" 2>/dev/null
[ -n "${E2E_KEEP:-}" ] && import -window root "$E2E_KEEP/bookcase-open-dialog.png"
xdotool key Return
for ((i = 0; i < 50; i++)); do
    [ -z "$(xdotool search --onlyvisible --name '^Livres$' 2>/dev/null)" ] && break
    sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --name '^Livres$' 2>/dev/null)" ] || fail "the catalogue windows stayed"
[ -z "$(xdotool search --onlyvisible --name 'Choisissez le nom' 2>/dev/null)" ] || fail "the open dialog stayed"
[ -e MaBiliotheque.sqlite ] && fail "opening made MaBiliotheque.sqlite"

close_and_expect_exit "$pid" "$main" "$close_window"
echo "bookcase end to end: ok"
