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

source "$(dirname "$0")/planted_fence.sh"
planted_fence fence_reads_every_file "$fence" "$work/manifest" "$@"
expect_said "$gone: cannot be read" "the removed file is not named"
expect_said "$planted:1: includes QtWidgets/QWidget" "the file after the removed one was not read"
expect_breaches 2
echo "fence_reads_every_file: the removed file is named and the rest were read"
