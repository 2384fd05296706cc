#!/usr/bin/env bash
# This app side by side with Tux Paint (the open-source drawing program for children), both in one Xvfb,
# run alternately. Per stage size it prints min/median over the runs and the ratio of the medians for:
#   - launch to the first presented frame (an LD_PRELOAD shim stamps the first present of either program;
#     this app's first screen, Tux Paint's canvas),
#   - peak RSS,
#   - CPU of a still page over 10 s (the program's own, and with the X server's share),
#   - CPU while a scripted stroke is drawn (xdotool drags the mouse in circles for about 4 s).
# Then, for this app alone, the page grid dragged in the window (30 steps of a 54th of the height, one a
# frame): the work of each frame presented during the drag, from the frame loop waking to the end of its
# present (the shim records it), as frames over 16.7 ms, p50 and p99. With --peer DIR both parts compare
# this build with the build in DIR (e.g. the code before a change) instead of Tux Paint, alternated.
# It installs nothing. It needs Xvfb, xdotool and tuxpaint (`scripts/deps bench` installs them) and a
# release build (`cmake --preset release && cmake --build --preset release`).
#
# Usage: bench/compare-desktop.sh [--runs N] [--sizes "1280x720 1920x1080"] [--build DIR] [--shots DIR]
#                                 [--peer DIR] [--grid-only]
# (--shots keeps a picture of each window after its stroke or drag, as XWD files; --grid-only runs the
# grid drag alone)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs=5
sizes="1280x720 1920x1080"
build="$here/build/release"
shots=""
peer=""
grid_only=""
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        --sizes) sizes="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        --shots) shots="$2"; mkdir -p "$shots"; shift 2 ;;
        --peer) peer="$2"; shift 2 ;;
        --grid-only) grid_only=1; shift ;;
        *) echo "usage: $0 [--runs N] [--sizes \"WxH ...\"] [--build DIR] [--shots DIR] [--peer DIR] [--grid-only]" >&2
           exit 2 ;;
    esac
done

app="$build/main/orvane"
shim="$build/bench/libfirst_present.so"
needs="Xvfb xdotool"
other=tuxpaint
[ -z "$peer" ] || other=peer
[ -n "$grid_only" ] || [ "$other" != tuxpaint ] || needs="$needs tuxpaint"
for need in $needs; do
    command -v "$need" >/dev/null || { echo "$need is missing: run scripts/deps bench" >&2; exit 1; }
