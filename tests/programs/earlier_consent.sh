#!/usr/bin/env bash
# A refusal under GDPR outlasts the flag of a player who accepted an earlier generation of the dialogue: with the flag
# put in the preferences afterwards, the next start does not ask, sends nothing and leaves the answer as it was.
source "$(dirname "$0")/common.sh"
cd "$(dirname "$0")/../.."
data=$scratch/data

play() {
  printf '%b\n' "$1" >"$scratch/script.play"
  "$programs/orbika-drive" --data-dir "$data" "$scratch/script.play" >"$scratch/output" 2>&1 ||
    fail "$(grep -a "script.play:" "$scratch/output" || tail -n 3 "$scratch/output")"
}

play 'law GDPR\ntap-when LearnMore\nuntil Page3\ntap-when Analytics/Switch\nwait 0.5\ntap-when Ads/Switch\nwait 0.5
tap Play\nboot\nwait 2\nexpect-nothing-sent'
cp "$data/.MorvixSDK/user_consent.save" "$scratch/answer"
sed -i 's/^{/{"sdkbundle_gdpr_agreement":1,/' "$data/preferences.json"
grep -q '"sdkbundle_gdpr_agreement":1' "$data/preferences.json" || fail "the flag is not in: $(cat "$data/preferences.json")"

play 'wait 2\nexpect-no Page1\nboot\nwait 5\nexpect-no Page1\nexpect-nothing-sent'
cmp -s "$data/.MorvixSDK/user_consent.save" "$scratch/answer" || fail "the answer was rewritten"

# The flag answers only in a folder where this game has never run. A played folder whose record the player deleted,
# as the privacy and cookies pages say, to be asked again, is asked, whatever flag an earlier build left there.
rm -rf "$data"
play 'law NONE\ninclude tests/scenarios/setup/after_tutorial.play'
rm "$data/.MorvixSDK/user_consent.save"
sed -i 's/^{/{"sdkbundle_gdpr_agreement":1,/' "$data/preferences.json"
grep -q '"sdkbundle_gdpr_agreement":1' "$data/preferences.json" || fail "the flag is not in: $(cat "$data/preferences.json")"

rm -r "$data/journal"
play 'law GDPR\nuntil Page1 10\nexpect Accept\nexpect-nothing-sent'
if grep -q sdkbundle_gdpr_agreement "$data/preferences.json"; then fail "the flag stayed in a played folder"; fi

# A folder that only the earlier generation left, with the flag, is granted by it, even by a start killed in its
# first frames: the answer lands with the first files of this game. The flag counts once: it leaves the preferences
# with it, and deleting the record then asks again.
rm -rf "$data"
mkdir -p "$data"
echo '{"sdkbundle_gdpr_agreement":1}' >"$data/preferences.json"
play 'law GDPR\nwait 0.02\ndie'
[ -f "$data/.MorvixSDK/user_consent.save" ] || fail "the flag was not taken into a record"
if grep -q sdkbundle_gdpr_agreement "$data/preferences.json"; then fail "the flag stayed after it was taken in"; fi

play 'law GDPR\nwait 2\nexpect-no Page1\nboot\nwait 2\nexpect-no Page1'
rm "$data/.MorvixSDK/user_consent.save"
play 'law GDPR\nuntil Page1 10\nexpect Accept'
