#!/usr/bin/env bash
# A claim, then a kill: the next start shows the claim done and the wallet paid once. The mission of the
# first chapter that the main tutorial finishes, and an expedition ended with gems, in turn.
source "$(dirname "$0")/common.sh"
cd "$(dirname "$0")/../.."
data=$scratch/data

# amounts FILE: the cash and gem counters that a `screen` printed, as "cash gems".
amounts() {
  local soft hard
  soft=$(sed -n 's|^text "\(.*\)" .*/Top/Soft/Counter/Label .*|\1|p' "$1" | tail -n 1)
  hard=$(sed -n 's|^text "\(.*\)" .*/Top/Hard/Counter/Label .*|\1|p' "$1" | tail -n 1)
  echo "$soft $hard"
}

# claim_and_kill SETUP CLAIM: plays the setup script on a fresh folder, then the claim script, and dies at once after
# it, as a kill a few seconds after the claim would.
claim_and_kill() {
  rm -rf "$data"
  "$programs/orbika-drive" --cheats --data-dir "$data" "$1" >"$scratch/setup" 2>&1 ||
    fail "the setup $1 failed: $(tail -n 5 "$scratch/setup")"
  printf '# options: --cheats\nboot\n%b\ndie\n' "$2" >"$scratch/claim.play"
  "$programs/orbika-drive" --cheats --data-dir "$data" "$scratch/claim.play" >"$scratch/claim" 2>&1 ||
    fail "the claim failed: $(tail -n 5 "$scratch/claim")"
}

check() {
  printf '%b\n' "$1" >"$scratch/check.play"
  "$programs/orbika-drive" --data-dir "$data" "$scratch/check.play" >"$scratch/check" 2>&1 ||
    fail "after the restart: $(tail -n 5 "$scratch/check")"
}

# The chapter mission "Mining modules built: 1" pays 150 cash.
claim_and_kill tests/scenarios/setup/after_tutorial.play \
  'wait 2\ntap MissionClaim\nuntil Mission1/Claim/Claim 3\nwait 1\nscreen\ntap Mission1/Claim/Claim\nwait 2\nscreen'
read -r before _ < <(amounts <(sed -n '1,/^tap /p' "$scratch/claim" | grep -v '^tap '))
read -r paid _ < <(amounts "$scratch/claim")
check 'boot\nwait 2\ntap MissionsButton\nuntil "Chapter 1" 3\nreveal Mission1/Claimed\nexpect Mission1/Claimed\nexpect-no Mission1/Claim/Claim\nscreen'
read -r after _ < <(amounts "$scratch/check")
[ "$paid" != "$before" ] || fail "the claim paid nothing: $before"
[ "$after" = "$paid" ] || fail "the wallet held $before before the claim and $paid after it, but $after after the kill"

# An expedition ended with gems, claimed, then the kill.
claim_and_kill tests/scenarios/setup/expeditions_unlocked.play \
  'tap ExpeditionsButton\nuntil "Dust Survey"\ntap-when Expedition/TapArea\nuntil Seat0\ntap-when Seat0/Empty/Button\nwait 1\ntap-when CrewCard/TapArea[2]\nuntil Relocate\ntap-when Relocate\nwait 1\ntap Start/Button\nwait 3\ntap-when Expedition/TapArea\nuntil "Finish now"\ntap-when "Finish now"\nuntil "Expedition complete!"\nwait 1\ntap-when Claim\nwait 2\nexpect "Claimed"\nscreen'
paid=$(amounts "$scratch/claim")
check 'boot\nwait 2\ntap ExpeditionsButton\nuntil "Dust Survey"\nwait 1\nexpect "Claimed"\nexpect "Beacon Repair"\nscreen'
after=$(amounts "$scratch/check")
[ "$after" = "$paid" ] || fail "the wallet held $paid after the expedition's claim, but $after after the kill"
