/*
 * Judges a database file on disk without changing it. readHeader looks only at the first bytes.
 * healthOf and isCompleteDatabase open the file through lookAt and run the integrity and table
 * checks of whyNotWhole. checkCopyIsWhole checks a fresh copy more cheaply, by its size and its
 * tables. lookAt wraps each open in a SidecarGuard, so that working files the look created, and
 * that hold nothing, are removed again.
 */
#include "shell/DatabaseHealth.h"
#include "shell/DatabaseFile.h"
#include "shell/DatabaseSteps.h"

#include "platform/CDBConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sqlite3.h>
#include <unistd.h>

namespace shell {
namespace {

using steps::exists;
using steps::isDamage;
using steps::native;
using steps::sizeOf;

QString healthText(const char* text) { return QCoreApplication::translate("shell::DatabaseHealth", text); }

// The first bytes of an SQLite database file.
constexpr char SqliteMagic[] = "SQLite format 3";
constexpr int HeaderSize = 100;

// Opens `path` in `mode` to look at it, and removes again the working files the look made.
template <typename Look>
auto lookAt(const QString& path, DbOpenMode mode, Look&& look)
{
    // Built before the open, so it records which working files were there already and must stay.
    const SidecarGuard sidecars(path);
    // The connection lives only inside this lambda, so it is closed before tidy() judges and
    // removes its working files.
    auto seen = [&] {
        const OpenedFile opened = openDatabaseFile(path, mode);
        return look(opened);
    }();
    sidecars.tidy();
    return seen;
}

// No SQLite code: the check ran and found what it found.
constexpr int NoCode = -1;

// Why the open database at `path` is not whole (its integrity check or no tables); empty when it
// is. `code` gets SQLite's primary code when the check itself could not run.
QString whyNotWhole(const CDBConnection& db, const QString& path, int* code)
{
    const auto check = db.readRow(QStringLiteral("PRAGMA integrity_check"), {},
                                  [](const QSqlQuery& row) { return row.value(0).toString(); });
    // `code` is set only when the check itself could not run; a check that ran leaves it at
    // NoCode.
    if (!check.result) {
        *code = primaryCode(check.result.nativeCode());
        return check.result.message();
    }
    // A missing row counts as an empty string, which is not "ok", so it reads as damage.
    if (check.row.value_or(QString()) != QLatin1String("ok"))
        return healthText("The file %1 is damaged: %2").arg(native(path), check.row.value_or(QString()));
    const auto tables = db.readRow(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), {},
                                   [](const QSqlQuery& row) { return row.value(0).toInt(); });
    if (!tables.result)
        return tables.result.message();
    // A file that opens and passes the check but has an empty schema is still refused.
    if (tables.row.value_or(0) == 0)
        return healthText("The file %1 holds no tables").arg(native(path));
    return {};
}

} // namespace

SidecarGuard::SidecarGuard(const QString& database) : m_database(database)
{
    // Remembers, for each of "-wal", "-shm" and "-journal", whether it existed before the look.
    for (int i = 0; i < 3; ++i)
        m_had[i] = exists(database + QLatin1String(Sidecars[i]));
}

void SidecarGuard::tidy() const
{
    for (int i = 0; i < 3; ++i) {
        const QString path = m_database + QLatin1String(Sidecars[i]);
        if (m_had[i] || !exists(path))
            continue;
        // The shared-memory index holds no data; a log or journal only when it has bytes.
        const bool isIndex = i == 1;
        // The index is removed when the WAL is missing (size -1) or empty (0); a log or journal
        // only at exactly 0 bytes.
        const bool holdsNothing = isIndex ? sizeOf(m_database + QStringLiteral("-wal")) <= 0
                                          : sizeOf(path) == 0;
        if (holdsNothing)
            ::unlink(QFile::encodeName(path).constData());
    }
}

