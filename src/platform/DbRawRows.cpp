#include "platform/DbRawRows.h"

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringEncoder>
#include <QTime>
#include <QUuid>
#include <algorithm>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace db {

namespace {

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

struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

DbResult failureOf(sqlite3* handle)
{
    const auto* text = static_cast<const QChar*>(sqlite3_errmsg16(handle));
    return DbResult::failure(QString(text), QString::number(sqlite3_extended_errcode(handle)));
}

// What the Qt driver binds as NULL: besides an empty QVariant, a null text or bytes and an
// invalid date, time or date-time.
bool isNullValue(const QVariant& value)
{
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(value.constData())->isNull();
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QTime:
        return !value.toTime().isValid();
    case QMetaType::QUuid:
        return value.toUuid().isNull();
    default:
        return false;
    }
}

// As UTF-8, the database's encoding: SQLite stores it as given, where UTF-16 would be converted.
// A text holding half of a surrogate pair goes as UTF-16, as the Qt driver binds it: SQLite and
// Qt turn a lone half into different bytes, and the same text must store alike either way.
// A text without a NUL inside is handed over with its terminator (length -1), so SQLite keeps it
// terminated and need not copy it again when a CHECK or a function reads it as text. With `held`
// the UTF-8 is kept there and SQLite reads it in place: `held` must outlive the binding.
bool holdsSurrogate(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate(); });
}

