#!/bin/sh
# Rewrites the menus' reference images (golden/) from the current code.
# Look at each changed file before committing it. Each menu test that
# renders against references names its suite in FILTER below.
#   tests/toolkit/toolbars/menus/rebaseline-menus.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
FILTER='*MatchTheirReferences*'
# The drop-down list, the dialog popup and the alert's dialog: DropDownListTest,
# DlgPopupMenuTest, PopupDlgTest; open menus as the screen shows them
# (sub-menu and shadow, personalised, chevron): MenuRenderTest.
cmake --build "$build" --target toolkit_toolbars_menus_tests
mkdir -p "$(dirname "$0")/golden"
LUMBR_REBASELINE=1 "$build/tests/toolkit/toolbars/menus/toolkit_toolbars_menus_tests" --gtest_filter="$FILTER"
git -C "$(dirname "$0")" status --short -- golden
