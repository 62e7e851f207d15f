#!/bin/bash
# The shell breadcrumb, tree and list on a real X server, for a look by eye:
#   shell-views-demo.sh <display number> <shell_views_demo program> <folder for PNGs>
# on a fixture folder of fixed names, sizes and times: opens a folder by
# double click, adds a file from the shell, renames the folder shown from
# the shell (the list goes up and into it), opens a breadcrumb menu and types
# a path into the breadcrumb, taking a screenshot at each step.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
fixture=$(mktemp -d)
mkdir -p "$fixture/home/Desktop" "$fixture/data/Reports/2024" "$fixture/data/Photos"
for n in 0 1 1024 1025 5000; do head -c "$n" /dev/zero >"$fixture/data/Reports/size-$n.txt"; done
printf 'a,b\n' >"$fixture/data/Reports/list.csv"
touch -d '2024-01-02 10:30' "$fixture"/data/Reports/* "$fixture/data/Reports"
export HOME=$fixture/home TZ=UTC LANG=C.UTF-8 LC_ALL=C.UTF-8
demo_args="--folder $fixture/data"
ready=ready
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../support/xvfb-demo.sh
. "$here/../../../support/xvfb-demo.sh"
trap 'cleanup; rm -rf "$fixture"' EXIT

# The last report of a rectangle (the bar's arrows are told again after each move).
rect() { awk -v n="$1" '$1=="rect" && $2==n {r=$3" "$4" "$5" "$6} END {print r}' "$out/demo.out"; }
centre() { read -r l t r b <<<"$(rect "$1")"; echo $(( (l + r) / 2 )) $(( (t + b) / 2 )); }

shot 01-start
# Folders come first: Photos, then Reports.
read -r l t r b <<<"$(rect item0)"
xdotool mousemove $(( l + 20 )) $(( (t + b) / 2 + (b - t) )) click --repeat 2 --delay 80 1; sleep 1
shot 02-into-reports
printf 'new\n' >"$fixture/data/Reports/added.txt"; sleep 1.5
shot 03-file-added-outside
mv "$fixture/data/Reports" "$fixture/data/Renamed"; sleep 1.5
shot 04-shown-folder-renamed
# The breadcrumb's menu of the folder above: its subfolders, the shown one bold.
read -r x y <<<"$(centre arrow4)"
xdotool mousemove "$x" "$y" click 1; sleep 1
shot 05-crumb-menu
xdotool key Escape; sleep 0.5
# Typed into the bar: the list follows.
read -r l t r b <<<"$(rect crumb)"
xdotool mousemove $(( r - 20 )) $(( (t + b) / 2 )) click 1; sleep 0.7
xdotool key ctrl+a type --delay 20 "$fixture/data/Photos"
xdotool key Return; sleep 1
shot 06-crumb-typed-path
cat "$out/demo.out"
