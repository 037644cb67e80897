#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vantrel on a tournament folder.
# Without a folder it opens the demo tournament in the per-user data folder,
# making it first from examples/ when it is not there yet.
set -euo pipefail
here="$(pwd)"
top="$(cd "$(dirname "$0")/.." && pwd -P)"
"$top/scripts/setup-deps.sh"
"$top/scripts/build.sh"
build="${VANTREL_BUILD_DIR:-$top/build}"
cd "$here"

# A tournament never lives in the checkout.
refuse_source_tree() {
    case "$(realpath -m -- "$1")/" in
    "$top"/*)
        echo "run: refusing to open a tournament inside the source tree ($1); name a folder outside $top" >&2
        exit 1
        ;;
    esac
}

if [ $# -ge 1 ]; then
    # "appdata" is a word the program knows, not a folder here.
    if [ "${1,,}" != appdata ]; then
        refuse_source_tree "$1"
    fi
    exec "$build/bin/vantrel" "$1"
fi

# The per-user data folder, as the program finds it for "appdata".
data_home="${XDG_DATA_HOME:-}"
[[ "$data_home" == /* ]] || data_home="$HOME/.local/share"
demo="$data_home/Korvalis/Vantrel/Demo"
refuse_source_tree "$demo"
if [ ! -e "$demo" ]; then
    VANTREL_BUILD_DIR="$build" "$top/scripts/make-demo.sh" "$demo"
fi
exec "$build/bin/vantrel" "$demo"
