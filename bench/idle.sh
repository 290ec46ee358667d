#!/usr/bin/env bash
# Idle cost of lumox beside a reference Qt Quick window of the same size that
# shows a clock updated every second. The reference paints the way lumox
# paints on this display (Qt Quick's software painter where no GPU draws,
# OpenGL where one does); a second reference with the other painter runs
# beside them, for the figures of the other kind of machine. All three run
# under one Xvfb for the same time; prints for each CPU time (utime+stime
# from /proc/PID/stat), resident memory (VmRSS), frames drawn per second (the
# scene graph's render-loop lines), wake-ups per second (context switches
# from /proc/PID/task), lumox's ratios to each reference, and the wake-ups
# and CPU time of every thread, so that a change can be judged by the figure
# it moves; where perf can count it, also each window's CPU time to the
# nanosecond (task-clock) and the ratios from it. On a loaded machine the counted figures (frames, wake-ups) hold
# where seconds of CPU wander.
#
# Usage: bench/idle.sh [seconds] [set-up]   (default 30 s, "defaults"; build
# first). Set-ups:
#   defaults    the default settings, nothing else on the bus
#   calendar    the default settings but for a calendar address (served on
#               the loopback); nothing else on the bus
#   everything  two clock widgets, a paused player on the bus, a calendar
#               address (served on the loopback), three shelf files and a
#               tray host
#   playing     the default settings and a player playing (the pill shows
#               its waveform)
#   open-TAB    a paused player on the bus and the island opened on TAB
#               (home, media, clock, shelf or stats) by its hotkey, left
#               open with the pointer away: only the clock moves
#   playing-open-media  the media tab open while the player plays
#   pointer-moving      the default settings while the pointer moves about
#               120 times a second across the lower half of the screen, far
#               from the island
#   after-use   a paused player; before the measure the island is opened on
#               each tab in turn and closed again every 10 s for
#               LUMOX_BENCH_USE_MINUTES (default 3) minutes, then left closed
#   FILE        lumox starts with this settings.json, e.g.
#               tests/fixtures/settings/two_clock_widgets.json
# LUMOX_BENCH_SHOT=FILE.png saves the screen as it was at the end of the run.
# LUMOX_BENCH_HOOK='COMMAND' runs COMMAND while the measure runs, with
# LUMOX_PID and LUMOX_LOG (lumox's output) set (a profiler: 'strace -f -c -p
# $LUMOX_PID', 'perf record ...').
# LUMOX_BIN=FILE measures that program instead of the build's lumox.
# LUMOX_BENCH_CPUS=6,7 pins the windows (and the X server) to those cores,
# which makes runs on a busy machine comparable.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-30}
setup=${2:-defaults}
build=${LUMOX_BUILD_DIR:-build}
fakes=tests/fakes
# The fakes need the system's D-Bus bindings (python3-dbus, python3-gi).
py=python3; [ -x /usr/bin/python3 ] && py=/usr/bin/python3
tmp=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$tmp"' EXIT

pin=()
if [ -n "${LUMOX_BENCH_CPUS:-}" ]; then pin=(taskset -c "$LUMOX_BENCH_CPUS"); fi

# -noreset: dbus-launch below is a client of the display too, and a server
# that resets when its last client leaves refused the windows that connected
# in that moment (1 run in 5).
"${pin[@]}" Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp -noreset 5>"$tmp/display" 2>/dev/null &
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$tmp/display")"
export XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=xcb
mkdir -m 700 -p "$XDG_CONFIG_HOME/LumoxVedudo" "$XDG_RUNTIME_DIR"
eval "$(dbus-launch --sh-syntax)"

# A fake that reads commands on standard input for as long as the run lasts.
keep_fed() {  # keep_fed FIRST-LINE PROGRAM ARGS...
  local first=$1; shift
  { [ -n "$first" ] && echo "$first"; sleep $((secs + 60)); } | "$@" >"$tmp/fake.$$.$RANDOM" 2>&1 &
}
player() {  # player STATUS
  keep_fed '{"tracks": [{"title": "Idle Song", "artist": ["Bench"], "album": "Bench", "length": 3600.0}], "status": "'"$1"'"}' \
    "$py" "$fakes/fake_mpris_player.py" --name benchplayer --identity "Bench Player"
}

