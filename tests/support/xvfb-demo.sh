# Sourced by the demo scripts that are run by hand for a look by eye: with
# num (display number), demo (program), out (folder for PNGs) and optionally
# demo_args (more arguments for the program, split at spaces) set, it
# starts Xvfb, openbox and the demo on that display, stops them all on exit,
# and offers `shot <name>` (a screenshot of the whole screen as a PNG).
# Optional: openbox_rc (openbox's rc.xml, text) replaces openbox's own
# bindings; ready (a pattern) waits for a line of the demo's output that
# starts with it, since a sanitizer build takes seconds to come up.
support=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ ! -x "$demo" ]; then
    echo "$(basename "$0"): no program $demo; scripts/demo.sh $(basename "$0" .sh) builds it and runs this tour" >&2
    exit 1
fi
export DISPLAY=:$num
mkdir -p "$out"
home=$(mktemp -d)
pids=()
cleanup() {
    # Some have ended already; under set -e a failed kill would fail the script.
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$home"
}
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1.5
if [ -n "${openbox_rc:-}" ]; then
    mkdir -p "$home/openbox"
    printf '%s\n' "$openbox_rc" >"$home/openbox/rc.xml"
fi
HOME=$home XDG_CONFIG_HOME=$home openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 1
# shellcheck disable=SC2086 # demo_args is split on purpose
"$demo" --display "$DISPLAY" ${demo_args:-} >"$out/demo.out" 2>"$out/demo.err" &
pids+=($!)
if [ -n "${ready:-}" ]; then
    for _ in $(seq 1 60); do grep -q "^$ready" "$out/demo.out" 2>/dev/null && break; sleep 0.5; done
    sleep 1
else
    sleep 3
fi

shot() { xwd -root -silent >"$out/$1.xwd" && python3 "$support/../toolkit/frames/demo/xwd2png.py" "$out/$1.xwd" "$out/$1.png" && rm "$out/$1.xwd"; }
