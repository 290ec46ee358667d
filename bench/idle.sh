#!/usr/bin/env bash
# Idle cost of lumox beside a reference Qt Quick window of the same size that
# shows a clock updated every second. Both run under one Xvfb for the same
# time with nothing happening; prints CPU time (utime+stime from
# /proc/PID/stat), resident memory (VmRSS) and the two ratios.
# Usage: bench/idle.sh [seconds] [settings.json]   (default 30 s and the
# default settings; build first). With a settings file lumox starts with it,
# e.g. tests/fixtures/settings/two_clock_widgets.json for the desktop widgets.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-30}
settings_file=${2:-}
build=${LUMOX_BUILD_DIR:-build}
tmp=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$tmp"' EXIT

Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp 5>"$tmp/display" 2>/dev/null &
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$tmp/display")"
export XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=xcb
mkdir -m 700 -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
if [ -n "$settings_file" ]; then
  mkdir -m 700 -p "$XDG_CONFIG_HOME/LumoxVedudo"
  cp "$settings_file" "$XDG_CONFIG_HOME/LumoxVedudo/settings.json"
fi
eval "$(dbus-launch --sh-syntax)"

clk=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }

"$build/lumox" >/dev/null 2>&1 & lumox=$!
"$build/lumox_reference_window" >/dev/null 2>&1 & ref=$!
sleep 3   # start-up is not measured
l0=$(cpu_ticks $lumox); r0=$(cpu_ticks $ref)
sleep "$secs"
l1=$(cpu_ticks $lumox); r1=$(cpu_ticks $ref)
lrss=$(rss_kb $lumox); rrss=$(rss_kb $ref)
kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true

awk -v l=$((l1 - l0)) -v r=$((r1 - r0)) -v lm="$lrss" -v rm="$rrss" -v clk="$clk" -v s="$secs" 'BEGIN {
  printf "window     cpu_s   cpu_%%   rss_MiB\n"
  printf "lumox      %6.2f  %6.2f  %7.1f\n", l/clk, 100*l/clk/s, lm/1024
  printf "reference  %6.2f  %6.2f  %7.1f\n", r/clk, 100*r/clk/s, rm/1024
  printf "cpu ratio  %s\n", (r > 0 ? sprintf("%.2f", l/r) : (l == 0 ? "1.00 (both 0 ticks)" : "inf (reference 0 ticks)"))
  printf "mem ratio  %.2f\n", lm/rm
}'
