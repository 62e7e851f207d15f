#!/bin/sh
# Rewrites the file dialog reference images (golden/filedialog_*.png)
# from the current code. Look at each changed PNG before committing it.
#   tests/toolkit/lists/rebaseline-filedialog.sh [build dir]   (default: build/release)
set -e
build="${1:-build/release}"
cmake --build "$build" --target toolkit_lists_tests
LUMBR_REBASELINE=1 "$build/tests/toolkit/lists/toolkit_lists_tests" --gtest_filter='*FileDialogLooksReferenceTest*'
git -C "$(dirname "$0")" status --short -- golden
