#include "shell/DatabaseIdentity.h"

#include "platform/CDBConnection.h"
#include "platform/DbRawRows.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <utility>

// The resource sits in the shell's static library; it is pulled in where it is used.
static void initSchemaResources() { Q_INIT_RESOURCE(schema); }

namespace shell {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("shell::DatabaseCompaction", text); }

// The tables and views with their columns, as "table.column" in lower case.
QSet<QString> columnsOf(const CDBConnection& db, DbResult* result)
{
    QSet<QString> columns;
    *result = db::forEachRawRow(
        db,
        QStringLiteral("SELECT m.name, p.name FROM sqlite_master AS m JOIN pragma_table_info(m.name) AS p"
                       " WHERE m.type IN ('table', 'view')"),
        {}, [&columns](const db::RawRow& row) { columns.insert((row.text(0) + QLatin1Char('.') + row.text(1)).toLower()); });
    return columns;
}

// The statements that made the tables and views, by name in lower case.
QHash<QString, QString> definitionsOf(const CDBConnection& db, DbResult* result)
{
    QHash<QString, QString> definitions;
    *result = db::forEachRawRow(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type IN ('table', 'view')"),
                                {}, [&definitions](const db::RawRow& row) {
                                    definitions.insert(row.text(0).toLower(), row.text(1));
                                });
    return definitions;
}

// The database the program is built for: every table, view and column, and the statements that
// make them.
struct ExpectedSchema {
    QSet<QString> columns;
    QHash<QString, QString> definitions;
};

const ExpectedSchema& expectedSchema()
{
    static const ExpectedSchema schema = [] {
        ::initSchemaResources();
        QString script;
        for (const char* file : {":/schema/10-schema.sql", ":/schema/20-views.sql"}) {
            QFile f{QString::fromLatin1(file)};
            if (f.open(QIODevice::ReadOnly))
                script += QString::fromUtf8(f.readAll()) + QLatin1Char('\n');
        }
        CDBConnection model(QStringLiteral(":memory:"));
        DbResult result = model.execScript(script);
        ExpectedSchema expected;
        if (result)
            expected.columns = columnsOf(model, &result);
        if (result)
            expected.definitions = definitionsOf(model, &result);
        if (!result)
            expected = {};
        return expected;
    }();
    return schema;
}

// Whether every table and view stands in the file as the program's schema makes it: then it has
// every column, without asking SQLite for the columns of each table.
bool madeAsExpected(const CDBConnection& db, const ExpectedSchema& expected)
{
    DbResult read;
    const QHash<QString, QString> found = definitionsOf(db, &read);
    if (!read || expected.definitions.isEmpty())
        return false;
    for (auto it = expected.definitions.cbegin(); it != expected.definitions.cend(); ++it) {
        const auto there = found.constFind(it.key());
        if (there == found.cend() || there.value() != it.value())
            return false;
    }
    return true;
}

} // namespace

QString whyNotOurDatabase(const CDBConnection& db)
{
    const auto identity = db.readRow(QStringLiteral("SELECT DatabaseName, DatabaseVersion FROM DBInfo"), {},
                                     [](const QSqlQuery& row) {
                                         return std::make_pair(row.value(0).toString(), row.value(1).toString());
                                     });
    if (!identity.result)
        return identity.result.message();
    if (!identity.row)
        return tr("The table DBInfo is empty");
    if (identity.row->first != QLatin1String("Orvelle 4") || identity.row->second != QLatin1String("4.0.0"))
        return tr("The file belongs to %1 %2").arg(identity.row->first, identity.row->second);
    const ExpectedSchema& expected = expectedSchema();
    if (expected.columns.isEmpty())
        return tr("The program's own description of its database could not be read");
    if (madeAsExpected(db, expected))
        return {};
    DbResult read;
    const QSet<QString> found = columnsOf(db, &read);
    if (!read)
        return read.message();
    QStringList missing;
    for (const QString& column : expected.columns) {
        if (!found.contains(column))
            missing << column;
    }
    if (!missing.isEmpty()) {
        missing.sort();
        return tr("The file lacks %1").arg(missing.mid(0, 5).join(QStringLiteral(", ")));
    }
    return {};
}

} // namespace shell
