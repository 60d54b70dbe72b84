#!/usr/bin/env bash
# fence_reads_every_archive.sh FENCE MANIFEST FENCE_ARGS...
# The fence with two listed archives nm cannot read: a fenced library's archive cut to half its
# size and an archive of the widgets tier left empty. It must fail naming both, and nothing else.
set -uo pipefail
fence=$1 manifest=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cut="$work/cut.a"
empty="$work/empty.a"
fenced=$(awk '$1 == "target" { print $3; exit }' "$manifest")
[ -f "$fenced" ] || { echo "fence_reads_every_archive: $fenced is not built" >&2; exit 1; }
head -c $(($(stat -c %s "$fenced") / 2)) "$fenced" > "$cut"
: > "$empty"
# The first fenced library reads the cut archive, the first library above the fence the empty one.
awk -v cut="$cut" -v empty="$empty" '
    $1 == "target" && !fenced { $3 = cut; fenced = 1 }
    $1 == "above" && !above { $3 = empty; above = 1 }
    { print }' "$manifest" > "$work/manifest"

source "$(dirname "$0")/planted_fence.sh"
planted_fence fence_reads_every_archive "$fence" "$work/manifest" "$@"
expect_said "nm cannot read $cut " "the cut archive is not named"
expect_said "nm cannot read $empty " "the empty archive is not named"
expect_breaches 2
echo "fence_reads_every_archive: the cut and the empty archive are named"
