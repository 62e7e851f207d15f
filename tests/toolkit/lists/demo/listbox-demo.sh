#!/bin/bash
# The themed list box and check list on a real X server, for a look by eye:
#   listbox-demo.sh <display number> <listbox_demo program> <folder for PNGs>
# hovers and clicks items, steps with the keys over captions, clicks a pin
# and check boxes, and takes a screenshot at each step.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
ready=ready
source "$(cd "$(dirname "$0")" && pwd)/../../../support/xvfb-demo.sh"

# list|check: left, top, width, height, item height
read -r lx ly lw lh lih < <(awk '$1=="list" {print $2, $3, $4, $5, $6}' "$out/demo.out")
read -r cx cy cw ch cih < <(awk '$1=="check" {print $2, $3, $4, $5, $6}' "$out/demo.out")
shot 01-start
xdotool mousemove $((lx + 60)) $((ly + 60)); sleep 0.5
shot 02-hover
xdotool click 1; sleep 0.5
shot 03-clicked
xdotool key Down Down Down; sleep 0.5
shot 04-keys-over-captions
xdotool mousemove $((lx + lw - 18)) $((ly + 60)); sleep 0.3; xdotool click 1; sleep 0.5
shot 05-pin-clicked
xdotool mousemove $((cx + 12)) $((cy + cih + cih / 2)); sleep 0.3; xdotool click 1; sleep 0.3
xdotool mousemove $((cx + 12)) $((cy + 4 * cih + cih / 2)); sleep 0.3; xdotool click 1; sleep 0.3; xdotool click 1; sleep 0.5
shot 06-checks
xdotool mousemove $((cx + 12)) $((cy + 6 * cih + cih / 2)); sleep 0.3; xdotool click 1; sleep 0.5
shot 07-radio
cat "$out/demo.out"