int bindText16(sqlite3_stmt* statement, int index, const QString& text)
{
    return sqlite3_bind_text16(statement, index, text.utf16(), static_cast<int>(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}

// The UTF-8 of `utf8`'s bytes bound in place: `utf8` must outlive the binding.
int bindHeldUtf8(sqlite3_stmt* statement, int index, const QByteArray& utf8)
{
    const bool terminated = std::memchr(utf8.constData(), 0, static_cast<std::size_t>(utf8.size())) == nullptr;
    const int size = terminated ? -1 : static_cast<int>(utf8.size());
    return sqlite3_bind_text(statement, index, utf8.constData(), size, SQLITE_STATIC);
}

int bindText(sqlite3_stmt* statement, int index, const QString& text, std::vector<QByteArray>* held)
{
    if (holdsSurrogate(text))
        return bindText16(statement, index, text);
    QByteArray utf8 = text.toUtf8();
    if (!held) {
        const bool terminated = std::memchr(utf8.constData(), 0, static_cast<std::size_t>(utf8.size())) == nullptr;
        return sqlite3_bind_text(statement, index, utf8.constData(), terminated ? -1 : static_cast<int>(utf8.size()),
                                 SQLITE_TRANSIENT);
    }
    // The bytes stay where they are when the list grows: only the handle to them moves.
    held->push_back(std::move(utf8));
    return bindHeldUtf8(statement, index, held->back());
}

// Each kind of value bound as the Qt driver binds it, so a value compares and stores alike
// whichever way a statement runs. `held` as for bindText.
int bindValue(sqlite3_stmt* statement, int index, const QVariant& value, std::vector<QByteArray>* held = nullptr)
{
    if (isNullValue(value))
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const auto* bytes = static_cast<const QByteArray*>(value.constData());
        return sqlite3_bind_blob(statement, index, bytes->constData(), static_cast<int>(bytes->size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(statement, index, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::QDateTime:
        return bindText(statement, index, value.toDateTime().toString(Qt::ISODateWithMs), held);
    case QMetaType::QTime:
        return bindText(statement, index, value.toTime().toString(u"hh:mm:ss.zzz"), held);
    case QMetaType::QString:
        return bindText(statement, index, *static_cast<const QString*>(value.constData()), held);
    default:
        return bindText(statement, index, value.toString(), held);
    }
}

bool isAscii(const char* bytes, int size)
{
    for (int i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    }
    return true;
}

QString textOf(sqlite3_value* cell)
{
    // Plain ASCII reads the same by any conversion and needs no decoding.
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(cell));
    const int size = sqlite3_value_bytes(cell);
    if (isAscii(utf8, size))
        return QString::fromLatin1(utf8 ? utf8 : "", size);
    // Anything else takes the conversion the Qt driver makes, so odd bytes read the same either way.
    const void* chars = sqlite3_value_text16(cell);
    const int bytes = sqlite3_value_bytes16(cell);
    return QString(static_cast<const QChar*>(chars), bytes / static_cast<int>(sizeof(QChar)));
}

// Every typed read of a cell: one of the column's own storage class is read by `direct`, a Null is
// the type's empty value, and any other takes the conversion value() makes, as the Qt driver would.
template <typename T, typename Direct, typename Converted>
T typedCell(sqlite3_value* cell, int storage, Direct direct, Converted converted)
{
    const int type = sqlite3_value_type(cell);
    if (type == storage)
        return direct(cell);
    if (type == SQLITE_NULL)
        return T{};
    return converted();
}

} // namespace

int RawRow::columnCount() const { return sqlite3_column_count(m_statement); }

// The column's value itself: one call into SQLite for what a column_type and a column_int64 or
// column_text would each look up again. Read here at once, on the statement's own thread, as a
// row is only valid inside its callback.
sqlite3_value* RawRow::cell(int column) const { return sqlite3_column_value(m_statement, column); }

bool RawRow::isNull(int column) const { return sqlite3_value_type(cell(column)) == SQLITE_NULL; }

qint64 RawRow::int64(int column) const
{
    return typedCell<qint64>(cell(column), SQLITE_INTEGER, sqlite3_value_int64,
                             [&] { return value(column).toLongLong(); });
}

int RawRow::int32(int column) const { return static_cast<int>(int64(column)); }

double RawRow::real(int column) const
{
    return typedCell<double>(cell(column), SQLITE_FLOAT, sqlite3_value_double, [&] { return value(column).toDouble(); });
}

QString RawRow::text(int column) const
{
    return typedCell<QString>(cell(column), SQLITE_TEXT, textOf, [&] { return value(column).toString(); });
}

QByteArray RawRow::blob(int column) const
{
    return typedCell<QByteArray>(
        cell(column), SQLITE_BLOB,
        [](sqlite3_value* cell) {
            return QByteArray(static_cast<const char*>(sqlite3_value_blob(cell)), sqlite3_value_bytes(cell));
        },
        [&] { return value(column).toByteArray(); });
}

QVariant RawRow::value(int column) const
{
    sqlite3_value* const cell = this->cell(column);
    switch (sqlite3_value_type(cell)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_value_int64(cell)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(cell));
    case SQLITE_BLOB:
        return QVariant(blob(column));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        return QVariant(text(column));
    }
}

DbResult forEachRawRow(const CDBConnection& db, const QString& sql, const SqlParams& params,
                       const std::function<bool(const RawRow& row)>& onRow)
{
    sqlite3* handle = handleOf(db);
    if (!handle)
        return DbResult::failure(QObject::tr("The database is not open."));

    sqlite3_stmt* prepared = nullptr;
    const void* tail = nullptr;
    const int rc = sqlite3_prepare16_v2(handle, sql.utf16(), static_cast<int>(sql.size() * sizeof(QChar)),
                                        &prepared, &tail);
    Statement statement(prepared);
    if (rc != SQLITE_OK)
        return failureOf(handle);
    // One statement at a time, as the row helpers take them.
    if (tail) {
        const auto* rest = static_cast<const QChar*>(tail);
        const qsizetype left = sql.size() - (rest - reinterpret_cast<const QChar*>(sql.utf16()));
        if (!QStringView(rest, left).trimmed().isEmpty())
            return DbResult::failure(QObject::tr("Unable to execute multiple statements at a time"));
    }
    // Only blanks or a comment: nothing to run.
    if (!statement)
        return {};

    for (const auto& [name, value] : params) {
        const int index = sqlite3_bind_parameter_index(statement.get(), name.toUtf8().constData());
        if (index == 0)
            return DbResult::failure(QObject::tr("The statement has no parameter %1.").arg(name));
        if (bindValue(statement.get(), index, value) != SQLITE_OK)
            return failureOf(handle);
    }

    const RawRow row(statement.get());
    for (;;) {
        const int step = sqlite3_step(statement.get());
        if (step == SQLITE_DONE)
            return {};
        if (step != SQLITE_ROW)
            return failureOf(handle);
        if (!onRow(row))
            return {};
    }
}

RawStatement::RawStatement(const CDBConnection& db, const QString& sql) : m_handle(handleOf(db))
{
    if (!m_handle) {
        m_prepared = DbResult::failure(QObject::tr("The database is not open."));
        return;
    }
    if (sqlite3_prepare16_v3(m_handle, sql.utf16(), static_cast<int>(sql.size() * sizeof(QChar)),
                             SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr)
        != SQLITE_OK)
        m_prepared = failureOf(m_handle);
}

RawStatement::~RawStatement() { sqlite3_finalize(m_statement); }

DbResult RawStatement::run(const SqlParams& params)
{
    if (!m_prepared || !m_statement)
        return m_prepared;
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_held.clear();
    m_indexes.resize(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
        const auto& [name, value] = params[i];
        if (m_indexes[i].first != name)
            m_indexes[i] = {name, sqlite3_bind_parameter_index(m_statement, name.toUtf8().constData())};
        const int index = m_indexes[i].second;
        if (index == 0)
            return DbResult::failure(QObject::tr("The statement has no parameter %1.").arg(name));
        if (bindValue(m_statement, index, value, &m_held) != SQLITE_OK)
            return failureOf(m_handle);
    }
    return stepToEnd();
}

DbResult RawStatement::stepToEnd()
{
    int step = SQLITE_ROW;
    while (step == SQLITE_ROW)
        step = sqlite3_step(m_statement);
    const DbResult result = step == SQLITE_DONE ? DbResult{} : failureOf(m_handle);
    // Reset at once: a finished statement holds no read lock between runs.
    sqlite3_reset(m_statement);
    return result;
}

void RawStatement::bindPosition(int position, const QString& text)
{
    if (!m_statement || !m_bindFailure)
        return;
    int bound = SQLITE_OK;
    if (text.isNull()) {
        bound = sqlite3_bind_null(m_statement, position);
    } else if (holdsSurrogate(text)) {
        bound = bindText16(m_statement, position, text);
    } else {
        if (m_positions.size() <= static_cast<std::size_t>(position))
            m_positions.resize(static_cast<std::size_t>(position) + 1);
        QByteArray& utf8 = m_positions[static_cast<std::size_t>(position)];
        // UTF-8 never takes more than three bytes for a UTF-16 unit; the buffer keeps its room.
        utf8.resize(text.size() * 3);
        QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        char* end = encoder.appendToBuffer(utf8.data(), text);
        utf8.resize(end - utf8.constData());
        bound = bindHeldUtf8(m_statement, position, utf8);
    }
    if (bound != SQLITE_OK)
        m_bindFailure = failureOf(m_handle);
}

void RawStatement::bindPosition(int position, qint64 value)
{
    if (m_statement && m_bindFailure && sqlite3_bind_int64(m_statement, position, value) != SQLITE_OK)
        m_bindFailure = failureOf(m_handle);
}

DbResult RawStatement::runBound()
{
    if (!m_prepared || !m_statement)
        return m_prepared;
    if (!m_bindFailure) {
        const DbResult failure = m_bindFailure;
        m_bindFailure = DbResult();
        return failure;
    }
    return stepToEnd();
}

} // namespace db
