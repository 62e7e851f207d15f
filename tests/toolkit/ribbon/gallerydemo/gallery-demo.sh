#!/bin/bash
# A ribbon gallery on a real X server, for a look by eye:
#   gallery-demo.sh <display number> <gallery_demo program> <folder for PNGs>
# starts Xvfb and openbox on that display, scrolls the gallery in the ribbon
# and picks an item there, opens its popup, scrolls it with the wheel and
# picks an item in it, taking a screenshot at each step.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../../support/xvfb-demo.sh"
at() { awk -v w="$1" '$1==w {x=$2; y=$3} END {print x, y}' "$out/demo.out"; }
item() { awk -v w="$1" -v n="$2" '$1==w && $2==n {x=$3; y=$4} END {print x, y}' "$out/demo.out"; }

shot 1-start
read -r x y <<<"$(at down)"
xdotool mousemove "$x" "$y" click 1; sleep 0.8
shot 2-scrolled-down
read -r x y <<<"$(item item 8)"
xdotool mousemove "$x" "$y"; sleep 0.5
shot 3-item-hot
xdotool click 1; sleep 0.8
shot 4-item-picked
read -r x y <<<"$(at menu)"
xdotool mousemove "$x" "$y" click 1; sleep 1
shot 5-popup-open
xdotool click 5 click 5 click 5; sleep 0.8
shot 6-popup-wheel
read -r x y <<<"$(awk '$1=="popup" {n=$2; x=$3; y=$4} END {print x, y}' "$out/demo.out")"
xdotool mousemove "$x" "$y"; sleep 0.4
shot 7-popup-hot
xdotool click 1; sleep 0.8
shot 8-popup-picked
cat "$out/demo.out"
