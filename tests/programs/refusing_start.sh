#!/usr/bin/env bash
# The game's own mode started on a disk that refuses its writes: a played folder made read-only, and a first start
# where no file can be written. Each reaches the station and plays on, the player is told why where a notice can be
# shown, and a start with room again finds every file whole. What the player is told of the saves waits for the
# writer to have tried them (`land`), as the frames outrun it.
source "$(dirname "$0")/common.sh"
cd "$(dirname "$0")/../.."
played=$scratch/played
readonly=$scratch/read-only
mounted=
trap '[ -z "$mounted" ] || umount "$readonly"; chmod -R u+w "$scratch" 2>/dev/null || true; rm -rf "$scratch"' EXIT

# play DATA LIMIT SCRIPT: the driver on the data folder, each file limited to LIMIT kilobytes (none for no limit).
play() {
  local status=0
  printf '# options: --cheats\n%b\n' "$3" >"$scratch/script.play"
  (
    trap '' XFSZ
    [ "$2" = none ] || ulimit -f "$2"
    exec "$programs/orbika-drive" --data-dir "$1" --seed 3 "$scratch/script.play" 2>&1
  ) | cat >"$scratch/output" || status=$?
  [ "$status" -eq 0 ] || fail "the start on $1: $(tail -n 3 "$scratch/output")"
}

play "$played" none 'include tests/scenarios/setup/after_tutorial.play\nwait 2'

# Read-only: a read-only bind mount for root, whom file modes do not stop, and the modes for anyone else. Where root
# may not mount, that part is left out.
mkdir -p "$readonly"
if [ "$(id -u)" -ne 0 ]; then
  cp -r "$played/." "$readonly"
  chmod -R a-w "$readonly"
else
  cp -r "$played" "$scratch/kept"
  if mount --bind "$scratch/kept" "$readonly" 2>/dev/null; then
    mounted=1
    mount -o remount,bind,ro "$readonly" || fail "cannot make the mounted folder read-only"
  fi
fi
if [ -n "$mounted" ] || [ "$(id -u)" -ne 0 ]; then
  before=$(cd "$readonly" && find . -type f -exec md5sum {} + | sort)
  play "$readonly" none 'boot\nland\nuntil "the game'"'"'s folder is read-only" 10\nwait 2'
  [ "$before" = "$(cd "$readonly" && find . -type f -exec md5sum {} + | sort)" ] || fail "the read-only folder changed"
  rm -rf "$scratch/writable"
  cp -r "$readonly" "$scratch/writable"
  chmod -R u+w "$scratch/writable"
  play "$scratch/writable" none 'boot\nwait 2\nland\nexpect-no "Progress can'"'"'t be saved"\nexpect-whole-files'
else
  echo "No read-only folder can be mounted here: its start is not tried" >&2
fi

# Nothing can be written at all, on a first start: the folder is made, and nothing else lands. The tutorial starts,
# over which the notice waits. The next start, with room, plays on the same folder.
play "$scratch/first" 0 'boot\nwait 3\nexpect "Welcome aboard"'
[ -z "$(find "$scratch/first" -type f -size +0)" ] || fail "a file was written under a limit of 0 bytes"
play "$scratch/first" none 'boot\nwait 3\nexpect "Welcome aboard"\nexpect-whole-files'
[ -s "$scratch/first/device_id" ] || fail "the start with room again kept no device id"
