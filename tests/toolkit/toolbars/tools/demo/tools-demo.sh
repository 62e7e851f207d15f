#!/bin/bash
# User tools on a real X server, for a look by eye and a check of argv:
#   tools-demo.sh <display number> <tools_demo program> <folder for PNGs>
# starts Xvfb and openbox on that display, runs "Write argv" from the Tools
# menu (a recorder that writes one line per argument) and checks that it
# got exactly `a`, `b c` and `$HOME;x`; then opens the customise sheet and
# takes a screenshot of its Tools, Keyboard and Mouse pages.
set -u
num=${1:?display number}
demo=${2:?demo program}
out=${3:?output folder}
here=$(cd "$(dirname "$0")" && pwd)
record=$(mktemp -d)/argv.txt
tool=$(dirname "$record")/write-argv
printf '#!/bin/sh\nfor a in "$@"; do printf "%%s\\n" "$a"; done > "%s"\n' "$record" >"$tool"
chmod 700 "$tool"
ready=ready
demo_args="--tool $tool"
. "$here/../../../../support/xvfb-demo.sh"

title() { awk -v i="$1" '$1=="title" && $2==i {x=int(($3+$5)/2); y=int(($4+$6)/2)} END {print x, y}' "$out/demo.out"; }
item() { awk -v i="$1" '$1=="item" && $3==i {x=int(($5+$7)/2); y=int(($6+$8)/2)} END {print x, y}' "$out/demo.out"; }
sheet() { awk '$1=="sheet" {r=$2" "$3" "$4" "$5} END {print r}' "$out/demo.out"; }
# The centre of the latest tab of that title (mnemonic marks ignored).
tab() { awk -v p="$1" '$1=="tab" {t=$7; gsub(/&/, "", t); if (t==p) {x=int(($3+$5)/2); y=int(($4+$6)/2)}} END {print x, y}' "$out/demo.out"; }

shot 1-start
read -r x y <<<"$(title 1)"
xdotool mousemove "$x" "$y" click 1; sleep 1
shot 2-tools-menu
read -r x y <<<"$(item 0)"
xdotool mousemove "$x" "$y" click 1; sleep 1.5
status=0
if [ "$(cat "$record" 2>/dev/null)" = "$(printf 'a\nb c\n$HOME;x')" ]; then
    echo "argv: exactly three: $(tr '\n' '|' <"$record")"
else
    echo "argv: WRONG: $(tr '\n' '|' <"$record" 2>/dev/null)"; status=1
fi
xdotool key ctrl+k; sleep 1.5
[ -n "$(sheet)" ] || { echo "no customise sheet after Ctrl+K" >&2; exit 1; }
# Each page by its tab, as the demo reports it.
n=3
for page in Tools Keyboard Mouse; do
    read -r x y <<<"$(tab "$page")"
    [ -n "$x" ] || { echo "no $page tab" >&2; exit 1; }
    xdotool mousemove "$x" "$y" click 1; sleep 1
    shot "$n-sheet-$(echo "$page" | tr 'A-Z' 'a-z')"
    n=$((n + 1))
done
echo "--- demo output (last lines)"; tail -8 "$out/demo.out"
rm -rf "$(dirname "$record")"
exit $status
