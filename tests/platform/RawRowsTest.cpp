/*
 * Checks that db::forEachRawRow and db::RawStatement, which step statements themselves, bind and
 * read values exactly as the CDBConnection row helpers do, and that their failures carry the
 * database's own message and code. Each test gets a fresh RawRows fixture with its own connection
 * to ":memory:". viaRowHelpers and viaRawRows run the same SQL down the two paths, so most checks
 * compare one path's answer with the other's. Further tests cover name binding, column collation,
 * stopping early by returning false, prepared statements run many times, and a closed connection.
 */
#include "platform/DbRawRows.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <gtest/gtest.h>

namespace {

// Takes column 0 of the row readRow returns; when there is no row, value_or gives an empty
// QVariant.
QVariant viaRowHelpers(const CDBConnection& db, const QString& sql, const SqlParams& params = {})
{
    return db.readRow(sql, params, [](const QSqlQuery& row) { return row.value(0); }).row.value_or(QVariant());
}

QVariant viaRawRows(const CDBConnection& db, const QString& sql, const SqlParams& params = {})
{
    QVariant read;
    // The callback overwrites read for every row, so the result is the last row's first column, or
    // an empty QVariant when no row came; a failure is flagged by the EXPECT but what was read is
    // still returned.
    const DbResult r = db::forEachRawRow(db, sql, params, [&](const db::RawRow& row) { read = row.value(0); });
    EXPECT_TRUE(r.ok()) << r.message().toStdString();
    return read;
}

// name only labels the case through SCOPED_TRACE.
struct Kind {
    const char* name;
    QVariant value;
};

// Every kind of value the program binds, plus a few it might.
const std::vector<Kind>& kinds()
{
    // A function-local static, built on first use and shared by every test. It holds three
    // different nulls (invalid, null QString, typed qlonglong null), integers past 32 bits (1 <<
    // 40, and 4000000000u, above INT_MAX), non-ASCII text, digits stored as text, bytes containing
    // 0x00 and 0xff, an invalid date and date/time values.
    static const std::vector<Kind> all{
        {"empty", QVariant()},
        {"null text", QVariant(QString())},
        {"typed null", QVariant(QMetaType::fromType<qlonglong>())},
        {"int", QVariant(42)},
        {"negative int", QVariant(-7)},
        {"yes", QVariant(true)},
        {"no", QVariant(false)},
        {"int64", QVariant(qlonglong(1) << 40)},
        {"uint", QVariant(4000000000u)},
        {"short", QVariant::fromValue<qint16>(12)},
        {"double", QVariant(2.5)},
        {"text", QVariant(QStringLiteral("Müller, Zoë"))},
        {"plain text", QVariant(QStringLiteral("Smith, John"))},
        {"empty text", QVariant(QStringLiteral(""))},
        {"number as text", QVariant(QStringLiteral("0012"))},
        {"bytes", QVariant(QByteArray("\x00\x01\xff", 3))},
        {"date", QVariant(QDate(2027, 6, 12))},
        {"invalid date", QVariant(QDate())},
        {"time", QVariant(QTime(14, 30))},
        {"date-time", QVariant(QDateTime(QDate(2027, 6, 12), QTime(9, 5, 1)))},
    };
    return all;
}

class RawRows : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so a table created in one test never exists in
    // another.
    CDBConnection db{QStringLiteral(":memory:")};
};

TEST_F(RawRows, EveryKindOfValueIsBoundAndReadAsTheRowHelpersDo)
{
    // Column v declares no type, so each value keeps the storage type it was bound with, and that
    // type is part of what is compared.
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE t (k TEXT, v)")));
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const SqlParams bound{{QStringLiteral(":v"), kind.value}};
        // Bound by each path: the same stored type and value.
        const QString probe = QStringLiteral("SELECT typeof(:v) || '|' || quote(:v)");
        EXPECT_EQ(viaRawRows(db, probe, bound).toString().toStdString(),
                  viaRowHelpers(db, probe, bound).toString().toStdString());

        // Stored through the row helpers, read back by each path.
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM t")));
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO t (k, v) VALUES ('x', :v)"), bound));
        const QString select = QStringLiteral("SELECT v FROM t");
        const QVariant expected = viaRowHelpers(db, select);
        // Every typed accessor must equal the matching QVariant conversion of the helper's value;
        // the isNull check on text keeps a NULL apart from an empty string.
        ASSERT_TRUE(db::forEachRawRow(db, select, {}, [&](const db::RawRow& row) {
            const QVariant read = row.value(0);
            EXPECT_EQ(read.typeId(), expected.typeId());
            EXPECT_EQ(read, expected);
            EXPECT_EQ(row.isNull(0), expected.isNull());
            EXPECT_EQ(row.int64(0), expected.toLongLong());
            EXPECT_EQ(row.int32(0), expected.toInt());
            EXPECT_EQ(row.real(0), expected.toDouble());
            EXPECT_EQ(row.text(0), expected.toString());
            EXPECT_EQ(row.text(0).isNull(), expected.toString().isNull());
            EXPECT_EQ(row.blob(0), expected.toByteArray());
        }));
    }
}

