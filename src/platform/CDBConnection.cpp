#include "platform/CDBConnection.h"

#include "platform/Collation.h"
#include "platform/Edition.h"
#include "platform/LocaleCollation.h"
#include "platform/SqlScript.h"
#include "platform/TextValues.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <sqlite3.h>

namespace {
constexpr int BusyTimeoutMs = 5000;
// An exclusive open wants the file now; a connection just closing gets this long to let go.
constexpr int ExclusiveWaitMs = 250;
constexpr const char* MemoryPath = ":memory:";

QString nextConnectionName()
{
    // The counter's address keeps the names apart when a library loaded at run time (the report
    // library) holds its own copy of this counter beside the program's.
    static std::atomic<quint64> counter{0};
    return QStringLiteral("orv-%1-%2").arg(reinterpret_cast<quintptr>(&counter), 0, 16).arg(++counter);
}

sqlite3* handleOf(const QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(v.data());
    return nullptr;
}

// A connection's NAMEKEY: its collator, the keys of the texts met so far by their UTF-8 bytes (names
// repeat; a key looked up needs the text neither widened nor keyed again), and the buffers kept
// between rows (a connection runs one statement's step at a time).
struct NameKeys {
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    // A connection keeps its keys for its life: a bound on their memory.
    static constexpr std::size_t KnownTexts = 20000;
    platform::ListCollator collator = platform::listCollator();
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> known;
    std::string key;
    QVarLengthArray<QChar, 256> text;
};

// The code point UTF-8 `text` begins with; none when its bytes begin no whole character.
std::optional<char32_t> firstCodePoint(std::string_view text)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const std::size_t length = byte(0) < 0x80 ? 1 : (byte(0) & 0xE0) == 0xC0 ? 2 : (byte(0) & 0xF0) == 0xE0 ? 3 : (byte(0) & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || length > text.size())
        return std::nullopt;
    if (length == 1)
        return byte(0);
    char32_t code = byte(0) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    return code;
}

// The number of bytes of the blank `text` begins with (text::isBlank), 0 when it begins with
// something else.
std::size_t leadingBlank(std::string_view text)
{
    const std::optional<char32_t> code = text.empty() ? std::nullopt : firstCodePoint(text);
    if (!code || !text::isBlank(*code))
        return 0;
    return *code < 0x80 ? 1 : *code < 0x800 ? 2 : *code < 0x10000 ? 3 : 4;
}

// The number of bytes of the blank `text` ends with, 0 when it ends with something else.
std::size_t trailingBlank(std::string_view text)
{
    // A character is at most four bytes, the first of them no continuation byte.
    std::size_t start = text.size();
    while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start == 0)
        return 0;
    const std::string_view last = text.substr(start - 1);
    return leadingBlank(last) == last.size() ? last.size() : 0;
}

// The value's text without the blanks of any kind at its ends (text::isBlank), as the lists'
// keys trim it and as the program's SQL trim() leaves it.
std::string_view trimmedText(sqlite3_value* value)
{
    // Read in the stored encoding, UTF-8: a column's value comes ended, so nothing is copied.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    std::string_view text(bytes ? bytes : "", bytes ? std::size_t(sqlite3_value_bytes(value)) : 0);
    while (const std::size_t blank = leadingBlank(text))
        text.remove_prefix(blank);
    while (const std::size_t blank = trailingBlank(text))
        text.remove_suffix(blank);
    return text;
}

// SQL's trim(x) on every connection: every kind of blank at the ends goes, as in the lists' keys,
// where SQLite's own takes only the space. NULL stays NULL.
void trimmedOf(sqlite3_context* context, int, sqlite3_value** values)
{
    if (sqlite3_value_type(values[0]) == SQLITE_NULL)
        return;
    const std::string_view text = trimmedText(values[0]);
    sqlite3_result_text(context, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

QStringView widened(std::string_view text, QVarLengthArray<QChar, 256>& buffer)
{
    buffer.resize(qsizetype(text.size()));
    QChar* out = buffer.data();
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            return QStringView(buffer.data(), decoder.appendToBuffer(buffer.data(), QByteArrayView(text.data(), qsizetype(text.size()))));
        }
        *out++ = QLatin1Char(c);
    }
    return QStringView(buffer.data(), out);
}

