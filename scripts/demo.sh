#!/usr/bin/env bash
# Runs any demo of the toolkit in one command: builds just that program in
# the release tree (scripts/run.sh's) when it is missing or out of date, and
# runs it. Missing Debian packages are installed first, as run.sh does.
#   scripts/demo.sh                       lists the demo programs and the tours
#   scripts/demo.sh NAME [ARGS...]        the program NAME on $DISPLAY
#   scripts/demo.sh --xvfb NAME [ARGS...] on a private virtual display (Xvfb and openbox)
#   scripts/demo.sh TOUR [ARGS...]        a scripted tour (a *-demo.sh script) on
#                                         a private display of its own; its
#                                         screenshots go to build/demo-shots/TOUR
#                                         (or --out DIR)
#   scripts/demo.sh --build NAME|TOUR     only builds what it needs
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/common.sh"

usage() {
  sed -n '2,13s/^# \{0,1\}//p' "$0"
}

# name<TAB>what it shows<TAB>default arguments, one line per demo program.
programs() {
  awk '!/^#/ && NF {
    name = $1; sub(/^[^ ]+ +/, ""); args = ""
    if ((i = index($0, " -- ")) > 0) { args = substr($0, i + 4); $0 = substr($0, 1, i - 1) }
    gsub(/@top@/, top, args)
    print name "\t" $0 "\t" args
  }' top="$top" "$top/scripts/demos.txt"
}

# The tours: every *-demo.sh under tests/ but the shared start-up.
tours() {
  find "$top/tests" -name '*-demo.sh' ! -path '*/tests/support/*' | sort
}
# name<TAB>what it shows<TAB>program, one line per tour: the first line of its
# header, and the program its usage line names ("<NAME program>").
tour_table() {
  # shellcheck disable=SC2046 # one argument per script
  awk 'function flush() { if (file != "") print n "\t" what "\t" prog "\t" file }
       FNR == 1 { flush(); file = FILENAME; n = file; sub(/.*\//, "", n); sub(/\.sh$/, "", n); what = ""; prog = "" }
       FNR == 2 { what = $0; sub(/^# */, "", what) }
       FNR == 3 && !/^#   / { line = $0; sub(/^# */, " ", line); what = what line }
       FNR == 3 { sub(/ on a real X server.*$/, "", what); sub(/,? *for a look.*$/, "", what)
                  sub(/:.*$/, "", what); sub(/[,;] *$/, "", what) }
       prog == "" && match($0, /<[a-z0-9_]+ program>/) { prog = substr($0, RSTART + 1, RLENGTH - 10) }
       END { flush() }' $(tours)
}

list() {
  echo "Demo programs (scripts/demo.sh [--xvfb] NAME [ARGS...]):"
  programs | awk -F'\t' '{ printf "  %-24s %s\n", $1, $2 }'
  echo
  echo "Tours: scripts that drive a demo with xdotool on a private display and"
  echo "take screenshots (scripts/demo.sh TOUR [ARGS...]):"
  tour_table | awk -F'\t' '{ printf "  %-24s %s (%s)\n", $1, $2, $3 }'
}

xvfb=0
build_only=0
out=""
while [ $# -gt 0 ]; do
  case $1 in
    --xvfb) xvfb=1; shift ;;
    --build) build_only=1; shift ;;
    --out) out=${2:?--out needs a folder}; shift 2 ;;
    -h|--help) usage; exit 0 ;;
    -*) echo "demo.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  list
  exit 0
fi
name=$1
shift

tour=""
program_line=""
tour_line=$(tour_table | awk -F'\t' -v n="${name%.sh}" '$1 == n')
if [ -n "$tour_line" ]; then
  target=$(printf '%s' "$tour_line" | cut -f3)
  tour=$(printf '%s' "$tour_line" | cut -f4)
  [ -n "$target" ] || { echo "demo.sh: $tour names no program in its usage line" >&2; exit 1; }
else
  program_line=$(programs | awk -F'\t' -v n="$name" '$1 == n')
  if [ -z "$program_line" ]; then
    echo "demo.sh: no demo or tour called \"$name\"; these are:" >&2
    list >&2
    exit 2
  fi
  target=$name
fi

# A program on the user's display needs one: asked before anything is built.
in_terminal=0
case $(printf '%s' "$program_line" | cut -f2) in *"in the terminal)") in_terminal=1 ;; esac
if [ -z "$tour" ] && [ "$build_only" = 0 ] && [ "$xvfb" = 0 ] && [ "$in_terminal" = 0 ] && ! display_opens; then
  cat >&2 <<MSG
demo.sh: there is no X display to open (DISPLAY is ${DISPLAY:+"$DISPLAY", which cannot be opened}${DISPLAY:-unset}).
Run it from a desktop session, log in with "ssh -X", or add --xvfb for a
private virtual display (scripts/demo.sh --xvfb $name).
MSG
  exit 1
fi

LUMBR_SKIP_LOCALES=1 "$top/scripts/install-deps.sh"
use_run_tree if-missing
tree=$run_tree
# Only this target: the demos are left out of the default build.
if ! cmake --build "$tree" -j "$(nproc)" --target "$target"; then
  echo "demo.sh: building $target failed" >&2
  exit 1
fi
# The program's path, as the build wrote it (demos.tsv: name, path).
program=$(awk -F'\t' -v n="$target" '$1 == n { print $2 }' "$tree/demos.tsv" 2>/dev/null)
if [ -z "$program" ] || [ ! -x "$program" ]; then
  echo "demo.sh: the build made no program for $target (is it listed in scripts/demos.txt?)" >&2
  exit 1
fi
[ "$build_only" = 1 ] && { echo "$program"; exit 0; }

if [ -n "$tour" ]; then
  if [ -z "$out" ]; then
    out=$top/build/demo-shots/$(basename "$tour" .sh)
    rm -rf "$out"
  fi
  mkdir -p "$out"
  num=$(free_display "${LUMBR_DISPLAY_FROM:-90}")
  echo "demo.sh: $(basename "$tour") with $target on DISPLAY=:$num; screenshots in $out"
  rc=0
  bash "$tour" "$num" "$program" "$out" "$@" || rc=$?
  echo "demo.sh: the tour ended (exit $rc); screenshots in $out:"
  find "$out" -maxdepth 1 -name '*.png' -printf '  %f\n' | sort
  exit $rc
fi

if [ $# -eq 0 ]; then
  # The arguments a demo needs to show anything, from demos.txt.
  IFS=' ' read -r -a args <<<"$(printf '%s' "$program_line" | cut -f3)"
  set -- "${args[@]}"
fi
if [ "$xvfb" = 0 ]; then
  exec "$program" "$@"
fi

app=""
cleanup() {
  if [ -n "$app" ] && kill -0 "$app" 2>/dev/null; then
    kill -TERM "$app" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$app" 2>/dev/null || true
  fi
  for p in "${display_pids[@]}"; do kill "$p" 2>/dev/null || true; done
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
start_private_display
echo "demo.sh: $name runs on DISPLAY=$DISPLAY (Xvfb); take a look with"
echo "  DISPLAY=$DISPLAY import -window root shot.png, and drive it with xdotool"
"$program" "$@" &
app=$!
wait "$app"
