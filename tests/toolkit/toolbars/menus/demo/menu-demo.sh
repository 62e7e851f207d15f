#!/bin/bash
# The menu demo on a real X server, for a look by eye:
#   menu-demo.sh <display number> <menu_demo program> <folder for PNGs>
# starts Xvfb and openbox on that display, opens "Long" and drags its
# corner gripper, then opens View -> Tools and drags the sub-menu away by
# its tear-off caption, taking a screenshot after each step. The demo's
# report is kept in demo.out.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
here=$(cd "$(dirname "$0")" && pwd)
ready=ready
. "$here/../../../../support/xvfb-demo.sh"

# The latest report's values (the demo prints a whole block on each change).
title() { awk -v i="$1" '$1=="title" && $2==i {x=int(($3+$5)/2); y=int(($4+$6)/2)} END {print x, y}' "$out/demo.out"; }
grip() { awk -v l="$1" '$1=="grip" && $2==l {x=$3; y=$4} END {print x, y}' "$out/demo.out"; }
item() { awk -v l="$1" -v i="$2" '$1=="item" && $2==l && $3==i {x=int(($6+$8)/2); y=int(($7+$9)/2)} END {print x, y}' "$out/demo.out"; }
popup() { awk -v l="$1" '$1=="popup" && $2==l {r=$3" "$4" "$5" "$6} END {print r}' "$out/demo.out"; }
# Drags with the left button held, in six steps.
drag() {
    xdotool mousemove "$1" "$2"; sleep 0.2
    xdotool mousedown 1; sleep 0.2
    for s in 1 2 3 4 5 6; do
        xdotool mousemove $(( $1 + ($3 - $1) * s / 6 )) $(( $2 + ($4 - $2) * s / 6 )); sleep 0.12
    done
    sleep 0.2
    xdotool mouseup 1
}

shot 1-start
read -r x y <<<"$(title 3)"
xdotool mousemove "$x" "$y" click 1; sleep 1
shot 2-long-open
read -r gx gy <<<"$(grip 0)"
drag "$gx" "$gy" $(( gx + 60 )) $(( gy - 40 )); sleep 1
shot 3-long-resized
xdotool key Escape; sleep 0.6
xdotool key alt+v; sleep 1
read -r x y <<<"$(item 0 2)"
xdotool mousemove $(( x - 4 )) "$y"; sleep 0.1
xdotool mousemove "$x" "$y"; sleep 1.2
shot 4-tools-open
read -r l t r _ <<<"$(popup 1)"
xdotool mousemove $(( l + 10 )) "$y"; sleep 0.2
cx=$(( (l + r) / 2 )); cy=$(( t + 4 ))
drag "$cx" "$cy" $(( cx + 160 )) $(( cy + 180 )); sleep 1
shot 5-torn-off
echo "--- demo output (last lines)"; tail -20 "$out/demo.out"
