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
