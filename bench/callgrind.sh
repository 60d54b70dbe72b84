#!/bin/sh
# Instruction counts of a pair benchmark's two sides under callgrind, and their ratio: one run in
# which callgrind dumps just before and just after each call of RatioClock::program and
# RatioClock::plain (ORV_BENCH_COUNT_SIDES=1), so each side's count holds every thread's
# instructions while it runs (Qt scales pictures in its pool's threads). The count does not move
# with the machine's load as the time does.
#
#   bench/callgrind.sh build/bench/invitations/invite_all_bench 'BM_UnInviteAllBesidePlainSqlite/5000'
#
# The run makes one repetition (ORV_BENCH_REPETITIONS=1); the sides run the same iterations, so
# the ratio of the totals is the ratio per iteration. ORV_CALLGRIND_DIR keeps the output files.
#
# Further arguments name parts of the program's side that the benchmark runs apart, as callgrind's
# function patterns; each is counted in a run of its own with collection on only inside those
# functions, which callgrind does in the thread that calls them alone:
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

# sides: the run dumping at each side's edges; the sum of each side's dumps, "program plain".
sides() {
    file="$out/sides.callgrind"
    rm -f "$file" "$file".*
    ORV_BENCH_REPETITIONS=1 ORV_BENCH_COUNT_SIDES=1 valgrind --tool=callgrind --callgrind-out-file="$file" \
        "$program" "--benchmark_filter=$filter" >"$out/sides.log" 2>&1 || {
        echo "the run failed; see $out/sides.log" >&2
        exit 1
    }
    awk 'FNR == 1 { side = "" }
         /^desc: Trigger: Client Request: RatioClock::program$/ { side = "program" }
         /^desc: Trigger: Client Request: RatioClock::plain$/ { side = "plain" }
         /^(totals|summary):/ && !(FILENAME in seen) { seen[FILENAME] = 1; ir[side] += $2 }
         END { printf "%.0f %.0f\n", ir["program"], ir["plain"] }' "$file".*
}

ir=$(sides)
program_ir=${ir% *}
plain_ir=${ir#* }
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
