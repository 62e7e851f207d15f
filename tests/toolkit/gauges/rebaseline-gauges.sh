#!/bin/sh
# Rewrites the gauges' references (golden/switch_sheet*.png: switch styles,
# states and orientations on the default and the GDI graphics managers;
# golden/circular_*.png: circular gauges and knobs
# on the default and the GDI graphics managers; golden/static_sheet_k*_r*.png:
# numeric, frame, colour, text and image elements per graphics kind and
# scale ratio; linear_sheet_*.png, clock_progress_sheet_*.png and
# linear_progress_managers_*.png (theme 5 under three managers),
# numeric_static_themes_*.png and numeric_static_managers_*.png,
# progress_themes_*.png and clock_progress_x2_*.png on kind 2
# and GDI) from the current code. Look at each changed PNG
# before committing it.
#   tests/toolkit/gauges/rebaseline-gauges.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_gauges_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/gauges/toolkit_gauges_tests" --gtest_filter='*SwitchGolden*:*CircularGolden*:*StaticGolden*:*GaugeFamiliesGolden*'
git -C "$(dirname "$0")" status --short -- golden