// Appends the key of `text`, trimmed, to the connection's key being made.
void appendTextKey(NameKeys& keys, std::string_view text)
{
    if (const auto known = keys.known.find(text); known != keys.known.end()) {
        keys.key += known->second;
        return;
    }
    std::string made;
    keys.collator.appendKey(made, widened(text, keys.text));
    keys.key += made;
    if (keys.known.size() >= NameKeys::KnownTexts)
        keys.known.clear();
    keys.known.emplace(text, std::move(made));
}

void appendValueKeys(NameKeys& keys, int count, sqlite3_value** values)
{
    for (int i = 0; i < count; ++i) {
        if (sqlite3_value_type(values[i]) == SQLITE_NULL)
            platform::ListCollator::appendMissingKey(keys.key);
        else
            appendTextKey(keys, trimmedText(values[i]));
    }
}

void nameKeyOf(sqlite3_context* context, int count, sqlite3_value** values)
{
    auto* keys = static_cast<NameKeys*>(sqlite3_user_data(context));
    keys->key.clear();
    appendValueKeys(*keys, count, values);
    sqlite3_result_blob(context, keys->key.data(), int(keys->key.size()), SQLITE_TRANSIENT);
}

// LISTKEY (platform/Collation.h): the parts chosen as listedOrderName chooses them, keyed as
// appendNameKey keys them, so SQL and the lists agree.
void listedKeyOf(sqlite3_context* context, int count, sqlite3_value** values)
{
    constexpr int Parts = 9;
    if (count < Parts) {
        sqlite3_result_error(context, "LISTKEY needs a person's and a partner's name parts", -1);
        return;
    }
    auto* keys = static_cast<NameKeys*>(sqlite3_user_data(context));
    keys->key.clear();
    const auto value = [values](platform::NamePart part) {
        // In the order of the arguments: last, title, first, casual, suffix.
        return values[int(part) - int(platform::NamePart::Last)];
    };
    const std::array<platform::NamePart, 3> parts
        = platform::listedOrderParts([&](platform::NamePart part) { return trimmedText(value(part)).empty(); });
    for (const platform::NamePart part : parts)
        appendTextKey(*keys, part == platform::NamePart::None ? std::string_view() : trimmedText(value(part)));
    // The partner, where there is one, as the entry shows it (PersonName::rest); none comes first,
    // also where further keys follow.
    // A family without one (most of them) is keyed so without composing anything.
    const bool partnerless = std::all_of(values + 5, values + Parts, [](sqlite3_value* part) { return trimmedText(part).empty(); });
    if (partnerless) {
        platform::ListCollator::appendMissingKey(keys->key);
    } else {
        // The key as appendListedPartnerKey makes it, kept with the parts' keys: partners' names
        // repeat as last names do.
        const auto text = [values](int at) { return QString::fromUtf8(trimmedText(values[at])); };
        QString partner;
        if (platform::appendListedPartner(partner, text(0), text(5), text(6), text(7), text(8))) {
            const QByteArray utf8 = partner.toUtf8();
            appendTextKey(*keys, std::string_view(utf8.constData(), std::size_t(utf8.size())));
        } else
            platform::ListCollator::appendMissingKey(keys->key);
    }
    appendValueKeys(*keys, count - Parts, values + Parts);
    sqlite3_result_blob(context, keys->key.data(), int(keys->key.size()), SQLITE_TRANSIENT);
}

// Names ordered in SQL follow the lists of the windows (Collation.h): a query says
// "COLLATE LOCALE". Registered on each connection, so no file depends on it.
int compareInLocale(void* collator, int lengthA, const void* a, int lengthB, const void* b)
{
    const QStringView textA(static_cast<const QChar*>(a), lengthA / 2);
    const QStringView textB(static_cast<const QChar*>(b), lengthB / 2);
    return static_cast<const platform::ListCollator*>(collator)->compare(textA, textB);
}

