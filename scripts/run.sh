#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vantrel on a tournament folder
# (the folder given, or the current directory).
set -euo pipefail
here="$(pwd)"
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup-deps.sh"
"$top/scripts/build.sh"
build="${VANTREL_BUILD_DIR:-$top/build}"
cd "$here"
if [ $# -ge 1 ]; then
    exec "$build/bin/vantrel" "$1"
fi
exec "$build/bin/vantrel"
