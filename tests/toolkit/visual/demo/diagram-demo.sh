#!/bin/bash
# The diagram sheet of the visual objects demo on a real X server, for a look
# by eye:
#   diagram-demo.sh <display number> <visual_objects_demo program> <folder for PNGs>
# drags the star (its elbow connector follows), drags the elbow's end from
# the image onto the ellipse, edits the rectangle's text in place (Enter
# stores it), zooms out with Ctrl+wheel and asks the demo whether both sides
# of every link agree (P).
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
ready=ready
demo_args="--diagram"
source "$(cd "$(dirname "$0")" && pwd)/../../../support/xvfb-demo.sh"

wid=$(xdotool search --name "Lumbr diagram" | head -1)
xdotool windowmove "$wid" 0 0; sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
# The window position is the frame's: the client starts 8 right, 31 below it.
X=$((X + ${client_left:-8}))
cy=$((Y + ${client_top:-31}))
shot 01-shown
# The star (centre 180, 40) goes 40 right and 25 down in steps.
xdotool mousemove $((X + 180)) $((cy + 40)) mousedown 1; sleep 0.2
for s in 1 2 3 4 5; do xdotool mousemove $((X + 180 + s * 8)) $((cy + 40 + s * 5)); sleep 0.05; done
xdotool mouseup 1; sleep 0.4
shot 02-star-dragged
# The elbow's end on the image's top (210, 120) goes onto the ellipse's body.
xdotool mousemove $((X + 210)) $((cy + 120)) mousedown 1; sleep 0.2
for s in 1 2 3 4 5; do xdotool mousemove $((X + 210 - s * 20)) $((cy + 120 - s * 15)); sleep 0.05; done
shot 03-end-dragging
xdotool mouseup 1; sleep 0.4
# A click on empty space drops the selection.
xdotool mousemove $((X + 600)) $((cy + 150)) click 1; sleep 0.4
shot 04-end-reattached
# The rectangle's text edited in place.
xdotool mousemove $((X + 390)) $((cy + 40)) click --repeat 2 --delay 80 1; sleep 0.5
xdotool key ctrl+a type "Hi"; sleep 0.3
shot 05-editing
xdotool key Return; sleep 0.4
shot 06-text-stored
xdotool mousemove $((X + 600)) $((cy + 150)) click 1; sleep 0.2
# Two Ctrl+wheel notches out: everything, free points included, at 0.8.
xdotool keydown ctrl click 5 click 5 keyup ctrl; sleep 0.6
shot 07-zoomed-out
xdotool key P; sleep 0.4
cat "$out/demo.out"
