#pragma once
#include "shell/DatabaseHealth.h"
#include "shell/DatabaseLock.h"

#include <QString>
#include <functional>
#include <memory>

// The compaction that runs at every start: the database in the program folder is replaced by a
// compacted copy of itself. The copy is written to "temp.mdb" beside the database file (beside a
// symbolic link's target, so the link stays), flushed, checked and then swapped with the
// database in one step, so that at every moment one complete database is on disk. Until the copy
// replaces it the database file is only read: a start that fails leaves it byte for byte as it
// was. The copy keeps the file's owner (where this user may give it) and permissions.
namespace shell {

inline constexpr const char* CompactionTarget = "temp.mdb";

// The moments of the compaction, each just before its action. The numbers are the start-up's
// step counter while that action runs.
enum class CompactionPoint {
    Leftover,     // 6: take the database's lock; deal with a "temp.mdb" an earlier start left behind
    Locate,       // 10: find the database file and look at its first bytes
    MakeWritable, // 11: clear a read-only mark
    Lock,         // 12: take the database for ourselves
    Identify,     // 12: make sure the file is this program's database
    Copy,         // 12: write the compacted copy
    FlushCopy,    // 12: force the copy onto the disk
    Verify,       // 13: check the copy is a whole database
    Replace,      // 14: fold the old file's WAL in and swap the copy with the database
    FlushFolder,  // 14: force the rename onto the disk
    Release,      // 15: let go of the old file; keep the shared lock
};
inline constexpr CompactionPoint AllCompactionPoints[] = {
    CompactionPoint::Leftover, CompactionPoint::Locate,    CompactionPoint::MakeWritable,
    CompactionPoint::Lock,     CompactionPoint::Identify,  CompactionPoint::Copy,
    CompactionPoint::FlushCopy, CompactionPoint::Verify,   CompactionPoint::Replace,
    CompactionPoint::FlushFolder, CompactionPoint::Release,
};
int stepOf(CompactionPoint point);
const char* nameOf(CompactionPoint point);

// Called at each point before its action; a non-empty answer makes that action fail with this
// description. Tests make every action fail or end the process here; the program passes none.
using CompactionHook = std::function<QString(CompactionPoint)>;

struct CompactionResult {
    enum class Outcome {
        Compacted,
        Missing,         // the database file is not there
        InUseOrReadOnly, // another program or connection holds it, or it cannot be written
        Empty,           // the file holds no bytes at all
        NotOurs,         // the file is no database, or another program's (its DBInfo or tables)
        Damaged,         // the file is this program's database but cannot be read whole
        Failed,          // anything else; see step and description
        LeftAsIs,        // the swap cannot be proven safe (whether another program has the file open
                         // cannot be told, or no exchange in one step): used, not compacted
    };
    Outcome outcome = Outcome::Compacted;
    int step = 0;
    QString description;
    // A complete "temp.mdb" was put in place of a missing or damaged database.
    bool recoveredLeftover = false;
    // Where a damaged database was kept when the leftover copy replaced it (empty when none).
    QString damagedKeptAs;
    // An incomplete "temp.mdb" was left alone because the database could not be vouched for.
    bool leftoverKept = false;
    // After a compaction: the shared lock on the database, to be held while the program runs.
    std::shared_ptr<DatabaseLock> lock;

    bool ok() const { return outcome == Outcome::Compacted; }
};

// Compacts `databaseFileName` in `folder`. The compaction needs the file to itself: a database
// whose lock another program holds, or that any connection or program has open, in this process
// or another, is "in use" and stays untouched.
CompactionResult compactDatabase(const QString& folder, const QString& databaseFileName,
                                 const CompactionHook& hook = {});

} // namespace shell
