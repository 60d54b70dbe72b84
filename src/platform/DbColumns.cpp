/*
 * Runs one SQL statement on the SQLite connection under a Qt connection and hands each row to a
 * callback through DbColumns, which reads the statement's current row by column type.
 * forEachColumns gets the raw handle, prepares the UTF-16 text, binds the named parameters and
 * steps until the rows end, a step fails or the callback stops it.
 */
#include "platform/DbColumns.h"

#include <QByteArray>
#include <QSqlDriver>
#include <QVariant>
#include <cmath>
#include <memory>
#include <sqlite3.h>

namespace {

// The handle is found only on an open connection whose driver hands out a value typed "sqlite3*";
// a closed connection or any other driver gives null.
sqlite3* handleOf(const CDBConnection& db)
{
    const QSqlDatabase connection = db.DBConnection();
    if (!connection.isOpen() || !connection.driver())
        return nullptr;
    const QVariant v = connection.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(v.data());
    return nullptr;
}

// The message is SQLite's latest error on the connection; the code is the return code passed in.
DbResult failed(sqlite3* handle, int code)
{
    return DbResult::failure(QString::fromUtf8(sqlite3_errmsg(handle)), QString::number(code));
}

// Every integer width listed goes as 64-bit, reals as double and bytes as a blob; anything else
// goes as its UTF-16 text, twice the QChar count in bytes. SQLITE_TRANSIENT makes SQLite copy, as
// the temporaries die on return.
int bind(sqlite3_stmt* statement, int at, const QVariant& value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, at);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return sqlite3_bind_int64(statement, at, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, at, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(statement, at, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    default: {
        const QString text = value.toString();
        return sqlite3_bind_text16(statement, at, text.utf16(), static_cast<int>(text.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

bool DbColumns::isNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

qint64 DbColumns::integer(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(m_statement, column);
    // A real is rounded: 2.5 gives 3.
    case SQLITE_FLOAT: return qRound64(sqlite3_column_double(m_statement, column));
    case SQLITE_NULL: return 0;
    // Text or blob goes through text(): "42" gives 42, and text that is not a number gives 0.
    default: return text(column).toLongLong();
    }
}

QString DbColumns::text(int column) const
{
    // As stored (UTF-8): no conversion inside the database first.
    const unsigned char* text = sqlite3_column_text(m_statement, column);
    if (!text)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(text), sqlite3_column_bytes(m_statement, column));
}

DbResult forEachColumns(const CDBConnection& db, const QString& sql, const SqlParams& params,
                        const std::function<bool(const DbColumns&)>& onRow)
{
    sqlite3* handle = handleOf(db);
    if (!handle)
        return DbResult::failure(QStringLiteral("Driver not loaded"));
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare16_v2(handle, sql.utf16(), static_cast<int>(sql.size() * 2), &raw, nullptr);
    // Finalize runs on every return, including after a failed prepare.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    if (prepared != SQLITE_OK)
        return failed(handle, prepared);
    for (const auto& [name, value] : params) {
        // The name must carry its prefix, as ":id"; index 0 means the statement has no such
        // parameter.
        const int at = sqlite3_bind_parameter_index(raw, name.toUtf8().constData());
        if (at == 0)
            return DbResult::failure(QStringLiteral("Parameter count mismatch"));
        if (const int bound = bind(raw, at, value); bound != SQLITE_OK)
            return failed(handle, bound);
    }
    // One view serves every row; it reads whatever row the latest step left.
    const DbColumns row(raw);
    for (;;) {
        const int stepped = sqlite3_step(raw);
        if (stepped == SQLITE_DONE)
            return {};
        if (stepped != SQLITE_ROW)
            return failed(handle, stepped);
        // A callback returning false ends the loop early, and that still counts as success.
        if (!onRow(row))
            return {};
    }
}
