#!/bin/bash
# Caption MDI tabs on a real X server, for a look by eye:
#   captiontabs-demo.sh <display number> <caption_tabs_demo program> <folder for PNGs>
# drags the first tab onto the third and cancels with Esc, then drags it
# there for good, taking a screenshot and printing the tab order each step.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../../support/xvfb-demo.sh"
tab() { awk -v l="$1" '$1=="tab" && $3==l {x=$4; y=$5} END {print x, y}' "$out/demo.out"; }
order() { awk '$1=="order" {o=$0} END {print o}' "$out/demo.out"; }
drag_to() { # x0 y0 x1 y1: press, move in steps, stay pressed
    xdotool mousemove "$1" "$2"; sleep 0.3; xdotool mousedown 1
    for i in 1 2 3 4 5 6; do
        xdotool mousemove $(( $1 + ($3 - $1) * i / 6 )) $(( $2 + ($4 - $2) * i / 6 )); sleep 0.12
    done
    sleep 0.6
}

shot 1-tabs
echo "start: $(order)"
read -r x0 y0 <<<"$(tab Inbox)"
read -r x1 y1 <<<"$(tab Sent)"
drag_to "$((x0 - 10))" "$y0" "$x1" "$y1"
shot 2-dragging
xdotool key Escape; sleep 0.4; xdotool mouseup 1; sleep 1
shot 3-escaped
echo "after Esc: $(order)"
read -r x0 y0 <<<"$(tab Inbox)"
read -r x1 y1 <<<"$(tab Sent)"
drag_to "$((x0 - 10))" "$y0" "$x1" "$y1"
xdotool mouseup 1; sleep 1
shot 4-dropped
echo "after drop: $(order)"
