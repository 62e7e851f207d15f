#!/bin/bash
# Command search and the print page on a real X server, for a look by eye:
#   commands-print-demo.sh <display number> <commands_print_demo program> <folder for PNGs>
# starts Xvfb and openbox on that display, types into the ribbon's search
# box and runs a result with Enter, then opens the printers and paper
# galleries of the print page and picks an item in each, taking a
# screenshot at each step.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../../support/xvfb-demo.sh"
at() { awk -v w="$1" '$1==w {x=$2; y=$3} END {print x, y}' "$out/demo.out"; }

shot 1-start
read -r x y <<<"$(at search)"
xdotool mousemove "$x" "$y" click 1; sleep 0.5
xdotool type --delay 150 "imp"; sleep 0.8
shot 2-search-imp
xdotool key Down; sleep 0.3
shot 3-search-down
xdotool key Return; sleep 0.8
shot 4-search-run

read -r x y <<<"$(at printers)"
xdotool mousemove "$x" "$y" click 1; sleep 0.8
shot 5-printers-open
# The second item ("laser on srv"): items are 22 pixels apart from 36 below
# the gallery's centre.
xdotool mousemove $((x - 77)) $((y + 58)); sleep 0.4
shot 6-printer-hot
xdotool click 1; sleep 0.8
shot 6-printer-chosen
read -r x y <<<"$(at papers)"
xdotool mousemove "$x" "$y" click 1; sleep 0.8
shot 7-papers-open
xdotool mousemove $((x - 77)) $((y + 58)) click 1; sleep 0.8
shot 8-paper-chosen
cat "$out/demo.out"
