#include "platform/CDBConnection.h"
#include "platform/Edition.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class ConnectionTest : public ::testing::Test {
protected:
    // Built before each test body; every CDBConnection made in a test opens this folder's
    // database, as the check against databasePath shows.
    TestProgramFolder folder;
};

TEST_F(ConnectionTest, TwoObjectsAreDistinctOpenConnectionsToTheSameFile)
{
    CDBConnection first;
    CDBConnection second;
    EXPECT_TRUE(first.isOpen());
    EXPECT_TRUE(second.isOpen());
    // Different connection names mean each object registers its own Qt SQL connection instead of
    // sharing one by name.
    EXPECT_NE(first.DBConnection().connectionName(), second.DBConnection().connectionName());
    EXPECT_EQ(first.connectionString(), folder.databasePath());
    EXPECT_EQ(first.connectionString(), second.connectionString());
}

TEST_F(ConnectionTest, EveryConnectionEnforcesForeignKeysAndUsesTheWalJournal)
{
    CDBConnection db;
    // SQLite keeps foreign_keys per connection and off by default, so a value of 1 here shows the
    // connection turns it on when it opens.
    EXPECT_EQ(db.value(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    EXPECT_EQ(db.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

TEST_F(ConnectionTest, PrivateLabelEditionOpensItsOwnFile)
{
    // A second folder for the private-label edition; the connection built while it exists opens
    // that edition's own file name instead of the default one.
    TestProgramFolder lumisca(QString::fromLatin1(edition::PrivateLabelProduct));
    CDBConnection db;
    EXPECT_TRUE(db.connectionString().endsWith(QStringLiteral("/Lumisca4DB.mdb")));
}

TEST_F(ConnectionTest, MissingFileFailsAndCreatesNothing)
{
    QFile::remove(folder.databasePath());
    // SQLite creates an empty database for a missing path under its default open flags, so the
    // constructor must throw and leave no file behind.
    EXPECT_THROW(CDBConnection db, DbOpenError);
    EXPECT_FALSE(QFile::exists(folder.databasePath()));
}

TEST_F(ConnectionTest, FileThatIsNoDatabaseFailsToOpen)
{
    QFile::remove(folder.databasePath());
    QFile file(folder.databasePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' carry no SQLite header, so opening has to fail with DbOpenError rather
    // than hand back a usable connection.
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_THROW(CDBConnection db, DbOpenError);
}

TEST_F(ConnectionTest, CloseAndReopenReachesTheSameFile)
{
    CDBConnection db;
    // The path is changed before closing, yet the reopened connection reaches the original file:
    // reopen uses the path the connection was opened with.
    db.setDBPath(QStringLiteral("/nowhere"));
    db.close();
    EXPECT_FALSE(db.isOpen());
    db.reopen();
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(db.connectionString(), folder.databasePath());
    // Reading a known value from DBInfo shows the reopened handle reaches the populated database,
    // not a fresh empty one.
    EXPECT_EQ(db.value(QStringLiteral("SELECT DatabaseName FROM DBInfo")).toString(), QStringLiteral("Orvelle 4"));
}

TEST_F(ConnectionTest, ValuesTravelAsBoundParametersWithQuotesIntact)
{
    CDBConnection db;
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TEMP TABLE t (name TEXT COLLATE NOCASE UNIQUE)")));
    // Single and double quotes, a non-ASCII letter and a semicolon followed by SQL; bound as a
    // parameter the text is stored verbatim and the table survives.
    const QString name = QStringLiteral("O'Brien \"Bud\" Zoë; DROP TABLE t");
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO t (name) VALUES (:name)"), {{QStringLiteral(":name"), name}}));
    EXPECT_EQ(db.value(QStringLiteral("SELECT name FROM t")).toString(), name);

    // Letter case does not make a name different.
    const DbResult duplicate = db.exec(QStringLiteral("INSERT INTO t (name) VALUES (:name)"),
                                       {{QStringLiteral(":name"), QStringLiteral("o'BRIEN \"bud\" Zoë; drop TABLE t")}});
    // The NOCASE UNIQUE column rejects the differently cased copy; the result is false and
    // isDuplicateKey classifies the failure as a uniqueness violation.
    EXPECT_FALSE(duplicate);
    EXPECT_TRUE(duplicate.isDuplicateKey());
}

TEST_F(ConnectionTest, StatementThatCannotBePreparedReportsTheDatabaseReason)
{
    CDBConnection db;
    const DbResult result = db.exec(QStringLiteral("SELECT NoSuchColumn FROM DBInfo"));
    EXPECT_FALSE(result);
    // The failure text is SQLite's own reason, streamed into the test output when the check fails.
    EXPECT_TRUE(result.message().contains(QStringLiteral("no such column"))) << qPrintable(result.message());
}

TEST_F(ConnectionTest, RowHelperMapsEveryRowStopsEarlyAndReportsFailures)
{
    CDBConnection db;
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TEMP TABLE t (n INTEGER, name TEXT)")));
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO t VALUES (:n, :name)"),
                            {{QStringLiteral(":n"), n}, {QStringLiteral(":name"), QStringLiteral("row %1").arg(n)}}));
    const QString sql = QStringLiteral("SELECT n, name FROM t WHERE n >= :from ORDER BY n");

    // readRows binds :from = 2 and maps each row through the lambda, collecting "row 2" and "row
    // 3" in query order next to the overall result.
    const auto all = db.readRows(sql, {{QStringLiteral(":from"), 2}},
                                 [](const QSqlQuery& row) { return row.value(1).toString(); });
    EXPECT_TRUE(all.result);
    EXPECT_EQ(all.rows, (std::vector<QString>{QStringLiteral("row 2"), QStringLiteral("row 3")}));

    // readRow keeps only the first of the three matching rows; with :from = 9 nothing matches,
    // which counts as success with an empty optional.
    const auto first = db.readRow(sql, {{QStringLiteral(":from"), 1}}, [](const QSqlQuery& row) { return row.value(0).toInt(); });
    EXPECT_TRUE(first.result);
    EXPECT_EQ(first.row, 1);
    const auto none = db.readRow(sql, {{QStringLiteral(":from"), 9}}, [](const QSqlQuery& row) { return row.value(0).toInt(); });
    EXPECT_TRUE(none.result);
    EXPECT_FALSE(none.row.has_value());

    int seen = 0;
    // The callback's bool decides whether to go on: ++seen < 2 is true after the first row and
    // false after the second, so two of three rows are seen and the call still succeeds.
    EXPECT_TRUE(db.forEachRow(sql, {{QStringLiteral(":from"), 1}}, [&](const QSqlQuery&) { return ++seen < 2; }));
    EXPECT_EQ(seen, 2);

    // A callback returning nothing is also accepted; a statement that fails to prepare makes
    // forEachRow return a failing DbResult with the database's message.
    const DbResult broken = db.forEachRow(QStringLiteral("SELECT NoSuchColumn FROM t"), {}, [](const QSqlQuery&) {});
    EXPECT_FALSE(broken);
    EXPECT_TRUE(broken.message().contains(QStringLiteral("no such column"))) << qPrintable(broken.message());
}

TEST_F(ConnectionTest, TransactionRollsBackUnlessCommittedAndNestsAsSavepoint)
{
    CDBConnection db;
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE t (n INTEGER)")));
    {
        // An object made while another is active acts as a savepoint; when the inner one is
        // destroyed uncommitted, only its insert of 2 is undone.
        DbTransaction outer(db);
        ASSERT_TRUE(outer.active());
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO t VALUES (1)")));
        {
            DbTransaction inner(db);
            ASSERT_TRUE(inner.active());
            ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO t VALUES (2)")));
            // Not committed: only the inner work is undone.
        }
        EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
        {
            DbTransaction inner(db);
            ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO t VALUES (3)")));
            // Committing a nested object keeps row 3 inside the outer transaction; it becomes
            // permanent only when the outer one commits.
            ASSERT_TRUE(inner.commit());
        }
        ASSERT_TRUE(outer.commit());
    }
    EXPECT_EQ(db.value(QStringLiteral("SELECT group_concat(n) FROM t")).toString(), QStringLiteral("1,3"));
    // After the outermost commit no transaction is left open on the connection.
    EXPECT_FALSE(db.inTransaction());

    {
        // Destroyed without commit, the transaction rolls back, so the DELETE is undone and rows 1
        // and 3 remain.
        DbTransaction dropped(db);
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM t")));
    }
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM t")).toInt(), 2);
}

TEST_F(ConnectionTest, SecondConnectionSeesOnlyCommittedWork)
{
    CDBConnection writer;
    CDBConnection reader;
    ASSERT_TRUE(writer.exec(QStringLiteral("CREATE TABLE t (n INTEGER)")));
    // tx stays open until its commit; the separate reader connection sees 0 rows meanwhile and 1
    // afterwards, and under WAL it can read while the writer holds its transaction.
    DbTransaction tx(writer);
    ASSERT_TRUE(writer.exec(QStringLiteral("INSERT INTO t VALUES (1)")));
    EXPECT_EQ(reader.value(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);
    ASSERT_TRUE(tx.commit());
    EXPECT_EQ(reader.value(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
}

// A text function added to a connection reads each value as a text (a NULL as an empty one, a
// number as its digits, non-ASCII whole), gives back non-ASCII whole, stays after a reopen, and
// adding it again keeps the statements prepared with it.
TEST_F(ConnectionTest, AnAddedTextFunctionReadsEveryValueAsTextAndOutlivesAReopen)
{
    CDBConnection db;
    // The callable receives one QString per declared argument; with arity 2, texts[0] and texts[1]
    // are the two arguments.
    const CDBConnection::TextFunction joined = [](const QString* texts) { return texts[0] + QLatin1Char('|') + texts[1]; };
    // Registered on this connection only, under the name JOINED with two arguments.
    db.addTextFunction("JOINED", 2, joined);
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"SELECT JOINED('Ann', NULL)", "Ann|"},
        {"SELECT JOINED(42, ' x ')", "42| x "},
        {"SELECT JOINED('Zoë', '山田')", "Zoë|山田"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(db.value(QString::fromUtf8(c.sql)), QVariant(QString::fromUtf8(c.expected)));
    }
    db.addTextFunction("JOINED", 2, joined);
    EXPECT_EQ(db.value(QStringLiteral("SELECT JOINED('a', 'b')")), QVariant(QStringLiteral("a|b")));
    // The function still answers after reopen, so the registration belongs to the CDBConnection
    // object rather than to one open handle.
    db.reopen();
    EXPECT_EQ(db.value(QStringLiteral("SELECT JOINED('a', 'b')")), QVariant(QStringLiteral("a|b")));
    // Another connection knows only its own functions.
    CDBConnection other;
    // An unknown function makes the query fail; value then returns an invalid QVariant instead of
    // throwing.
    EXPECT_FALSE(other.value(QStringLiteral("SELECT JOINED('a', 'b')")).isValid());
}

} // namespace
