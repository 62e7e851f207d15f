#!/bin/sh
# scripts/run.sh without a display says so and exits 1 within seconds,
# before it installs or builds anything (the tree it is pointed at does not
# exist, so a build would fail with another message).
#   run_nodisplay_test.sh <source root>
set -eu
root=${1:?source root}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for display in ":249" ""; do
  start=$(date +%s)
  rc=0
  DISPLAY=$display LUMBR_RUN_TREE=$tmp/no-tree timeout 60 bash "$root/scripts/run.sh" \
    >"$tmp/out" 2>"$tmp/err" </dev/null || rc=$?
  took=$(( $(date +%s) - start ))
  [ "$rc" = 1 ] || fail "DISPLAY='$display': exit $rc: $(cat "$tmp/err")"
  grep -q '^run.sh: there is no X display to open' "$tmp/err" || fail "DISPLAY='$display': $(cat "$tmp/err")"
  [ ! -s "$tmp/out" ] || fail "DISPLAY='$display': printed $(cat "$tmp/out")"
  [ "$took" -le 10 ] || fail "DISPLAY='$display': took $took s"
done
echo "run.sh without a display: ok"
