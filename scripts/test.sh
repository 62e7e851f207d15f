#!/usr/bin/env bash
# Builds everything and runs every test: a normal build, then a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. Prints the time of each
# phase at the end.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/common.sh"
trap print_phases EXIT
phase "install packages" "$top/scripts/install-deps.sh"
jobs=$(nproc)
clang_for_tree "$top/build/release"
release_args=("${tree_compiler[@]}" "${release_config[@]}")
clang_for_tree "$top/build/asan"
sanitizer_args=("${tree_compiler[@]}" -DCMAKE_BUILD_TYPE=Debug -DLUMBR_SANITIZE=ON
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1)
# Configuring keeps one core busy per tree, so both trees are configured at
# once; the sanitizer tree's output is shown when it fails.
configure_trees() {
  mkdir -p "$top/build"
  local log="$top/build/sanitizer-configure.log" rc=0 pid
  cmake -S "$top" -B "$top/build/asan" -G Ninja "${sanitizer_args[@]}" > "$log" 2>&1 &
  pid=$!
  cmake -S "$top" -B "$top/build/release" -G Ninja "${release_args[@]}" || rc=$?
  if ! wait "$pid"; then
    cat "$log"
    rc=1
  fi
  return $rc
}
# A tree that has not run its tests yet has no record of how long each takes,
# so ctest would start them in the order they are declared, and a slow suite
# started late would run alone at the end. scripts/test-costs.txt seeds that
# record; ctest keeps it up to date from then on.
seed_test_costs() {
  local dir=$1 column=$2 record="$1/Testing/Temporary/CTestCostData.txt"
  [ -f "$record" ] && return 0
  mkdir -p "$(dirname "$record")"
  awk -v c="$column" '!/^#/ && NF == 3 { print $1, 1, $c }' "$top/scripts/test-costs.txt" > "$record"
  echo --- >> "$record"
}
run_tests() {
  local tree=$1 dir=$2 test_jobs=$3
  phase "$tree: tests" ctest --test-dir "$dir" -j "$test_jobs" --output-on-failure --timeout 600
}
phase "configure both trees" configure_trees
phase "release: build" cmake --build "$top/build/release" -j "$jobs"
# Many release suites wait more than they compute (for the X servers, window
# managers and local servers they start, or the time-outs they check): at one
# suite per core two cores were busy 70 % of the time, and two suites per core
# took 172 s instead of 242. The sanitizer suites keep one per core: they were
# busy 82 % of the time, and two per core made them slower (548 s against 459).
seed_test_costs "$top/build/release" 2
run_tests release "$top/build/release" $((jobs * 2))
phase "sanitizer: build" cmake --build "$top/build/asan" -j "$jobs"
# Leaks are checked at every test's exit. Matching the system libraries'
# caches against the suppressions would load every library's debug
# information first, which took half of a typical test's time; the
# suppressions name libraries, so addresses are enough. A failing test is run
# again with symbols, so that its report reads as usual.
seed_test_costs "$top/build/asan" 3
export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=0 run_tests sanitizer "$top/build/asan" "$jobs"; then
  echo "Running the failed tests again with symbolised reports:"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    ctest --test-dir "$top/build/asan" --rerun-failed --output-on-failure --timeout 600 || true
  exit 1
fi
echo "All tests passed."
