#pragma once
#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <type_traits>
#include <stdexcept>
#include <utility>
#include <vector>

// Named values bound to a statement's placeholders: {{":partyId", id}, {":name", name}}.
using SqlParams = std::vector<std::pair<QString, QVariant>>;

// What a database operation did: success, or the failure with the database's own words (the
// program's own when another holds the database).
class DbResult {
public:
    DbResult() = default;
    static DbResult failure(const QString& message, const QString& nativeCode = {});
    static DbResult fromError(const QSqlError& error);

    explicit operator bool() const { return m_ok; }
    bool ok() const { return m_ok; }
    const QString& message() const { return m_message; }
    const QString& nativeCode() const { return m_nativeCode; }
    // A unique index or key refused the row.
    bool isDuplicateKey() const { return m_duplicate; }

private:
    bool m_ok = true;
    bool m_duplicate = false;
    QString m_message;
    QString m_nativeCode;
};

// The rows a query read, with what happened: `result` fails when the statement or a row failed, and
// `rows` then holds the rows read before the failure.
template <typename T>
struct DbRows {
    std::vector<T> rows;
    DbResult result;
};

// At most one row, with what happened: no row at all is a success with an empty `row`.
template <typename T>
struct DbRow {
    std::optional<T> row;
    DbResult result;
};

// Every column name and row a query read, for callers that take whatever columns a statement
// names (the report engine). `columns` is filled even when there are no rows.
struct DbTable {
    QStringList columns;
    std::vector<QVariantList> rows;
    DbResult result;
};

// A statement prepared once and run many times with other values (the import's inserts, label
// stores, a sub-report's rows for each row of its parent).
class DbStatement {
public:
    // Binds `params` and runs the statement; a statement the database could not prepare fails here
    // with the database's reason.
    DbResult run(const SqlParams& params = {});
    // Binds `params`, runs the statement and reads every row, as CDBConnection::readTable does.
    DbTable readTable(const SqlParams& params = {});
    // The rows the last run changed.
    int rowsAffected() const;

private:
    friend class CDBConnection;
    explicit DbStatement(QSqlQuery query);
    QSqlQuery m_query;
    DbResult m_prepared;
};

// The database refused to open (missing file, not a database, locked, unreadable folder).
class DbOpenError : public std::runtime_error {
public:
    explicit DbOpenError(const QString& message, const QString& nativeCode = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_nativeCode(nativeCode)
    {
    }
    const QString& message() const { return m_message; }
    // SQLite's extended result code as text; empty when the file was not reached.
    const QString& nativeCode() const { return m_nativeCode; }

private:
    QString m_message;
    QString m_nativeCode;
};

// How a connection treats the file it opens.
enum class DbOpenMode {
    // The program's windows: foreign keys on, the WAL journal, a wait for a busy file.
    Shared,
    // Looks at a file of unknown origin without writing to it; the journal mode stays as found.
    ReadOnly,
    // This connection alone: it holds SQLite's exclusive lock from the open on (opening fails when
    // any other connection has the file), leaves the journal mode as found, and never writes the
    // file unless asked, not even when it closes.
    Exclusive,
};

// True when `error` is the database's refusal of a duplicate unique value.
bool isDuplicateKey(const QSqlError& error);

// What the user is told when another program or window holds the database: the words of the
// database itself ("database is locked") never reach a message.
QString databaseInUseText();

// One open connection to the edition's database. Every window that shows data owns one; no two
// windows share one. Creating the object opens the connection; a failure throws DbOpenError and
// leaves nothing open. Each connection has foreign keys on, the WAL journal and a busy timeout,
// so that several can be open on the file at once.
class CDBConnection {
public:
    // The edition's database in the program folder.
    CDBConnection();
    // A database file at `path` (the backup and restore checks, tools, tests); ":memory:" for a
    // database that lives only as long as the connection.
    explicit CDBConnection(const QString& path, DbOpenMode mode = DbOpenMode::Shared);
    ~CDBConnection();
    CDBConnection(const CDBConnection&) = delete;
    CDBConnection& operator=(const CDBConnection&) = delete;

    QSqlDatabase DBConnection() const { return m_db; }
    // Kept for callers that set it; it has no effect on the connection.
    void setDBPath(const QString& path) { m_dbPath = path; }
    // The full path of the database file, as handed to the report library.
    QString connectionString() const { return m_path; }

    bool isOpen() const { return m_db.isOpen(); }
    void close();
    // Opens the same file again with the same settings.
    void reopen();

