#!/bin/bash
# The toolkit's open and save dialog on a real X server, for a look by eye:
#   file-dialog-demo.sh <display number> <themed_file_dialog_demo program> <folder for PNGs> [look]
# (look: default, officexp, office2003 ... office2019, vs2005 ... vs2019,
# carbon; the demo lists them). On a fixture folder: types a
# folder name, a wildcard, goes Back, picks Large Icons from the view menu,
# makes a new folder, adds a file from the shell, opens a file; then in
# Save As types a name that takes the type's extension. A screenshot at
# each step; the demo's output (results, focus) ends in demo.out.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
look=${4:-default}
fixture=$(mktemp -d)
mkdir -p "$fixture/home/Desktop" "$fixture/data/Reports/2024" "$fixture/data/Photos"
for n in 0 1 1024 1025 5000; do head -c "$n" /dev/zero >"$fixture/data/Reports/size-$n.txt"; done
printf 'a,b\n' >"$fixture/data/Reports/list.csv"
printf 'x' >"$fixture/data/notes.txt"
printf 'a,b\n' >"$fixture/data/people.csv"
touch -d '2024-01-02 10:30' "$fixture"/data/Reports/* "$fixture"/data/*
export HOME=$fixture/home TZ=UTC LANG=C.UTF-8 LC_ALL=C.UTF-8
demo_args="--folder $fixture/data --look $look"
ready=ready
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../support/xvfb-demo.sh
. "$here/../../../support/xvfb-demo.sh"
trap 'cleanup; rm -rf "$fixture"' EXIT

# The last report of a part (each dialog reports its own).
rect() { awk -v n="$1" '$1=="rect" && $2==n {r=$3" "$4" "$5" "$6} END {print r}' "$out/demo.out"; }
click() { read -r l t r b <<<"$(rect "$1")"; xdotool mousemove $(( (l + r) / 2 )) $(( (t + b) / 2 )) click 1; sleep 0.8; }
waitfor() { for _ in $(seq 1 40); do grep -q "^$1" "$out/demo.out" && return; sleep 0.25; done; }
typein() {
    click name
    xdotool key ctrl+a BackSpace
    [ -n "$1" ] && xdotool type --delay 30 "$1"
    xdotool key Return; sleep 1
}

waitfor "shown open"
shot "$look-01-open"
typein Reports
shot "$look-02-typed-folder"
typein '*.csv'
shot "$look-03-wildcard"
click back
shot "$look-04-back"
# The button's arrow opens the menu (its face changes the view).
read -r l t r b <<<"$(rect view)"
xdotool mousemove $(( r - 4 )) $(( (t + b) / 2 )) click 1; sleep 1
shot "$look-05-view-menu"
xdotool mousemove $(( l + 40 )) $(( b + 16 )) click 1; sleep 1 # the first item: Large Icons
shot "$look-06-large-icons"
click newfolder
shot "$look-07-new-folder"
xdotool key Escape; sleep 0.5
# A click on the list's empty part drops the new folder's selection (a
# selected folder is what OK opens).
read -r l t r b <<<"$(rect list)"
xdotool mousemove $(( r - 20 )) $(( b - 20 )) click 1; sleep 0.5
typein '' # an empty name drops the typed filter
printf 'new\n' >"$fixture/data/added.txt"; sleep 1.5
shot "$look-08-file-added-outside"
xdotool key F7; sleep 0.8
shot "$look-09-change-view"
typein people.csv
waitfor "shown save"
shot "$look-10-save-as"
typein report
sleep 1
ls "$fixture/data" >>"$out/demo.out"
cat "$out/demo.out"
