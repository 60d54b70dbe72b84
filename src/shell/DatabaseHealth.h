#pragma once
#include <QString>

// What a database file on disk is, judged without changing it: its first bytes, whether it is
// whole, whether it can be vouched for. The compaction asks before it copies or takes in a file.
namespace shell {

// The working files SQLite may make beside a database.
inline constexpr const char* Sidecars[] = {"-wal", "-shm", "-journal"};

// The working files SQLite may make beside a database while it is open. Those that were not there
// before and hold nothing are removed again, so that looking at a file leaves no trace.
class SidecarGuard {
public:
    explicit SidecarGuard(const QString& database);
    void tidy() const;

private:
    QString m_database;
    bool m_had[3] = {};
};

// What the first bytes of the file say, before SQLite is let near it.
enum class Header { Sound, Empty, NotADatabase, CutShort };
Header readHeader(const QString& path);

enum class Health { Sound, Damaged, Unknown };
// Whether the database at `path` can be vouched for, without writing to it. A file some other
// connection holds cannot be judged and counts as Unknown.
Health healthOf(const QString& path);

// Whether a copy SQLite has just written, every write of it checked as it went, is whole: it
// opens, its pages fill the file exactly and it holds tables; `entries` gets the number of its
// schema entries. Reading every page again, as an integrity check does, would cost half as much
// again as the copy itself on every start.
bool checkCopyIsWhole(const QString& path, QString* why, int* entries);

// True when `path` opens as an SQLite database, has tables and passes the integrity check.
bool isCompleteDatabase(const QString& path, QString* why = nullptr);

} // namespace shell
