#!/usr/bin/env bash
# Every pair benchmark's instructions under callgrind, program beside anchor, as one markdown table
# with the command that reproduces each row, in the test entries' environment (read from ctest:
# offscreen, the tests' fonts, LC_ALL=C.UTF-8). The counts do not move with the machine's load.
#
#   bench/figures.sh                       every row, four callgrind runs at a time
#   bench/figures.sh families-20000 ...    only these rows
#
# ORV_BUILD_DIR names the build (build/ by default), ORV_FIGURES_JOBS the runs at a time (4),
# ORV_CALLGRIND_DIR keeps the output files. A row is one run of one repetition in which callgrind
# dumps just before and just after each call of RatioClock::program and RatioClock::plain
# (ORV_BENCH_COUNT_SIDES=1): a side's dump holds what every thread of the process ran meanwhile (Qt
# scales a picture in threads of its pool), and the dumps of a run add up to its whole process,
# which the script checks. A row gives the instructions an iteration and, where the program's
# first iteration differs from its last by more than 3 %, both: once-only work inside the measure.
# The start-up rows' anchor is the sqlite3 shell, another process: it runs under a callgrind of its
# own (ORV_BENCH_SHELL_PREFIX) in the program's run, its whole process counted.
set -euo pipefail
# The table reads alike in every locale: awk and printf write the user's decimal comma otherwise.
export LC_ALL=C.UTF-8
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORV_BUILD_DIR:-$root/build}
jobs=${ORV_FIGURES_JOBS:-4}
out=${ORV_CALLGRIND_DIR:-$(mktemp -d)}
mkdir -p "$out"

