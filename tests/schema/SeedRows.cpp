/*
 * Runs a query through the connection's select or value call and returns the result either as
 * plain value rows or as a single number, reporting any failing query as a test failure.
 */
#include "schema/SeedRows.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

namespace seedtest {

std::vector<Row> rows(const CDBConnection& db, const QString& sql, const SqlParams& params)
{
    std::vector<Row> result;
    std::optional<QSqlQuery> query = db.select(sql, params);
    if (!query) {
        ADD_FAILURE() << "query failed: " << qPrintable(sql);
        return result;
    }
    while (query->next()) {
        Row row;
        // The column count comes from each row's record, so a query of any width yields rows of
        // its own width.
        const int columns = query->record().count();
        for (int column = 0; column < columns; ++column)
            row.append(query->value(column));
        result.push_back(row);
    }
    return result;
}

double number(const CDBConnection& db, const QString& sql, const SqlParams& params)
{
    const QVariant value = db.value(sql, params);
    // An invalid variant is taken as a failed query; returning 0 after the failure lets the
    // caller's comparison still run.
    if (!value.isValid()) {
        ADD_FAILURE() << "query failed: " << qPrintable(sql);
        return 0;
    }
    return value.toDouble();
}

QString nameKey(const QVariant& name) { return name.toString().trimmed().toCaseFolded(); }

} // namespace seedtest
