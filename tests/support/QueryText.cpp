/*
 * Turns each row of a query into one text of its fields joined by '|', with Null shown as
 * "<null>"; a failing query fails the test.
 */
#include "support/QueryText.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace testsupport {

QStringList rowsText(const CDBConnection& db, const QString& sql, const SqlParams& params)
{
    QStringList rows;
    const DbResult result = db.forEachRow(sql, params, [&rows](const QSqlQuery& row) {
        QStringList fields;
        for (int i = 0; i < row.record().count(); ++i)
            fields << (row.value(i).isNull() ? QStringLiteral("<null>") : row.value(i).toString());
        rows << fields.join(u'|');
    });
    // EXPECT, not ASSERT, so the test goes on and still gets back whatever rows were gathered.
    EXPECT_TRUE(result) << sql.toStdString() << ": " << result.message().toStdString();
    return rows;
}

} // namespace testsupport
