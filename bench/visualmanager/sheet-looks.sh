#!/usr/bin/env bash
# Shows vm_sheet_demo under Xvfb with openbox and takes one screenshot per
# look, switching with a key press as a user would.
#   bench/visualmanager/sheet-looks.sh [build dir] [display number] [out dir]
set -euo pipefail
build=${1:-build/release}
num=${2:-91}
out=${3:-/tmp/sheet-looks}
demo=$build/bench/visualmanager/vm_sheet_demo
. "$(dirname "$0")/../../tests/support/xvfb-demo.sh"
for look in default xp office2003 vs2005 vs2008 vs2010 look0 scenic1 scenic2; do
    sleep 1
    shot "sheet_$look"
    xdotool search --name "Theme sheet" windowactivate --sync key space
done
echo "screenshots in $out"
