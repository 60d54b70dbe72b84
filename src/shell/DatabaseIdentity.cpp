#include "shell/DatabaseIdentity.h"
#include "shell/DatabaseSteps.h"

#include "platform/CDBConnection.h"
#include "platform/DbRawRows.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <sqlite3.h>
#include <utility>

// The resource sits in the shell's static library; it is pulled in where it is used.
static void initSchemaResources() { Q_INIT_RESOURCE(schema); }

namespace shell {
namespace {

using steps::compactionText;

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

const QString& schemaScript()
{
    static const QString script = [] {
        ::initSchemaResources();
        QString text;
        for (const char* file : {":/schema/10-schema.sql", ":/schema/20-views.sql"}) {
            QFile f{QString::fromLatin1(file)};
            if (f.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(f.readAll()) + QLatin1Char('\n');
        }
        return text;
    }();
    return script;
}

// Every table, view and column of the database the program is built for, as "table.column" in
// lower case: the script is run on a database in memory, once.
const QSet<QString>& expectedColumns()
{
    static const QSet<QString> columns = [] {
        CDBConnection model(QStringLiteral(":memory:"));
        DbResult result = model.execScript(schemaScript());
        return result ? columnsOf(model, &result) : QSet<QString>();
    }();
    return columns;
}

// The statements of the script that make tables and views, by name in lower case, as SQLite keeps
// them: from CREATE up to the closing semicolon, the two first keywords one space apart.
const QHash<QString, QString>& scriptDefinitions()
{
    static const QHash<QString, QString> definitions = [] {
        QHash<QString, QString> made;
        static const QRegularExpression creates(QStringLiteral("^CREATE\\s+(TABLE|VIEW)\\s+(\\w+)"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QString& script = schemaScript();
        qsizetype start = 0;
        for (qsizetype end = script.indexOf(u';'); end >= 0; end = script.indexOf(u';', end + 1)) {
            const QString statement = script.mid(start, end - start + 1);
            if (!sqlite3_complete(statement.toUtf8().constData()))
                continue;
            start = end + 1;
            // The statement's own text begins at its first keyword, after blanks and comments.
            QString text = statement.chopped(1).trimmed();
            while (text.startsWith(QLatin1String("--")))
                text = text.mid(text.indexOf(u'\n') + 1).trimmed();
            const QRegularExpressionMatch match = creates.match(text);
            if (match.hasMatch())
                made.insert(match.captured(2).toLower(), QStringLiteral("CREATE ") + match.captured(1).toUpper() + u' '
                                                            + text.mid(match.capturedStart(2)));
        }
        return made;
    }();
    return definitions;
}

} // namespace

bool madeByTheScript(const CDBConnection& db)
{
    const QHash<QString, QString>& expected = scriptDefinitions();
    DbResult read;
    const QHash<QString, QString> found = definitionsOf(db, &read);
    if (!read || expected.isEmpty())
        return false;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const auto there = found.constFind(it.key());
        if (there == found.cend() || there.value() != it.value())
            return false;
    }
    return true;
}

QString whyNotOurDatabase(const CDBConnection& db)
{
    const auto identity = db.readRow(QStringLiteral("SELECT DatabaseName, DatabaseVersion FROM DBInfo"), {},
                                     [](const QSqlQuery& row) {
                                         return std::make_pair(row.value(0).toString(), row.value(1).toString());
                                     });
    if (!identity.result)
        return identity.result.message();
    if (!identity.row)
        return compactionText("The table DBInfo is empty");
    if (identity.row->first != QLatin1String("Orvelle 4") || identity.row->second != QLatin1String("4.0.0"))
        return compactionText("The file belongs to %1 %2").arg(identity.row->first, identity.row->second);
    if (madeByTheScript(db))
        return {};
    const QSet<QString>& expected = expectedColumns();
    if (expected.isEmpty())
        return compactionText("The program's own description of its database could not be read");
    DbResult read;
    const QSet<QString> found = columnsOf(db, &read);
    if (!read)
        return read.message();
    QStringList missing;
    for (const QString& column : expected) {
        if (!found.contains(column))
            missing << column;
    }
    if (!missing.isEmpty()) {
        missing.sort();
        return compactionText("The file lacks %1").arg(missing.mid(0, 5).join(QStringLiteral(", ")));
    }
    return {};
}

} // namespace shell
