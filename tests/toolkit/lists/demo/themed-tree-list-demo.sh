#!/bin/bash
# The themed tree and list on a real X server, for a look by eye:
#   themed-tree-list-demo.sh <display number> <themed_tree_list_demo program> <folder for PNGs>
# sorts by a column, sorts it the other way, adds a second column with
# Shift, and hovers a clipped address, taking a screenshot at each step.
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
shot 02-sorted-by-provider
sleep 0.7; xdotool click 1; sleep 0.6
shot 03-provider-descending
read -r x y <<<"$(centre column2)"
xdotool mousemove "$x" "$y" keydown shift click 1 keyup shift; sleep 0.6
shot 04-shift-added-group
# Once sorted, row 2 holds a clipped address.
read -r l t r b <<<"$(rect label0)"
y=$(( (t + b) / 2 + 2 * (b - t) ))
xdotool mousemove $(( r - 60 )) "$y"; sleep 0.3; xdotool mousemove $(( r - 40 )) "$y"; sleep 1
shot 05-inplace-tip
cat "$out/demo.out"