# name | program | filter | what the program does | its anchor | kind (pair; shell: anchor in the
# shell)
rows='checklists|checklists/checklists_window_bench|BM_OpenChecklistWindowBesidePlainSqlite|Checklists window, 10,000 tasks, an opening|its SELECTs|pair
registry|gifts/gifts_bench|BM_OpenRegistryWindowBesidePlainSqlite|Registry window, an opening|its SELECTs|pair
gifts|gifts/gifts_bench|BM_OpenGiftsWindowBesidePlainSqlite|Gifts window, an opening|its SELECTs|pair
gift-selection|gifts/gifts_bench|BM_OpenGiftSelectionBesidePlainSqlite|Gift selection, an opening|its SELECTs|pair
master-budget|budget/budget_window_bench|BM_FillMasterBudgetBesidePlainSqlite|Master budget, a filling|its SELECTs|pair
seating|seating/seating_window_bench|BM_OpenSeatingWindowBesidePlainSqlite|Seating window, 5,000 families, an opening|its SELECTs|pair
seating-save|seating/seating_bench|BM_SaveSeatingBesidePlainSqlite|Seating saved, a save|set-based SQL|pair
labels|labels/labels_window_bench|BM_OpenLabelsWindowBesidePlainSqlite|Labels window, 5,000 families, an opening|its SELECTs|pair
labels-renamed|labels/labels_window_bench|BM_OpenLabelsWindowAfterAGuestRenamedBesidePlainSqlite|Labels window, 5,000 families, an opening after a guest was renamed|its SELECTs|pair
invitations|invitations/invitations_window_bench|BM_OpenInviteWindowBesidePlainSqlite|Invitations window, 5,000 families, an opening|its SELECTs|pair
rsvp|invitations/rsvp_window_bench|BM_OpenRsvpWindowBesidePlainSqlite|RSVP window, 5,000 families, an opening|its SELECTs|pair
families-500|guests/families_window_bench|BM_OpenFamiliesWindowBesidePlainSqlite/500/|Families window, 500 families, an opening|its SELECTs|pair
families-5000|guests/families_window_bench|BM_OpenFamiliesWindowBesidePlainSqlite/5000/|Families window, 5,000 families, an opening|its SELECTs|pair
families-20000|guests/families_window_bench|BM_OpenFamiliesWindowBesidePlainSqlite/20000/|Families window, 20,000 families, an opening|its SELECTs|pair
invite-all|invitations/invite_all_bench|BM_InviteAllBesidePlainSqlite/20000/|InviteAll, 20,000 families|set-based SQL|pair
uninvite-all|invitations/invite_all_bench|BM_UnInviteAllBesidePlainSqlite|UnInviteAll, 5,000 families|set-based SQL|pair
names|names/names_bench|BM_RenameEveryFamilyBesidePlainSqlite|Names of all families, 5,000|the statements of its path|pair
import|importer/importer_bench|BM_ImportBesidePlainSqlite|Import of 10,000 rows|`.import` in process|pair
compaction|startup/startup_bench|BM_CompactionBesideVacuumInto|Compaction, 5,000 families|`VACUUM INTO` in process|pair
startup|startup/startup_bench|BM_StartupBesideShellVacuumInto|Start-up, 20,000 families, a start|the `sqlite3` shell'"'"'s `VACUUM INTO`, whole process|shell
first-start|startup/startup_bench|BM_FirstStartOfEarlierBuildsFileBesideShellUpdates|First start of an earlier build'"'"'s file, 20,000 families|the shell'"'"'s set-based UPDATEs and `VACUUM INTO`, whole process|shell
photos-window|stationery/hostile_document_bench|BM_StoredPhotographsBesidePlainQt/0/|Stored photographs, stationery window|`QImageReader` decoding|pair
photos-report|stationery/hostile_document_bench|BM_StoredPhotographsBesidePlainQt/3/|Stored photographs, sheet report|`QImageReader` decoding|pair
camera-24|stationery/hostile_document_bench|BM_CameraPhotoBesideInsertPicture/0/|Insert > Picture of a camera photograph of 24 Mpx|Insert > Picture of a 12-Mpx photograph|pair
camera-48|stationery/hostile_document_bench|BM_CameraPhotoBesideInsertPicture/1/|Insert > Picture of a phone photograph of 48 Mpx|Insert > Picture of a 12-Mpx photograph|pair
camera-24-rtf|stationery/hostile_document_bench|BM_CameraPhotoBesideInsertPicture/2/|Insert Text of an RTF file holding a camera photograph of 24 Mpx|Insert > Picture of a 12-Mpx photograph|pair
camera-24-png|stationery/hostile_document_bench|BM_CameraPhotoBesideInsertPicture/3/|Insert > Picture of a photograph of 24 Mpx saved as PNG|Insert > Picture of a 12-Mpx photograph|pair
camera-24-progressive|stationery/hostile_document_bench|BM_CameraPhotoBesideInsertPicture/4/|Insert > Picture of a progressive JPEG of 24 Mpx|Insert > Picture of a 12-Mpx photograph|pair
camera-48-png|stationery/hostile_document_bench|BM_CameraPhotoBesideInsertPicture/5/|Insert > Picture of a photograph of 48 Mpx saved as PNG|Insert > Picture of a 12-Mpx photograph|pair
camera-48-progressive|stationery/hostile_document_bench|BM_CameraPhotoBesideInsertPicture/6/|Insert > Picture of a progressive JPEG of 48 Mpx|Insert > Picture of a 12-Mpx photograph|pair
camera-48-progressive-444|stationery/hostile_document_bench|BM_CameraPhotoBesideInsertPicture/11/|Insert > Picture of a progressive JPEG of 48 Mpx, colour 4:4:4|Insert > Picture of a 12-Mpx photograph|pair
camera-48-progressive-422|stationery/hostile_document_bench|BM_CameraPhotoBesideInsertPicture/12/|Insert > Picture of a progressive JPEG of 48 Mpx, colour 4:2:2|Insert > Picture of a 12-Mpx photograph|pair
camera-48-progressive-q99-rtf|stationery/hostile_document_bench|BM_CameraPhotoBesideInsertPicture/13/|Insert Text of an RTF file holding a progressive JPEG of 48 Mpx, colour 4:2:0, quality 99|Insert > Picture of a 12-Mpx photograph|pair
camera-48-progressive-q99|stationery/hostile_document_bench|BM_CameraPhotoBesideInsertPicture/14/|Insert > Picture of a progressive JPEG of 48 Mpx, colour 4:2:0, quality 99|Insert > Picture of a 12-Mpx photograph|pair
camera-48-progressive-q98-rtf|stationery/hostile_document_bench|BM_CameraPhotoBesideInsertPicture/15/|Insert Text of an RTF file holding a progressive JPEG of 48 Mpx, colour 4:2:0, quality 98|Insert > Picture of a 12-Mpx photograph|pair
camera-24-progressive-444-q99-rtf|stationery/hostile_document_bench|BM_CameraPhotoBesideInsertPicture/16/|Insert Text of an RTF file holding a progressive JPEG of 24 Mpx, colour 4:4:4, quality 99|Insert > Picture of a 12-Mpx photograph|pair
camera-24-progressive-444-q99|stationery/hostile_document_bench|BM_CameraPhotoBesideInsertPicture/17/|Insert > Picture of a progressive JPEG of 24 Mpx, colour 4:4:4, quality 99|Insert > Picture of a 12-Mpx photograph|pair
camera-48-progressive-444-rtf|stationery/hostile_document_bench|BM_CameraPhotoBesideInsertPicture/18/|Insert Text of an RTF file holding a progressive JPEG of 48 Mpx, colour 4:4:4|Insert > Picture of a 12-Mpx photograph|pair
camera-48-progressive-422-rtf|stationery/hostile_document_bench|BM_CameraPhotoBesideInsertPicture/19/|Insert Text of an RTF file holding a progressive JPEG of 48 Mpx, colour 4:2:2|Insert > Picture of a 12-Mpx photograph|pair
viewer-12|stationery/hostile_document_bench|BM_ViewerCopyBesideInsertPicture/0/|Paste of a 12-Mpx photograph as an image viewer offers it|Insert > Picture of its file|pair
viewer-24|stationery/hostile_document_bench|BM_ViewerCopyBesideInsertPicture/1/|Paste of a 24-Mpx photograph as an image viewer offers it|Insert > Picture of its file|pair'

