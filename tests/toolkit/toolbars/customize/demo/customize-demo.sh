#!/bin/bash
# The customise sheet on a real X server, for a look by eye:
#   customize-demo.sh <display number> <customize_demo program> <folder for PNGs>
# opens Tools > Customize... with the keyboard, then, with the sheet open,
# drags Open with Ctrl onto the Edit bar (a copy), drags Cut off every bar
# (it goes), starts a drag of Copy and ends it with Escape (it stays), shows
# every page; on the Tools page it adds a tool that runs a recorder with
# `a "b c" $HOME;x`, on the Keyboard page it gives Edit > Sort the key
# Ctrl+J; after Close it presses Ctrl+J and runs the new tool from the
# Tools menu, and checks both; last it paints a user image for Open in
# the button image editor and checks that the button shows it. The demo's output is kept; a screenshot
# follows each step.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
here=$(cd "$(dirname "$0")" && pwd)
openbox_rc='<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc"><keyboard></keyboard><mouse><context name="Titlebar">
<mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
</context></mouse></openbox_config>'
ready=button
record=$(mktemp -d)/argv.txt
tool=$(dirname "$record")/write-argv
printf '#!/bin/sh\nfor a in "$@"; do printf "%%s\\n" "$a"; done > "%s"\n' "$record" >"$tool"
chmod 700 "$tool"
demo_args="--tool $tool"
. "$here/../../../../support/xvfb-demo.sh"

rect() { awk -v c="$1" '$1=="button" && $4==c {r=$5" "$6" "$7" "$8} END {print r}' "$out/demo.out"; }
sheet() { awk '$1=="sheet" {r=$2" "$3" "$4" "$5" "$6} END {print r}' "$out/demo.out"; }
tab() { awk -v i="$1" '$1=="tab" && $2==i {x=int(($3+$5)/2); y=int(($4+$6)/2)} END {print x, y}' "$out/demo.out"; }
title() { awk -v i="$1" '$1=="title" && $2==i {x=int(($3+$5)/2); y=int(($4+$6)/2)} END {print x, y}' "$out/demo.out"; }
item() { awk -v c="$1" '$1=="item" && $3==c {x=int(($4+$6)/2); y=int(($5+$7)/2)} END {print x, y}' "$out/demo.out"; }
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.8; }
drag() { # x0 y0 x1 y1 [key held]
    xdotool mousemove "$1" "$2"; sleep 0.2
    [ -n "${5:-}" ] && xdotool keydown "$5"
    xdotool mousedown 1
    for i in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $(( $1 + ($3 - $1) * i / 8 )) $(( $2 + ($4 - $2) * i / 8 )); sleep 0.1
    done
    sleep 0.3
}

shot 1-start
xdotool key alt+t; sleep 0.6
xdotool key c; sleep 1.2
read -r open sl st sr sb <<<"$(sheet)"
echo "sheet open=$open at $sl $st $sr $sb"
# The sheet away from the bars.
shot 2-sheet-commands

read -r l t r b <<<"$(rect 1001)"; x0=$(( (l + r) / 2 )); y0=$(( (t + b) / 2 ))
read -r l t r b <<<"$(rect 1005)"; x1=$(( r - 3 )); y1=$(( (t + b) / 2 ))
drag "$x0" "$y0" "$x1" "$y1" ctrl
shot 3-ctrl-drag-over-edit
xdotool mouseup 1; sleep 0.1; xdotool keyup ctrl; sleep 0.6
shot 4-copied

read -r l t r b <<<"$(rect 1003)"; x0=$(( (l + r) / 2 )); y0=$(( (t + b) / 2 ))
drag "$x0" "$y0" 300 450
shot 5-off-the-bars
xdotool mouseup 1; sleep 0.6
shot 6-removed

read -r l t r b <<<"$(rect 1004)"; x0=$(( (l + r) / 2 )); y0=$(( (t + b) / 2 ))
drag "$x0" "$y0" 300 450
xdotool key Escape; sleep 0.2
xdotool mouseup 1; sleep 0.6
shot 7-escape-kept

