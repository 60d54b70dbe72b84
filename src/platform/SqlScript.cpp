/*
 * Runs SQL text on an SQLite handle and builds a new database file from script files.
 * createDatabase joins the files into one script and runs it in a transaction on a file beside the
 * target. It then switches that file to write-ahead logging with a truncating checkpoint, and
 * renames it onto the target only after every step succeeded.
 */
#include "platform/SqlScript.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <cstdio>

namespace sqlscript {

DbResult run(sqlite3* handle, const QString& script)
{
    char* error = nullptr;
    const QByteArray utf8 = script.toUtf8();
    // sqlite3_exec runs the statements in turn and stops at the first error; SQLite allocates the
    // message, so it is copied before sqlite3_free releases it.
    if (sqlite3_exec(handle, utf8.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "unknown error");
        const int code = sqlite3_extended_errcode(handle);
        sqlite3_free(error);
        return DbResult::failure(message, QString::number(code));
    }
    return {};
}

DbResult createDatabase(const QString& path, const QStringList& scriptFiles)
{
    if (QFileInfo::exists(path))
        return DbResult::failure(QObject::tr("The database file '%1' already exists.").arg(path));

    QString script;
    for (const QString& file : scriptFiles) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return DbResult::failure(QObject::tr("Cannot read '%1': %2").arg(file, f.errorString()));
        script += QString::fromUtf8(f.readAll());
        // The newline keeps a file whose last line lacks one from running into the next file's
        // first statement.
        script += QLatin1Char('\n');
    }

    const QString temp = path + QStringLiteral(".building");
    // Removes any file left at the temporary name, so the open below starts from an empty
    // database.
    QFile::remove(temp);
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(temp.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
        // sqlite3_open_v2 can hand back a handle even when it fails, and that handle still has to
        // be closed.
        sqlite3_close(handle);
        return DbResult::failure(message);
    }
    DbResult result = run(handle, QStringLiteral("BEGIN;\n") + script + QStringLiteral("\nCOMMIT;"));
    if (result)
        result = run(handle, QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA wal_checkpoint(TRUNCATE);"));
    sqlite3_close(handle);
    if (!result) {
        QFile::remove(temp);
        QFile::remove(temp + QStringLiteral("-wal"));
        QFile::remove(temp + QStringLiteral("-shm"));
        return result;
    }
    QFile::remove(temp + QStringLiteral("-wal"));
    QFile::remove(temp + QStringLiteral("-shm"));
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temp);
        return DbResult::failure(QObject::tr("Cannot move the new database to '%1'.").arg(path));
    }
    return {};
}

} // namespace sqlscript
