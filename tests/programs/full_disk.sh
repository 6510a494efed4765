#!/usr/bin/env bash
# A disk that takes nothing more, and one that takes only small files: the game plays on, and what was saved before
# stays whole and is there at the next start.
source "$(dirname "$0")/common.sh"
cd "$(dirname "$0")/../.."
data=$scratch/data

# play CLOCK SCRIPT [LIMIT]: the driver on the data folder, with every file limited to LIMIT kilobytes.
play() {
  printf '%b\n' "$2" >"$scratch/script.play"
  (
    trap '' XFSZ
    [ -z "${3:-}" ] || ulimit -f "$3"
    exec "$programs/orbika-drive" --data-dir "$data" --seed 3 --clock "$1" "$scratch/script.play" 2>&1
  ) | cat >"$scratch/output"
  [ "${PIPESTATUS[0]}" -eq 0 ] || fail "the game on a disk of ${3:-any} kB: $(tail -n 3 "$scratch/output")"
}

play 2030-01-07T12:00:00 'include tests/scenarios/setup/after_tutorial.play\nwait 2'
for limit in 0 1; do
  cp -r "$data/Saves" "$scratch/before"
  play 2030-01-08T12:00:00 "boot\nmonkey 60\naway 3600\nwait 5\nexpect-sound" "$limit"
  # Where nothing could be written, every save is as it was.
  [ "$limit" -ne 0 ] || diff -r "$scratch/before" "$data/Saves" >/dev/null || fail "a save changed on a full disk"
  rm -rf "$scratch/before"
  leftovers=$(find "$data" -name '*.unfinished')
  [ -z "$leftovers" ] || fail "unfinished files are left: $leftovers"
  play 2030-01-09T12:00:00 "expect-whole-files\nboot\nexpect-sound\nexpect-whole-files"
done
