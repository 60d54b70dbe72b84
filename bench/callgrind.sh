#!/bin/sh
# Instruction counts of a pair benchmark's two sides under callgrind, and their ratio: one run
# counts only what runs inside RatioClock::program, a second only what runs inside
# RatioClock::plain. The count does not move with the machine's load as the time does.
#
#   bench/callgrind.sh build/bench/invitations/invite_all_bench 'BM_UnInviteAllBesidePlainSqlite/5000'
#
# Both runs make one repetition (ORV_BENCH_REPETITIONS=1); the sides run the same iterations, so
# the ratio of the totals is the ratio per iteration. ORV_CALLGRIND_DIR keeps the output files.
#
# Further arguments name parts of the program's side that the benchmark runs apart, as callgrind's
# function patterns; each is counted in a run of its own and set beside the plain side:
#
#   bench/callgrind.sh build/bench/importer/importer_bench BM_ImportBesidePlainSqlite '*importOwnWork*'
set -eu
if [ $# -lt 2 ]; then
    echo "usage: $0 <benchmark program> <benchmark filter> [function pattern...]" >&2
    exit 2
fi
program=$1
filter=$2
shift 2
out=${ORV_CALLGRIND_DIR:-$(mktemp -d)}
mkdir -p "$out"

# count NAME PATTERN: the instructions run inside the functions matching PATTERN.
count() {
    side=$1
    file="$out/$side.callgrind"
    ORV_BENCH_REPETITIONS=1 valgrind --tool=callgrind --collect-atstart=no \
        "--toggle-collect=$2" --callgrind-out-file="$file" \
        "$program" "--benchmark_filter=$filter" >"$out/$side.log" 2>&1 || {
        echo "$side side failed; see $out/$side.log" >&2
        exit 1
    }
    # The instructions counted: the totals line, or the summary where a file has no totals.
    awk '/^totals:/ { t += $2 } /^summary:/ { s += $2 } END { printf "%.0f\n", (t > 0 ? t : s) }' "$file"
}

program_ir=$(count program '*RatioClock::program<*')
plain_ir=$(count plain '*RatioClock::plain<*')
awk -v a="$program_ir" -v b="$plain_ir" -v f="$filter" 'BEGIN {
    printf "%s\n  program %.1f M instructions\n  plain   %.1f M instructions\n  ratio   %.2f\n",
        f, a / 1e6, b / 1e6, (b > 0 ? a / b : 0)
}'
part=0
for pattern in "$@"; do
    part=$((part + 1))
    part_ir=$(count "part$part" "$pattern")
    awk -v a="$part_ir" -v b="$plain_ir" -v p="$pattern" 'BEGIN {
        printf "  %s %.1f M instructions, %.2f of plain\n", p, a / 1e6, (b > 0 ? a / b : 0)
    }'
done
