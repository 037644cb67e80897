#!/usr/bin/env bash
# Times vantrel-cli commands as whole processes, each against a reference
# run alternately with it in the same run, and prints the ratios:
#   import-lists of a rating list of N players  vs  the sqlite3 shell's .import
#                                                  of the same file into a table
#                                                  with the same columns and indexes
#   info (opening the tournament)               vs  the sqlite3 shell reading the
#                                                  same database
#   draw, call, result                          vs  info on the same tournament
# Usage: bench/cli_commands.sh [ROUNDS] [PLAYERS]   (defaults: 5 rounds, 100000 players)
# The build is build/ beside this folder unless VANTREL_BUILD_DIR says otherwise.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd -P)"
build="${VANTREL_BUILD_DIR:-$top/build}"
cli="$build/bin/vantrel-cli"
shell=/usr/bin/sqlite3
examples="$top/examples"
rounds="${1:-5}"
players="${2:-100000}"
[ -x "$cli" ] || { echo "cli_commands: $cli is missing; build it first" >&2; exit 1; }
[ -x "$shell" ] || { echo "cli_commands: $shell is missing" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf -- "$work"' EXIT
export HOME="$work/home" # settings of the tool's own
mkdir -p "$HOME"

quiet() { "$@" >/dev/null 2>"$work/last.err" || { cat "$work/last.err" >&2; echo "cli_commands: failed: $*" >&2; exit 1; }; }

# The rating list: the rating service's format, one player a line, with
# accented names, empty fields and quoted names as real lists have them.
awk -v n="$players" 'BEGIN {
    split("Smith Müller García Nguyen O'"'"'Brien Kowalski Chen Johnson Dubois Rossi Novák Tanaka Silva Ahmed", family, " ");
    split("Ann Ben Chloé Dmitri Eva Farid Grace Hiro Inés Jon Kai Lena Marco Nina Omar", given, " ");
    split("MA CA ON - - TX", state, " "); split("USA USA CAN GBR GER USA", country, " ");
    split("02134 94110 K1A0B1 SW1A1AA 10115 73301", zip, " ");
    printf "Name,ID,Rating,StDev,LastPlayed,Club,Address1,Address2,City,State,Province,PostalCode,Country,Email,"
    printf "Birth,Sex,Sport,USATT,TTA,ITTF,Deceased,Phone,Mobile\r\n";
    for (i = 0; i < n; i++) {
        p = i % 6 + 1; st = state[p] == "-" ? "" : state[p];
        printf "\"%s, %s\",%d,%d,%d,20%d-0%d-1%d,%s,%d Main Street,,Springfield,%s,,%s,%s,player%d@example.org,",
            family[i % 14 + 1], given[int(i / 14) % 15 + 1], 5000 + i, i % 7 == 0 ? 0 : 400 + (i * 37) % 2600,
            20 + i % 300, 10 + i % 15, 1 + i % 9, i % 10, i % 5 == 0 ? "" : 1 + i % 800, 1 + i % 999, st,
            zip[p], country[p], i;
        printf "19%d-0%d-2%d,%s,1,%d,0,%d,,555-01%02d,%s\r\n", 40 + i % 60, 1 + i % 9, i % 8,
            i % 3 == 0 ? "F" : "M", i % 4 == 0 ? 1000000 + i : 0, i % 11 == 0 ? 90000 + i : 0, i % 100,
            i % 2 ? "Y" : "N";
    }
}' >"$work/RatingList.csv"

# The shell's table: the file's columns with the program's indexes.
{
    cat "$top/bench/rating_list_shell.sql"
    echo ".import --csv --skip 1 $work/RatingList.csv RatingList"
} >"$work/shell.sql"

# The tournaments: an empty one, one ready to be drawn (the examples'
# events, players and pairs) and one drawn with everybody here.
empty="$work/empty"
predraw="$work/predraw"
drawn="$work/drawn"
quiet "$cli" "$empty" info
quiet "$cli" "$predraw" import-lists --rating "$examples/RatingList.csv" --club "$examples/ClubList.csv"
quiet "$cli" "$predraw" set "Name" "Bench Open" "Start Date" "$(date +%Y-%m-%d)" "Days" 2 "Club" 301 \
    "State" "OH" "Junior Cutoff" 2026-01-01 "Senior Cutoff" 2026-01-01
quiet "$cli" "$predraw" import-events "$examples/Event.csv"
quiet "$cli" "$predraw" import-players "$examples/Player.csv"
while read -r event player partner; do
    case "$event" in '' | '#'*) continue ;; esac
    quiet "$cli" "$predraw" enter "$player" "$event" --partner "$partner"
done <"$examples/Doubles.txt"
cp -a "$predraw" "$drawn"
quiet "$cli" "$drawn" draw --seed 20261214
# shellcheck disable=SC2046 # one word per player
quiet "$cli" "$drawn" checkin $("$cli" "$drawn" players | cut -f1) in
# The first group match the tool calls ("E8 G1 R1 C4. ..."), for the result.
probe="$work/probe"
cp -a "$drawn" "$probe"
match="$("$cli" "$probe" call 1 | sed -n 's/^E\([0-9]*\) G\([0-9]*\) R\([0-9]*\) C\([0-9]*\)\..*/\1 \2,\3,\4/p' |
    head -n 1)"

seconds() { # the wall-clock seconds of one run of the command
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>"$work/last.err" || { cat "$work/last.err" >&2; echo "cli_commands: failed: $*" >&2; exit 1; }
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}
fresh() { # a copy of tournament $1 for one run
    rm -rf -- "$work/run"
    cp -a "$1" "$work/run"
    echo "$work/run"
}

declare -A total
add() { total[$1]=$(echo "${total[$1]:-0} + $2" | bc -l); }
for ((r = 1; r <= rounds; r++)); do
    rm -f -- "$work/shell.db"
    add shell_import "$(seconds "$shell" "$work/shell.db" <"$work/shell.sql")"
    add import_lists "$(seconds "$cli" "$(fresh "$empty")" import-lists --rating "$work/RatingList.csv")"
    add shell_read "$(seconds "$shell" "$drawn/Vantrel.db" "SELECT count(*) FROM Player")"
    add info "$(seconds "$cli" "$drawn" info)"
    add draw "$(seconds "$cli" "$(fresh "$predraw")" draw --seed 20261214)"
    add info_drawn "$(seconds "$cli" "$drawn" info)"
    add call "$(seconds "$cli" "$(fresh "$drawn")" call 10)"
    if [ -n "$match" ]; then
        run="$(fresh "$drawn")"
        quiet "$cli" "$run" call 1
        # shellcheck disable=SC2086 # event and match
        add result "$(seconds "$cli" "$run" result $match 1 5,5,5)"
    fi
done

ratio() { printf '%-34s %8.3f s  %8.3f s  %6.2fx\n' "$1" "$(echo "${total[$2]} / $rounds" | bc -l)" \
    "$(echo "${total[$3]} / $rounds" | bc -l)" "$(echo "${total[$2]} / ${total[$3]}" | bc -l)"; }
printf '%-34s %10s  %10s  %7s\n' "command (reference)" "command" "reference" "ratio"
ratio "import-lists $players (shell .import)" import_lists shell_import
ratio "info (shell read)" info shell_read
ratio "draw (info)" draw info_drawn
ratio "call 10 (info)" call info_drawn
[ -n "$match" ] && ratio "result (info)" result info_drawn
exit 0
