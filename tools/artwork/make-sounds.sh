#!/usr/bin/env bash
# Makes the app's sound effects and its music loop with sox, and encodes them as mono MP3 with lame.
#   tools/artwork/make-sounds.sh [OUT_DIR]      (default: data/Sounds of this checkout)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../data/Sounds}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rate=44100
synth() { sox -n -r "$rate" -c 1 -b 16 "$@"; }
# Frequency of a note name such as C5, F#4 or Bb3.
freq() {
    awk -v n="$1" 'BEGIN {
        split("C C# D D# E F F# G G# A A# B", names, " ");
        name = substr(n, 1, length(n) - 1); oct = substr(n, length(n));
        sub("Db", "C#", name); sub("Eb", "D#", name); sub("Gb", "F#", name); sub("Ab", "G#", name); sub("Bb", "A#", name);
        for (i = 1; i <= 12; i++) if (names[i] == name) idx = i - 1;
        printf "%.3f", 440 * 2 ^ ((oct - 4) + (idx - 9) / 12);
    }'
}
encode() { lame --quiet -m m -b "$2" --resample 44.1 "$1" "$out/$3"; }

# --- Effects: short and soft, every one fading in and out so none clicks. ---

# Back: two gentle falling notes.
synth "$work/b1.wav" synth 0.09 sine "$(freq A5)" sine "$(freq A6)" fade q 0.004 0.09 0.05 vol 0.35
synth "$work/b2.wav" synth 0.16 sine "$(freq E5)" fade q 0.004 0.16 0.12 vol 0.4
sox "$work/b1.wav" "$work/b2.wav" "$work/back.wav"
encode "$work/back.wav" 64 "back button.mp3"

# Image select: a bubbly pop and a bright ding.
synth "$work/s1.wav" synth 0.07 sine 500-1400 fade q 0.003 0.07 0.03 vol 0.4
synth "$work/s2.wav" synth 0.28 pluck "$(freq E6)" fade q 0.002 0.28 0.2 vol 0.55
sox "$work/s1.wav" "$work/s2.wav" "$work/select.wav"
encode "$work/select.wav" 64 "image select.mp3"

# Colour tube: a squishy rising bloop.
synth "$work/tube.wav" synth 0.16 sine 260-820 tremolo 28 40 fade q 0.005 0.16 0.07 vol 0.5
encode "$work/tube.wav" 64 "color tube select.mp3"

# Delete: a soft whoosh that falls away.
synth "$work/w1.wav" synth 0.4 pinknoise band 1400 900 fade q 0.08 0.4 0.25 vol 0.55
synth "$work/w2.wav" synth 0.4 sine 700-180 fade q 0.05 0.4 0.3 vol 0.12
sox -m "$work/w1.wav" "$work/w2.wav" "$work/delete.wav" norm -6
encode "$work/delete.wav" 64 "delete button.mp3"

# Confetti: a sparkling rising arpeggio with a shimmer.
parts=()
i=0
for note in C6 E6 G6 C7 E7; do
    synth "$work/c$i.wav" synth 0.6 pluck "$(freq $note)" fade q 0.002 0.6 0.45 vol 0.35 pad "$(awk -v i=$i 'BEGIN{print i*0.07}')" 0
    parts+=("$work/c$i.wav")
    i=$((i + 1))
done
sox -m "${parts[@]}" "$work/confetti-raw.wav"
sox "$work/confetti-raw.wav" "$work/confetti.wav" pad 0 0.3 reverb 40 50 60 norm -4 fade q 0.002 1.18 0.35
encode "$work/confetti.wav" 64 "confetti chime.mp3"

# Camera: a two-part shutter click.
synth "$work/k1.wav" synth 0.035 whitenoise vol 0.4 highpass 1800 fade q 0.002 0.035 0.025
synth "$work/k0.wav" trim 0 0.07
synth "$work/k2.wav" synth 0.05 whitenoise vol 0.3 highpass 1200 fade q 0.002 0.05 0.04
sox "$work/k1.wav" "$work/k0.wav" "$work/k2.wav" "$work/camera.wav"
encode "$work/camera.wav" 64 "camera sound.mp3"

# Settings: a soft tick and a small bell.
synth "$work/t1.wav" synth 0.02 sine 1800 fade q 0.001 0.02 0.015 vol 0.25
synth "$work/t2.wav" synth 0.3 sine "$(freq G5)" sine "$(freq G6)" fade q 0.003 0.3 0.25 vol 0.3
sox "$work/t1.wav" "$work/t2.wav" "$work/setting.wav"
encode "$work/setting.wav" 64 "setting button.mp3"

