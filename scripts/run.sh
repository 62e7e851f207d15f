#!/usr/bin/env bash
# Builds the program and opens it in a real X11 window, as the user running
# this script. Only what the program needs is built (scripts/test.sh builds
# the tests). Missing Debian packages are installed first, with sudo only
# when something is missing.
#   scripts/run.sh                    the program on $DISPLAY
#   scripts/run.sh --xvfb             on a private virtual display (Xvfb and openbox)
#   scripts/run.sh --install-desktop  also the menu entry and icons under $XDG_DATA_HOME
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/common.sh"

usage() {
  sed -n '2,9s/^# \{0,1\}//p' "$0"
}

xvfb=0
desktop=0
for arg in "$@"; do
  case $arg in
    --xvfb) xvfb=1 ;;
    --install-desktop) desktop=1 ;;
    -h|--help) usage; exit 0 ;;
    *) echo "run.sh: unknown option $arg" >&2; usage >&2; exit 2 ;;
  esac
done

if [ "$xvfb" = 0 ] && ! display_opens; then
  cat >&2 <<MSG
run.sh: there is no X display to open (DISPLAY is ${DISPLAY:+"$DISPLAY", which cannot be opened}${DISPLAY:-unset}).
Ways out:
  - run it from a terminal of a desktop session (X11, or Wayland with XWayland);
  - log in with "ssh -X" (or "ssh -Y") so that the window comes to your screen;
  - run "scripts/run.sh --xvfb" for a private virtual display (Xvfb with openbox).
MSG
  exit 1
fi

LUMBR_SKIP_LOCALES=1 "$top/scripts/install-deps.sh"
use_run_tree
tree=$run_tree
cmake --build "$tree" -j "$(nproc)" --target lumbr
program=$tree/app/lumbr

if [ "$desktop" = 1 ]; then
  "$top/scripts/install-desktop.sh" "$program"
fi

if [ "$xvfb" = 0 ]; then
  exec "$program"
fi

app=""
cleanup() {
  # The program first, so that it closes as on any close request while its
  # display is still there; then the display.
  if [ -n "$app" ] && kill -0 "$app" 2>/dev/null; then
    kill -TERM "$app" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  fi
  for p in "${display_pids[@]}"; do kill "$p" 2>/dev/null || true; done
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
start_private_display
echo "run.sh: the program runs on DISPLAY=$DISPLAY (Xvfb); take a look with"
echo "  DISPLAY=$DISPLAY xwd -root -out screen.xwd, and drive it with xdotool"
"$program" &
app=$!
wait "$app"
