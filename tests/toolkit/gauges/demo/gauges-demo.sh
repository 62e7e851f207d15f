#!/bin/bash
# The gauges dashboard on a real X server, for a look by eye:
#   gauges-demo.sh <display number> <gauges_demo program> <folder for PNGs>
# clicks the counter twice, flashes the lamp (L), scrolls the ticker (S),
# moves the digital indicator (N, caught mid-fade) and steps it with Up.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
ready=ready
source "$(cd "$(dirname "$0")" && pwd)/../../../support/xvfb-demo.sh"

wid=$(xdotool search --name "Lumbr gauges" | head -1)
xdotool windowmove "$wid" 0 0; sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
shot 01-shown
# Apart by more than the double-click time, so both count.
# The client starts about 32 below the frame's top; the counter is at (20..210, 20..60).
xdotool mousemove $((X + 100)) $((Y + 32 + 40)) click 1; sleep 0.8
xdotool click 1; sleep 0.5
shot 02-counted-twice
xdotool windowfocus --sync "$wid" key L; sleep 0.5
shot 03-lamp-flash-on
sleep 0.4
shot 04-lamp-flash-off
xdotool key S; sleep 2
shot 05-ticker-scrolled
xdotool key N; sleep 0.25
shot 06-digital-fading
sleep 0.8
shot 07-digital-new-value
xdotool key Up; sleep 0.4
shot 08-digital-up
cat "$out/demo.out"
