#!/bin/bash
# The tiles view of the visual objects demo on a real X server, for a look by
# eye:  tiles-demo.sh <display number> <visual_objects_demo program> <folder for PNGs>
# shows the board, opens the "Details" tile's view with a click, closes it
# with the back button, moves the focus with the arrow keys, drags a tile to
# the next group and scrolls with the wheel.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
ready=ready
demo_args="--tiles"
source "$(cd "$(dirname "$0")" && pwd)/../../../support/xvfb-demo.sh"

wid=$(xdotool search --name "Lumbr visual objects" | head -1)
xdotool windowmove "$wid" 0 0; sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
# The board: caption strip 10 + caption text, then squares of the default size.
tile_x=${tile_x:-250}
tile_y=${tile_y:-110}
shot 01-board
xdotool mousemove $((X + tile_x)) $((Y + tile_y)) click 1; sleep 0.6
shot 02-view-open
xdotool mousemove $((X + 45)) $((Y + 55)) click 1; sleep 0.6
shot 03-back
xdotool windowfocus --sync "$wid" key Right; sleep 0.2
xdotool key Right; sleep 0.2
xdotool key Down; sleep 0.4
shot 04-keys
xdotool mousemove $((X + 90)) $((Y + 110)) mousedown 1; sleep 0.2
xdotool mousemove $((X + 200)) $((Y + 150)); sleep 0.1
xdotool mousemove $((X + 420)) $((Y + 130)); sleep 0.1
xdotool mousemove $((X + 430)) $((Y + 120)) mouseup 1; sleep 0.6
shot 05-dragged
for _ in 1 2; do xdotool mousemove $((X + 250)) $((Y + 200)) click 5; sleep 0.2; done; sleep 0.4
shot 06-wheel
