#!/usr/bin/env bash
# The game's own mode on a disk that fills up in play. A claim and a purchase are made while their saves cannot be
# written, each followed by an action whose own saves would fit; the player is told that progress cannot be saved;
# then a start with room again must show each action wholly or not at all, nothing paid twice and nothing bought lost.
# Each step that counts on a failed write follows a `land`, as the frames outrun the writer. The full disk is a small
# tmpfs where one can be mounted, and otherwise a limit on the size of a file, at which a write fails (the game ignores
# SIGXFSZ, as the driver does here).
source "$(dirname "$0")/common.sh"
cd "$(dirname "$0")/../.."
played=$scratch/played
disk=$scratch/disk
mkdir -p "$disk"
mounted=
if mount -t tmpfs -o size=4m tmpfs "$disk" 2>/dev/null; then mounted=1; fi
trap '[ -z "$mounted" ] || umount "$disk"; rm -rf "$scratch"' EXIT

readonly notice="Progress can't be saved"

# play DATA LIMIT SCRIPT [FILL]: the driver with cheats on the data folder, each file limited to LIMIT kilobytes (none
# for no limit), its promise in the scratch folder. With FILL, the script's step `include FILL` waits, the game held
# still, while the disk is filled to 28 kB beside the page of the lock file, and then goes on: FILL is a pipe, which the
# filler writes the rest of the step into once the disk is full. What the boot saved has landed by then, one group at a
# time, where a loaded machine's writer, lagging the boot's frames, tried it merged, a page for each file at once, and
# the boot itself filled the disk.
play() {
  local status=0 filling=
  printf '# options: --cheats\n%b\n' "$3" >"$scratch/script.play"
  if [ -n "${4:-}" ]; then
    rm -f "$4"
    mkfifo "$4"
    (
      exec 3>"$4"
      head -c "$(($(df --output=avail -B1 "$disk" | tail -n 1) - 32 * 1024))" /dev/zero >"$disk/filler"
      printf 'wait 0\n' >&3
    ) &
    filling=$!
  fi
  # The output goes through a pipe, which the limit does not reach.
  (
    trap '' XFSZ
    [ "$2" = none ] || ulimit -f "$2"
    exec "$programs/orbika-drive" --data-dir "$1" --seed 3 --promise "$scratch/promise" "$scratch/script.play" 2>&1
  ) | cat >"$scratch/output" || status=$?
  # A game that ended before its step leaves the filler waiting at the pipe.
  if [ -n "$filling" ]; then
    kill "$filling" 2>/dev/null || true
    wait "$filling" 2>/dev/null || true
  fi
  local files="files of at most $2 kB"
  [ "$2" != none ] || files="room"
  [ "$status" -eq 0 ] || fail "the game with $files: $(tail -n 3 "$scratch/output")"
}

# room DATA [STEPS]: a start with room again, after the steps that show what was promised, shows the action wholly or
# not at all, and every file whole.
room() {
  rm -rf "$scratch/room"
  cp -r "$1" "$scratch/room"
  play "$scratch/room" none "boot\nwait 1\nexpect-no \"$notice\"\n${2:-}\nexpect-promise\nexpect-sound\nexpect-whole-files"
}

play "$played" none 'include tests/scenarios/setup/after_tutorial.play\nwait 2'

# Files of at most a kilobyte: the missions' records are larger, so the boot's saves of them already fail. The claim
# of chapter mission 1 pays 150 cash, and a collect of the mining knob, which alone would fit, saves the wallet.
rm -rf "$scratch/a"
cp -r "$played" "$scratch/a"
play "$scratch/a" 1 "boot\nland\nuntil \"$notice\" 5\nwait 2\ntap MissionClaim\nuntil Mission1/Claim/Claim 3\nwait 1
promise as-it-stands\ntap Mission1/Claim/Claim\nwait 2\ntap-when MissionsScrollPopup/Slide/Page/Content/Header/Close
wait 1\ntap-when mining-module-0/Mining_Resource_Generator/Counter/Canvas/CollectIncome\nwait 3"
grep -q "chapter missions" "$scratch/promise" || fail "the claim showed no change: $(cat "$scratch/promise")"
room "$scratch/a"

# A disk with 28 kB left beside the page of the lock file once the boot's and the cheats' saves have landed, or else
# files of at most 8 kB: those saves still land, and the disk fills in play, at the purchase, each a page from the
# edge. The boot's include the time record, which a start over a new boot that finds the calendar behind the last leave
# writes at once, as each run of the driver here does (it starts at the same moment). The shop covers the toasts, so the player is told once
# it has closed, and not under it, where the notice would play unread. A gold chest bought for 90 gems and opened saves the crew's
# cards and more, which do not fit (the crew's record grows from 6 to 10 kB); the claim of chapter mission 1 after it,
# and the ore collected, would.
if [ -n "$mounted" ]; then
  data=$disk/data limit=none
else
  data=$scratch/b limit=8
fi
rm -rf "$data"
cp -r "$played" "$data"
# On the small disk the fill comes once the boot's saves have landed, before the purchase.
fill=
[ -z "$mounted" ] || fill=$scratch/filled.play
# Not even for a moment, as where a window that follows another on its layer is still sliding in. The frames outrun the
# writer: `land` lets it try what they saved first, so that the notice waits for the shop to close, not for the writer.
unseen=$(for _ in $(seq 10); do printf 'wait 0.1\\nexpect-no "%s"\\n' "$notice"; done)
play "$data" "$limit" "boot\nwait 2\ncheat \"Currencies\" \"Hard:\" true\ncheat \"Currencies\" \"Add\" 1000\nwait 1
land\n${fill:+include $fill}\ntap-when ShopButton\nuntil \"Supply Chest\"\nwait 1\nreveal GoldChest\ntap-when GoldChest\nuntil BuyOne\nwait 1
promise as-it-stands\ntap BuyOne\nland\n${unseen}tap-if BuyAll\nuntil \"Rewards left\"\nwait 1.5
tap-when Skip\nuntil Claim\nwait 1\ntap-when Claim\nland\n${unseen}wait 2\nexpect-no \"$notice\"
tap-when ShopWindowView/Slide/Page/Content/Header/Close\nland\nuntil \"$notice\" 3\nwait 2.5\ntap MissionClaim\nuntil Mission1/Claim/Claim 3\nwait 1\ntap Mission1/Claim/Claim\nwait 2
tap-when MissionsScrollPopup/Slide/Page/Content/Header/Close\nwait 1
tap-when mining-module-0/Mining_Resource_Generator/Counter/Canvas/CollectIncome\nwait 3" "$fill"
grep -q "wallet hard.*1050.*960" "$scratch/promise" || fail "the chest did not cost 90 gems: $(cat "$scratch/promise")"
grep -q "chapter missions" "$scratch/promise" || fail "the claim after the chest showed no change: $(cat "$scratch/promise")"
# The chests' record lists a chest that was never opened once its offer has been shown.
room "$data" 'tap-when ShopButton\nuntil "Supply Chest"\nwait 1\nreveal GoldChest\ntap-when GoldChest\nuntil BuyOne'
