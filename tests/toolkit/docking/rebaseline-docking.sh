#!/bin/sh
# Rewrites the docking core's reference images and geometry dumps (golden/)
# from the current code. Look at each changed file before committing it.
#   tests/toolkit/docking/rebaseline-docking.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_docking_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/docking/toolkit_docking_tests" --gtest_filter='DockingRenderTest.*:PanesRenderTest.*'
git -C "$(dirname "$0")" status --short -- golden

# ---- the dialog bar (scrolled) and the windows navigator: default, XP, Blue ----
LUMBR_REBASELINE=1 "$build/tests/toolkit/docking/toolkit_docking_tests" --gtest_filter='DlgNavRenderTest.*'
git -C "$(dirname "$0")" status --short -- golden

# ---- tasks pane and toolboxes ----
# The tasks pane (wrapped, disabled, hosted, bottom group, scroll areas,
# navigation buttons) and the searching toolbox, default, XP and blue looks.
LUMBR_REBASELINE=1 "$build/tests/toolkit/docking/toolkit_docking_tests" --gtest_filter='Looks/TasksPaneRenderTest.*'
git -C "$(dirname "$0")" status --short -- golden
# ---- end tasks pane ----
