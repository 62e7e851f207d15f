#!/bin/bash
# The tree view, list view and header on a real X server, for a look by eye:
#   tree-list-demo.sh <display number> <tree_list_demo program> <folder for PNGs>
# starts Xvfb and openbox on that display, then sorts by a column (twice),
# drags a divider, ticks a check box, expands a tree folder and hovers a
# clipped label, taking a screenshot at each step.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
ready=ready
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../support/xvfb-demo.sh
. "$here/../../../support/xvfb-demo.sh"

rect() { awk -v n="$1" '$1=="rect" && $2==n {print $3, $4, $5, $6}' "$out/demo.out"; }
centre() { read -r l t r b <<<"$(rect "$1")"; echo $(( (l + r) / 2 )) $(( (t + b) / 2 )); }

shot 01-start
read -r x y <<<"$(centre column1)"
xdotool mousemove "$x" "$y" click 1; sleep 0.6
shot 02-sorted-up
sleep 0.7; xdotool click 1; sleep 0.6
shot 03-sorted-down
read -r l t r b <<<"$(rect column0)"
xdotool mousemove $(( r - 1 )) $(( (t + b) / 2 )); sleep 0.3; xdotool mousedown 1
for i in 1 2 3 4 5; do xdotool mousemove $(( r - 1 + i * 12 )) $(( (t + b) / 2 )); sleep 0.1; done
xdotool mouseup 1; sleep 0.5
shot 04-divider-dragged
read -r l t r b <<<"$(rect icon4)"
xdotool mousemove $(( l - 8 )) $(( (t + b) / 2 )) click 1; sleep 0.5
shot 05-checked
read -r l t r b <<<"$(rect folder0)"
xdotool mousemove $(( l - 30 )) $(( (t + b) / 2 )) click 1; sleep 0.5
shot 06-tree-expanded
# Row 2 holds a clipped address once sorted by provider, descending.
read -r x y <<<"$(centre label2)"
xdotool mousemove $(( x - 40 )) "$y"; sleep 0.2; xdotool mousemove $(( x - 30 )) "$y"; sleep 1.2
shot 07-label-tip
cat "$out/demo.out"
