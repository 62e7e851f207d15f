#!/bin/bash
# The visual objects demo on a real X server, for a look by eye:
#   visual-demo.sh <display number> <visual_objects_demo program> <folder for PNGs>
# shows the host in edit mode, drags an object, switches the colour theme
# with T and back, scrolls with the wheel, zooms with Ctrl+wheel, then
# leaves edit mode (E) and toggles the switch by mouse, Space and Right;
# then tips (tooltip and info popup), the switch window, and the content
# exported to a PNG, copied to the clipboard (read back with xclip) and
# printed to a PDF.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
ready=ready
demo_args="${demo_args:---edit --out $out}"
source "$(cd "$(dirname "$0")" && pwd)/../../../support/xvfb-demo.sh"

wid=$(xdotool search --name "Lumbr visual objects" | head -1)
xdotool windowmove "$wid" 0 0; sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
shot 01-shown
# Drag the red object by its middle, 60 right and 30 down.
xdotool mousemove $((X + 120)) $((Y + 90)) mousedown 1; sleep 0.2
xdotool mousemove $((X + 150)) $((Y + 105)); sleep 0.1
xdotool mousemove $((X + 180)) $((Y + 120)) mouseup 1; sleep 0.4
shot 02-dragged
xdotool windowfocus --sync "$wid" key T; sleep 0.6
shot 03-dark-theme
for _ in 1 2 3; do xdotool mousemove $((X + 250)) $((Y + 200)) click 5; sleep 0.1; done; sleep 0.4
shot 04-dark-scrolled
xdotool key T; sleep 0.6
shot 05-light-again
xdotool keydown ctrl click 4 click 4 keyup ctrl; sleep 0.6
shot 06-zoomed
# Back to scale 1 and the top, out of edit mode (E), then the switch.
xdotool keydown ctrl click 5 click 5 keyup ctrl; sleep 0.3
for _ in 1 2 3; do xdotool click 4; sleep 0.1; done
xdotool key E; sleep 0.4
# The window position is the frame's: the client starts about 32 below it.
xdotool mousemove $((X + 400)) $((Y + 32 + 55)) click 1; sleep 0.6
shot 07-switch-clicked-on
xdotool key space; sleep 0.6
shot 08-switch-space-off
xdotool key Right; sleep 0.1
shot 09-switch-right-sliding
sleep 0.6
shot 10-switch-right-on
# Tips: the tooltip over the red box, then the blue box's in the info popup (I).
xdotool mousemove $((X + 125)) $((Y + 32 + 80)); sleep 0.2
xdotool mousemove $((X + 130)) $((Y + 32 + 85)); sleep 1.5
shot 11-tooltip
xdotool key I; sleep 0.2
xdotool mousemove $((X + 245)) $((Y + 195)); sleep 0.3
xdotool mousemove $((X + 250)) $((Y + 200)); sleep 2
shot 12-info-popup
xdotool mousemove $((X + 480)) $((Y + 32 + 350)); sleep 0.5
xdotool key I; sleep 0.2
# The switch window: a click turns it on and gives it the focus rectangle.
xdotool mousemove $((X + 405)) $((Y + 32 + 108)) click 1; sleep 0.6
shot 13-switch-window-on
xdotool key space; sleep 0.6
shot 14-switch-window-off
# The whole content to a PNG, to the clipboard and to a PDF.
xdotool mousemove $((X + 250)) $((Y + 32 + 300)) click 1; sleep 0.2
xdotool key X; sleep 0.5
xdotool key C; sleep 0.5
xdotool key P; sleep 1.5
xclip -selection clipboard -t TARGETS -o >"$out/clipboard-targets.txt" 2>&1
xclip -selection clipboard -t image/png -o >"$out/clipboard.png" 2>/dev/null
cat "$out/clipboard-targets.txt"
file "$out/content.png" "$out/clipboard.png" "$out/visual.pdf" 2>/dev/null
cat "$out/demo.out"
