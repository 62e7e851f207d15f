#!/bin/bash
# The gauges demo on a real X server, for a look by eye:
#   gauges-demo.sh <display number> <gauges_demo program> <folder for PNGs>
# drags the first dial's needle, steps it with End, Home and the arrows,
# turns the knob by dragging, and lets the animated dials run; then drags
# the linear gauge's pointer and watches the clock and the marquee move;
# then on the numeric and static panel: clicks the counter twice, flashes
# the lamp (L), scrolls the ticker (S), moves the digital indicator (N,
# caught mid-fade) and steps it with U.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
ready=ready
source "$(cd "$(dirname "$0")" && pwd)/../../../support/xvfb-demo.sh"

wid=$(xdotool search --name "Lumbr gauges" | head -1)
xdotool windowmove "$wid" 0 0; sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
# The window position is the frame's: the client starts about 32 below it.
top=$((Y + 32))
shot 01-shown
# The needle at 40 points up-left of the top; press on the dial near 40 and
# drag round to the right.
cx=$((X + 140)); cy=$((top + 140))
xdotool mousemove $((cx - 40)) $((cy - 90)) mousedown 1; sleep 0.2
xdotool mousemove $((cx + 20)) $((cy - 95)); sleep 0.1
xdotool mousemove $((cx + 90)) $((cy - 40)); sleep 0.1
xdotool mousemove $((cx + 95)) $((cy + 20)) mouseup 1; sleep 0.5
shot 02-needle-dragged
xdotool windowfocus --sync "$wid" key End; sleep 0.4
shot 03-end
xdotool key Home; sleep 0.4
xdotool key Right Right Right; sleep 0.4
shot 04-home-then-right
# The knob: drag from its right side to its top.
kx=$((X + 390)); ky=$((top + 130))
xdotool mousemove $((kx + 50)) $((ky + 10)) mousedown 1; sleep 0.2
xdotool mousemove $((kx + 40)) $((ky - 30)); sleep 0.1
xdotool mousemove $((kx)) $((ky - 55)) mouseup 1; sleep 0.5
shot 05-knob-turned
sleep 2
shot 06-animated
# The linear pointer at 30 sits on its axis 7 below the gauge's top.
lx=$((X + 20 + 18 + 264 * 30 / 100)); ly=$((top + 500 + 10))
xdotool mousemove $lx $ly mousedown 1; sleep 0.2
xdotool mousemove $((lx + 60)) $ly; sleep 0.1
xdotool mousemove $((lx + 132)) $ly mouseup 1; sleep 0.5
shot 07-linear-dragged
sleep 2
shot 08-clock-and-marquee-moved
# The panel starts at client (760, 20); the counter spans (770..960, 30..70),
# clicked apart by more than the double-click time so both count.
xdotool mousemove $((X + 860)) $((top + 50)) click 1; sleep 0.8
xdotool click 1; sleep 0.5
shot 09-counted-twice
xdotool windowfocus --sync "$wid" key L; sleep 0.5
shot 10-lamp-flash-on
xdotool key S; sleep 2
shot 11-ticker-scrolled
xdotool key N; sleep 0.25
shot 12-digital-fading
sleep 0.8
shot 13-digital-new-value
xdotool key U; sleep 0.4
shot 14-digital-up
cat "$out/demo.out"