TEST_F(RawRows, TextComparesWithoutRegardToCaseWhereTheColumnSaysSo)
{
    // NOCASE on the column makes '=' ignore case even though the bound parameter carries no
    // collation, so "Smith" matches "smith" and "SMITH" but not "Jones".
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE names (n TEXT COLLATE NOCASE)")));
    for (const char* name : {"smith", "SMITH", "Jones"})
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO names VALUES (:n)"),
                            {{QStringLiteral(":n"), QString::fromUtf8(name)}}));
    QStringList found;
    ASSERT_TRUE(db::forEachRawRow(db, QStringLiteral("SELECT n FROM names WHERE n = :n ORDER BY n"),
                                  {{QStringLiteral(":n"), QStringLiteral("Smith")}},
                                  [&](const db::RawRow& row) { found << row.text(0); }));
    EXPECT_EQ(found, (QStringList{QStringLiteral("smith"), QStringLiteral("SMITH")}));
}

TEST_F(RawRows, ParametersAreBoundByNameInAnyOrderAndReused)
{
    QStringList read;
    // :a is listed before :b but appears after it in the SQL, and :b is used twice; 2 joined with
    // 'A' gives "2A".
    ASSERT_TRUE(db::forEachRawRow(db, QStringLiteral("SELECT :b, :a, :b || :a"),
                                  {{QStringLiteral(":a"), QStringLiteral("A")}, {QStringLiteral(":b"), 2}},
                                  [&](const db::RawRow& row) {
                                      for (int c = 0; c < row.columnCount(); ++c)
                                          read << row.text(c);
                                  }));
    EXPECT_EQ(read, (QStringList{QStringLiteral("2"), QStringLiteral("A"), QStringLiteral("2A")}));

    // A name the statement does not have is a fault of the caller, not a quiet NULL.
    const DbResult unknown = db::forEachRawRow(db, QStringLiteral("SELECT :a"), {{QStringLiteral(":zz"), 1}},
                                               [](const db::RawRow&) {});
    // The call fails and its message names the unknown parameter, so a misspelled name cannot pass
    // silently.
    EXPECT_FALSE(unknown.ok());
    EXPECT_TRUE(unknown.message().contains(QStringLiteral(":zz")));
}

TEST_F(RawRows, FailuresCarryTheDatabasesOwnReason)
{
    int rows = 0;
    const auto count = [&](const db::RawRow&) { ++rows; };
    const DbResult missing = db::forEachRawRow(db, QStringLiteral("SELECT x FROM nowhere"), {}, count);
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.message(), QStringLiteral("no such table: nowhere"));
    // The native code arrives as text, not as a number.
    EXPECT_EQ(missing.nativeCode(), QStringLiteral("1"));

    // Two statements in one string are refused rather than running the first and dropping the
    // rest.
    const DbResult two = db::forEachRawRow(db, QStringLiteral("SELECT 1; SELECT 2"), {}, count);
    EXPECT_FALSE(two.ok());

    // A failure while stepping: rows read before it arrive, then the reason.
    const DbResult midway = db::forEachRawRow(
        db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3) "
                           "SELECT CASE WHEN i < 3 THEN i ELSE json('not json') END FROM n"),
        {}, count);
    // The recursive query yields i = 1, 2, 3; the first two rows are plain numbers and the third
    // calls json on malformed text, which fails while stepping. rows reaches 2 only if the two
    // earlier failing calls delivered no row.
    EXPECT_FALSE(midway.ok());
    EXPECT_FALSE(midway.message().isEmpty());
    EXPECT_EQ(rows, 2);

    // The connection works on after each failure: every statement was finalized.
    EXPECT_EQ(viaRawRows(db, QStringLiteral("SELECT 7")), QVariant(qlonglong(7)));
    EXPECT_TRUE(db.exec(QStringLiteral("CREATE TABLE after (a)")));
}

TEST_F(RawRows, ReturningFalseStopsAtThatRow)
{
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE n (i INTEGER)")));
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO n VALUES (:i)"), {{QStringLiteral(":i"), i}}));
    std::vector<qint64> seen;
    const DbResult r = db::forEachRawRow(db, QStringLiteral("SELECT i FROM n ORDER BY i"), {},
                                         [&](const db::RawRow& row) {
                                             seen.push_back(row.int64(0));
                                             // True after the first row (size 1), false after the
                                             // second, so exactly rows 1 and 2 arrive and the call
                                             // still succeeds.
                                             return seen.size() < 2;
                                         });
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(seen, (std::vector<qint64>{1, 2}));
    // The stopped statement holds no lock or transaction open.
    EXPECT_TRUE(db.exec(QStringLiteral("DROP TABLE n")));
}

