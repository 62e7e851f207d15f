#!/bin/bash
# The windows navigator and a dialog bar on a real X server, for a look by
# eye:   dlgnav-demo.sh <display number> <dlgnav_demo program> <folder for PNGs>
# holds Ctrl and presses Tab (the navigator opens), Tab again (the next
# document), releases Ctrl (it is activated), opens and leaves it with
# Escape, then holds the floating dialog bar's down scroll button; a
# screenshot after each step.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
ready=ready
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../support/xvfb-demo.sh
. "$here/../../../support/xvfb-demo.sh"

win=$(xdotool search --name '^Navigator demo$' | head -1)
xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool mousemove 640 400 click 1; sleep 0.5
shot 1-frame
xdotool keydown ctrl; sleep 0.2; xdotool key Tab; sleep 0.8
shot 2-navigator-open
xdotool key Tab; sleep 0.6
shot 3-navigator-next
xdotool keyup ctrl; sleep 0.8
shot 4-activated
xdotool keydown ctrl; sleep 0.2; xdotool key Tab; sleep 0.6; xdotool key Escape; sleep 0.3; xdotool keyup ctrl; sleep 0.6
shot 5-escaped
read -r _ dx dy < <(grep '^down ' "$out/demo.out")
if [ -n "${dx:-}" ]; then
    xdotool mousemove "$dx" "$dy" mousedown 1; sleep 1.5; xdotool mouseup 1; sleep 0.6
    xdotool mousemove 640 700; sleep 0.3
fi
shot 6-dialogbar-scrolled
cp "$out/demo.out" "$out/states.txt"
