#!/usr/bin/env bash
# The map view of the built editor on the example campaign, as a person uses it: the mouse over a
# region names it in the status bar at zoom 2 and at zoom 1, the view shows the map with the
# background where the map ends, the overlays and a selected region's outline change the picture,
# the pencil paints, and a region chosen in the list comes to the centre. The status field is
# compared with the same field drawn by status_picture with the expected text.
# Usage (on an X display): map_end_to_end.sh RUN_FOLDER CLOSE_WINDOW_TOOL STATUS_PICTURE_TOOL
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/editor_steps.sh"
run=$1 close_window=$2 status_picture=$3
work_in_copy_of "$run"

# The region whose city stands at tile (100, 54) of the example map.
region="Maeldrastead Downs"
./campaign_dump mod_exemple 2>/dev/null | grep -A8 "\"displayName\": \"$region\"" | tr -d ' \n' |
    grep -q '"x":100,"y":54' || fail "the example campaign no longer has $region at (100, 54)"

# expected FIELD TEXT NAME: the picture of status field FIELD showing TEXT, in NAME.png; sets
# places to the helper's NAME=GEOMETRY lines.
expected() {
    places=$("$status_picture" "$1" "$2" "$work/$3.png") || fail "status_picture failed"
}

expected 0 "Position : 100, 54" position
expected 2 "Région : $region" region
field0=$(sed -n 's/^field=//p' <<<"$("$status_picture" 0 x "$work/x.png")")
field2=$(place field)
view=$(place view)
IFS='x+' read -r _ _ vx vy <<<"$view"

start_editor "$work/mod_exemple"
focus_editor
ww=$WIDTH

shot() { import -window "$win" "$work/$1.png"; [ -n "${E2E_KEEP:-}" ] && cp "$work/$1.png" "$E2E_KEEP/varnholt-map-$1.png"; }
view_crop() { convert "$work/$1.png" -crop "$view" +repage -alpha off "$work/$1-view.png"; }
colours() { convert "$work/$1-view.png" -format %k info:; }
pixel() { convert "$work/$1-view.png" -format "%[pixel:p{$2,$3}]" info:; }
differ() { ! same_pixels "$work/$1.png" "$view" "$work/$2.png" "$view"; }
# row_colours SHOT X0 X1 Y: the colours of the view's row Y from X0 to X1, one "r,g,b" a line.
row_colours() {
    convert "$work/$1-view.png" -crop "$(($3 - $2 + 1))x1+$2+$4" +repage -unique-colors txt:- |
        sed -n 's/^[0-9]*,[0-9]*: (\([0-9]*,[0-9]*,[0-9]*\)).*/\1/p'
}

# Zoom 2 from the origin: tile (100, 54) is under the view's pixel (402, 502).
at_view 300 300
at_view 402 502
shot zoom2
same_pixels "$work/zoom2.png" "$field0" "$work/position.png" "${field0%%+*}+0+0" ||
    fail "status field 0 does not show Position : 100, 54"
same_pixels "$work/zoom2.png" "$field2" "$work/region.png" "${field2%%+*}+0+0" ||
    fail "status field 2 does not name $region at zoom 2"
view_crop zoom2
(($(colours zoom2) > 20)) || fail "the view shows no map at zoom 2"

# Zoom 1 keeps the centre: the origin goes to (-130, -130), the map starts 128 pixels right.
click_place "Dézoomer"
at_view 300 300
at_view 328 378
shot zoom1
same_pixels "$work/zoom1.png" "$field2" "$work/region.png" "${field2%%+*}+0+0" ||
    fail "status field 2 does not name $region at zoom 1"
view_crop zoom1
differ zoom1 zoom2 || fail "zoom 1 shows what zoom 2 showed"
[ "$(pixel zoom1 60 60)" = "srgb(64,64,64)" ] || fail "no background left of the map at zoom 1: $(pixel zoom1 60 60)"
[ "$(pixel zoom1 300 200)" != "srgb(64,64,64)" ] || fail "no map in the middle at zoom 1"

