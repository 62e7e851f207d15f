#!/usr/bin/env bash
# Shows themes_demo under Xvfb with openbox and takes one screenshot per look
# (Office XP, Office 2003, VS2005, VS2008, VS2010), switching with F6 as a
# user would, and one with the Look menu open.
#   tests/toolkit/themes/demo/themes-demo.sh [build dir] [display number] [out dir]
set -euo pipefail
build=${1:-build/release}
num=${2:-92}
out=${3:-/tmp/themes-demo}
demo=$build/tests/toolkit/themes/themes_demo
. "$(dirname "$0")/../../../support/xvfb-demo.sh"
# Waits until the demo has printed n "ready" lines: start-up takes seconds
# under the sanitizers, and a shot taken before shows the frame half made.
wait_ready() {
    for _ in $(seq 1 150); do
        [ "$(grep -c '^ready' "$out/demo.out" 2>/dev/null)" -ge "$1" ] && return 0
        sleep 0.2
    done
    echo "the demo did not report ready $1" >&2
    return 1
}
n=1
for look in 2 3 4 10 11; do
    wait_ready $n
    sleep 1
    shot "frame_look$look"
    xdotool search --name "Themes demo" windowactivate --sync key F6
    n=$((n + 1))
done
wait_ready $n
sleep 1
xdotool search --name "Themes demo" windowactivate --sync key alt+l
sleep 1
shot "frame_look_menu"
echo "screenshots in $out"