# A row with a field too few shifts its kind into the anchor column: refuse it here.
bad=$(awk -F'|' 'NF != 6 { print $1 }' <<< "$rows")
[ -z "$bad" ] || { echo "figures: rows without six fields: $bad" >&2; exit 1; }

# The test entries' environment, as ctest gives it to the benchmark programs, less the suite's
# one-iteration run.
environment=$(cd "$build" && ctest --show-only=json-v1 -R '^startup_bench$' | python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    for p in test.get("properties", []):
        if p["name"] == "ENVIRONMENT":
            print("\n".join(v for v in p["value"] if not v.startswith("ORV_BENCH_ONCE=")))
')
[ -n "$environment" ] || { echo "figures: no test environment found in $build" >&2; exit 1; }

# count NAME: a row's run under callgrind. Each side's call is a dump of its own, all
# since the dump before it in another (ORV_BENCH_COUNT_SIDES, RatioClock::timed), so
# a side's dump holds every thread's instructions while it runs and the dumps add up to the whole
# process: the program's counts go one a call to $out/NAME/program, the plain side's to
# $out/NAME/plain, the whole process's to $out/NAME/whole. A start-up row's shell runs under a
# callgrind of its own in the program's run, each process in a file $out/NAME/shell.PID.
count() {
    local name=$1 line program filter kind
    line=$(grep "^$name|" <<< "$rows") || { echo "figures: no row $name" >&2; return 0; }
    IFS='|' read -r _ program filter _ _ kind <<< "$line"
    local dir="$out/$name"
    mkdir -p "$dir"
    rm -f "$dir"/program "$dir"/plain "$dir"/whole "$dir"/run.callgrind* "$dir"/run.log "$dir"/shell.*
    local shell_prefix=""
    if [ "$kind" = shell ]; then
        shell_prefix="valgrind --tool=callgrind --callgrind-out-file=$dir/shell.%p"
    fi
    local env_args=()
    while IFS= read -r setting; do env_args+=("$setting"); done <<< "$environment"
    if ! env "${env_args[@]}" ORV_BENCH_REPETITIONS=1 ORV_BENCH_COUNT_SIDES=1 ORV_BENCH_SHELL_PREFIX="$shell_prefix" \
        valgrind --tool=callgrind --callgrind-out-file="$dir/run.callgrind" \
        "$build/bench/$program" "--benchmark_filter=$filter" > "$dir/run.log" 2>&1; then
        echo "figures: $name failed; see $dir/run.log" >&2
        return 0
    fi
    # The dumps in their order (by number: folders may have dots), each side's by its trigger.
    local files
    mapfile -t files < <(ls "$dir"/run.callgrind.* 2>/dev/null | awk -F. '{ print $NF "\t" $0 }' | sort -n | cut -f2-)
    awk -v dir="$dir" '
        FNR == 1 { side = "" }
        /^desc: Trigger: Client Request: RatioClock::program$/ { side = "program" }
        /^desc: Trigger: Client Request: RatioClock::plain$/ { side = "plain" }
        /^(totals|summary):/ && !(FILENAME in seen) {
            seen[FILENAME] = 1; whole += $2
            if (side != "") print $2 > (dir "/" side)
        }
        END { printf "%.0f\n", whole > (dir "/whole") }' "${files[@]}" "$dir/run.callgrind"
    # The dumps leave nothing out: their sum is the process's whole count, as callgrind gives it.
    local collected
    collected=$(sed -n 's/^==[0-9]*== Collected : //p' "$dir/run.log" | tail -n 1)
    if [ -n "$collected" ] && [ "$collected" != "$(cat "$dir/whole")" ]; then
        echo "figures: $name's dumps add up to $(cat "$dir/whole"), the process to $collected" >&2
    fi
    [ -s "$dir/program" ] || echo "figures: $name's run dumped no side (a program built without valgrind/callgrind.h?); see $dir" >&2
}
export -f count
export rows environment out build

# row NAME: the table's row from the counts.
row() {
    local name=$1 line what anchor kind dir="$out/$1"
    line=$(grep "^$name|" <<< "$rows")
    IFS='|' read -r _ _ _ what anchor kind <<< "$line"
    local plain_counts="$dir/plain"
    if [ "$kind" = shell ]; then
        plain_counts="$dir/shell"
        awk '/^(totals|summary):/ && !(FILENAME in seen) { seen[FILENAME] = 1; print $2 }' "$dir"/shell.[0-9]* > "$plain_counts" 2>/dev/null || :
    fi
    if [ ! -s "$dir/program" ] || [ ! -s "$plain_counts" ]; then
        echo "| $what | $anchor | failed: see $dir | | \`bench/figures.sh $name\` |"
        return
    fi
    # The shell: a count a process, an iteration each. The plain side in process: one total.
    awk -v what="$what" -v anchor="$anchor" -v name="$name" -v kind="$kind" '
        FILENAME == ARGV[1] { n++; p[n] = $1; program += $1; next }
        { m++; plain += $1 }
        END {
            a = (kind == "shell") ? plain / m : plain / n
            note = ""
            if (p[1] > 1.03 * p[n] || p[n] > 1.03 * p[1])
                note = sprintf("; the first %.1f M, the last %.1f M", p[1] / 1e6, p[n] / 1e6)
            printf "| %s | %s | %.1f / %.1f (%d iterations%s) | %.2f | `bench/figures.sh %s` |\n",
                what, anchor, program / n / 1e6, a / 1e6, n, note, (a > 0 ? program / n / a : 0), name
        }' "$dir/program" "$plain_counts"
}

if [ $# -gt 0 ]; then
    chosen=("$@")
else
    mapfile -t chosen < <(cut -d'|' -f1 <<< "$rows")
fi
started=$(date +%s)
printf '%s\n' "${chosen[@]}" | xargs -P "$jobs" -L 1 bash -c 'count "$@"' _

echo "Instructions an iteration by callgrind, at commit $(git -C "$root" rev-parse --short=12 HEAD)$(git -C "$root" diff --quiet HEAD || echo ' with changes'), $(date -u '+%Y-%m-%d'), in the test entries' environment; $(( ($(date +%s) - started) / 60 )) minutes at $jobs runs at a time."
echo
echo '| Program | Anchor | Instructions program / anchor (M) | Ratio | Command |'
echo '|---|---|---|---|---|'
for name in "${chosen[@]}"; do
    row "$name"
done
