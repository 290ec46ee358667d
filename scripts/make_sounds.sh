#!/usr/bin/env bash
# Synthesises the built-in event sounds into ui/assets/sounds/ with sox:
# short mono 16 kHz tones, a few KB each. The generated files are committed;
# run this again only to change them.
set -euo pipefail
cd "$(dirname "$0")/.."
out=ui/assets/sounds
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fmt=(-D -r 16000 -b 16 -c 1)
# tone NAME SECONDS SYNTH-ARGS...: one piece with soft edges.
tone() {
  local name=$1 length=$2
  shift 2
  sox "${fmt[@]}" -n "$tmp/$name.wav" synth "$length" "$@" fade h 0.004 "$length" 0.03 vol 0.45
}
silence() { sox "${fmt[@]}" -n "$tmp/$1.wav" trim 0 "$2"; }
join() {
  local target=$1
  shift
  sox "${fmt[@]}" "${@/#/$tmp/}" "$out/$target"
}

# timer_complete: two rising notes
tone c2a 0.12 sine 660; tone c2b 0.20 sine 880
join confirmation_002.wav c2a.wav c2b.wav
# stopwatch: a short tick
sox "${fmt[@]}" -n "$out/click_003.wav" synth 0.03 sine 2200 fade h 0 0.03 0.025 vol 0.5
# battery_low: two low buzzes
tone e3a 0.14 square 220; silence e3gap 0.05; tone e3b 0.20 square 180
join error_003.wav e3a.wav e3gap.wav e3b.wav
# charger connected / disconnected: a sweep up, a sweep down
tone max 0.25 sine 400-900; cp "$tmp/max.wav" "$out/maximize_004.wav"
tone min 0.25 sine 900-400; cp "$tmp/min.wav" "$out/minimize_004.wav"
# caps lock on / off: a short blip up, a short blip down
tone open 0.08 sine 600-1000; cp "$tmp/open.wav" "$out/open_003.wav"
tone close 0.08 sine 1000-600; cp "$tmp/close.wav" "$out/close_003.wav"
# unlock: a three-note chime
tone c4a 0.09 sine 523; tone c4b 0.09 sine 659; tone c4c 0.16 sine 784
join confirmation_004.wav c4a.wav c4b.wav c4c.wav

ls -l "$out"
