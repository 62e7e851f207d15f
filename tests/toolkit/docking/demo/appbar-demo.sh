#!/bin/bash
# The application bar on a real X server, for a look by eye:
#   appbar-demo.sh <display number> <appbar_demo program> <folder for PNGs>
# docks the bar at the top beside a maximised window, prints the root's
# _NET_WORKAREA and the bar's geometry, drags it off the edge to float and
# back to the top, with a screenshot after each step.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
ready=ready
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../support/xvfb-demo.sh
. "$here/../../../support/xvfb-demo.sh"

bar() { xdotool search --name '^SideBar$' | head -1; }
area() { xprop -root _NET_WORKAREA | tee -a "$out/geometry.txt"; }
geom() { xwininfo -id "$(bar)" | grep -E 'Absolute|Width|Height' | tr -s ' ' | tee -a "$out/geometry.txt"; }
drag() { # from x y, through x y ..., released at the last
    xdotool mousemove "$1" "$2" mousedown 1; sleep 0.3; shift 2
    while [ $# -ge 2 ]; do xdotool mousemove "$1" "$2"; sleep 0.3; shift 2; done
    xdotool mouseup 1; sleep 0.8
}
: >"$out/geometry.txt"
sleep 2
echo "docked top" >>"$out/geometry.txt"; area; geom; shot 1-docked-top
echo "floating" >>"$out/geometry.txt"
drag 640 30 640 200 640 400; area; geom; shot 2-floating
echo "docked top again" >>"$out/geometry.txt"
x=$(xwininfo -id "$(bar)" | awk '/Absolute upper-left X/{print $4}'); y=$(xwininfo -id "$(bar)" | awk '/Absolute upper-left Y/{print $4}')
drag $((x + 150)) $((y + 60)) 640 100 640 3; area; geom; shot 3-docked-again
echo "docked right" >>"$out/geometry.txt"
drag 640 30 1000 300 1277 400; area; geom; shot 4-docked-right
cat "$out/demo.out" >>"$out/geometry.txt"
