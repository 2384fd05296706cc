#!/usr/bin/env bash
# Closing the window while a page is open, as a parent would with the window manager's close button, ends
# the program as a quit does and stores the page the child was colouring.
#   close_window_test.sh PATH_TO_ORVANE
set -euo pipefail

program=${1:?usage: close_window_test.sh PATH_TO_ORVANE}
source "$(dirname "$0")/xvfb.sh"
start_xvfb

start_program "$program" "$work/program.log" --storage "$work/storage" --size 1280x720 --open-page 1
wait_for_line '^orvane: app on a 1280x720 stage' 100 ||
    { echo "FAIL: the app did not start:" >&2; cat "$log" >&2; exit 1; }
expect_screen page 640 20 255 243 231
expect_screen page-paper 320 90 255 255 255
# A stroke over the page's paper, then the close request.
xdotool mousemove --window "$window" 540 240 mousedown 1
for x in 550 560 570 580 590 600; do xdotool mousemove --window "$window" "$x" 250; sleep 0.05; done
xdotool mouseup 1
sleep 0.5
python3 "$(dirname "$0")/close-window.py" "$window"

for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && { echo "FAIL: the program did not end on the close request" >&2; exit 1; }
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || { echo "FAIL: the program exited with $status" >&2; cat "$log" >&2; exit 1; }
[ -f "$work/storage/com.Fernhollow.download/Vantrel_1.png" ] ||
    { echo "FAIL: closing the window lost the page:" >&2; cat "$log" >&2; exit 1; }
echo "close window test passed"