// The collator of a connection's UTF-8 collation, with its order of plain ASCII texts.
struct Utf8Collation {
    platform::ListCollator collator = platform::listCollator();
    const platform::AsciiOrder& ascii = platform::AsciiOrder::of(collator);
};

// The same for text kept in UTF-8, as the program's files keep it: SQLite then hands a sort's values
// over as they are stored instead of converting and copying both to UTF-16 for every comparison.
// Most names are plain ASCII and compare by the collator's own weights where they lie; others are
// widened on the stack (UTF-16 never needs more units than UTF-8 has bytes).
int compareUtf8InLocale(void* owned, int lengthA, const void* a, int lengthB, const void* b)
{
    const auto* collation = static_cast<const Utf8Collation*>(owned);
    if (const std::optional<int> compared = collation->ascii.compare(std::string_view(static_cast<const char*>(a), std::size_t(lengthA)),
                                                                     std::string_view(static_cast<const char*>(b), std::size_t(lengthB))))
        return *compared;
    auto widened = [](QVarLengthArray<QChar, 256>& buffer, int length, const void* text) {
        buffer.resize(length);
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QChar* end = decoder.appendToBuffer(buffer.data(), QByteArrayView(static_cast<const char*>(text), length));
        return QStringView(buffer.data(), end);
    };
    QVarLengthArray<QChar, 256> bufferA;
    QVarLengthArray<QChar, 256> bufferB;
    return collation->collator.compare(widened(bufferA, lengthA, a), widened(bufferB, lengthB, b));
}

// A text function added to a connection (CDBConnection::addTextFunction), with the buffers its
// arguments are widened into: read in place, not copied once more.
struct TextFunctionCall {
    CDBConnection::TextFunction function = nullptr;
    std::vector<QVarLengthArray<QChar, 256>> buffers;
    std::vector<QString> texts;
};

void textFunctionOf(sqlite3_context* context, int count, sqlite3_value** values)
{
    auto* call = static_cast<TextFunctionCall*>(sqlite3_user_data(context));
    for (int i = 0; i < count; ++i) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(values[i]));
        const std::string_view text(bytes ? bytes : "", bytes ? std::size_t(sqlite3_value_bytes(values[i])) : 0);
        const QStringView wide = widened(text, call->buffers[std::size_t(i)]);
        call->texts[std::size_t(i)] = QString::fromRawData(wide.data(), wide.size());
    }
    // In the file's encoding: a sort keeps it so, and it is not translated twice.
    const QByteArray result = call->function(call->texts.data()).toUtf8();
    sqlite3_result_text(context, result.constData(), int(result.size()), SQLITE_TRANSIENT);
}

void registerTextFunction(sqlite3* handle, const QByteArray& name, int arguments, CDBConnection::TextFunction function)
{
    auto* call = new TextFunctionCall{function, std::vector<QVarLengthArray<QChar, 256>>(std::size_t(arguments)),
                                      std::vector<QString>(std::size_t(arguments))};
    sqlite3_create_function_v2(handle, name.constData(), arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, call,
                               textFunctionOf, nullptr, nullptr, [](void* owned) { delete static_cast<TextFunctionCall*>(owned); });
}
} // namespace

void registerLocaleCollation(sqlite3* handle)
{
    // The names' keys go with the collation: queries order names by them. trim() trims as they do.
    sqlite3_create_function_v2(handle, "trim", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, trimmedOf,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, platform::NameKeyFunction, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                               new NameKeys, nameKeyOf, nullptr, nullptr, [](void* owned) { delete static_cast<NameKeys*>(owned); });
    sqlite3_create_function_v2(handle, platform::ListedKeyFunction, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                               new NameKeys, listedKeyOf, nullptr, nullptr, [](void* owned) { delete static_cast<NameKeys*>(owned); });
    const auto release = [](void* owned) { delete static_cast<platform::ListCollator*>(owned); };
    sqlite3_create_collation_v2(handle, platform::LocaleCollation, SQLITE_UTF16_ALIGNED, new platform::ListCollator(platform::listCollator()),
                                compareInLocale, release);
    sqlite3_create_collation_v2(handle, platform::LocaleCollation, SQLITE_UTF8, new Utf8Collation,
                                compareUtf8InLocale, [](void* owned) { delete static_cast<Utf8Collation*>(owned); });
}

