#!/usr/bin/env bash
# Sets up, builds and starts Lumox on the current display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh lumox
if [ -z "${DISPLAY:-}" ]; then
  echo "Lumox needs an X11 display (under Wayland, XWayland's): DISPLAY is not set." >&2
  exit 1
fi
exec build/lumox
