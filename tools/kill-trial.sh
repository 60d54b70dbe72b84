#!/usr/bin/env bash
# The kill trial: starts the program on one database again and again and kills it at a random
# moment of its start. After every kill the database (with its WAL, as the next start finds it)
# must pass SQLite's integrity check and hold exactly the rows it held before the first start.
#
#   kill-trial.sh PROGRAM SHIPPED_DATABASE [TRIES] [SEED]
#
# PROGRAM is the built main-edition program, SHIPPED_DATABASE the database a new install starts
# from. Needs sqlite3 on the PATH. Ends with 0 when every try kept the data.
set -euo pipefail

program=${1:?usage: kill-trial.sh PROGRAM SHIPPED_DATABASE [TRIES] [SEED]}
shipped=${2:?usage: kill-trial.sh PROGRAM SHIPPED_DATABASE [TRIES] [SEED]}
tries=${3:-20}
RANDOM=${4:-$$}

work=$(mktemp -d)
trap 'kill -9 $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
folder=$work/program
mkdir -p "$folder" "$work/runtime" "$work/config" "$work/check"
chmod 700 "$work/runtime"
cp "$program" "$folder/Orvelle4"
db=$folder/Orvelle4DB.mdb
cp "$shipped" "$db"
chmod 600 "$db"

# Enough rows that the compaction takes a while, and gaps for it to close.
sqlite3 "$db" >/dev/null <<'SQL'
PRAGMA journal_mode = WAL;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
INSERT INTO GroupIDs (Notes, City) SELECT printf('%.*c', 400 + i % 300, 'n'), 'City ' || i FROM n;
DELETE FROM GroupIDs WHERE GroupID % 3 = 0;
SQL

# Every row of every table, and the schema, sorted: equal sums mean the same data. One run of
# sqlite3 per check keeps the trial quick.
checksum() {
    sqlite3 "$1" .dump | LC_ALL=C sort | sha256sum | cut -c1-64
}

# Checks a copy of the database as the next start would find it, so that the check itself
# folds nothing into the file under trial.
check() {
    local what=$1
    rm -f "$work/check/"*
    if [[ ! -f $db ]]; then
        echo "FAIL ($what): the database is gone" >&2
        ls -la "$folder" >&2
        exit 1
    fi
    # Everything SQLite may need at the next open: the write-ahead log, or the rollback journal a
    # kill can leave behind for the next open to roll back.
    cp "$db" "$work/check/db.mdb"
    local suffix
    for suffix in wal journal; do
        if [[ -f $db-$suffix ]]; then cp "$db-$suffix" "$work/check/db.mdb-$suffix"; fi
    done
    local integrity
    integrity=$(sqlite3 "$work/check/db.mdb" "PRAGMA integrity_check")
    if [[ $integrity != ok ]]; then
        echo "FAIL ($what): integrity check says: $integrity" >&2
        exit 1
    fi
    local now
    now=$(checksum "$work/check/db.mdb")
    if [[ $now != "$expected" ]]; then
        echo "FAIL ($what): the rows changed" >&2
        exit 1
    fi
}

# Sets `elapsed` to the milliseconds since `$1` (microseconds of the wall clock), read from bash's
# own clock without starting a process.
since() {
    local now=${EPOCHREALTIME/[.,]/}
    elapsed=$(( (now - $1) / 1000 ))
}

# Runs the program until it says `word` or `ms` milliseconds have passed on the clock, then kills
# it; `killed_at` holds how long after the start the kill came. On a busy machine a loop of short
# sleeps takes far longer than it counts, so the wait is measured, not counted.
killed_at=0
elapsed=0
exit_status=0
run_program() {
    local ms=$1 word=${2:-} log=$work/log
    local start=${EPOCHREALTIME/[.,]/}
    # Emptied here first: the program's own redirection empties it only once its process runs,
    # which on a busy machine can come after the first look below, and a try killed after its
    # compaction leaves the word in the log.
    : >"$log"
    QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="orvelle.startup.info=true" XDG_RUNTIME_DIR=$work/runtime \
        XDG_CONFIG_HOME=$work/config "$folder/Orvelle4" >"$log" 2>&1 &
    local pid=$!
    since "$start"
    while (( elapsed < ms )) && kill -0 "$pid" 2>/dev/null; do
        [[ -n $word ]] && grep -q "$word" "$log" && break
        sleep 0.005
        since "$start"
    done
    kill -9 "$pid" 2>/dev/null || true
    since "$start"
    killed_at=$elapsed
    exit_status=0
    wait "$pid" 2>/dev/null || exit_status=$?
}

# Says why a start that should have finished did not, and ends the trial.
start_failed() {
    echo "FAIL: $1 (after ${killed_at} ms, exit status ${exit_status}; 137 is our own kill):"
    cat "$work/log"
    ls -la "$folder" "$work/runtime"
    exit 1
} >&2

expected=$(checksum "$db")

# A clean start measures how long the database part of the start takes.
run_program 60000 "database compacted"
span=$killed_at
grep -q "database compacted" "$work/log" || start_failed "the program did not start"
check "first start"
(( span < 50 )) && span=50

latest=0
for ((try = 1; try <= tries; try++)); do
    moment=$(( RANDOM % (span + span / 2) ))
    run_program "$moment"
    check "try $try, killed ${killed_at} ms after its start (asked for ${moment} ms)"
    late=$(( killed_at - moment ))
    (( late > latest )) && latest=$late
done

# The next whole start leaves nothing of the killed ones behind.
run_program 60000 "database compacted"
grep -q "database compacted" "$work/log" || start_failed "the last start failed"
check "last start"
# That start is killed too, once it has compacted, while the program goes on opening the database:
# SQLite's own rollback journal may then be there, and the next open recovers it. What must not
# stay is anything of the compaction (temp.mdb and its files, partial copies).
leftovers=$(cd "$folder" && ls -A | grep -Ev '^(Orvelle4|Orvelle4DB\.mdb|Orvelle4DB\.mdb\.lock|Orvelle4DB\.mdb-(wal|shm|journal))$' || true)
if [[ -n $leftovers ]]; then
    echo "FAIL: left behind: $leftovers" >&2
    exit 1
fi
echo "kill trial: $tries kills within ${span} ms of start-up (at most ${latest} ms after the moment named), the data kept every time"
