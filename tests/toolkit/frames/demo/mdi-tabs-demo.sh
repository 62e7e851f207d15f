#!/bin/bash
# MDI tab groups on a real X server, for a look by eye:
#   mdi-tabs-demo.sh <display number> <mdi_tabs_demo program> <folder for PNGs>
# starts Xvfb and openbox on that display, drags a tab into a new group
# (drop marker without a compositor), drags a tab over another group with
# xcompmgr running and cancels with Esc, tears a tab off into a detached
# frame and drags it back, taking a screenshot at each step.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
here=$(cd "$(dirname "$0")" && pwd)
export DISPLAY=:$num
mkdir -p "$out"
home=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    rm -rf "$home"
}
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1.5
HOME=$home openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 1
"$demo" --display "$DISPLAY" >"$out/demo.out" 2>"$out/demo.err" &
pids+=($!)
sleep 3

shot() { xwd -root -silent >"$out/$1.xwd" && python3 "$here/xwd2png.py" "$out/$1.xwd" "$out/$1.png" && rm "$out/$1.xwd"; }
# The last reported centre of the tab with this label.
tab() { awk -v l="$1" '($1=="tab" || $1=="dtab") && $6==l {x=$4; y=$5} END {print x, y}' "$out/demo.out"; }
group() { awk -v g="$1" '$1=="group" && $2==g {r=$3" "$4" "$5" "$6} END {print r}' "$out/demo.out"; }
drag_to() { # x0 y0 x1 y1: press, move in steps, stay pressed
    xdotool mousemove "$1" "$2"; sleep 0.3; xdotool mousedown 1
    for i in 1 2 3 4 5 6; do
        xdotool mousemove $(( $1 + ($3 - $1) * i / 6 )) $(( $2 + ($4 - $2) * i / 6 )); sleep 0.12
    done
    sleep 0.6
}

shot 1-one-group
read -r l t r b <<<"$(group 0)"
read -r x y <<<"$(tab Document_3)"
drag_to "$x" "$y" $((r - 10)) $((b - 200))
shot 2-marker-stippled
xdotool mouseup 1; sleep 1
shot 3-two-groups

xcompmgr >/dev/null 2>&1 &
pids+=($!)
sleep 1
read -r l t r b <<<"$(group 0)"
read -r x y <<<"$(tab Document_3)"
drag_to "$x" "$y" $((l + 150)) $((t + 12))
shot 4-marker-composited
xdotool key Escape; sleep 0.4; xdotool mouseup 1; sleep 1
shot 5-cancelled

read -r x y <<<"$(tab Document_2)"
drag_to "$x" "$y" 1000 720
xdotool mouseup 1; sleep 1.5
shot 6-detached

read -r x y <<<"$(tab Document_2)"
read -r l t r b <<<"$(group 0)"
xdotool mousemove "$x" "$y"; xdotool click 1; sleep 0.5
drag_to "$x" "$y" $((l + 150)) $((t + 12))
shot 7-back-over-main
xdotool mouseup 1; sleep 1.5
shot 8-back-in-main
cat "$out/demo.out" | tail -12
