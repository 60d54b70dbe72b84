#pragma once
#include "platform/CDBConnection.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace db {

// One row of a statement run straight on SQLite, for reads of many rows where turning every
// column into a QVariant costs more than the query. Each accessor reads the value as the
// connection's row helpers would hand it over: `value(i).toLongLong()` and `int64(i)` agree.
// A row is only valid inside the callback that receives it.
class RawRow {
public:
    int columnCount() const;
    bool isNull(int column) const;
    qint64 int64(int column) const;
    int int32(int column) const;
    double real(int column) const;
    // A null QString for NULL.
    QString text(int column) const;
    QByteArray blob(int column) const;
    // The value as a QVariant, of the type the row helpers give (qint64, double, QString, QByteArray).
    QVariant value(int column) const;

private:
    friend DbResult forEachRawRow(const CDBConnection&, const QString&, const SqlParams&,
                                  const std::function<bool(const RawRow&)>&);
    explicit RawRow(sqlite3_stmt* statement) : m_statement(statement) {}
    sqlite3_value* cell(int column) const;
    sqlite3_stmt* m_statement;
};

// Runs `sql` on `db`'s own SQLite handle with `params` bound by name, the same way the row helpers
// bind them, and hands each row to `onRow` (return false to stop early). A failure to prepare,
// bind or step comes back with the database's reason; the statement is always finalized.
DbResult forEachRawRow(const CDBConnection& db, const QString& sql, const SqlParams& params,
                       const std::function<bool(const RawRow& row)>& onRow);

template <typename OnRow>
    requires std::is_void_v<std::invoke_result_t<OnRow, const RawRow&>>
DbResult forEachRawRow(const CDBConnection& db, const QString& sql, const SqlParams& params, OnRow&& onRow)
{
    return forEachRawRow(db, sql, params, std::function<bool(const RawRow&)>([&](const RawRow& row) {
                             onRow(row);
                             return true;
                         }));
}

// A statement prepared once on `db`'s own SQLite handle and run many times, for writes of many
// rows (an import): each run binds `params` by name as forEachRawRow does, a parameter not given
// being NULL, and steps the statement to its end. Text goes to SQLite as UTF-8, the database's
// own encoding, so nothing is converted on the way in, and SQLite reads it where it lies; a text
// holding half of a surrogate pair goes as UTF-16, as the Qt driver binds it, so that it stores
// the same bytes either way.
class RawStatement {
public:
    RawStatement(const CDBConnection& db, const QString& sql);
    ~RawStatement();
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    DbResult run(const SqlParams& params = {});

    // The same for a statement run once a row of many rows: the values bound by position (from 1)
    // with no name looked up and no QVariant made, then runBound() steps it. A text goes as bindText
    // sends it; its UTF-8 is kept in a buffer of its position, reused from row to row, so a run
    // allocates nothing once the buffers are grown. Every position is bound afresh for each run.
    void bindPosition(int position, const QString& text);
    void bindPosition(int position, qint64 value);
    DbResult runBound();

private:
    DbResult stepToEnd();
    sqlite3* m_handle = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    DbResult m_prepared;
    // The index of each parameter name, by its place in the last params: found once, not per run.
    std::vector<std::pair<QString, int>> m_indexes;
    // The texts of the last run as UTF-8, read by SQLite in place until the next run binds afresh.
    std::vector<QByteArray> m_held;
    // The texts bound by position, as UTF-8, by position.
    std::vector<QByteArray> m_positions;
    DbResult m_bindFailure;
};

} // namespace db