# Play: a happy "ta-da".
parts=()
i=0
for step in "G5 0" "C6 0.09" "E6 0.18" "G6 0.27"; do
    set -- $step
    length=$([ "$1" = G6 ] && echo 0.7 || echo 0.3)
    synth "$work/p$i.wav" synth "$length" pluck "$(freq $1)" fade q 0.002 "$length" "$(awk -v l=$length 'BEGIN{print l*0.7}')" vol 0.4 pad "$2" 0
    parts+=("$work/p$i.wav")
    i=$((i + 1))
done
sox -m "${parts[@]}" "$work/play.wav" norm -4
encode "$work/play.wav" 64 "play button.mp3"

# --- Music: a cheerful loop in C major, I-V-vi-IV, 108 beats a minute, 16 bars. ---
# Every note fades to silence before the next, and the last bar ends quiet, so the loop has no click.
beat=$(awk 'BEGIN{printf "%.6f", 60/108}')

# voice NAME "NOTE:BEATS ..." WAVEFORM VOLUME: one voice as a single file, rests as R.
voice() {
    local name=$1 notes=$2 wave=$3 volume=$4 files=() n=0
    for item in $notes; do
        local note=${item%%:*} beats=${item##*:}
        local length
        length=$(awk -v b="$beats" -v t="$beat" 'BEGIN{printf "%.6f", b*t}')
        local file="$work/$name-$n.wav"
        if [ "$note" = R ]; then
            synth "$file" trim 0 "$length"
        else
            local f
            f=$(freq "$note")
            synth "$file" synth "$length" $wave "$f" fade q 0.006 "$length" "$(awk -v l="$length" 'BEGIN{printf "%.6f", l*0.6}')" vol "$volume"
        fi
        files+=("$file")
        n=$((n + 1))
    done
    sox "${files[@]}" "$work/$name.wav"
}

a_part="E5:0.5 D5:0.5 C5:1 E5:1 G5:1  D5:0.5 E5:0.5 D5:1 B4:1 G4:1  C5:0.5 D5:0.5 E5:1 A5:1 E5:1  F5:0.5 E5:0.5 D5:0.5 C5:0.5 A4:2"
b_part="G5:1 E5:0.5 G5:0.5 C6:1 G5:1  B5:1 G5:0.5 B5:0.5 D6:1 B5:1  A5:0.5 G5:0.5 E5:1 C5:1 E5:1  F5:1 A5:1 G5:2"
b_end="G5:1 E5:0.5 G5:0.5 C6:1 G5:1  B5:1 G5:0.5 B5:0.5 D6:1 B5:1  A5:0.5 G5:0.5 E5:1 C6:1 A5:1  F5:0.5 E5:0.5 D5:1 C5:1 R:1"
voice melody "$a_part $b_part $a_part $b_end" pluck 0.5

bar_bass() { echo "$1:1 $2:1 $1:1 $2:1"; }
progression="$(bar_bass C3 G3) $(bar_bass G2 D3) $(bar_bass A2 E3) $(bar_bass F2 C3)"
voice bass "$progression $progression $progression $(bar_bass C3 G3) $(bar_bass G2 D3) $(bar_bass A2 E3) F2:1 C3:1 F2:1 R:1" sine 0.45

# Off-beat chord taps, the "pah" of oom-pah, one triad tone per voice.
chords() {
    local tone=$1 line=""
    for chord in "$2" "$3" "$4" "$5"; do
        line+="R:0.5 $chord:0.5 R:0.5 $chord:0.5 R:0.5 $chord:0.5 R:0.5 $chord:0.5 "
    done
    echo "$line"
}
voice chord1 "$(chords 1 E4 D4 E4 F4)$(chords 1 E4 D4 E4 F4)$(chords 1 E4 D4 E4 F4)$(chords 1 E4 D4 E4 F4)" triangle 0.12
voice chord2 "$(chords 2 G4 B4 A4 A4)$(chords 2 G4 B4 A4 A4)$(chords 2 G4 B4 A4 A4)$(chords 2 G4 B4 A4 A4)" triangle 0.12
voice chord3 "$(chords 3 C5 G4 C5 C5)$(chords 3 C5 G4 C5 C5)$(chords 3 C5 G4 C5 C5)$(chords 3 C5 G4 C5 C5)" triangle 0.1

sox -m "$work/melody.wav" "$work/bass.wav" "$work/chord1.wav" "$work/chord2.wav" "$work/chord3.wav" "$work/music.wav" norm -3
encode "$work/music.wav" 80 "Coloring pages.mp3"

ls -l "$out"
