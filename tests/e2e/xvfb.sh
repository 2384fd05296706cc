# Shared pieces of the window tests: a private Xvfb display, the program started in it, its window found,
# log lines waited for, and the Back key (Escape) to quit. Source it after `set -euo pipefail`.
# Xvfb, xdotool and imagemagick are required; a missing one fails the test.

for tool in Xvfb xdotool import identify convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: '$tool' is not installed; the window tests need xvfb, xdotool and imagemagick" >&2
        exit 1
    fi
done

work=$(mktemp -d)
xvfb_pid="" program_pid=""
# end_process PID: asks it to stop (SIGTERM) and waits up to 15 s for it, then kills it. The program ends
# before its X server does, so that its shutdown never meets a closed display.
end_process() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 150); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    local hung=0
    if kill -0 "$1" 2>/dev/null; then
        echo "FAIL: process $1 did not end within 15 s of SIGTERM; killed" >&2
        kill -KILL "$1" 2>/dev/null || true
        hung=1
    fi
    wait "$1" 2>/dev/null || true
    return "$hung"
}

# A program that does not end on SIGTERM fails the test, whatever the test said before.
cleanup() {
    local status=$?
    if [ -n "$program_pid" ] && ! end_process "$program_pid"; then
        status=1
    fi
    [ -n "$xvfb_pid" ] && end_process "$xvfb_pid" || true
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to fd 3 once it accepts clients.
start_xvfb() {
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
}

# start_program PROGRAM LOG ARGS...: runs the program in the background, logging into LOG (also kept in $log),
# and sets $window to its window.
start_program() {
    local program=$1
    log=$2
    shift 2
    "$program" "$@" >"$log" 2>&1 &
    program_pid=$!
    window=$(timeout 60 xdotool search --sync --name '^Orvane Coloring Book$' | head -n1) || true
    [ -n "$window" ] || { echo "FAIL: no window appeared" >&2; cat "$log" >&2; exit 1; }
}

# wait_for_line PATTERN [TENTHS]: waits (20 s unless told) until a line of the program's log matches.
wait_for_line() {
    local pattern=$1 tenths=${2:-200}
    for _ in $(seq "$tenths"); do
        grep -q -- "$pattern" "$log" && return 0
        sleep 0.1
    done
    return 1
}

# The colour at (x, y) of a fresh screenshot of the window, as "r g b".
pixel() {
    import -window "$window" "$work/probe.png"
    convert "$work/probe.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:
}

# Whether the colour "r g b" is within 24 of (r, g, b) in each channel.
near() {
    local sr sg sb
    read -r sr sg sb <<<"$1"
    (( (sr - $2) ** 2 <= 576 && (sg - $3) ** 2 <= 576 && (sb - $4) ** 2 <= 576 ))
}

# expect_screen NAME X Y R G B: waits up to 20 s until the pixel at (x, y) is near (r, g, b); fails naming the
# screen. The screenshot is kept as NAME.png in the work folder.
expect_screen() {
    local name=$1 x=$2 y=$3 r=$4 g=$5 b=$6 seen=""
    for _ in $(seq 100); do
        seen=$(pixel "$x" "$y")
        if near "$seen" "$r" "$g" "$b"; then
            cp "$work/probe.png" "$work/$name.png"
            return 0
        fi
        kill -0 "$program_pid" 2>/dev/null || { echo "FAIL: the program ended before $name" >&2; cat "$log" >&2; exit 1; }
        sleep 0.2
    done
    echo "FAIL: no $name: the pixel at ($x, $y) is ($seen), expected about ($r, $g, $b)" >&2
    cat "$log" >&2
    exit 1
}

click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
}

# click_until NAME X Y PX PY R G B: clicks (x, y) until the pixel at (px, py) is near (r, g, b): for a control
# that ignores taps while an animation runs, however slowly this machine steps it.
click_until() {
    local name=$1 x=$2 y=$3 px=$4 py=$5 r=$6 g=$7 b=$8 seen=""
    for _ in $(seq 8); do
        click "$x" "$y"
        # Long enough for a click that worked to show its screen, so a second click never lands on it.
        for _ in $(seq 30); do
            seen=$(pixel "$px" "$py")
            near "$seen" "$r" "$g" "$b" && return 0
            sleep 0.2
        done
    done
    echo "FAIL: no $name after clicking ($x, $y): the pixel at ($px, $py) is ($seen)" >&2
    cat "$log" >&2
    exit 1
}

# The simulated consent form: its white card in the upper middle, "Consent" the left button.
consent_card=(640 200 255 255 255)
consent_button=(487 500)

# quit_with_escape: presses Escape (the Back key) and expects the program to end with status 0.
quit_with_escape() {
    xdotool key Escape
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$program_pid" 2>/dev/null; then
        echo "FAIL: the program did not quit on Escape" >&2
        exit 1
    fi
    local status=0
    wait "$program_pid" || status=$?
    program_pid=""
    [ "$status" -eq 0 ] || { echo "FAIL: the program exited with $status" >&2; cat "$log" >&2; exit 1; }
}