# A calendar file with one event, served on the loopback; sets calendar_url.
serve_calendar() {
  mkdir -p "$tmp/www"
  printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:1\r\nDTSTART:20300101T100000Z\r\nDTEND:20300101T110000Z\r\nSUMMARY:Bench\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' \
    >"$tmp/www/bench.ics"
  local port
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  "$py" -m http.server --bind 127.0.0.1 --directory "$tmp/www" "$port" >/dev/null 2>&1 &
  calendar_url="http://127.0.0.1:$port/bench.ics"
  # Serving before lumox reads it (3 s after its start), also on a busy machine.
  for _ in $(seq 100); do curl -sf -o /dev/null "$calendar_url" && break; sleep 0.1; done
}

case "$setup" in
  defaults) ;;
  playing) player Playing ;;
  calendar)
    serve_calendar
    echo '{ "media": { "calendar_url": "'"$calendar_url"'" } }' >"$XDG_CONFIG_HOME/LumoxVedudo/settings.json"
    ;;
  everything)
    mkdir -p "$tmp/shelf"
    serve_calendar
    cat >"$XDG_CONFIG_HOME/LumoxVedudo/settings.json" <<EOF
{
  "media": { "calendar_url": "$calendar_url" },
  "widgets": { "enabled": true, "clock_enabled": true, "stats_enabled": true, "clock_count": 2 }
}
EOF
    shelf="["
    for i in 1 2 3; do
      head -c 4096 /dev/urandom >"$tmp/shelf/file$i.bin"
      shelf+="{\"id\": \"file://$tmp/shelf/file$i.bin\", \"name\": \"file$i.bin\", \"path\": \"$tmp/shelf/file$i.bin\", \"size\": 4096, \"is_image\": false, \"is_video\": false}"
      [ $i -lt 3 ] && shelf+=", "
    done
    echo "$shelf]" >"$XDG_CONFIG_HOME/LumoxVedudo/native-shelf.json"
    keep_fed '' "$py" "$fakes/fake_status_notifier_watcher.py"
    player Paused
    ;;
  open-home | open-media | open-clock | open-shelf | open-stats | playing-open-media | after-use)
    cat >"$XDG_CONFIG_HOME/LumoxVedudo/settings.json" <<EOF
{
  "shortcuts": { "tab_home": "Control+Alt+1", "tab_media": "Control+Alt+2", "tab_clock": "Control+Alt+3",
                 "tab_drop": "Control+Alt+4", "tab_stats": "Control+Alt+5" }
}
EOF
    if [ "$setup" = playing-open-media ]; then player Playing; else player Paused; fi
    ;;
  pointer-moving) ;;
  *) cp "$setup" "$XDG_CONFIG_HOME/LumoxVedudo/settings.json" ;;
esac
open_key=
case "$setup" in
  open-home) open_key=ctrl+alt+1 ;; open-media) open_key=ctrl+alt+2 ;; open-clock) open_key=ctrl+alt+3 ;;
  open-shelf) open_key=ctrl+alt+4 ;; open-stats) open_key=ctrl+alt+5 ;; playing-open-media) open_key=ctrl+alt+2 ;;
esac
sleep 1   # the fakes are on the bus

clk=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
# tid name context-switches cpu-ticks, one line per thread
switches() {
  for task in /proc/"$1"/task/*; do
    awk -v tid="${task##*/}" -v name="$(tr ' ' _ <"$task/comm")" \
      -v ticks="$(awk '{print $14 + $15}' "$task/stat" 2>/dev/null)" \
      '/^(non)?voluntary_ctxt_switches/ {n += $2} END {print tid, name, n, ticks + 0}' "$task/status" 2>/dev/null || true
  done
}

# Every frame drawn is one line of the scene graph's render-loop category.
export QT_LOGGING_RULES="qt.scenegraph.time.renderloop.debug=true"
frames() { grep -Ec "[Ff]rame rendered (with '[a-z]+' renderloop )?in" "$1" || true; }
"${pin[@]}" "${LUMOX_BIN:-$build/lumox}" >"$tmp/lumox.log" 2>&1 & lumox=$!
"${pin[@]}" "$build/lumox_reference_window" >"$tmp/ref.log" 2>&1 & ref=$!
painter=
for _ in $(seq 100); do
  painter=$(sed -n 's/^painter //p' "$tmp/ref.log" | head -n1)
  [ -n "$painter" ] && break
  sleep 0.1
