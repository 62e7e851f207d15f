#!/bin/sh
# Rewrites the reference images of the drawing layer's golden tests from the
# current code. Look at every changed PNG before committing it.
#   tests/platform/gdi/rebaseline.sh [build dir]   (default: build)
set -e
build="${1:-build}"
cmake --build "$build" --target platform_gdi_Golden_test
LUMBR_REBASELINE=1 "$build/tests/platform/gdi/platform_gdi_Golden_test"
cmake --build "$build" --target platform_gdi_PopupMenuLook_test
LUMBR_REBASELINE=1 "$build/tests/platform/gdi/platform_gdi_PopupMenuLook_test"
git -C "$(dirname "$0")" status --short -- golden