DbResult DbResult::failure(const QString& message, const QString& nativeCode)
{
    DbResult r;
    r.m_ok = false;
    r.m_message = message;
    r.m_nativeCode = nativeCode;
    return r;
}

namespace {
// SQLite's "database is locked" and "database table is locked", whatever the extended code.
bool isHeldByAnother(const QSqlError& error)
{
    const int primary = error.nativeErrorCode().toInt() & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

QString textOf(const QSqlError& error, const QString& databaseWords)
{
    return isHeldByAnother(error) ? databaseInUseText() : databaseWords;
}
} // namespace

QString databaseInUseText()
{
    return QObject::tr("The %1 database is in use.  Please close every other window or program that uses it, "
                       "then try again.")
        .arg(edition::productName());
}

DbResult DbResult::fromError(const QSqlError& error)
{
    if (!error.isValid())
        return {};
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    DbResult r = failure(textOf(error, text), error.nativeErrorCode());
    r.m_duplicate = ::isDuplicateKey(error);
    return r;
}

bool isDuplicateKey(const QSqlError& error)
{
    // SQLITE_CONSTRAINT_UNIQUE and SQLITE_CONSTRAINT_PRIMARYKEY.
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("2067") || code == QLatin1String("1555")
        || error.databaseText().contains(QLatin1String("UNIQUE constraint failed"));
}

CDBConnection::CDBConnection() : CDBConnection(edition::databasePath()) {}

CDBConnection::CDBConnection(const QString& path, DbOpenMode mode)
    : m_path(path), m_mode(mode), m_name(nextConnectionName())
{
    open();
}

CDBConnection::~CDBConnection()
{
    if (m_db.isOpen()) {
        if (inTransaction())
            m_db.exec(QStringLiteral("ROLLBACK"));
        m_db.close();
    }
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void CDBConnection::open()
{
    // SQLite would quietly create a missing file; the program never creates its database this way.
    const QFileInfo info(m_path);
    if (m_path != QLatin1String(MemoryPath) && (m_path.isEmpty() || !info.exists() || !info.isFile()))
        throw DbOpenError(QObject::tr("Could not find file '%1'.").arg(QDir::toNativeSeparators(m_path)));

    if (!m_db.isValid())
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(m_path);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1")
                          .arg(m_mode == DbOpenMode::Exclusive ? ExclusiveWaitMs : BusyTimeoutMs);
    if (m_mode == DbOpenMode::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    m_db.setConnectOptions(options);
    if (!m_db.open()) {
        const QSqlError error = m_db.lastError();
        throw DbOpenError(textOf(error, error.text()), error.nativeErrorCode());
    }
    m_savepoints = 0;
    if (sqlite3* handle = handleOf(m_db)) {
        registerLocaleCollation(handle);
        for (const AddedFunction& added : m_textFunctions)
            registerTextFunction(handle, added.name, added.arguments, added.function);
    }
    QStringList probes;
    switch (m_mode) {
    case DbOpenMode::Shared:
        // A bulk save touches index pages all over a large wedding's file: with SQLite's default
        // 2 MB page cache they are read again and spilled to the log in mid-transaction. The cache
        // takes memory only as pages are read, so a small file costs no more.
        probes = {QStringLiteral("PRAGMA foreign_keys = ON"), QStringLiteral("PRAGMA journal_mode = WAL"),
                  QStringLiteral("PRAGMA cache_size = -65536")};
        break;
    case DbOpenMode::ReadOnly:
        break;
    case DbOpenMode::Exclusive:
        // Closing would otherwise fold the WAL into the file; the owner decides when that happens.
        if (sqlite3* handle = handleOf(m_db))
            sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // The first read takes the exclusive lock and keeps it until the connection closes.
        probes = {QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"), QStringLiteral("BEGIN EXCLUSIVE"),
                  QStringLiteral("COMMIT")};
        break;
    }
    // A file that is not a database only shows itself on the first read.
    probes << QStringLiteral("SELECT count(*) FROM sqlite_master");
    QSqlQuery probe(m_db);
    for (const QString& statement : std::as_const(probes)) {
        if (probe.exec(statement))
            continue;
        const QSqlError error = probe.lastError();
        probe = QSqlQuery();
        m_db.close();
        throw DbOpenError(textOf(error, error.text()), error.nativeErrorCode());
    }
}

void CDBConnection::close()
{
    if (m_db.isOpen())
        m_db.close();
}

void CDBConnection::reopen()
{
    close();
    open();
}

QSqlQuery CDBConnection::prepare(const QString& sql, const SqlParams& params) const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const auto& [name, value] : params)
        query.bindValue(name, value);
    return query;
}

DbResult CDBConnection::exec(const QString& sql, const SqlParams& params) const
{
    QSqlQuery query = prepare(sql, params);
    // A statement the database could not prepare keeps the database's own reason.
    if (query.lastError().isValid())
        return DbResult::fromError(query.lastError());
    if (!query.exec())
        return DbResult::fromError(query.lastError());
    return {};
}

DbResult CDBConnection::exec(const QString& sql, const SqlParams& params, int& rowsAffected) const
{
    rowsAffected = -1;
    QSqlQuery query = prepare(sql, params);
    if (query.lastError().isValid())
        return DbResult::fromError(query.lastError());
    if (!query.exec())
        return DbResult::fromError(query.lastError());
    rowsAffected = query.numRowsAffected();
    return {};
}

DbStatement CDBConnection::statement(const QString& sql) const
{
    return DbStatement(prepare(sql));
}

DbStatement::DbStatement(QSqlQuery query) : m_query(std::move(query))
{
    // A statement the database could not prepare keeps the database's own reason for every run.
    if (m_query.lastError().isValid())
        m_prepared = DbResult::fromError(m_query.lastError());
}

DbResult DbStatement::run(const SqlParams& params)
{
    if (!m_prepared)
        return m_prepared;
    for (const auto& [name, value] : params)
        m_query.bindValue(name, value);
    if (!m_query.exec())
        return DbResult::fromError(m_query.lastError());
    return {};
}

int DbStatement::rowsAffected() const
{
    return m_query.numRowsAffected();
}

DbResult CDBConnection::forEachRow(const QString& sql, const SqlParams& params,
                                   const std::function<bool(const QSqlQuery& row)>& onRow) const
{
    QSqlQuery query = prepare(sql, params);
    if (query.lastError().isValid())
        return DbResult::fromError(query.lastError());
    if (!query.exec())
        return DbResult::fromError(query.lastError());
    while (query.next()) {
        if (!onRow(query))
            return {};
    }
    if (query.lastError().isValid())
        return DbResult::fromError(query.lastError());
    return {};
}

std::optional<QSqlQuery> CDBConnection::select(const QString& sql, const SqlParams& params) const
{
    QSqlQuery query = prepare(sql, params);
    if (!query.exec())
        return std::nullopt;
    return query;
}

namespace {

// Every row of an executed statement with its column names; the statement is reset afterwards, so
// it holds no read lock while it waits for its next run.
DbTable readAllRows(QSqlQuery& query)
{
    DbTable table;
    const QSqlRecord record = query.record();
    const int count = record.count();
    for (int i = 0; i < count; ++i)
        table.columns << record.fieldName(i);
    while (query.next()) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row.append(query.value(i));
        table.rows.push_back(std::move(row));
    }
    if (query.lastError().isValid())
        table.result = DbResult::fromError(query.lastError());
    query.finish();
    return table;
}

} // namespace

