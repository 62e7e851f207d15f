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
build_suite() {
  local tree=$1 dir=$2; shift 2
  phase "$tree: configure" cmake -S "$top" -B "$dir" -G Ninja "$@"
  phase "$tree: build" cmake --build "$dir" -j "$jobs"
}
run_tests() {
  local tree=$1 dir=$2 test_jobs=$3
  phase "$tree: tests" ctest --test-dir "$dir" -j "$test_jobs" --output-on-failure --timeout 600
}
clang_for_tree "$top/build/release"
build_suite release "$top/build/release" "${tree_compiler[@]}" "${release_config[@]}"
# Many release suites wait more than they compute (for the X servers, window
# managers and local servers they start, or the time-outs they check): at one
# suite per core two cores were busy 70 % of the time, and two suites per core
# took 172 s instead of 242. The sanitizer suites keep one per core: they were
# busy 82 % of the time, and two per core made them slower (548 s against 459).
run_tests release "$top/build/release" $((jobs * 2))
clang_for_tree "$top/build/asan"
build_suite sanitizer "$top/build/asan" "${tree_compiler[@]}" -DCMAKE_BUILD_TYPE=Debug -DLUMBR_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
# Leaks are checked at every test's exit. Matching the system libraries'
# caches against the suppressions would load every library's debug
# information first, which took half of a typical test's time; the
# suppressions name libraries, so addresses are enough. A failing test is run
# again with symbols, so that its report reads as usual.
export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=0 run_tests sanitizer "$top/build/asan" "$jobs"; then
  echo "Running the failed tests again with symbolised reports:"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    ctest --test-dir "$top/build/asan" --rerun-failed --output-on-failure --timeout 600 || true
  exit 1
fi
echo "All tests passed."
