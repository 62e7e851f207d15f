#!/bin/bash
# Ribbon edits and combo boxes on a real X server, for a look by eye:
#   ribbon-edit-demo.sh <display number> <ribbon_edit_demo program> <folder for PNGs>
# starts Xvfb and openbox on that display, types a name and Enter, steps
# the spin, opens the folder list and picks an item, types a size and
# leaves the box with Tab-free focus change, then opens a list of 20,000
# addresses, goes to its end by key and back a little by the wheel and
# picks the last, taking a screenshot at each step; the demo's command
# lines end up in demo.out.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../support/xvfb-demo.sh"
# The right part (the box) of an element, and its drop-down button.
box() { awk -v id="$1" '$1=="element" && $2==id {print $3 + $5 - 20, $4 + int($6 / 2)}' "$out/demo.out"; }
drop() { awk -v id="$1" '$1=="element" && $2==id {print $8, $9}' "$out/demo.out"; }
spin_up() { awk -v id="$1" '$1=="element" && $2==id {print $3 + $5 - 6, $4 + 5}' "$out/demo.out"; }

shot 0-start
read -r x y <<<"$(box 3001)"
xdotool mousemove "$x" "$y" click 1; sleep 0.5
xdotool type --delay 80 "Ada"; sleep 0.3
shot 1-typed
xdotool key Return; sleep 0.5
shot 2-entered
read -r x y <<<"$(spin_up 3002)"
xdotool mousemove "$x" "$y" click 1; sleep 0.5
xdotool click 1; sleep 0.5
shot 3-spun
read -r x y <<<"$(box 3003)"
xdotool mousemove "$x" "$y" click 1; sleep 0.8
shot 4-list-open
xdotool key Down Down Return; sleep 0.8
shot 5-picked
read -r x y <<<"$(box 3004)"
xdotool mousemove "$x" "$y" click 1; sleep 0.5
xdotool key ctrl+a; xdotool type --delay 80 "13"; sleep 0.3
read -r x y <<<"$(box 3001)"
xdotool mousemove "$x" "$y" click 1; sleep 0.8
shot 6-size-left
# The 20,000 addresses: open, End to the last, the wheel up a little, End
# again and Enter picks the last.
read -r x y <<<"$(box 3005)"
xdotool mousemove "$x" "$y" click 1; sleep 0.8
shot 7-long-open
xdotool key End; sleep 0.5
shot 8-long-end
xdotool mousemove "$x" $((y + 60)); sleep 0.3
xdotool click 4 click 4; sleep 0.5
shot 9-long-wheel
xdotool key End Return; sleep 0.8
shot 10-long-picked
cat "$out/demo.out"
