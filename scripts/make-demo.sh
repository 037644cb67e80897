#!/usr/bin/env bash
# Builds the demo tournament in FOLDER from the example files in examples/:
# the rating and club lists, the settings, the events and the players, each
# through vantrel-cli, enters the doubles pairs, draws the events marked to be
# drawn and checks the players in. Stops at the first step that fails.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd -P)"
build="${VANTREL_BUILD_DIR:-$top/build}"
cli="$build/bin/vantrel-cli"
examples="$top/examples"

fail() {
    echo "make-demo: $*" >&2
    exit 1
}

if [ $# -ne 1 ] || [ -z "$1" ]; then
    echo "Usage: scripts/make-demo.sh FOLDER" >&2
    exit 2
fi
[ -x "$cli" ] || fail "$cli is missing; build it first with scripts/build.sh"
for file in RatingList.csv ClubList.csv Event.csv Player.csv Doubles.txt; do
    [ -f "$examples/$file" ] || fail "$examples/$file is missing"
done

# The folder as it will be once made, symbolic links resolved, so that a
# path through a link into the checkout is caught too.
folder="$(realpath -m -- "$1")"
case "$folder/" in
"$top"/*) fail "refusing to make a tournament inside the source tree ($folder); name a folder outside $top" ;;
esac
if [ -e "$folder" ]; then
    [ -d "$folder" ] || fail "$folder is not a folder"
    [ -z "$(ls -A -- "$folder")" ] || fail "$folder is not empty; name a new or empty folder"
fi
parent="$(dirname -- "$folder")"
mkdir -p -- "$parent" || fail "cannot create $parent"

# The tournament is made in a scratch folder beside FOLDER and moved into
# place only when every step succeeded, so FOLDER never holds half a demo.
work="$(mktemp -d -- "$parent/.$(basename -- "$folder").partial.XXXXXX")" || fail "cannot create a folder in $parent"
trap 'rm -rf -- "$work"' EXIT
chmod "$(umask -S)" "$work" # mktemp keeps its folders to the owner

step() {
    local what="$1"
    shift
    echo "== $what"
    "$cli" "$work" "$@" || fail "failed to $what (vantrel-cli FOLDER $*); nothing was made"
}

# Ages are taken on the day the example data were made for, so that the
# juniors and seniors stay eligible for their events in any year.
age_day=2026-01-01

step "import the rating and club lists" import-lists --rating "$examples/RatingList.csv" \
    --club "$examples/ClubList.csv" --stop-on-error
# The settings go together, as the Tournament dialog saves them: one change, one log line.
# The host club plays in Columbus, Ohio: a new player's address starts there.
step "set the tournament's name, dates, host club and state" set "Name" "Vantrel Demo Open" \
    "Start Date" "$(date +%Y-%m-%d)" "Days" 2 "Club" 301 "State" "OH" "Junior Cutoff" "$age_day" \
    "Senior Cutoff" "$age_day"
step "import the events" import-events "$examples/Event.csv"
step "import the players" import-players "$examples/Player.csv"
echo "== enter the doubles pairs"
while read -r event player partner; do
    case "$event" in '' | '#'*) continue ;; esac
    "$cli" "$work" enter "$player" "$event" --partner "$partner" >/dev/null ||
        fail "failed to enter players $player and $partner in event $event; nothing was made"
done <"$examples/Doubles.txt"
# A fixed state of the generator, so that every demo is drawn alike.
step "draw the events marked to be drawn" draw --seed 20261214
# The players have arrived, so Call calls matches at once; all but two, who
# play only the Under 18 (Ostrarro, Quill, 22, and Nellik, Elowen, 91): once
# that event's default delay has passed, Call prints one default card for
# Ostrarro's first match.
absent='^(22|91)$'
present=$("$cli" "$work" players | cut -f1 | grep -Ev "$absent") ||
    fail "failed to list the players; nothing was made"
# shellcheck disable=SC2086 # one word per player
step "check the players in" checkin $present in >/dev/null
if [ -d "$folder" ]; then
    rmdir -- "$folder" || fail "$folder is no longer empty"
fi
mv -T -- "$work" "$folder" || fail "cannot move the tournament to $folder"
trap - EXIT
echo "The demo tournament is in $folder"
