#!/bin/bash
# The Outlook bars and caption bars on a real X server, for a look by eye:
#   outlook-demo.sh <display number> <outlook_demo program> <folder for PNGs> [--blue]
# clicks a classic page, a link and the button of the caption bar, drags the
# navigation bar's splitter up by two buttons, closes the message bar, then
# collapses the navigation bar and opens its page in the popup; a screenshot
# after each step, the demo's lines in state.txt.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
demo_args=${4:-}
ready=ready
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../support/xvfb-demo.sh
. "$here/../../../support/xvfb-demo.sh"

# The latest point of that name: the demo prints them again after a change.
at() { awk -v n="$1" '$1 == "at" && $2 == n {p = $3 " " $4} END {print p}' "$out/demo.out"; }
click() { xdotool mousemove "$1" "$2"; sleep 0.2; xdotool click 1; sleep 0.8; }
sleep 1
shot 1-start
# shellcheck disable=SC2046 # the point is two words on purpose
click $(at classic-contacts); shot 2-classic-contacts
click $(at link1); click $(at export); shot 3-caption-clicked
click $(at toolbar-icon); shot 3b-toolbar-icon
click $(at customize); shot 3c-customize-menu
xdotool key Escape; sleep 0.5
read -r sx sy <<<"$(at splitter)"
h=$(awk '$1 == "button-height" {h = $2} END {print h}' "$out/demo.out")
xdotool mousemove "$sx" "$sy" mousedown 1; sleep 0.3
xdotool mousemove "$sx" $((sy - h)); sleep 0.2; xdotool mousemove "$sx" $((sy - 2 * h - 8)); sleep 0.3
xdotool mouseup 1; sleep 0.8; shot 4-splitter-up
click $(at close); shot 5-message-closed
click $(at collapse); sleep 0.5; shot 6-collapsed
click $(at strip); sleep 0.5; shot 7-popup
cp "$out/demo.out" "$out/state.txt"
