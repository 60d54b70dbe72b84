#pragma once
#include "platform/CDBConnection.h"

#include <QString>
#include <QtGlobal>
#include <functional>

struct sqlite3_stmt;

// One row of a statement, each column read in the type the caller asks for, as the QVariant
// conversions of the other row helpers give it: for lists of thousands of rows, where a QVariant
// per value costs more than reading the row.
class DbColumns {
public:
    bool isNull(int column) const;
    // NULL is 0; a real is rounded, as QVariant::toLongLong does.
    qint64 integer(int column) const;
    // NULL is a null string.
    QString text(int column) const;

private:
    friend DbResult forEachColumns(const CDBConnection&, const QString&, const SqlParams&,
                                   const std::function<bool(const DbColumns&)>&);
    explicit DbColumns(sqlite3_stmt* statement) : m_statement(statement) {}
    sqlite3_stmt* m_statement;
};

// Runs `sql` with `params` on `db`'s own connection (its transaction, collations and lock wait)
// and hands each row to `onRow` until it returns false.
DbResult forEachColumns(const CDBConnection& db, const QString& sql, const SqlParams& params,
                        const std::function<bool(const DbColumns&)>& onRow);