# The pencil paints the regions layer with the legend's first colour, "Mer", while the button is
# held: at zoom 1 the tile under view x (even) covers x, x + 1. A slow drag moves a tile a turn; a
# fast one jumps fifty tiles of land between two turns and leaves no gap on them.
for row in "230 330 362" "220 300 420"; do
    [ -z "$(row_colours zoom1 $row | grep -x '41,140,233')" ] || fail "the row $row has sea already"
done
click_place "Dessiner"
at_view 300 378
xdotool mousedown 1
sleep 0.2
for ((i = 1; i <= 10; i++)); do xdotool mousemove_relative 2 0; sleep 0.1; done
xdotool mouseup 1
at_view 230 362
xdotool mousedown 1
sleep 0.2
xdotool mousemove_relative 100 0
sleep 0.2
xdotool mouseup 1
at_view 200 200
shot painted
view_crop painted
for x in 300 310 320; do
    [ "$(pixel painted $x 378)" = "srgb(41,140,233)" ] || fail "the pencil left ($x, 378) $(pixel painted $x 378)"
done
[ "$(row_colours painted 230 330 362)" = "41,140,233" ] ||
    fail "the fast drag left gaps: $(row_colours painted 230 330 362 | tr '\n' ' ')"
wait_title "$win" '\*$' 5 >/dev/null || fail "the title does not mark the unsaved stroke: $(xdotool getwindowname "$win")"

# A press on the map let go outside the window, where the editor hears nothing of it: the pointer
# comes back over the map, which stays as it was.
at_view 240 440
xdotool mousedown 1
sleep 0.2
xdotool mousemove $((wx + ww + 30)) $((wy + 200))
sleep 0.4
xdotool mouseup 1
sleep 0.2
at_view 220 420
for ((i = 1; i <= 8; i++)); do xdotool mousemove_relative 10 0; sleep 0.1; done
at_view 200 200
shot released
view_crop released
[ -z "$(row_colours released 220 300 420 | grep -x '41,140,233')" ] ||
    fail "the map went on painting with the button up: $(row_colours released 220 300 420 | tr '\n' ' ')"
click_place "Dessiner" # back to the pointer

for overlay in "Éléments" "Cités et ports" "Ressources" "Personnages"; do click_place "$overlay"; done
at_view 300 300
at_view 328 378
shot overlays
differ overlays zoom1 || fail "the overlays changed nothing"

# A click selects the region: its outline shows, its name stays in the status bar.
xdotool click 1
sleep 0.4
shot selected
differ selected overlays || fail "selecting $region drew no outline"
same_pixels "$work/selected.png" "$field2" "$work/region.png" "${field2%%+*}+0+0" ||
    fail "status field 2 lost the name after the click"

# A region chosen in the list comes to the view's centre: End picks the last one, and the pointer
# at the view's centre then stands on its city.
last_city=$(./campaign_dump mod_exemple 2>/dev/null | tr -d ' \n' | grep -o '"settlement":{"x":[0-9]*,"y":[0-9]*' | tail -n 1)
[[ $last_city =~ \"x\":([0-9]+),\"y\":([0-9]+) ]] || fail "no city for the last region: $last_city"
cx=${BASH_REMATCH[1]} cy=${BASH_REMATCH[2]}
expected 0 "Position : $cx, $cy" centre
click_place "tab:Régions"
click_place "regions:list"
xdotool key End
sleep 0.5
at_view 200 200
at_view 256 256
shot centred
same_pixels "$work/centred.png" "$field0" "$work/centre.png" "${field0%%+*}+0+0" ||
    fail "the last region's city ($cx, $cy) is not at the view's centre"

# The stroke is unsaved: the close box asks first, and "Ne pas enregistrer" ends the editor.
"$close_window" "$win" || fail "could not ask the window to close"
answer_unsaved "Ne pas enregistrer"
expect_exit "$pid" "the close box"
pid=
echo "varnholt map end to end: ok"
