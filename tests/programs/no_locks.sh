#!/usr/bin/env bash
# Two games on one data folder of a file system that cannot lock, as a network share without its lock service: here
# every lock fails, by a library loaded before each game. The lock file that the first game makes keeps the second
# out; once the first game has been killed, the next start takes its lock file over, and deletes it at its end. Then
# the same with a game whose locks fail beside one whose locks work, as on two mounts of one share of which one has
# its lock service, in either order.
source "$(dirname "$0")/common.sh"
folder=$scratch/orbika
export LD_PRELOAD=$programs/no_locks.so
# The sanitizers' runtime otherwise insists on coming first.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0

printf '%s\n' 'boot' 'until "a text that the game never shows" 100000' >"$scratch/long.play"
plays_on "$folder" "the first game" \
  "$programs/orbika-drive" --seed 3 --data-dir "$folder" --log "$scratch/first.log" "$scratch/long.play"

echo boot >"$scratch/boot.play"
ends 1 "already running on the data folder $folder: its lock file game.lock names the game of process $game" \
  "$programs/orbika-drive" --seed 4 --data-dir "$folder" "$scratch/boot.play"
grep -q "cannot lock (No locks available)" "$scratch/first.log" || fail "the locks did not fail: $(tail -n 3 "$scratch/first.log")"
grep -q "^orbika .* $game " "$folder/game.lock" || fail "the lock file names another game: $(cat "$folder/game.lock")"

killed
printf '%b\n' 'boot\nexpect-log "is taken over"' >"$scratch/after.play"
ends 0 "" "$programs/orbika-drive" --seed 5 --data-dir "$folder" "$scratch/after.play"
[ ! -e "$folder/game.lock" ] || fail "the lock file outlived its game"

# locks KIND: the command that runs a game whose locks fail (unlocking) or work (locking).
locks() {
  if [ "$1" = unlocking ]; then echo "env LD_PRELOAD=$programs/no_locks.so"; else echo "env -u LD_PRELOAD"; fi
}
kept_out_either_way() {
  local first=$1 second=$2
  rm -rf "$folder"
  plays_on "$folder" "the $first game" \
    $(locks "$first") "$programs/orbika-drive" --seed 3 --data-dir "$folder" "$scratch/long.play"
  ends 1 "already running on the data folder $folder: its lock file game.lock names the game of process $game" \
    $(locks "$second") "$programs/orbika-drive" --seed 4 --data-dir "$folder" "$scratch/boot.play"
  killed
  ends 0 "" $(locks "$second") "$programs/orbika-drive" --seed 5 --data-dir "$folder" "$scratch/after.play"
  [ ! -e "$folder/game.lock" ] || fail "the lock file outlived the $second game"
}
either_order locking unlocking kept_out_either_way
