/*
 * Implements the seeding tests' database helpers over one CDBConnection: a per-table row-count
 * snapshot, query rows and counts, a temporary trigger that makes inserts fail, and a known set of
 * stationery templates.
 */
#include "events/SeedTestSupport.h"
#include "support/QueryText.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

namespace seedtest {

// Counts the rows of every user table, skipping SQLite's own sqlite_ tables, and adds each
// autoincrement counter from sqlite_sequence under a "seq:" key, such as {"Events": 1,
// "seq:Events": 1}, so a table and its counter never share a key.
std::map<QString, qint64> snapshot(const CDBConnection& db)
{
    std::map<QString, qint64> counts;
    QStringList tables;
    auto q = db.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    // A failed query leaves the loop unrun, so a table that cannot be listed simply has no entry.
    while (q && q->next())
        tables << q->value(0).toString();
    for (const QString& table : tables)
        counts[table] = db.value(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toLongLong();
    auto seq = db.select(QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
    while (seq && seq->next())
        counts[QStringLiteral("seq:") + seq->value(0).toString()] = seq->value(1).toLongLong();
    return counts;
}

QStringList rows(const CDBConnection& db, const QString& sql)
{
    return testsupport::rowsText(db, sql);
}

qint64 count(const CDBConnection& db, const QString& sql) { return db.value(sql).toLongLong(); }

void failInsertsInto(const CDBConnection& db, const QString& table)
{
    // A TEMP trigger exists only on this connection and fires before every insert into the table
    // until it is dropped or the connection closes. Its name depends on the table, so calling this
    // twice for one table fails the ASSERT.
    const DbResult r = db.exec(QStringLiteral("CREATE TEMP TRIGGER failOn%1 BEFORE INSERT ON \"%1\" "
                                              "BEGIN SELECT RAISE(ABORT, 'forced failure'); END")
                                   .arg(table));
    ASSERT_TRUE(r) << r.message().toStdString();
}

void addStationeryTemplates(const CDBConnection& db)
{
    // Type 1 is for the primary party, 2 for other parties, 7 for any party (the shipped kinds).
    // These rows stand in for the shipped templates, whose defaults would otherwise come first.
    const DbResult cleared = db.exec(QStringLiteral("DELETE FROM StationeryTemplates"));
    ASSERT_TRUE(cleared) << cleared.message().toStdString();
    // Three rows are defaults ("Default" = -1), one for each kind, while 'Wedding spare' is a
    // non-default of kind 1. The distinct margins 720 to 723 let each copied field be told apart.
    const DbResult r = db.exec(QStringLiteral(
        "INSERT INTO StationeryTemplates (StationeryTypeID, Style, \"Default\", Document, TopMargin, BottomMargin, "
        "LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID, Orientation, PaperSize) VALUES "
        "(1, 'Wedding', -1, '{\\rtf1 wedding}', 720, 721, 722, 723, 10080, 7200, 0, NULL, 2, 256), "
        "(1, 'Wedding spare', 0, '', 1440, 1440, 1440, 1440, 15840, 12240, 0, NULL, 1, 1), "
        "(2, 'Party', -1, '{\\rtf1 party}', 1440, 1440, 1440, 1440, 15840, 12240, 0, NULL, 1, 1), "
        "(7, 'Place card', -1, '{\\rtf1 place}', 100, 100, 100, 100, 2880, 5040, -1, 3, 1, 1)"));
    ASSERT_TRUE(r) << r.message().toStdString();
}

} // namespace seedtest