# Pages: Commands, Toolbars, Tools, Keyboard, Menu, Mouse, Options.
names=(commands toolbars tools keyboard menu mouse options)
for i in 1 2 3 4 5 6; do
    read -r x y <<<"$(tab $i)"; click "$x" "$y"
    shot "$(( 7 + i ))-${names[$i]}-page"
done
# Places inside the sheet, from its top-left corner (XP look, 96 DPI).
read -r open sl st sr sb <<<"$(sheet)"
at() { click $(( sl + $1 )) $(( st + $2 )); }
status=0

# Tools: New, a name, the recorder with three arguments.
read -r x y <<<"$(tab 2)"; click "$x" "$y"
at 327 85
xdotool type --delay 40 "Second tool"; xdotool key Return; sleep 0.5
at 257 209
xdotool type --delay 20 "$tool"
at 257 239
xdotool type --delay 40 'a "b c" $HOME;x'; sleep 0.5
shot 14-tool-added

# Keyboard: Edit > Sort gets Ctrl+J.
read -r x y <<<"$(tab 3)"; click "$x" "$y"
at 118 100; xdotool key Down Return; sleep 0.5
at 118 181
at 313 244; xdotool key ctrl+j; sleep 0.5
shot 15-key-captured
at 368 145
shot 16-key-assigned

# Mouse: a double click on Groups runs Edit > Sort.
read -r x y <<<"$(tab 5)"; click "$x" "$y"
at 52 117
at 176 121
at 211 208
shot 17-mouse-bound

at 398 350
shot 18-closed
xdotool key ctrl+j; sleep 0.8
if grep -q '^command 1006$' "$out/demo.out"; then echo "Ctrl+J ran Edit > Sort"; else echo "Ctrl+J: NOTHING"; status=1; fi

rm -f "$record"
read -r x y <<<"$(title 2)"; click "$x" "$y"
shot 19-tools-menu
read -r x y <<<"$(item 1202)"; click "$x" "$y"; sleep 1
if [ "$(cat "$record" 2>/dev/null)" = "$(printf 'a\nb c\n$HOME;x')" ]; then
    echo "argv: exactly three: $(tr '\n' '|' <"$record")"
else
    echo "argv: WRONG: $(tr '\n' '|' <"$record" 2>/dev/null)"; status=1
fi
shot 20-end

# A painted image: the sheet again, Open's appearance dialog, its first user
# image edited (a red diagonal, a blue row), OK twice; the button shows it.
xdotool key alt+t; sleep 0.6
xdotool key c; sleep 1.2
read -r open sl st sr sb <<<"$(sheet)"
read -r l t r b <<<"$(rect 1001)"; x0=$(( (l + r) / 2 )); y0=$(( (t + b) / 2 ))
xdotool mousemove "$x0" "$y0" click 3; sleep 0.8
click $(( x0 + 79 )) $(( y0 + 89 ))
at 44 159; at 50 185
shot 21-appearance
at 375 212; sleep 0.5
at 176 352
xdotool mousemove $(( sl + 82 )) $(( st + 45 )) mousedown 1
for i in $(seq 1 15); do xdotool mousemove $(( sl + 82 + i * 11 )) $(( st + 45 + i * 11 )); sleep 0.05; done
xdotool mouseup 1; sleep 0.2
at 154 363
xdotool mousemove $(( sl + 82 )) $(( st + 132 )) mousedown 1
for i in $(seq 1 15); do xdotool mousemove $(( sl + 82 + i * 11 )) $(( st + 132 )); sleep 0.05; done
xdotool mouseup 1; sleep 0.3
shot 22-painted
at 326 343
at 375 101
at 397 350
shot 23-painted-on-the-button
red=$(convert "$out/23-painted-on-the-button.png" -crop "$(( r - l ))x$(( b - t ))+$l+$t" +repage txt:- |
      grep -c '#FF0000')
if [ "$red" -ge 8 ]; then echo "painted image on its button: $red red pixels"; else echo "painted image: NOT on its button ($red)"; status=1; fi
echo "--- the bars at the end"
awk '/^end/ {print blk; blk=""; next} {blk=blk $0 "\n"}' "$out/demo.out" | tail -n 14
rm -rf "$(dirname "$record")"
exit $status
