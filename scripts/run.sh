#!/usr/bin/env bash
# Sets everything up and starts the program. ORV_EDITION=Lumisca starts the private-label edition.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORV_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh" programs
program="$build/${ORV_EDITION:-Orvelle}/Orvelle4"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the program on a virtual display (xvfb-run)."
  exec xvfb-run -a "$program" "$@"
fi
exec "$program" "$@"
