#!/usr/bin/env bash
# Sets everything up and starts the program. ORV_EDITION=Lumisca starts the private-label edition.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORV_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh" programs
program="$build/${ORV_EDITION:-Orvelle}/Orvelle4"
# The build's last line is the linker's: one line says the build is over and what starts.
starting="Build done; starting Orvelle4 (${program#"$root"/})"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "$starting on a virtual display (xvfb-run), as no display was found."
  exec xvfb-run -a "$program" "$@"
fi
echo "$starting."
exec "$program" "$@"
