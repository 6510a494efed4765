#!/usr/bin/env bash
# Two games on one data folder whose every lock fails, one of them in a PID namespace of its own, as in a sandbox or
# a container of this machine: the process number that each writes names another process, or none, in the other's
# namespace. Whichever starts second is kept out, says what the player can do, and leaves the first one's lock file as
# it stands, also once the first has been killed, as nothing tells it that that game has ended; once the player has
# deleted the file, it starts. Only root may make a namespace: elsewhere the check is left out.
source "$(dirname "$0")/common.sh"
folder=$scratch/orbika
if ! unshare --pid --fork --mount-proc --kill-child true 2>/dev/null; then
  echo "No PID namespace can be made here: the games of two namespaces are not tried" >&2
  exit 0
fi
export LD_PRELOAD=$programs/no_locks.so
# The sanitizers' runtime otherwise insists on coming first.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
printf '%s\n' 'boot' 'until "a text that the game never shows" 100000' >"$scratch/long.play"
echo boot >"$scratch/boot.play"

# where PLACE: what runs a command in this namespace (here) or in a new one (apart), which dies with it, as the same
# process.
where() {
  if [ "$1" = apart ]; then echo "unshare --pid --fork --mount-proc --kill-child"; else echo env; fi
}

refused_in_either_namespace() {
  local first=$1 second=$2
  rm -rf "$folder"
  plays_on "$folder" "the game $first" \
    $(where "$first") "$programs/orbika-drive" --seed 3 --data-dir "$folder" "$scratch/long.play"
  line=$(cat "$folder/game.lock")
  process=$(cut -d ' ' -f 4 <<<"$line")
  refusal="its lock file game.lock names the game of process $process of another PID namespace of this machine, as a \
sandbox or a container: close that game, or delete the file once it has ended"
  ends 1 "$refusal" $(where "$second") "$programs/orbika-drive" --seed 4 --data-dir "$folder" "$scratch/boot.play"
  [ "$(cat "$folder/game.lock")" = "$line" ] || fail "the lock file of the game $first changed: $(cat "$folder/game.lock")"

  killed
  ends 1 "$refusal" $(where "$second") "$programs/orbika-drive" --seed 4 --data-dir "$folder" "$scratch/boot.play"
  rm "$folder/game.lock"
  ends 0 "" $(where "$second") "$programs/orbika-drive" --seed 5 --data-dir "$folder" "$scratch/boot.play"
  [ ! -e "$folder/game.lock" ] || fail "the lock file outlived the game $second"
}
either_order here apart refused_in_either_namespace
