#!/bin/bash
# The mini toolbar on a real X server, for a look by eye:
#   mini-toolbar-demo.sh <display number> <ribbon_demo program> <folder for PNGs>
# a right click in the view opens it; a button runs its command; it fades as
# the pointer leaves; a menu opened from it keeps it opaque; far away it
# closes; a click into the document closes it and still reaches the view.
# The demo's state lines end up in demo.out.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
demo_args="--mini-toolbar --registry $out/registry"
ready=ready
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../support/xvfb-demo.sh"
# The centre of the latest line of a kind with that id.
centre() { tac "$out/demo.out" | awk -v k="$1" -v i="$2" '$1==k && $2==i {
    print int(($3 + $5) / 2), int(($4 + $6) / 2); exit }'; }
# The latest report's mini toolbar line, or "closed".
mini() { tac "$out/demo.out" | awk '$1=="end" {n++} n==1 && $1=="mini" {print; found=1; exit}
    n==2 {exit} END {if (!found) print "closed"}'; }

shot 0-start
xdotool mousemove 400 400 click 3; sleep 1
shot 1-open
mini
read -r x y <<<"$(centre minielem 2010)"
xdotool mousemove "$x" "$y"; sleep 0.6
shot 2-hover
xdotool click 1; sleep 0.6
grep '^command' "$out/demo.out" | sort -u
read -r _ l t r b _ <<<"$(mini)"
xdotool mousemove $((r + 60)) $((t + 5)); sleep 0.6
shot 3-faded
mini
read -r x y <<<"$(centre minielem 136)"
xdotool mousemove "$x" "$y" click 1; sleep 0.8
shot 4-menu-open
mini
xdotool key Escape; sleep 0.5
xdotool mousemove 1200 780; sleep 0.8
shot 5-far-closed
mini
xdotool mousemove 300 300 click 3; sleep 0.8
xdotool mousemove 150 450 click 1; sleep 0.8
shot 6-document-click
mini
tac "$out/demo.out" | awk '$1=="viewclicks" {print; exit}'
