#!/bin/sh
# Rewrites the visual objects' references from the current code: a host with
# objects in the default and an Office 2016 look (golden/container_*.png), and
# the tag cloud, tree map and tiles (both layouts) through the default and the
# GDI manager. Look at each changed PNG before committing it.
#   tests/toolkit/visual/rebaseline-visual.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_visual_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/visual/toolkit_visual_tests" --gtest_filter='*VisualGolden*:*VisualObjectsGolden*'
git -C "$(dirname "$0")" status --short -- golden
