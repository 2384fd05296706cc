#!/usr/bin/env bash
# The consent form in a real window under Xvfb: a first run shows it over the home screen and keeps the
# answer clicked on it; a second run with that stored answer goes to the home screen without a form.
set -euo pipefail

program=${1:?usage: consent_window_test.sh PATH_TO_ORVANE}
source "$(dirname "$0")/xvfb.sh"
start_xvfb

start_program "$program" "$work/first.log" --storage "$work/storage"
wait_for_line '^UMPConsent :: showing the consent form' ||
    { echo "FAIL: the first run showed no consent form:" >&2; cat "$log" >&2; exit 1; }
expect_screen first-form "${consent_card[@]}"
click "${consent_button[@]}"
wait_for_line '^RemoveLoadingScreen' ||
    { echo "FAIL: the answer did not end the consent wait:" >&2; cat "$log" >&2; exit 1; }
grep -q '"consentStatus": "obtained"' "$work/storage/consent.json" ||
    { echo "FAIL: the answer was not stored" >&2; exit 1; }
expect_screen first-home 640 20 115 208 255
quit_with_escape

start_program "$program" "$work/second.log" --storage "$work/storage"
wait_for_line '^RemoveLoadingScreen' ||
    { echo "FAIL: the second run did not end the consent wait:" >&2; cat "$log" >&2; exit 1; }
grep -q '^UMPConsent :: consent status obtained' "$log" ||
    { echo "FAIL: the stored answer was not used:" >&2; cat "$log" >&2; exit 1; }
expect_screen second-home 640 20 115 208 255
card=$(pixel "${consent_card[0]}" "${consent_card[1]}")
if grep -q '^UMPConsent :: showing the consent form' "$log" || near "$card" 255 255 255; then
    echo "FAIL: the second run showed the consent form again (pixel $card)" >&2
    exit 1
fi
quit_with_escape
echo "consent window test passed"
