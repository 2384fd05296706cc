#!/usr/bin/env bash
# Runs the program in a real window under Xvfb: clicks the test scene's button with xdotool, checks from X
# screenshots that the lamp lights, then presses Escape (the Back key) and expects the program to quit.
# Xvfb, xdotool and imagemagick are required; a missing one fails the test.
set -euo pipefail

program=${1:?usage: window_test.sh PATH_TO_ORVANE}
for tool in Xvfb xdotool import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: '$tool' is not installed; the window test needs xvfb, xdotool and imagemagick" >&2
        exit 1
    fi
done

# Where the button and lamp are on a 1280x720 stage, and the lamp's colours (main/TestScene.h).
button_x=1000 button_y=585 lamp_x=1170 lamp_y=585
lamp_off=9AA3AD lamp_on=FFD23F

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

"$program" >"$work/program.log" 2>&1 &
program_pid=$!

window=$(timeout 20 xdotool search --sync --name '^Orvane Coloring Book$' | head -n1) || true
[ -n "$window" ] || { echo "FAIL: no window appeared" >&2; cat "$work/program.log" >&2; exit 1; }

# Colour (RRGGBB) of one pixel of the window.
pixel() {
    import -window "$window" "$work/shot.png"
    convert "$work/shot.png" -format "%[hex:u.p{$1,$2}]" info: | cut -c1-6
}
# Waits until the pixel shows the colour (the program paints at its own pace).
await_pixel() {
    local x=$1 y=$2 want=$3 what=$4 got=""
    for _ in $(seq 100); do
        got=$(pixel "$x" "$y")
        [ "$got" = "$want" ] && return 0
        sleep 0.1
    done
    echo "FAIL: $what: pixel ($x, $y) is #$got, expected #$want" >&2
    cp "$work/shot.png" "${TMPDIR:-/tmp}/orvane-window-test-failure.png" || true
    exit 1
}

await_pixel "$lamp_x" "$lamp_y" "$lamp_off" "lamp before the click"
xdotool mousemove --window "$window" "$button_x" "$button_y" click 1
await_pixel "$lamp_x" "$lamp_y" "$lamp_on" "lamp after the click"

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
