/*
 * Reads how many characters a text column may hold from the CHECK constraint in its table's SQLite
 * schema, and words the message for a text that is too long. textLimit fetches the table's CREATE
 * statement from sqlite_master and matches length(column) <= N in it; tooLongText builds the
 * translated sentence from the result.
 */
#include "platform/TextLimits.h"

#include "platform/CDBConnection.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QVariant>

namespace platform {

TextLimit textLimit(const CDBConnection& db, const QString& table, const QString& column, const QString& field)
{
    TextLimit limit{0, field};
    const QString schema = db.value(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :table"),
                                     {{QStringLiteral(":table"), table}})
                               .toString();
    // Every width is written as CHECK (length(Column) <= N), the name quoted where it needs it.
    const QRegularExpression width(QStringLiteral(R"(length\(\s*"?%1"?\s*\)\s*<=\s*(\d+))")
                                       .arg(QRegularExpression::escape(column)),
                                   QRegularExpression::CaseInsensitiveOption);
    // The column name is escaped and its quotes are optional, so CHECK (length("Name") <= 255)
    // gives 255; where the schema holds no such check, length stays 0, which fits() treats as no
    // limit.
    if (const QRegularExpressionMatch found = width.match(schema); found.hasMatch())
        limit.length = found.captured(1).toInt();
    return limit;
}

QString tooLongText(const TextLimit& limit)
{
    return QCoreApplication::translate("platform", "The %1 can hold at most %2 characters.")
        .arg(limit.field, QString::number(limit.length));
}

} // namespace platform