    // Runs one statement that returns no rows.
    DbResult exec(const QString& sql, const SqlParams& params = {}) const;
    // Runs one write and tells how many rows it changed (-1 when it failed).
    DbResult exec(const QString& sql, const SqlParams& params, int& rowsAffected) const;
    // A write to run many times; see DbStatement.
    DbStatement statement(const QString& sql) const;
    // Runs `sql` and hands back the statement positioned before its first row. Only the tests still
    // read rows this way; program code uses the row helpers below.
    std::optional<QSqlQuery> select(const QString& sql, const SqlParams& params = {}) const;
    // The first column of the first row, or an invalid QVariant when there is no row or it failed.
    QVariant value(const QString& sql, const SqlParams& params = {}) const;

    // The one way to read rows: runs `sql` with `params` bound and hands each row to `onRow`
    // (return false from a bool-returning `onRow` to stop early). A failure to prepare, to run or
    // to read a row comes back with the database's reason.
    DbResult forEachRow(const QString& sql, const SqlParams& params,
                        const std::function<bool(const QSqlQuery& row)>& onRow) const;
    template <typename OnRow>
        requires std::is_void_v<std::invoke_result_t<OnRow, const QSqlQuery&>>
    DbResult forEachRow(const QString& sql, const SqlParams& params, OnRow&& onRow) const
    {
        return forEachRow(sql, params, std::function<bool(const QSqlQuery&)>([&](const QSqlQuery& row) {
                              onRow(row);
                              return true;
                          }));
    }
    // Every row mapped by `mapRow` into a vector.
    template <typename MapRow, typename T = std::invoke_result_t<MapRow, const QSqlQuery&>>
    DbRows<T> readRows(const QString& sql, const SqlParams& params, MapRow&& mapRow) const
    {
        DbRows<T> read;
        read.result = forEachRow(sql, params, [&](const QSqlQuery& row) { read.rows.push_back(mapRow(row)); });
        return read;
    }
    // The first row mapped by `mapRow`, if there is one.
    template <typename MapRow, typename T = std::invoke_result_t<MapRow, const QSqlQuery&>>
    DbRow<T> readRow(const QString& sql, const SqlParams& params, MapRow&& mapRow) const
    {
        DbRow<T> read;
        read.result = forEachRow(sql, params, std::function<bool(const QSqlQuery&)>([&](const QSqlQuery& row) {
                                     read.row = mapRow(row);
                                     return false;
                                 }));
        return read;
    }
    // Every row with the statement's column names, values as read.
    DbTable readTable(const QString& sql, const SqlParams& params = {}) const;
    // The key of the row the last INSERT on this connection added.
    qint64 lastInsertId() const;
    // Runs several statements separated by semicolons (schema scripts).
    DbResult execScript(const QString& script) const;

    bool inTransaction() const;

    // A function of this connection's SQL over texts, for a rule the queries apply row by row:
    // `function` gets the `arguments` values as texts (a NULL as an empty text) and gives the
    // value. Made known under `name` once; kept across reopen().
    using TextFunction = QString (*)(const QString* texts);
    void addTextFunction(const char* name, int arguments, TextFunction function);

private:
    friend class DbTransaction;
    void open();
    // A forward-only statement on this connection, prepared, with `params` bound.
    QSqlQuery prepare(const QString& sql, const SqlParams& params = {}) const;

    QString m_path;
    DbOpenMode m_mode = DbOpenMode::Shared;
    QString m_name;
    QString m_dbPath;
    QSqlDatabase m_db;
    int m_savepoints = 0;
    struct AddedFunction {
        QByteArray name;
        int arguments = 0;
        TextFunction function = nullptr;
    };
    std::vector<AddedFunction> m_textFunctions;
};

// Work that touches several rows runs in one of these: it rolls back unless committed. Inside a
// transaction the caller already runs, it becomes a savepoint, so it can be undone on its own and
// still commits or rolls back with the caller's work.
class DbTransaction {
public:
    explicit DbTransaction(CDBConnection& db);
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    // False when the transaction could not be begun; see result() for why.
    bool active() const { return m_active; }
    const DbResult& result() const { return m_begin; }
    DbResult commit();
    void rollback();

private:
    CDBConnection& m_db;
    QString m_savepoint;
    bool m_active = false;
    DbResult m_begin;
};

// Many reads that belong together (a report's run) see one snapshot of the file: SQLite then takes
// its read lock and checks the file once, not at every statement. Inside a transaction the caller
// already runs it does nothing. It ends with the object, on success and on failure alike; only
// reads (and writes to TEMP tables) may happen while it lasts.
class DbReadTransaction {
public:
    explicit DbReadTransaction(CDBConnection& db);
    ~DbReadTransaction();
    DbReadTransaction(const DbReadTransaction&) = delete;
    DbReadTransaction& operator=(const DbReadTransaction&) = delete;

private:
    CDBConnection& m_db;
    bool m_begun = false;
};
