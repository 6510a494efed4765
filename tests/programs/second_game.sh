#!/usr/bin/env bash
# Two games on one data folder. The first starts while the folder cannot be made, and plays with its saves held; once
# the disk lets it, a second game makes and locks the folder first. The first game then tells the player that the
# folder is in use by another game, and lands nothing there, also after the second game has ended; the HUD marks it
# all the while.
source "$(dirname "$0")/common.sh"
cd "$(dirname "$0")/../.."
parent=$scratch/parent
folder=$parent/orbika
first=
second=
immutable=
mounted=
finish() {
  local pid
  for pid in $first $second; do kill -KILL "$pid" 2>/dev/null || true; done
  [ -z "$immutable" ] || chattr -i "$parent" 2>/dev/null || true
  [ -z "$mounted" ] || umount "$parent" 2>/dev/null || true
  chmod -R u+w "$scratch" 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT

# A parent folder in which no folder can be made: by its modes for anyone but root, whom they do not stop; for root,
# made immutable, or else a read-only bind mount. Where neither can be had, the check is left out.
mkdir -p "$parent"
refuse() {
  if [ "$(id -u)" -ne 0 ]; then
    chmod a-w "$parent"
  elif chattr +i "$parent" 2>/dev/null; then
    immutable=1
  elif mount --bind "$parent" "$parent" 2>/dev/null; then
    mounted=1
    mount -o remount,bind,ro "$parent" || fail "cannot make the parent folder read-only"
  else
    echo "No folder can be made unwritable here: the second game is not tried" >&2
    exit 0
  fi
}
allow() {
  if [ -n "$immutable" ]; then chattr -i "$parent"; fi
  if [ -n "$mounted" ]; then umount "$parent"; fi
  immutable= mounted=
  chmod u+w "$parent"
}
refuse

# wait_for FILE TEXT: until the file holds the text, a minute at most.
wait_for() {
  local tries=600
  until grep -qF -- "$2" "$1"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "no \"$2\" in $1: $(tail -n 5 "$1")"
    sleep 0.1
  done
}

# The rating request, which would cover the notice, is let go first.
printf '%s\n' 'include tests/scenarios/setup/after_tutorial.play' \
  'land' 'until "the game'"'"'s folder is read-only" 60' \
  'until RateUsPopUp 300' 'tap-when RateUsPopUp/Popup/Header/Close' 'until-gone RateUsPopUp' \
  'until "in use by another game" 1000' \
  'wait 30' 'expect-no "Progress is being saved again"' 'expect SaveTrouble' >"$scratch/first.play"
printf '%s\n' 'boot' 'until "a text that the game never shows" 100000' >"$scratch/second.play"

# A verbose driver tells each step as it starts, so that the first game stops soon after it.
"$programs/orbika-drive" -v --seed 3 --data-dir "$folder" "$scratch/first.play" >"$scratch/first.out" 2>&1 &
first=$!
wait_for "$scratch/first.out" '> until "in use by another game"'
# The first game waits while the second makes and locks the folder, which it would otherwise take at once itself.
kill -STOP "$first"
allow
"$programs/orbika-drive" --seed 4 --data-dir "$folder" "$scratch/second.play" >"$scratch/second.out" 2>&1 &
second=$!
made_folder "$folder" "the second game" "$scratch/second.out"
kill -CONT "$first"
wait_for "$scratch/first.out" 'Another game holds the data folder'
wait_for "$scratch/first.out" '> wait 30'
# The second game is a new one, still in its first lesson, with no mining module; the first had built one.
[ ! -e "$folder/Saves/MiningModule.data" ] || fail "the first game's station landed in the second game's folder"

kill -TERM "$second"
wait "$second" || true
second=
before=$(cd "$folder" && find . -type f -exec md5sum {} + | sort)
status=0
wait "$first" || status=$?
first=
[ "$status" -eq 0 ] || fail "the first game: $(tail -n 3 "$scratch/first.out")"
[ "$before" = "$(cd "$folder" && find . -type f -exec md5sum {} + | sort)" ] ||
  fail "the first game wrote into the folder after the second game had ended"
