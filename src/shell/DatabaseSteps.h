#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cstring>
#include <sqlite3.h>

// What the steps on the database file (backup and restore, compaction and its identity check, the
// health check, the swap) share. Only the shell's own files include this.
namespace shell::steps {

// The compaction's messages; its identity check speaks in the same words.
inline QString compactionText(const char* text)
{
    return QCoreApplication::translate("shell::DatabaseCompaction", text);
}

inline QString native(const QString& path) { return QDir::toNativeSeparators(path); }

inline QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

inline bool isDamage(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

inline bool exists(const QString& path) { return QFileInfo::exists(path); }

// The file's size in bytes, -1 when there is no file.
inline qint64 sizeOf(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : -1;
}

} // namespace shell::steps
