#!/bin/bash
# The dense chart demo growing its series, for a look by eye:
#   chart-grow-demo.sh <display number> <chart_demo program> <folder for PNGs>
# G starts a three-second grow of every series; shots at the start, part
# way and well after the end show the lines rising without any other repaint.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
ready=ready
source "$(cd "$(dirname "$0")" && pwd)/../../../support/xvfb-demo.sh"

wid=$(xdotool search --name "Lumbr chart" | head -1)
xdotool windowmove "$wid" 0 0; sleep 0.5
shot 01-shown
xdotool windowfocus --sync "$wid" key g; sleep 0.4
shot 02-growing-early
sleep 1.1
shot 03-growing-half
sleep 2.5
shot 04-growing-late
# Each tick moves one fixed step, so a slow paint stretches the grow.
sleep 12
shot 05-grown
