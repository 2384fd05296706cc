#!/usr/bin/env bash
# Runs the program in a real window under Xvfb: waits for the window and the app's start-up line, checks an X
# screenshot of the window's size, then walks the whole app with xdotool, reading each screen back from X
# screenshots: splash, home, the page grid scrolled, a page painted and stored, back to the grid at the same
# place with the page's picture as its tile, the parental gate and the settings (music off, stored), then
# Escape (the Back key) back to the grid, to home, and from home out with exit status 0.
# Xvfb, xdotool and imagemagick are required; a missing one fails the test.
set -euo pipefail

program=${1:?usage: window_test.sh PATH_TO_ORVANE}
for tool in Xvfb xdotool import identify; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: '$tool' is not installed; the window test needs xvfb, xdotool and imagemagick" >&2
        exit 1
    fi
done

work=$(mktemp -d)
xvfb_pid="" program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to fd 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "FAIL: Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb reported no display" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER=dummy
# Under the sanitizers, the windowed run leaves a few allocations of SDL's D-Bus connection and of display
# driver modules that are unloaded before the leak check, so they cannot be suppressed by name. The
# program's own leaks are checked by the headless tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The seed makes the parental gate's question known.
"$program" --storage "$work/storage" --seed 7 >"$work/program.log" 2>&1 &
program_pid=$!

window=$(timeout 20 xdotool search --sync --name '^Orvane Coloring Book$' | head -n1) || true
[ -n "$window" ] || { echo "FAIL: no window appeared" >&2; cat "$work/program.log" >&2; exit 1; }

for _ in $(seq 100); do
    grep -q '^orvane: app on a 1280x720 stage' "$work/program.log" && break
    sleep 0.1
done
grep -q '^orvane: app on a 1280x720 stage' "$work/program.log" ||
    { echo "FAIL: the app did not start:" >&2; cat "$work/program.log" >&2; exit 1; }

import -window "$window" "$work/shot.png"
size=$(identify -format '%wx%h' "$work/shot.png")
[ "$size" = "1280x720" ] || { echo "FAIL: the window is $size, expected 1280x720" >&2; exit 1; }

# The colour at (x, y) of a fresh screenshot of the window, as "r g b".
pixel() {
    import -window "$window" "$work/probe.png"
    convert "$work/probe.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:
}

# Waits up to 20 s until the pixel at (x, y) is within 24 of (r, g b) in each channel; fails naming the screen.
expect_screen() {
    local name=$1 x=$2 y=$3 r=$4 g=$5 b=$6 seen=""
    for _ in $(seq 100); do
        seen=$(pixel "$x" "$y")
        read -r sr sg sb <<<"$seen"
        if (( (sr - r) ** 2 <= 576 && (sg - g) ** 2 <= 576 && (sb - b) ** 2 <= 576 )); then
            cp "$work/probe.png" "$work/$name.png"
            return 0
        fi
        kill -0 "$program_pid" 2>/dev/null || { echo "FAIL: the program ended before $name" >&2; cat "$work/program.log" >&2; exit 1; }
        sleep 0.2
    done
    echo "FAIL: no $name: the pixel at ($x, $y) is ($seen), expected about ($r, $g, $b)" >&2
    cat "$work/program.log" >&2
    exit 1
}

click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
}

# Clicks (x, y) until the pixel at (px, py) is near (r, g, b): for a control that ignores taps while an
# animation runs, however slowly this machine steps it.
click_until() {
    local name=$1 x=$2 y=$3 px=$4 py=$5 r=$6 g=$7 b=$8 seen=""
    for _ in $(seq 8); do
        click "$x" "$y"
        # Long enough for a click that worked to show its screen, so a second click never lands on it.
        for _ in $(seq 30); do
            seen=$(pixel "$px" "$py")
            read -r sr sg sb <<<"$seen"
            if (( (sr - r) ** 2 <= 576 && (sg - g) ** 2 <= 576 && (sb - b) ** 2 <= 576 )); then
                return 0
            fi
            sleep 0.2
        done
    done
    echo "FAIL: no $name after clicking ($x, $y): the pixel at ($px, $py) is ($seen)" >&2
    cat "$work/program.log" >&2
    exit 1
}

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

# Home after the splash: sky at the top, grass at the bottom.
expect_screen home-sky 640 20 115 208 255
expect_screen home-grass 1100 600 155 227 109
# Play opens the grid under its orange header; scrolled up by 100 pixels, the lion's mane is here.
click 640 360
expect_screen grid 640 20 255 169 83
slow_drag 640 500 400
expect_screen grid-scrolled 468 330 244 170 65
# The lion's tile opens its page: cream room, white paper; a stroke across its face paints it.
click 474 372
expect_screen page 640 20 255 243 231
expect_screen page-paper 320 90 255 255 255
xdotool mousemove --window "$window" 540 240 mousedown 1
for x in 550 560 570 580 590 600; do xdotool mousemove --window "$window" "$x" 250; sleep 0.05; done
xdotool mouseup 1
# The tick stores the page; the home button leads back to the grid at the same place, where the lion's
# tile is now its stored picture in a yellow frame.
click 925 35
click_until grid-again 62 35 640 20 255 169 83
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
xdotool key Escape
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
    echo "FAIL: the program did not quit on Escape" >&2
    exit 1
fi
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || { echo "FAIL: the program exited with $status" >&2; cat "$work/program.log" >&2; exit 1; }
echo "window test passed"
