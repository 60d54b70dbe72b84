#!/usr/bin/env bash
# Builds everything file by file, with warnings as errors, in build-includes/ (ORV_BUILD_DIR changes
# it): a file that does not include what it uses fails here. The everyday builds and CI compile in
# batches, where a file may lean on what an earlier file of its batch included; run this after
# moving includes about. Arguments name targets, as for setup.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ORV_BUILD_DIR=${ORV_BUILD_DIR:-$root/build-includes} ORV_WERROR=ON ORV_UNITY=OFF \
  exec "$root/scripts/setup.sh" "$@"
