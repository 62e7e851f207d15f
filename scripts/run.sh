#!/usr/bin/env bash
# Builds the program and runs it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$top/build/release" -j "$(nproc)"
# Until the windows exist, the program is the sort engine: sort a generated
# list against a local DNS server and print the provider groups it found.
if [ -x "$top/build/release/bench/sort/sort_demo" ]; then
  exec "$top/build/release/bench/sort/sort_demo" "$@"
fi
echo "Build finished; the sort demo is not built yet."