done
[ -x "$app" ] && [ -f "$shim" ] || { echo "no release build in $build" >&2; exit 1; }
[ -z "$peer" ] || [ -x "$peer/main/orvane" ] || { echo "no release build in $peer" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
prog_pid=""
cleanup() {
    [ -n "$prog_pid" ] && kill -KILL "$prog_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# One X server for every run, large enough for the largest window.
screen_w=2048 screen_h=1200
for size in $sizes; do
    [ "${size%x*}" -le "$screen_w" ] || screen_w="${size%x*}"
    [ "${size#*x}" -le "$screen_h" ] || screen_h="${size#*x}"
done
display=":$((100 + RANDOM % 800))"
Xvfb "$display" -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

hz="$(getconf CLK_TCK)"
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now_ns() { date +%s%N; }

# Starts a program at a size (this app: on its first screen, or with "page" on a colouring page) and
# waits for its first presented frame; sets prog_pid and launch_ms. The app's binary is $4 (default: this
# build's).
start() {
    local which="$1" size="$2" page="${3:-}" binary="${4:-$app}"
    local home="$work/home-$which"
    rm -rf "$home"
    mkdir -p "$home"
    local stamp="$work/first-present"
    rm -f "$stamp"
    local t0
    t0="$(now_ns)"
    [ "$which" != peer ] || binary="$peer/main/orvane"
    if [ "$which" != tuxpaint ]; then
        local open=()
        [ -n "$page" ] && open=(--open-page 3)
        HOME="$home" FIRST_PRESENT_FILE="$stamp" FRAME_TIMES_FILE="$work/frames" LD_PRELOAD="$shim" \
            "$binary" --size "$size" "${open[@]}" --storage "$home/storage" >/dev/null 2>&1 &
    else
        HOME="$home" FIRST_PRESENT_FILE="$stamp" LD_PRELOAD="$shim" \
            tuxpaint --nosysconfig --windowed "--$size" --nosound --nofancycursors --noprint --startblank \
            --savedir "$home/saved" >/dev/null 2>&1 &
    fi
    prog_pid=$!
    for _ in $(seq 400); do [ -s "$stamp" ] && break; sleep 0.05; done
    [ -s "$stamp" ] || { echo "$which never presented a frame" >&2; exit 1; }
    launch_ms=$((($(cat "$stamp") - t0) / 1000000))
}

stop() {
    kill -TERM "$prog_pid" 2>/dev/null || true
    for _ in $(seq 40); do kill -0 "$prog_pid" 2>/dev/null || break; sleep 0.05; done
    kill -KILL "$prog_pid" 2>/dev/null || true
    wait "$prog_pid" 2>/dev/null || true
    prog_pid=""
}

# One run of a program (orvane, peer or tuxpaint) at a size; prints "launch_ms still_app still_x
# stroke_app stroke_x rss_kib". Tux Paint starts on its canvas; this app is timed to its first screen,
# then started again on a page for the rest.
measure() {
    local which="$1" size="$2" w="${2%x*}" h="${2#*x}"
    local launch_ms prog_launch
    start "$which" "$size"
    prog_launch="$launch_ms"
    if [ "$which" != tuxpaint ]; then
        sleep 0.5
        stop
        start "$which" "$size" page
    fi
    launch_ms="$prog_launch"

    sleep 4 # start-up work and opening animations end
    local a0 x0 a1 x1
    a0="$(ticks "$prog_pid")"; x0="$(ticks "$xvfb_pid")"
    sleep 10
    a1="$(ticks "$prog_pid")"; x1="$(ticks "$xvfb_pid")"
    local still_app still_x
    still_app="$(awk -v t=$((a1 - a0)) -v hz="$hz" 'BEGIN{printf "%.1f", 100 * t / hz / 10}')"
    still_x="$(awk -v t=$((a1 - a0 + x1 - x0)) -v hz="$hz" 'BEGIN{printf "%.1f", 100 * t / hz / 10}')"

    # The stroke: circles around a point of the page (this app) or the canvas (Tux Paint).
    local win
    win="$(xdotool search --sync --onlyvisible --pid "$prog_pid" | head -1)"
    local cx cy r
    if [ "$which" != tuxpaint ]; then cx=$((w * 45 / 100)); cy=$((h / 2)); r=$((h / 8))
    else cx=$((w / 2)); cy=$((h * 45 / 100)); r=$((h / 8)); fi
    local moves=() points p
    mapfile -t points < <(awk -v cx="$cx" -v cy="$cy" -v r="$r" 'BEGIN{for (i = 0; i < 240; i++) {
        a = i * 0.2; printf "%d %d\n", cx + r * cos(a) * (1 + i / 480), cy + r * sin(a) }}')
    for p in "${points[@]}"; do
        moves+=(mousemove --window "$win" "${p% *}" "${p#* }" sleep 0.016)
    done
    xdotool mousemove --window "$win" $((cx + r)) "$cy"
    sleep 0.2
    a0="$(ticks "$prog_pid")"; x0="$(ticks "$xvfb_pid")"
    local s0 s1
    s0="$(now_ns)"
    xdotool mousedown 1 "${moves[@]}" mouseup 1
    s1="$(now_ns)"
    a1="$(ticks "$prog_pid")"; x1="$(ticks "$xvfb_pid")"
    local secs stroke_app stroke_x
    secs="$(awk -v d=$((s1 - s0)) 'BEGIN{print d / 1e9}')"
    stroke_app="$(awk -v t=$((a1 - a0)) -v hz="$hz" -v s="$secs" 'BEGIN{printf "%.1f", 100 * t / hz / s}')"
    stroke_x="$(awk -v t=$((a1 - a0 + x1 - x0)) -v hz="$hz" -v s="$secs" 'BEGIN{printf "%.1f", 100 * t / hz / s}')"

    [ -n "$shots" ] && xwd -silent -id "$win" >"$shots/$which-$size.xwd" 2>/dev/null || true
    local rss
    rss="$(awk '/^VmHWM/{print $2}' "/proc/$prog_pid/status")"
    stop
    echo "$launch_ms $still_app $still_x $stroke_app $stroke_x $rss"
}

# min/median of a column of numbers.
stats() { sort -g | awk '{v[NR] = $1} END{m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
                                             printf "%s %s\n", v[1], m}'; }

# One drag of the page grid by the app in $1 at a size; prints "frames over_16.7ms p50_ms p99_ms" of the
# frames presented during the drag. The app opens on a page; the Back key leaves it for the grid.
grid_drag() {
    local binary="$1" size="$2" w="${2%x*}" h="${2#*x}" label="$3"
    : >"$work/frames"
    start orvane "$size" page "$binary"
    sleep 3
    local win
    win="$(xdotool search --sync --onlyvisible --pid "$prog_pid" | head -1)"
    xdotool key --window "$win" Escape
    sleep 3 # the grid builds and its banner settles
    local x=$((w / 2)) y=$((h * 85 / 100)) step=$((h / 54)) moves=() i
    for i in $(seq 30); do moves+=(mousemove --window "$win" "$x" $((y - i * step)) sleep 0.016); done
    xdotool mousemove --window "$win" "$x" "$y"
    sleep 0.2
    local d0 d1
    d0="$(now_ns)"
    xdotool mousedown 1 "${moves[@]}" mouseup 1
    d1="$(now_ns)"
    [ -n "$shots" ] && xwd -silent -id "$win" >"$shots/grid-$label-$size.xwd" 2>/dev/null || true
    stop
    awk -v a="$d0" -v b="$d1" '$1 >= a && $1 <= b {print $2 / 1e6}' "$work/frames" | sort -g |
        awk '{v[NR] = $1; if ($1 > 16.7) over++}
             END {if (NR == 0) {print "0 0 0 0"; exit}
                  p99 = v[int(0.99 * (NR - 1)) + 1]; printf "%d %d %.2f %.2f\n", NR, over, v[int(NR / 2) + 1], p99}'
}

echo "compare-desktop: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg) at start; $runs runs each, alternated"
for size in $sizes; do
    [ -z "$grid_only" ] || continue
    : >"$work/orvane.$size"
    : >"$work/$other.$size"
    for run in $(seq "$runs"); do
        for which in orvane "$other"; do
            measure "$which" "$size" >>"$work/$which.$size"
        done
        echo "  $size run $run done (load $(cut -d' ' -f1 /proc/loadavg))" >&2
    done
    echo
    printf "%-26s orvane min/median    %8s min/median    ratio of medians\n" "$size" "$other"
    names=("launch to first present ms" "still page CPU % of a core" "  the same with X server" \
           "stroke CPU % of a core" "  the same with X server" "peak RSS MiB")
    for col in 1 2 3 4 5 6; do
        read -r amin amed < <(awk -v c="$col" '{print $c}' "$work/orvane.$size" | stats)
        read -r tmin tmed < <(awk -v c="$col" '{print $c}' "$work/$other.$size" | stats)
        if [ "$col" = 6 ]; then
            amin=$(awk -v v="$amin" 'BEGIN{printf "%.1f", v / 1024}'); amed=$(awk -v v="$amed" 'BEGIN{printf "%.1f", v / 1024}')
            tmin=$(awk -v v="$tmin" 'BEGIN{printf "%.1f", v / 1024}'); tmed=$(awk -v v="$tmed" 'BEGIN{printf "%.1f", v / 1024}')
        fi
        ratio="$(awk -v a="$amed" -v t="$tmed" 'BEGIN{ if (t > 0) printf "%.2f", a / t; else print "-" }')"
        printf "  %-28s %9s / %-9s %9s / %-9s %8s\n" "${names[$((col - 1))]}" "$amin" "$amed" "$tmin" "$tmed" "$ratio"
    done
done
for size in $sizes; do
    : >"$work/grid-this.$size"
    : >"$work/grid-peer.$size"
    for run in $(seq "$runs"); do
        grid_drag "$app" "$size" this >>"$work/grid-this.$size"
        [ -z "$peer" ] || grid_drag "$peer/main/orvane" "$size" peer >>"$work/grid-peer.$size"
        echo "  grid $size run $run done (load $(cut -d' ' -f1 /proc/loadavg))" >&2
    done
    echo
    echo "$size grid drag in the window     this min/median      peer min/median       ratio of medians"
    names=("frames presented" "frames over 16.7 ms" "frame work p50 ms" "frame work p99 ms")
    for col in 1 2 3 4; do
        read -r amin amed < <(awk -v c="$col" '{print $c}' "$work/grid-this.$size" | stats)
        if [ -n "$peer" ]; then
            read -r pmin pmed < <(awk -v c="$col" '{print $c}' "$work/grid-peer.$size" | stats)
            ratio="$(awk -v a="$amed" -v t="$pmed" 'BEGIN{ if (t > 0) printf "%.2f", a / t; else print "-" }')"
        else
            pmin=-; pmed=-; ratio=-
        fi
        printf "  %-28s %9s / %-9s %9s / %-9s %8s\n" "${names[$((col - 1))]}" "$amin" "$amed" "$pmin" "$pmed" "$ratio"
    done
done
echo
echo "targets: still page <= 10 % of a core at 1920x1080 and <= 3x Tux Paint's; first present <= 0.5x;"
echo "peak RSS <= 0.5x; no frame of a grid drag over 16.7 ms at 1920x1080"
