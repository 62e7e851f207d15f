#!/bin/sh
# Rewrites the reference images of the drawing layer's golden tests from the
# current code. Look at every changed PNG before committing it.
#   tests/platform/gdi/rebaseline.sh [build dir]   (default: build)
set -e
build="${1:-build}"
cmake --build "$build" --target platform_gdi_tests
LUMBR_REBASELINE=1 "$build/tests/platform/gdi/platform_gdi_tests" --gtest_filter='Golden.*'
cmake --build "$build" --target platform_gdi_tests
LUMBR_REBASELINE=1 "$build/tests/platform/gdi/platform_gdi_tests" --gtest_filter='PopupMenuLook.*'
git -C "$(dirname "$0")" status --short -- golden