DbTable CDBConnection::readTable(const QString& sql, const SqlParams& params) const
{
    QSqlQuery query = prepare(sql, params);
    if (query.lastError().isValid() || !query.exec()) {
        DbTable table;
        table.result = DbResult::fromError(query.lastError());
        return table;
    }
    return readAllRows(query);
}

DbTable DbStatement::readTable(const SqlParams& params)
{
    DbTable table;
    table.result = run(params);
    if (!table.result)
        return table;
    return readAllRows(m_query);
}

QVariant CDBConnection::value(const QString& sql, const SqlParams& params) const
{
    QSqlQuery query = prepare(sql, params);
    if (!query.exec() || !query.next())
        return {};
    return query.value(0);
}

qint64 CDBConnection::lastInsertId() const
{
    if (sqlite3* handle = handleOf(m_db))
        return sqlite3_last_insert_rowid(handle);
    return 0;
}

DbResult CDBConnection::execScript(const QString& script) const
{
    sqlite3* handle = handleOf(m_db);
    if (!handle)
        return DbResult::failure(QObject::tr("The database is not open."));
    return sqlscript::run(handle, script);
}

bool CDBConnection::inTransaction() const
{
    sqlite3* handle = handleOf(m_db);
    return handle && sqlite3_get_autocommit(handle) == 0;
}

