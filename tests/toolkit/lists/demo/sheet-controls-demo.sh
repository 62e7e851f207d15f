#!/bin/bash
# The property sheet in the list look holding the dialog controls, beside
# the colour dialog, on a real X server, for a look by eye:
#   sheet-controls-demo.sh <display number> <sheet_demo program> <folder for PNGs>
# (sheet_demo is EXCLUDE_FROM_ALL: build it with `ninja sheet_demo`.) It
# checks list items, opens the menu button and the font combo, goes to the
# second page, sorts the list twice by a column, drags a divider, hovers a
# clipped label, draws a marquee over the list, opens a tree branch (the
# open one closes), picks colours in the hexagon and resizes the sheet, taking
# a screenshot after each step; the demo's output is kept.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
demo_args="--look 4 --controls"
here=$(cd "$(dirname "$0")" && pwd)
ready=ready
. "$here/../../../support/xvfb-demo.sh"
sleep 1

# The centre of a list item or a control: x y.
item() { awk -v i="$1" '$1=="item" && $2==i {print int(($3+$5)/2), int(($4+$6)/2)}' "$out/demo.out"; }
ctl() { awk -v n="$1" '$1=="ctl" && $2==n {print int(($3+$5)/2), int(($4+$6)/2)}' "$out/demo.out"; }
# A control's left x, top y and centre y.
ctl_left() { awk -v n="$1" '$1=="ctl" && $2==n {print $3, $4, int(($4+$6)/2)}' "$out/demo.out"; }
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.4; }

shot 01-start
read -r x l y <<<"$(ctl_left check1)"
click $((x + 8)) "$y"             # the check box of "Address"
read -r x l y <<<"$(ctl_left check6)"
click $((x + 8)) "$y"             # the radio "Sort by name"
shot 02-checked
read -r x y <<<"$(ctl menubutton)"
click "$x" "$y"
shot 03-menu
xdotool key Escape; sleep 0.3
read -r x y <<<"$(ctl fontcombo)"
click "$x" "$y"
shot 04-fonts
xdotool key Escape; sleep 0.3
read -r x y <<<"$(item 2)"
click "$x" "$y"; sleep 0.6
shot 05-tree-and-list
read -r x y <<<"$(ctl column1)"
click "$x" "$y"
shot 06-sorted-up
click "$x" "$y"
shot 07-sorted-down
read -r x t y <<<"$(ctl_left column1)"
xdotool mousemove "$x" "$y" mousedown 1; sleep 0.2
xdotool mousemove $((x - 40)) "$y"; sleep 0.2
xdotool mouseup 1; sleep 0.4
shot 08-divider
# The row under the first: label1 was measured before the page first showed.
read -r x t y <<<"$(ctl_left label1)"
xdotool mousemove $((x + 20)) $((y + 2 * (y - t))); sleep 1.2
shot 09-clipped-label
# A marquee from the empty space under the rows up to the second row.
read -r x t y <<<"$(ctl_left label1)"
read -r lx lt ly <<<"$(ctl_left list)"
xdotool mousemove $((x + 60)) $((lt + 180)) mousedown 1; sleep 0.2
xdotool mousemove $((x + 80)) $((lt + 120)); sleep 0.2
xdotool mousemove $((x + 90)) $((y + 2 * (y - t))); sleep 0.4
shot 10-marquee
xdotool mouseup 1; sleep 0.3
# Single expand: choosing "Imported lists" opens it; choosing "Inbox" then
# opens Inbox and closes "Imported lists" (Providers was never chosen).
read -r x y <<<"$(ctl root2)"
click "$x" "$y"
shot 11-single-expand-imported
read -r x y <<<"$(ctl root0)"
sleep 0.6
click "$x" "$y"
shot 11-single-expand-inbox
read -r x y <<<"$(ctl hexagon)"
click "$x" "$y"
click $((x + 30)) $((y - 20))
shot 12-colour-picked
wid=$(xdotool search --name "Sheet demo" | head -1)
xdotool windowsize "$wid" 560 380
sleep 0.8
shot 13-resized
