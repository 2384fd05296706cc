#!/usr/bin/env bash
# Runs the program in a real window under Xvfb: waits for the window and the app's start-up line, checks an X
# screenshot of the window's size, then walks the whole app with xdotool, reading each screen back from X
# screenshots: splash, the consent form of a first run, home, the page grid scrolled, a page painted and
# stored, the test interstitial that follows leaving it closed by Escape, back to the grid at the same place with the page's
# picture as its tile, the parental gate and the settings (music off, stored), then Escape (the Back key)
# back to the grid, to home, and from home out with exit status 0.
set -euo pipefail

program=${1:?usage: window_test.sh PATH_TO_ORVANE}
source "$(dirname "$0")/xvfb.sh"
start_xvfb

# The seed makes the parental gate's question known.
start_program "$program" "$work/program.log" --storage "$work/storage" --seed 7
wait_for_line '^orvane: app on a 1280x720 stage' 100 ||
    { echo "FAIL: the app did not start:" >&2; cat "$log" >&2; exit 1; }

# Start-up is quiet: without a sound device one line says the app runs silent, and the sound library's
# own search for a device prints nothing.
! grep -q '^ALSA lib' "$log" || { echo "FAIL: the sound library printed its device search:" >&2; cat "$log" >&2; exit 1; }

import -window "$window" "$work/shot.png"
size=$(identify -format '%wx%h' "$work/shot.png")
[ "$size" = "1280x720" ] || { echo "FAIL: the window is $size, expected 1280x720" >&2; exit 1; }

# A slow drag: the finger stops before it lifts, so the list does not glide on.
slow_drag() {
    local x=$1 y=$2 to=$3
    xdotool mousemove --window "$window" "$x" "$y" mousedown 1
    while (( y > to )); do
        y=$(( y - 20 ))
        xdotool mousemove --window "$window" "$x" "$y"
        sleep 0.05
    done
    sleep 0.5
    xdotool mouseup 1
}

# A first run asks for consent over the home screen (the splash logo before it is white where the card is).
wait_for_line '^UMPConsent :: showing the consent form' ||
    { echo "FAIL: no consent form:" >&2; cat "$log" >&2; exit 1; }
expect_screen consent "${consent_card[@]}"
click "${consent_button[@]}"
# Home after the splash: sky at the top, grass at the bottom.
expect_screen home-sky 640 20 115 208 255
expect_screen home-grass 1100 600 155 227 109
# Play opens the grid under its orange header (a tap that lands while home is still being put up is not yet
# heard); scrolled up by 100 pixels, the lion's mane is here.
click_until grid 640 360 640 20 255 169 83
slow_drag 640 500 400
expect_screen grid-scrolled 468 330 244 170 65
# The lion's tile opens its page: cream room, white paper; a stroke across its face paints it.
click 474 372
expect_screen page 640 20 255 243 231
expect_screen page-paper 320 90 255 255 255
xdotool mousemove --window "$window" 540 240 mousedown 1
for x in 550 560 570 580 590 600; do xdotool mousemove --window "$window" "$x" 250; sleep 0.05; done
xdotool mouseup 1
# The tick stores the page; the home button leaves it. The test interstitial, loaded since the consent
# answer, comes first; Escape (the Back key) closes it as its close control would and the grid beneath
# stays: it shows at the same place, where the lion's tile is now its stored picture in a yellow frame.
click 925 35
wait_for_line '^AndroidAdsHandler :: interstitial loaded' ||
    { echo "FAIL: no interstitial loaded:" >&2; cat "$log" >&2; exit 1; }
click_until interstitial 62 35 640 600 48 112 216
xdotool key Escape
expect_screen grid-again 640 20 255 169 83
sleep 1
! grep -qx 'HomeScreen' "$log" || { echo "FAIL: Escape over the advert reached the grid beneath:" >&2; cat "$log" >&2; exit 1; }
expect_screen picture-tile 344 365 255 221 100
# The settings button opens the gate; with the seed, one stroke before it, the question is 6 + 9.
click 1228 52
expect_screen gate 640 560 216 141 51
click 538 317
click 640 392
expect_screen settings 640 600 235 146 220
# The music switch goes off, and the choice is stored.
click 1226 54
expect_screen music-off 1226 54 255 169 169
grep -q '"false"' "$work/storage/stores/PlayAppBG.json" ||
    { echo "FAIL: the music switch was not stored as off" >&2; exit 1; }
# Escape is the Back key: settings to the grid, the grid to home, and from home it quits.
xdotool key Escape
expect_screen grid-after-settings 640 20 255 169 83
xdotool key Escape
expect_screen home-again 1100 600 155 227 109
quit_with_escape
echo "window test passed"