void CDBConnection::addTextFunction(const char* name, int arguments, TextFunction function)
{
    // A sub-report asks again for each row of its parent: a function known is left as it is, so
    // no prepared statement is made stale.
    for (const AddedFunction& added : m_textFunctions)
        if (added.name == name)
            return;
    m_textFunctions.push_back({QByteArray(name), arguments, function});
    if (sqlite3* handle = handleOf(m_db))
        registerTextFunction(handle, m_textFunctions.back().name, arguments, function);
}

DbTransaction::DbTransaction(CDBConnection& db) : m_db(db)
{
    if (m_db.inTransaction()) {
        m_savepoint = QStringLiteral("orv_sp_%1").arg(++m_db.m_savepoints);
        m_begin = m_db.exec(QStringLiteral("SAVEPOINT %1").arg(m_savepoint));
        if (!m_begin)
            --m_db.m_savepoints;
    } else {
        // IMMEDIATE takes the write lock now, so a busy database fails here and not half-way.
        m_begin = m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    m_active = m_begin.ok();
}

DbTransaction::~DbTransaction()
{
    if (m_active)
        rollback();
}

DbResult DbTransaction::commit()
{
    if (!m_active)
        return m_begin.ok() ? DbResult::failure(QObject::tr("The transaction has already ended.")) : m_begin;
    DbResult result;
    if (m_savepoint.isEmpty()) {
        result = m_db.exec(QStringLiteral("COMMIT"));
    } else {
        result = m_db.exec(QStringLiteral("RELEASE %1").arg(m_savepoint));
        if (result)
            --m_db.m_savepoints;
    }
    if (result)
        m_active = false;
    return result;
}

void DbTransaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    if (m_savepoint.isEmpty()) {
        m_db.exec(QStringLiteral("ROLLBACK"));
        m_db.m_savepoints = 0;
    } else {
        m_db.exec(QStringLiteral("ROLLBACK TO %1").arg(m_savepoint));
        m_db.exec(QStringLiteral("RELEASE %1").arg(m_savepoint));
        --m_db.m_savepoints;
    }
}

DbReadTransaction::DbReadTransaction(CDBConnection& db) : m_db(db)
{
    // A read that cannot begin here still runs, one statement at a time as before.
    if (m_db.isOpen() && !m_db.inTransaction())
        m_begun = m_db.exec(QStringLiteral("BEGIN DEFERRED")).ok();
}

DbReadTransaction::~DbReadTransaction()
{
    // COMMIT keeps what the reads wrote to TEMP tables, as running without the transaction did.
    if (m_begun && m_db.isOpen() && m_db.inTransaction() && !m_db.exec(QStringLiteral("COMMIT")))
        m_db.exec(QStringLiteral("ROLLBACK"));
}
