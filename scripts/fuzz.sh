#!/usr/bin/env bash
# Runs one fuzz target the way it is meant to run: its flags (-max_len and
# such) and environment from tests/fuzz/targets/<name>.options, its
# dictionary, its leak suppressions and its seeds.
#   scripts/fuzz.sh <name> <seconds> [libFuzzer flags...]
# FUZZ_BUILD names the build tree (build-fuzz), FUZZ_WORK the working
# corpus (/tmp/fuzz-<name>). Pin it to a core with taskset.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
name=${1:?target name}
seconds=${2:?seconds}
shift 2
build=${FUZZ_BUILD:-$top/build-fuzz}
work=${FUZZ_WORK:-/tmp/fuzz-$name}
fuzz=$top/tests/fuzz
bin=$build/tests/fuzz/fuzz_$name
[ -x "$bin" ] || { echo "no $bin: ninja -C $build fuzz_$name" >&2; exit 2; }

supp=$fuzz/targets/$name.lsan
[ -f "$supp" ] || supp=$top/scripts/lsan.supp
args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1)
envs=("LSAN_OPTIONS=suppressions=$supp")
for dict in "$fuzz/targets/$name.dict" "$fuzz/$name.dict"; do
  if [ -f "$dict" ]; then args+=(-dict="$dict"); break; fi
done
opts=$fuzz/targets/$name.options
if [ -f "$opts" ]; then
  while read -r line; do
    case "$line" in
      ''|'#'*) ;;
      -*) args+=("$line") ;;
      *=*) envs+=("$line") ;;
    esac
  done < "$opts"
fi
mkdir -p "$work" "$work-found"
exec env "${envs[@]}" "$bin" "${args[@]}" -artifact_prefix="$work-found/" "$@" "$work" "$fuzz/$name"
