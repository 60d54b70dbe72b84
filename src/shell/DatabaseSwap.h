#pragma once
#include "platform/CDBConnection.h"

#include <QString>
#include <memory>

// Replacing the database file while other programs may reach it, for the compaction at start-up
// and for a restore. SQLite's locks show only the connections inside a transaction; an open file
// shows them all. The proof that nobody else has the file open is a write lease, which the kernel
// grants only to the one open file of a file and which makes every later open wait until it is
// let go. The names are exchanged under it, in one step.
namespace shell {

// An open file descriptor, closed when the object goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    void reset(int fd = -1);
    // Closing the last descriptor of a file that was replaced frees its blocks, which takes as
    // long as a good part of a copy; nobody waits for it.
    void closeInBackground();

private:
    int m_fd = -1;
};

// Whether anything but this object has a file open, in this process or another.
class SoleOpenLease {
public:
    enum class State {
        Alone,         // the lease is held
        OpenElsewhere, // some other open file refers to it
        Unknown,       // cannot be told: the file is another user's, or its file system has no leases
    };
    // Anew: the lease goes on a new open of the file. Ours: on the open file this process already
    // has of it (SQLite's, of a connection), which the lease then outlives: the file is held from
    // the connection's lock on, without a moment between.
    enum class Open { Anew, Ours };

    explicit SoleOpenLease(const QString& path, Open open = Open::Anew);
    ~SoleOpenLease();
    SoleOpenLease(const SoleOpenLease&) = delete;
    SoleOpenLease& operator=(const SoleOpenLease&) = delete;

    State state() const { return m_state; }
    // True when some other open of the file has begun waiting on the lease.
    bool waitedOn() const;
    // Lets go of the lease and hands over the open file, for the caller to close.
    int release();

private:
    int m_fd = -1;
    State m_state = State::Unknown;
};

// The two calls that change the names, returning 0, or -1 with errno set, as the system's do.
// Tests put in their own to make one refuse; the program uses the real ones.
struct RenameCalls {
    int (*exchange)(const char* first, const char* second); // both names, swapped in one step
    int (*rename)(const char* from, const char* to);
};
RenameCalls realRenameCalls();
// An empty set (both null) puts the real calls back.
void setRenameCalls(const RenameCalls& calls);

// Puts a finished file in the place of the database, only while it is proven that no other
// program has the database open or begins to open it; otherwise the database stays as it is.
class DatabaseSwap {
public:
    enum class Outcome {
        Swapped,        // the replacement is the database; the old file is gone
        OpenElsewhere,  // another program has the database open, or began to open it meanwhile
        CannotTell,     // no lease can be had on the file: whether others have it open is unknown
        CannotExchange, // the file system cannot exchange the two names in one step
        Failed,         // see description(); replacementInPlace() says where the files are
    };

    // Takes the lease on the open file of `holder`, SQLite's exclusive connection on `database`,
    // while the connection still holds SQLite's lock.
    DatabaseSwap(const QString& database, std::unique_ptr<CDBConnection> holder);
    ~DatabaseSwap();
    DatabaseSwap(const DatabaseSwap&) = delete;
    DatabaseSwap& operator=(const DatabaseSwap&) = delete;

    // Swapped while the lease is held; OpenElsewhere or CannotTell when it was refused.
    Outcome proof() const;
    // The old file takes in its WAL's committed work through the holder, so that the file is
    // whole without its working files, which the swap removes.
    DbResult foldLogIn();
    // Closes the holder and exchanges the names of `replacement` and the database. An open of
    // the old file that began meanwhile gets it back in its place; otherwise the old file, now
    // under the replacement's name, is removed. Call only when proof() is Swapped.
    Outcome swapWith(const QString& replacement);

    const QString& description() const { return m_description; }
    // The database's name holds the replacement (and the replacement's name the old file, when
    // the swap failed part-way: a program that waited has it open, so it is not removed).
    bool replacementInPlace() const { return m_replacementInPlace; }
    // After a swap: the old file's last descriptor, whose closing frees its blocks.
    Descriptor takeReplacedFile() { return std::move(m_replacedFile); }

private:
    Outcome givenBack(const QString& replacement);

    QString m_database;
    std::unique_ptr<CDBConnection> m_holder;
    SoleOpenLease m_lease;
    QString m_description;
    bool m_replacementInPlace = false;
    Descriptor m_replacedFile;
};

} // namespace shell