done
other=software; [ "$painter" = software ] && other=opengl
"${pin[@]}" "$build/lumox_reference_window" --painter "$other" >"$tmp/other.log" 2>&1 & oth=$!
sleep 2   # start-up is not measured
# Nor the first update check (5 s after the start, then every 4 hours): it
# starts the HTTP helper and asks the network, a cost no later minute has.
for _ in $(seq 600); do
  grep -qE '^\[UPDATER(-ERROR)?\] (App is up to date|Periodic update check failed|New update found)' \
    "$tmp/lumox.log" && break
  sleep 0.1
done
if [ -n "$open_key" ]; then
  xdotool key "$open_key"
  sleep 2   # nor the opening
fi
if [ "$setup" = after-use ]; then
  keys=(ctrl+alt+1 ctrl+alt+2 ctrl+alt+3 ctrl+alt+4 ctrl+alt+5)
  for ((i = 0; i < ${LUMOX_BENCH_USE_MINUTES:-3} * 6; i++)); do
    key=${keys[i % 5]}
    xdotool key "$key"; sleep 5; xdotool key "$key"; sleep 5
  done
  sleep 5   # the last closing
fi
if [ "$setup" = pointer-moving ]; then
  # One xdotool reads the moves from a file: zig-zags across the lower half,
  # one every 8 ms (with xdotool's own time, about 120 a second).
  for ((i = 0; i < (secs + 10) * 125; i++)); do
    echo "mousemove $((200 + (i * 37) % 1500)) $((600 + (i * 53) % 400)) sleep 0.008"
  done >"$tmp/moves"
  xdotool "$tmp/moves" &
  sleep 1
fi
l0=$(cpu_ticks $lumox); r0=$(cpu_ticks $ref); o0=$(cpu_ticks $oth)
switches $lumox >"$tmp/lw0"; switches $ref >"$tmp/rw0"; switches $oth >"$tmp/ow0"
lf0=$(frames "$tmp/lumox.log"); rf0=$(frames "$tmp/ref.log"); of0=$(frames "$tmp/other.log")
lrss0=$(rss_kb $lumox)
# The CPU time to the nanosecond where perf can count it: the clock ticks of
# /proc/PID/stat come in 10 ms steps, coarse for a window that wakes a few
# times a second.
counters=()
if command -v perf >/dev/null; then
  for w in lumox:$lumox ref:$ref oth:$oth; do
    perf stat -x, -e task-clock -p "${w#*:}" -- sleep "$secs" 2>"$tmp/clock.${w%%:*}" >/dev/null &
    counters+=($!)
  done
fi
# A profiler for the measured time, given lumox's pid (e.g. perf record -p).
if [ -n "${LUMOX_BENCH_HOOK:-}" ]; then LUMOX_PID=$lumox LUMOX_LOG="$tmp/lumox.log" bash -c "$LUMOX_BENCH_HOOK" & fi
sleep "$secs"
for c in "${counters[@]}"; do wait "$c" || true; done
l1=$(cpu_ticks $lumox); r1=$(cpu_ticks $ref); o1=$(cpu_ticks $oth)
switches $lumox >"$tmp/lw1"; switches $ref >"$tmp/rw1"; switches $oth >"$tmp/ow1"
lf1=$(frames "$tmp/lumox.log"); rf1=$(frames "$tmp/ref.log"); of1=$(frames "$tmp/other.log")
lrss=$(rss_kb $lumox); rrss=$(rss_kb $ref); orss=$(rss_kb $oth)
moves=$(grep -c . "$tmp/moves" 2>/dev/null || echo 0)
if [ -n "${LUMOX_BENCH_SHOT:-}" ]; then import -window root "$LUMOX_BENCH_SHOT"; fi
kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true

