#!/usr/bin/env bash
# Builds the program and runs it. Only what the program needs is built; the
# tests are built by scripts/test.sh.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/common.sh"
"$top/scripts/install-deps.sh"
clang_for_tree "$top/build/release"
cmake -S "$top" -B "$top/build/release" -G Ninja "${tree_compiler[@]}" "${release_config[@]}" >/dev/null
# Until the windows exist, the program is the sort engine: sort a generated
# list against a local DNS server and print the provider groups it found.
cmake --build "$top/build/release" -j "$(nproc)" --target sort_demo
exec "$top/build/release/bench/sort/sort_demo" "$@"
