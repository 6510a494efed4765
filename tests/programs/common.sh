# Shared by the checks of the built programs. Their first argument is the build folder.
set -euo pipefail
programs=$(readlink -f "$1")
scratch=$(mktemp -d)
game=
trap '[ -z "$game" ] || kill -KILL "$game" 2>/dev/null; rm -rf "$scratch"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# ends STATUS TEXT COMMAND...: the command exits with that status, and the last line it prints contains the text.
ends() {
  local wanted=$1 text=$2 status=0
  shift 2
  "$@" >"$scratch/output" 2>&1 || status=$?
  [ "$status" -eq "$wanted" ] && [[ $(tail -n 1 "$scratch/output") == *"$text"* ]] ||
    fail "$* should end with $wanted and \"$text\", but ended with $status: $(cat "$scratch/output")"
}

# The same, and it prints nothing else.
refuses() {
  ends "$@"
  [ "$(wc -l <"$scratch/output")" -eq 1 ] || fail "more than one line: $(cat "$scratch/output")"
}

# made_folder FOLDER WHO OUTPUT: waits up to a minute for the game WHO to have made its data folder FOLDER, with its
# device's id in it, or fails with the end of what it printed to OUTPUT.
made_folder() {
  local tries=600
  until [ -s "$1/device_id" ]; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "$2 made no data folder: $(tail -n 5 "$3")"
    sleep 0.1
  done
}

# plays_on FOLDER WHO COMMAND...: starts the game WHO by the command in the background, as $game, printing to
# $scratch/first.out, and waits for it to have made its data folder FOLDER.
plays_on() {
  local folder=$1 who=$2
  shift 2
  "$@" >"$scratch/first.out" 2>&1 &
  game=$!
  made_folder "$folder" "$who" "$scratch/first.out"
}

# killed: kills the game that plays on, and waits for it to have ended.
killed() {
  kill -KILL "$game"
  { wait "$game"; } 2>/dev/null || true
  game=
}

# either_order A B STEPS: runs the function STEPS for two games, the first of kind A and the second of kind B, then the
# other way round.
either_order() {
  "$3" "$1" "$2"
  "$3" "$2" "$1"
}
