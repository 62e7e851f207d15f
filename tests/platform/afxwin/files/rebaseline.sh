#!/bin/sh
# Rewrites the file dialog's reference image (golden/open_dialog.png) from
# the current code. Look at the PNG before committing it.
#   tests/platform/afxwin/files/rebaseline.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
target=platform_afxwin_files_tests
cmake --build "$build" --target "$target"
LUMBR_REBASELINE=1 "$build/tests/platform/afxwin/files/$target" --gtest_filter='*MatchesItsReference*'
git -C "$(dirname "$0")" status --short -- golden
