#!/bin/sh
# Rewrites the visual objects' references (golden/container_*.png, a host
# with objects in edit mode (grid, handles, rubber band) in the default and
# an Office 2016 look and by the GDI graphics manager; golden/scrollbars_*.png,
# scroll-bar styles 0-4 with the default and the GDI graphics manager;
# golden/diagram_*.png, the diagram sheet by the default and the GDI graphics
# managers; golden/tagcloud_*, treemap_*, tiles_*.png, the tag cloud, tree map
# and tiles in both layouts by the same two managers) from the current code.
# Look at each changed PNG before committing it.
#   tests/toolkit/visual/rebaseline-visual.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_visual_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/visual/toolkit_visual_tests" \
    --gtest_filter='*VisualGolden*:*VisualScrollBarGolden*:*DiagramGolden*:*VisualObjectsGolden*'
git -C "$(dirname "$0")" status --short -- golden
