#!/bin/bash
# The backstage view on a real X server, for a look by eye:
#   ribbon-backstage-demo.sh <display number> <ribbon_demo program> <folder for PNGs>
# opens the view from the application button, switches pages with the mouse
# (shots while the page slides, slowed to two seconds, and after) and with
# the keyboard, then closes it with Escape and opens it again; runs a
# command, opens a recent file and shows the options page's property pages;
# the demo's state lines end up in demo.out.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
demo_args="--backstage --slide-ms 2000 --registry $out/registry"
ready=ready
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../support/xvfb-demo.sh"
# The centre of the latest line of a kind ("main", or "page <index>").
centre() { tac "$out/demo.out" | awk -v k="$1" -v i="${2:-}" '$1==k && (i=="" || $2==i) {
    n = i=="" ? 2 : 3; print int(($n + $(n+2)) / 2), int(($(n+1) + $(n+3)) / 2); exit }'; }
last() { tac "$out/demo.out" | awk '$1=="backstage" {print; exit}'; }

shot 0-start
read -r x y <<<"$(centre main)"
xdotool mousemove "$x" "$y" click 1; sleep 1.5
shot 1-open
last
read -r x y <<<"$(centre page 2)"
xdotool mousemove "$x" "$y" click 1
sleep 0.5; shot 2-sliding-a
sleep 0.5; shot 2-sliding-b
sleep 2
shot 3-files
last
read -r x y <<<"$(centre page 1)"
xdotool mousemove "$x" "$y" click 1; sleep 0.8
shot 4-back-sliding
sleep 2
shot 5-recent-again
last
xdotool key Down; sleep 0.5
shot 6-keys-down
xdotool key Return; sleep 0.8
shot 7-keys-sliding
sleep 2
shot 8-keys-switched
last
xdotool key Escape; sleep 1
shot 9-closed
read -r x y <<<"$(centre main)"
xdotool mousemove "$x" "$y" click 1; sleep 1.5
shot 10-reopened
last
# A plain command of the left pane runs and closes the view.
read -r x y <<<"$(centre page 0)"
xdotool mousemove "$x" "$y" click 1; sleep 1.5
shot 11-saved
grep '^command' "$out/demo.out" | sort -u
# A recent file: opening it closes the view.
read -r x y <<<"$(centre main)"
xdotool mousemove "$x" "$y" click 1; sleep 1.5
read -r l t r b <<<"$(tac "$out/demo.out" | awk '$1=="backstage" {print $2, $3, $4, $5; exit}')"
xdotool mousemove $((l + 180)) $((t + 65)) click 1; sleep 1.5
shot 12-recent-opened
last
# The options page: a sheet of two property pages under a group caption;
# its second entry shows the second page.
read -r x y <<<"$(centre main)"
xdotool mousemove "$x" "$y" click 1; sleep 1.5
read -r x y <<<"$(centre page 3)"
xdotool mousemove "$x" "$y" click 1; sleep 2.5
shot 13-options
tac "$out/demo.out" | awk '$1=="sheet" {print; exit}'
read -r x y <<<"$(centre entry 2)"
xdotool mousemove "$x" "$y" click 1; sleep 1
shot 14-options-sliding
sleep 2
shot 15-options-messages
tac "$out/demo.out" | awk '$1=="sheet" {print; exit}'
