#!/usr/bin/env bash
# Sets up, builds and runs every test headless. The QML tests use Qt's
# offscreen platform; each end-to-end test starts its own Xvfb and private
# D-Bus session bus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY
# No retries: a case that needs one hides a race (tests wait for states,
# not for time).
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