// A statement prepared once and run again and again: each run binds afresh (a value not given is
// NULL, not the last run's), a failed run says why and the next one works, and what it stores
// reads back as the row helpers stored it.
TEST_F(RawRows, APreparedStatementRunsManyTimesEachRunOnItsOwn)
{
    // NOT NULL on name makes a run missing :name fail, which shows an unbound parameter is NULL
    // and not the previous run's value; id INTEGER PRIMARY KEY lets lastInsertId find the new row.
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE p (id INTEGER PRIMARY KEY, name TEXT NOT NULL, city TEXT)")));
    // Prepared once here and reused for every run below.
    db::RawStatement insert(db, QStringLiteral("INSERT INTO p (name, city) VALUES (:name, :city)"));
    struct Run {
        const char* name;
        SqlParams params;
        bool ok;
        const char* stored; // quote(name) || '|' || quote(city) of the new row
    };
    // Order matters: "city left out" follows a run that gave Zürich, so NULL proves nothing
    // carried over; "name missing" follows Smith; the last run checks an empty city stays '' and
    // not NULL.
    const Run runs[] = {
        {"both given", {{QStringLiteral(":name"), QStringLiteral("Müller")}, {QStringLiteral(":city"), QStringLiteral("Zürich")}},
         true, "'Müller'|'Zürich'"},
        {"city left out", {{QStringLiteral(":name"), QStringLiteral("Smith")}}, true, "'Smith'|NULL"},
        {"name missing", {{QStringLiteral(":city"), QStringLiteral("Oslo")}}, false, nullptr},
        {"in the other order", {{QStringLiteral(":city"), QStringLiteral("")}, {QStringLiteral(":name"), QStringLiteral("Zoë")}},
         true, "'Zoë'|''"},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        const DbResult r = insert.run(run.params);
        EXPECT_EQ(r.ok(), run.ok) << r.message().toStdString();
        // A failed run is judged by its constraint message; the runs after it must still succeed
        // on the same statement.
        if (!run.ok) {
            EXPECT_TRUE(r.message().contains(QStringLiteral("NOT NULL"))) << r.message().toStdString();
            continue;
        }
        EXPECT_EQ(viaRowHelpers(db, QStringLiteral("SELECT quote(name) || '|' || quote(city) FROM p WHERE id = :id"),
                                {{QStringLiteral(":id"), db.lastInsertId()}})
                      .toString(),
                  QString::fromUtf8(run.stored));
    }
    // Stored text matches text bound by the row helpers.
    EXPECT_EQ(viaRowHelpers(db, QStringLiteral("SELECT count(*) FROM p WHERE name = :n"), {{QStringLiteral(":n"), QStringLiteral("Müller")}}),
              QVariant(qlonglong(1)));
    // Odd texts store the very bytes the row helpers store: a NUL inside keeps what follows it, and
    // a lone half of a surrogate pair, alone, before a blank or at the end, converts as theirs does.
    const QString oddTexts[] = {QStringView(u"a\0b", 3).toString(), QStringLiteral("Lee\xD800"),
                                QStringLiteral("\xDC00 x"), QStringLiteral("Zo\xD801\xDC37 \xD800y"),
                                QStringLiteral("Zo\xEB")};
    // Each text is stored twice, once through the raw statement and once through exec, and the hex
    // of both stored names must match. For a, NUL, b that is 61 00 62, which the count below
    // expects to find twice.
    for (const QString& text : oddTexts) {
        SCOPED_TRACE(text.toStdU16String().size());
        ASSERT_TRUE(insert.run({{QStringLiteral(":name"), text}}));
        const qint64 raw = db.lastInsertId();
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO p (name) VALUES (:name)"), {{QStringLiteral(":name"), text}}));
        EXPECT_EQ(viaRowHelpers(db, QStringLiteral("SELECT hex(name) FROM p WHERE id = :id"), {{QStringLiteral(":id"), raw}})
                      .toString(),
                  viaRowHelpers(db, QStringLiteral("SELECT hex(name) FROM p WHERE id = :id"),
                                {{QStringLiteral(":id"), db.lastInsertId()}})
                      .toString());
    }
    // Two rows: one from each path for the text with the NUL inside.
    EXPECT_EQ(viaRowHelpers(db, QStringLiteral("SELECT count(*) FROM p WHERE hex(name) = '610062'")), QVariant(qlonglong(2)));
    // A prepared statement rejects an unknown name just as forEachRawRow does.
    const DbResult unknown = insert.run({{QStringLiteral(":zz"), 1}});
    EXPECT_FALSE(unknown.ok());
    EXPECT_TRUE(unknown.message().contains(QStringLiteral(":zz")));
    // A statement on a missing table reports its failure through run().
    EXPECT_FALSE(db::RawStatement(db, QStringLiteral("INSERT INTO nowhere VALUES (1)")).run().ok());
    // No run leaves the table locked.
    EXPECT_TRUE(db.exec(QStringLiteral("DROP TABLE p")));
}

TEST_F(RawRows, AClosedConnectionFailsWithoutRunning)
{
    // After close, the call must fail with a message instead of running.
    db.close();
    const DbResult r = db::forEachRawRow(db, QStringLiteral("SELECT 1"), {}, [](const db::RawRow&) {});
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.message().isEmpty());
}

} // namespace
