#!/bin/bash
# The colour dialog on a real X server, for a look by eye:
#   colordialog-demo.sh <display number> <toolbar_color_demo program> <folder for PNGs>
# opens the dialog with F2, picks a hexagon cell, a grey and, with the
# keyboard, the hexagon's neighbours; on the Custom page it drags in the
# hue/saturation field, moves the luminance bar and types into the red
# field; OK ends the dialog, whose result the demo prints. A screenshot
# after each step.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
here=$(cd "$(dirname "$0")" && pwd)
ready=button
. "$here/../../../support/xvfb-demo.sh"

band=$(awk '$1=="band" {print $5, $6, $7, $8; exit}' "$out/demo.out")
read -r l t r b <<<"$band"
xdotool mousemove $(( (l + r) / 2 )) $(( (t + b) / 2 )) click 1; sleep 0.4
xdotool key F2; sleep 1.2
shot 1-standard
dlg=$(xdotool search --name '^Colors$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$dlg")"
dx=$X; dy=$Y
echo "dialog at $dx $dy ${WIDTH}x$HEIGHT" >>"$out/script.out"
# Offsets from the dialog window's top-left, as the templates lay it out
# at 96 DPI: the hexagon's centre, the white and a grey cell of the strip,
# the field and the luminance bar (the Custom tab as the demo reports it).
hexc_x=$(( dx + 134 )); hexc_y=$(( dy + 185 ))
xdotool mousemove $(( hexc_x + 33 )) $(( hexc_y - 10 )) click 1; sleep 0.5
shot 2-hex-cell
xdotool key Left Left Up; sleep 0.5
shot 3-hex-keys
xdotool mousemove $(( dx + 129 )) $(( dy + 300 )) click 1; sleep 0.5
shot 4-grey-cell
xdotool mousemove $(( dx + 47 )) $(( dy + 302 )) click 1; sleep 0.5
shot 5-white-cell
# The Custom tab where the dialog reports it.
read -r tl tt tr tb < <(awk '$1=="tab" && $2==1 {r=$3" "$4" "$5" "$6} END {print r}' "$out/demo.out")
[ -n "${tb:-}" ] || { echo "the dialog reported no Custom tab" >&2; exit 1; }
xdotool mousemove $(( (tl + tr) / 2 )) $(( (tt + tb) / 2 )) click 1; sleep 0.8
shot 6-custom
xdotool mousemove $(( dx + 60 )) $(( dy + 120 )) mousedown 1; sleep 0.2
for i in 1 2 3 4 5 6; do xdotool mousemove $(( dx + 60 + 15 * i )) $(( dy + 120 + 5 * i )); sleep 0.1; done
xdotool mouseup 1; sleep 0.5
shot 7-field-dragged
xdotool mousemove $(( dx + 220 )) $(( dy + 180 )) click 1; sleep 0.5
shot 8-luminance
xdotool mousemove $(( dx + 199 )) $(( dy + 241 )) click --repeat 3 1; sleep 0.3
xdotool type --delay 120 300; sleep 0.5
shot 9-red-300
xdotool key Tab; sleep 0.3
xdotool mousemove $(( dx + 329 )) $(( dy + 50 )) click 1; sleep 0.8
shot 10-closed
grep '^dialog' "$out/demo.out" >>"$out/script.out"