# wake-ups per second of a process: the sum over its threads
wakeups() { awk -v s="$secs" 'NR == FNR { b[$1] = $3; next } { t += $3 - ($1 in b ? b[$1] : 0) } END { printf "%.1f", t / s }' "$1" "$2"; }
echo "set-up $setup, $secs s, load $(cut -d' ' -f1-3 /proc/loadavg)${LUMOX_BENCH_CPUS:+, cpus $LUMOX_BENCH_CPUS}, painter $painter (other $other)"
awk -v clk="$clk" -v s="$secs" \
    -v l=$((l1 - l0)) -v r=$((r1 - r0)) -v o=$((o1 - o0)) \
    -v lm="$lrss" -v rm="$rrss" -v om="$orss" -v lm0="$lrss0" \
    -v lf=$((lf1 - lf0)) -v rf=$((rf1 - rf0)) -v of=$((of1 - of0)) \
    -v lw="$(wakeups "$tmp/lw0" "$tmp/lw1")" -v rw="$(wakeups "$tmp/rw0" "$tmp/rw1")" -v ow="$(wakeups "$tmp/ow0" "$tmp/ow1")" \
    -v painter="$painter" -v other="$other" 'BEGIN {
  printf "window               cpu_s   cpu_%%   rss_MiB  frames/s  wake-ups/s\n"
  printf "lumox               %6.2f  %6.2f  %7.1f  %8.1f  %10.1f\n", l/clk, 100*l/clk/s, lm/1024, lf/s, lw
  printf "reference %-9s %6.2f  %6.2f  %7.1f  %8.1f  %10.1f\n", painter, r/clk, 100*r/clk/s, rm/1024, rf/s, rw
  printf "reference %-9s %6.2f  %6.2f  %7.1f  %8.1f  %10.1f\n", other, o/clk, 100*o/clk/s, om/1024, of/s, ow
  ratio = r > 0 ? sprintf("%.2f", l/r) : (l == 0 ? "1.00 (both 0 ticks)" : "inf (reference 0 ticks)")
  oratio = o > 0 ? sprintf("%.2f", l/o) : (l == 0 ? "1.00 (both 0 ticks)" : "inf (reference 0 ticks)")
  printf "cpu ratio  %s (to the %s reference: %s)\n", ratio, other, oratio
  printf "mem ratio  %.2f (to the %s reference: %.2f); lumox at the start of the measure %.1f MiB\n", lm/rm, other, lm/om, lm0/1024
  printf "wake-up ratio %.2f\n", (rw > 0 ? lw/rw : 0)
}'
# task-clock in ms, or empty where perf did not count
task_ms() { awk -F, '$3 == "task-clock" { print ($1 ~ /^[0-9.]+$/ ? $1 : 0) }' "$tmp/clock.$1" 2>/dev/null; }
lt=$(task_ms lumox); rt=$(task_ms ref); ot=$(task_ms oth)
if [ -n "$lt" ] && [ -n "$rt" ] && [ -n "$ot" ]; then
  awk -v l="$lt" -v r="$rt" -v o="$ot" -v s="$secs" -v painter="$painter" -v other="$other" 'BEGIN {
    printf "task-clock (perf): lumox %.1f ms (%.3f %%), reference %s %.1f ms, %s %.1f ms\n", l, l / s / 10, painter, r, other, o
    printf "task-clock ratio %s (to the %s reference: %s)\n", (r > 0 ? sprintf("%.2f", l / r) : "inf"), other, (o > 0 ? sprintf("%.2f", l / o) : "inf")
  }'
fi
if [ "$moves" -gt 0 ]; then echo "pointer moves sent: about $(( (secs + 10) * 125 )) over $((secs + 10)) s"; fi
for who in lumox reference other; do
  w=${who:0:1}
  awk -v who="$who" -v s="$secs" -v clk="$clk" '
    NR == FNR { before[$1] = $3; ticks[$1] = $4; next }
    { n = $3 - ($1 in before ? before[$1] : 0); t = $4 - ($1 in ticks ? ticks[$1] : 0); total += n
      if (n > 0 || t > 0) lines[++k] = sprintf("  %-7s %-16s %8.1f  cpu %6.2f s", $1, $2, n / s, t / clk) }
    END { printf "%s wake-ups/s %.1f (per thread: wake-ups/s, cpu)\n", who, total / s; for (i = 1; i <= k; i++) print lines[i] }
  ' "$tmp/${w}w0" "$tmp/${w}w1"
done
