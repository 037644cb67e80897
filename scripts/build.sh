#!/usr/bin/env bash
# Configures (once) and builds Vantrel in build/.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${VANTREL_BUILD_DIR:-$top/build}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
    # Rebuilds of a developer's checkouts share one compiler cache.
    export CCACHE_BASEDIR="$top"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${VANTREL_BUILD_TYPE:-RelWithDebInfo}" "${launcher[@]}"
fi
cmake --build "$build"
