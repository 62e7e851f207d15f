#!/bin/bash
# Desktop alerts on a real X server, for a look by eye:
#   alert-demo.sh <display number> <alert_demo program> <folder for PNGs> [compositor]
# shows a fading alert in the corner and a callout, takes screenshots while
# they fade in, hovers the corner alert and leaves it. With "compositor" as
# the fourth argument xcompmgr runs first, so the alerts' transparency shows.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
comp=${4:-}
ready=ready
demo_args="${demo_args:---anim 3 --speed 120 --alpha 170}"
source "$(cd "$(dirname "$0")" && pwd)/../../../support/xvfb-demo.sh"
if [ "$comp" = compositor ]; then
    xcompmgr >/dev/null 2>&1 &
    pids+=($!)
fi

shot 01-fading-in
sleep 0.7
shot 02-fading-in-later
sleep 3
shot 03-shown
read -r ax ay aw ah < <(awk '$1=="alert" {print $2, $3, $4, $5; exit}' "$out/demo.out")
xdotool mousemove $((ax + aw / 2)) $((ay + ah / 2)); sleep 0.6
shot 04-hovered
xdotool mousemove 20 20; sleep 0.6
shot 05-left
cat "$out/demo.out"