Header readHeader(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened is passed on as Sound, so the later SQLite open gives the
    // reason.
    if (!file.open(QIODevice::ReadOnly))
        return Header::Sound; // the open of the database reports why
    const qint64 size = file.size();
    if (size == 0)
        return Header::Empty;
    const QByteArray header = file.read(HeaderSize);
    // The comparison covers the terminating NUL, 16 bytes in all; a file shorter than the 100-byte
    // header is refused too.
    if (header.size() < HeaderSize || !header.startsWith(QByteArray(SqliteMagic, sizeof SqliteMagic)))
        return Header::NotADatabase;
    // Reads `bytes` bytes at offset `at`, most significant first: 0x10 0x00 at offset 16 gives
    // 4096.
    auto bigEndian = [&header](int at, int bytes) {
        quint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | static_cast<uchar>(header.at(at + i));
        return value;
    };
    quint64 pageSize = bigEndian(16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    // Only powers of two from 512 up pass: 4096 & 4095 is 0 and passes, while 3000 fails.
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return Header::NotADatabase;
    // The page count in the header counts only while the change counter vouches for it.
    const quint64 pages = bigEndian(28, 4);
    // Offset 24 is the change counter and 92 is the counter the page count is valid for. With 10
    // pages of 4096, a 40000-byte file is CutShort; a longer file passes.
    if (pages > 0 && bigEndian(24, 4) == bigEndian(92, 4) && static_cast<quint64>(size) < pages * pageSize)
        return Header::CutShort;
    return Header::Sound;
}

Health healthOf(const QString& path)
{
    // The exclusive open fails while another connection holds the file, which then counts as
    // Unknown rather than Damaged.
    return lookAt(path, DbOpenMode::Exclusive, [&path](const OpenedFile& opened) {
        if (!opened.db)
            return isDamage(opened.code) ? Health::Damaged : Health::Unknown;
        int code = NoCode;
        if (whyNotWhole(*opened.db, path, &code).isEmpty())
            return Health::Sound;
        // A check that ran and found a fault (NoCode), or that failed with NOTADB or CORRUPT,
        // means Damaged; other failures, such as a busy file, mean Unknown.
        return code == NoCode || isDamage(code) ? Health::Damaged : Health::Unknown;
    });
}

bool checkCopyIsWhole(const QString& path, QString* why, int* entries)
{
    const QFileInfo file(path);
    if (!file.isFile()) {
        *why = healthText("The file %1 does not exist").arg(native(path));
        return false;
    }
    const OpenedFile opened = openDatabaseFile(path, DbOpenMode::ReadOnly);
    if (!opened.db) {
        *why = opened.error;
        return false;
    }
    // A single query gives the bytes the pages span, the table count and the count of all schema
    // entries; `entries` is written only when a row comes back.
    const auto shape = opened.db->readRow(
        QStringLiteral("SELECT (SELECT page_count FROM pragma_page_count()) * (SELECT page_size FROM pragma_page_size()),"
                       " (SELECT count(*) FROM sqlite_master WHERE type = 'table'), (SELECT count(*) FROM sqlite_master)"),
        {}, [entries](const QSqlQuery& row) {
            *entries = row.value(2).toInt();
            return std::make_pair(row.value(0).toLongLong(), row.value(1).toInt());
        });
    if (!shape.result || !shape.row) {
        *why = shape.result.message();
        return false;
    }
    // The pages must fill the file exactly: 25 pages of 4096 need exactly 102400 bytes.
    if (shape.row->first != file.size()) {
        *why = healthText("The file %1 is damaged: its size does not match its pages").arg(native(path));
        return false;
    }
    if (shape.row->second == 0) {
        *why = healthText("The file %1 holds no tables").arg(native(path));
        return false;
    }
    return true;
}

bool isCompleteDatabase(const QString& path, QString* why)
{
    auto refuse = [&](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    if (!QFileInfo(path).isFile())
        return refuse(healthText("The file %1 does not exist").arg(native(path)));
    // An empty file would open in SQLite as a fresh, empty database, so it is refused before any
    // open.
    if (sizeOf(path) == 0)
        return refuse(healthText("The file %1 is empty").arg(native(path)));
    // The open error stands in as the problem when no connection could be had; the code is not
    // used here.
    const QString problem = lookAt(path, DbOpenMode::ReadOnly, [&path](const OpenedFile& opened) {
        int code = NoCode;
        return opened.db ? whyNotWhole(*opened.db, path, &code) : opened.error;
    });
    return problem.isEmpty() || refuse(problem);
}

} // namespace shell
