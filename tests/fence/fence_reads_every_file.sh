#!/usr/bin/env bash
# fence_reads_every_file.sh FENCE MANIFEST FENCE_ARGS...
# The fence with one listed file gone: it must fail naming that file, and still read the files
# listed after it (a planted widget include at the end of the list is found too).
set -uo pipefail
fence=$1 manifest=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

gone="$work/removed_source.cpp"
planted="$work/planted_include.h"
echo '#include <QtCore/QString>' > "$gone"
echo '#include <QtWidgets/QWidget>' > "$planted"
# The gone file listed right after the first library, before every real file; the planted one last.
awk -v gone="$gone" -v planted="$planted" '
    { print }
    $1 == "target" && !listed { print "source " gone; listed = 1 }
    END { print "source " planted }' "$manifest" > "$work/manifest"
rm "$gone"

output=$(bash "$fence" "$work/manifest" "$@")
status=$?
echo "$output"
fail() { echo "fence_reads_every_file: $1" >&2; exit 1; }
[ "$status" -eq 1 ] || fail "the fence exited with $status, not 1"
grep -qF "$gone: cannot be read" <<< "$output" || fail "the removed file is not named"
grep -qF "$planted:1: includes QtWidgets/QWidget" <<< "$output" || fail "the file after the removed one was not read"
grep -qF "layer_fence: 2 breach(es) of the fence" <<< "$output" || fail "breaches other than the two planted"
echo "fence_reads_every_file: the removed file is named and the rest were read"
