#!/usr/bin/env bash
# The saves kept on a real disk through a link of the data folder, the disk taken out and put back under another
# device number, as a loop device detached and the disk's image attached again on another. A game in its first lesson,
# which lands nothing, whose disk comes back without the saves, deleted from it meanwhile, makes them again there at
# its next save. A game past its tutorial whose disk comes back with them locks them again: a second game whose link
# reaches them then stops at its start. Only root can attach and mount a disk; where
# it cannot be had, the check is left out.
# The disk's old mount lives on behind its lazy unmount for as long as the game holds a folder of it open, and writes
# its image when it ends, as the game lets go of it: so the disk put back is a copy of the image, taken while the old
# mount is frozen and holds nothing unwritten, on a loop device of its own, and no two mounts ever share an image,
# where one image attached again was at times written by two mounts at once and read as spoilt ("Structure needs
# cleaning").
source "$(dirname "$0")/common.sh"
cd "$(dirname "$0")/../.."
disk=$scratch/mnt
first=
second=
finish() {
  local pid device
  for pid in $first $second; do kill -KILL "$pid" 2>/dev/null || true; done
  for pid in $first $second; do wait "$pid" 2>/dev/null || true; done
  umount -l "$disk" 2>/dev/null || true
  umount -l "$scratch/other" 2>/dev/null || true
  for image in "$scratch"/disk-*.img; do
    for device in $(losetup -j "$image" 2>/dev/null | cut -d: -f1); do losetup -d "$device" 2>/dev/null || true; done
  done
  rm -rf "$scratch"
}
trap finish EXIT

mkdir -p "$disk" "$scratch/other"
# The image of the disk as it was last put back, each a copy of the one before. Its inode tables are written at once,
# so that the kernel writes nothing of its own to it later.
images=1
image=$scratch/disk-1.img
truncate -s 32M "$image"
if [ "$(id -u)" -ne 0 ] || ! mkfs.ext4 -q -E lazy_itable_init=0,lazy_journal_init=0 "$image" 2>/dev/null ||
  ! device=$(losetup -f --show "$image" 2>/dev/null) || ! mount "$device" "$disk" 2>/dev/null; then
  echo "No disk can be attached and mounted here: the disk put back is not tried" >&2
  exit 0
fi

# wait_for FILE TEXT [SECONDS]: until the file holds the text, a minute at most by default.
wait_for() {
  local tries=$((${3:-60} * 10))
  until grep -qF -- "$2" "$1"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "no \"$2\" in $1: $(tail -n 5 "$1")"
    sleep 0.1
  done
}

# wait_locked_again FOLDER: until the first game holds its lock on the folder of the disk put back, as it takes it
# again within a second of seeing it, however slowly a loaded machine plays. The kernel's table of locks tells it
# without taking the lock, which a try by this script would do for a moment, keeping the game from it.
wait_locked_again() {
  local device tries=600
  device=$(mountpoint -d "$disk")
  local lock
  lock=$(printf ' %s %02x:%02x:%s ' "$first" "${device%%:*}" "${device##*:}" "$(stat -c %i "$1")")
  until grep -qF -- "$lock" /proc/locks; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "the first game did not lock $1 again on the disk put back: $(tail -n 3 "$scratch/first.out")"
    sleep 0.1
  done
}

# take_out: as the disk pulled out, whatever the game holds open on it, with what it wrote on it. Once the name no
# longer reaches the old mount, nothing but the kernel writes to it: frozen, it writes what it holds and then nothing,
# while its image is copied for the disk put back. Its loop device goes once the game lets go of the old mount.
take_out() {
  local held device
  device=$(losetup -j "$image" | cut -d: -f1 | head -n 1)
  exec {held}<"$disk"
  umount -l "$disk"
  fsfreeze --freeze "/proc/$$/fd/$held"
  cp --sparse=always "$image" "$scratch/disk-$((images + 1)).img"
  fsfreeze --unfreeze "/proc/$$/fd/$held"
  exec {held}<&-
  losetup -d "$device"
  images=$((images + 1))
  image=$scratch/disk-$images.img
}

# attach FOLDER: the disk's image, as it was taken out, on a loop device of its own, mounted at the folder.
attach() {
  device=$(losetup -f --show "$image")
  mount "$device" "$1"
}

# detach FOLDER: unmounted for good, as nothing holds it, and its loop device gone, as the kernel tells.
detach() {
  umount "$1"
  losetup -d "$device"
  local tries=600
  while [ -n "$(losetup -j "$image")" ]; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "the loop device of $image stays: $(losetup -j "$image")"
    sleep 0.1
  done
}

# put_back: the disk on another loop device, at its mount point again.
put_back() {
  attach "$disk"
}

# The first lesson lands nothing; the disk comes back without the saves.
mkdir "$disk/Saves" "$scratch/a"
ln -s "$disk/Saves" "$scratch/a/Saves"
{
  echo boot
  echo 'wait 30000'
  grep -v '^boot$' tests/scenarios/setup/tutorial_to_bay_shuttle.play
  echo 'until "a text that the game never shows" 100000'
} >"$scratch/lesson.play"
"$programs/orbika-drive" -v --seed 3 --data-dir "$scratch/a" "$scratch/lesson.play" >"$scratch/first.out" 2>&1 &
first=$!
wait_for "$scratch/first.out" '> wait 30000'
[ -e "$disk/Saves/HardResetVersion.data" ] || fail "the game saved nothing on the disk at its start"
take_out
# The game looks at the saves at least once while the disk is out, and waits while it is put back, so that its lesson
# lasts however fast the build plays.
sleep 2
kill -STOP "$first"
attach "$scratch/other"
rm -rf "$scratch/other/Saves"
detach "$scratch/other"
put_back
kill -CONT "$first"
wait_for "$scratch/first.out" '> until "a text that the game never shows"' 600
sleep 1
[ -e "$disk/Saves/HardResetVersion.data" ] && [ -e "$disk/Saves/MiningModule.data" ] ||
  fail "the saves were not made again on the disk put back without them: $(ls "$disk/Saves" 2>&1 | head -n 3)"
kill -KILL "$first"
wait "$first" 2>/dev/null || true
first=

# Past its tutorial, the game locks the saves again on the disk put back with them.
rm -rf "$disk/Saves" "$scratch/a" "$scratch/b"
mkdir -p "$disk/Saves" "$scratch/a" "$scratch/b"
ln -s "$disk/Saves" "$scratch/a/Saves"
ln -s "$disk/Saves" "$scratch/b/Saves"
printf '%s\n' 'include tests/scenarios/setup/after_tutorial.play' \
  'until "a text that the game never shows" 100000' >"$scratch/played.play"
printf '%s\n' 'boot' 'wait 5' >"$scratch/second.play"
"$programs/orbika-drive" -v --seed 3 --data-dir "$scratch/a" "$scratch/played.play" >"$scratch/first.out" 2>&1 &
first=$!
wait_for "$scratch/first.out" '> until "a text that the game never shows"' 600
take_out
put_back
wait_locked_again "$disk/Saves"
status=0
"$programs/orbika-drive" --seed 4 --data-dir "$scratch/b" "$scratch/second.play" >"$scratch/second.out" 2>&1 || status=$?
[ "$status" -ne 0 ] && grep -qF "another game is already running on the folder" "$scratch/second.out" ||
  fail "a second game started on the saves of a game in play on the disk put back: $(tail -n 3 "$scratch/second.out")"
kill -0 "$first" 2>/dev/null || fail "the first game ended: $(tail -n 3 "$scratch/first.out")"
