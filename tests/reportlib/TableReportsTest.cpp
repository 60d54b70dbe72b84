// The table-assignment reports on the small wedding (see WeddingFixture.h), its guests seated at
// tables: who is listed under which table, in which order, with which counts.
#include "reportlib/CatalogueRun.h"
#include "reportlib/PdfText.h"
#include "support/WeddingFixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <QRegularExpression>

using namespace reportlib;
using namespace cataloguerun;

namespace {

// The wedding's guests at tables. Brunch: "Head" (6 seats) with Anna in seat 2; Amy attends
// without a seat. Dinner: "Head" (6 seats) with Anna in seat 1 and Ben in seat 4; "Empty"
// (8 seats) where only Bea, who does not attend, sits; a table named "" (4 seats) with Amy in
// seat 3; Al attends without a seat at "Head", Dan without a seat at a table that does not exist;
// Dora sits at "Head" in seat 5 but does not attend.
class SeatedWedding : public ::testing::Test {
protected:
    void SetUp() override
    {
        table(wedding.brunch, 1, "Head", 6);
        seat(wedding.brunch, "Anna", 1, 2);
        seat(wedding.brunch, "Amy", 0, 0);
        table(wedding.dinner, 1, "Head", 6);
        table(wedding.dinner, 2, "Empty", 8);
        table(wedding.dinner, 3, "", 4);
        seat(wedding.dinner, "Anna", 1, 1);
        seat(wedding.dinner, "Ben", 1, 4);
        seat(wedding.dinner, "Bea", 2, 2);
        seat(wedding.dinner, "Amy", 3, 3);
        seat(wedding.dinner, "Al", 1, 0);
        seat(wedding.dinner, "Dan", 99, 0);
        seat(wedding.dinner, "Dora", 1, 5);
    }

    void table(qint64 party, int id, const char* name, int seats)
    {
        ASSERT_TRUE(wedding.db().exec(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (:p, :t, :n, :s)"),
                                      {{QStringLiteral(":p"), party}, {QStringLiteral(":t"), id},
                                       {QStringLiteral(":n"), QString::fromLatin1(name)}, {QStringLiteral(":s"), seats}}));
    }

    void seat(qint64 party, const char* firstName, int tableId, int seatNumber)
    {
        int changed = 0;
        ASSERT_TRUE(wedding.db().exec(QStringLiteral("UPDATE Invitees SET TableID = :t, Seat = :s WHERE PartyID = :p AND GuestID = "
                                                     "(SELECT GuestID FROM GuestNames WHERE GFName = :f)"),
                                      {{QStringLiteral(":t"), tableId}, {QStringLiteral(":s"), seatNumber}, {QStringLiteral(":p"), party},
                                       {QStringLiteral(":f"), QString::fromLatin1(firstName)}},
                                      changed));
        ASSERT_EQ(changed, 1) << firstName;
    }

    WeddingFixture wedding;
};

TEST_F(SeatedWedding, ByTableListsEachPartysTablesUnderItsOwnHeading)
{
    auto report = ranReport("Table Assignments By Table", wedding);
    ASSERT_NE(report, nullptr);
    // Brunch first, then Dinner; within a party by table name, "Not Seated" among the names and
    // the table named "" (sorting first) headed "Unseated".
    EXPECT_EQ(texts(*report, "txtTableName"),
              QStringList({"Head", "Not Seated", "Unseated", "Empty", "Head", "Not Seated"}));
    EXPECT_EQ(texts(*report, "txtNumSeats"), QStringList({"6", "", "4", "8", "6", ""}));
    EXPECT_EQ(texts(*report, "txtAttendees"), QStringList({"2", "5"}));
    EXPECT_EQ(texts(*report, "txtInvitations"), QStringList({"1", "4"}));
    EXPECT_EQ(texts(*report, "txtInvitees"), QStringList({"3", "9"}));
    // Seated guests in seat order with two-digit seats; the empty table's line has no guest;
    // neither Bea nor Dora, seated but not attending, is listed.
    const QStringList names = texts(*report, "txtName");
    EXPECT_EQ(names.filter(QStringLiteral(" ")).size(), 7) << names.join(u'|').toStdString();
    EXPECT_FALSE(names.join(u'|').contains(QStringLiteral("Bea")));
    EXPECT_FALSE(names.join(u'|').contains(QStringLiteral("Dora")));
    QStringList seats = texts(*report, "txtSeat");
    seats.removeAll(QString());
    EXPECT_EQ(seats, QStringList({"02", "03", "01", "04"}));
}

TEST_F(SeatedWedding, ByGuestListsAttendingGuestsByLastNameWithStoredSeat)
{
    auto report = ranReport("Table Assignments By Guest", wedding, {{"Parties.PartyID =", wedding.dinner}});
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(texts(*report, "txtAttendees"), QStringList({"5"}));
    const QStringList names = texts(*report, "txtName");
    ASSERT_EQ(names.size(), 5) << names.join(u'|').toStdString();
    const QStringList tables = texts(*report, "txtTable");
    const QStringList seats = texts(*report, "txtSeat");
    // Per guest: its table and seat, as stored.
    const struct { const char* first; const char* table; const char* seat; } cases[] = {
        {"Anna", "Head", "1"}, {"Amy", "", "3"}, {"Al", "Not Seated", ""}, {"Ben", "Head", "4"}, {"Dan", "Not Seated", ""},
    };
    for (const auto& c : cases) {
        const qsizetype at = names.indexOf(QRegularExpression(QStringLiteral("%1 .*").arg(QString::fromLatin1(c.first))));
        ASSERT_GE(at, 0) << c.first;
        EXPECT_EQ(tables.value(at), QString::fromLatin1(c.table)) << c.first;
        EXPECT_EQ(seats.value(at), QString::fromLatin1(c.seat)) << c.first;
    }
    // By last name: the Abbotts before Baker before Dixon.
    EXPECT_TRUE(names.indexOf(QRegularExpression(QStringLiteral("Ben .*"))) > names.indexOf(QRegularExpression(QStringLiteral("Al .*"))));
    EXPECT_TRUE(names.last().startsWith(QStringLiteral("Dan ")));
}

TEST_F(SeatedWedding, PartyNameWithQuotesNarrowsBothReports)
{
    const QString name = QStringLiteral("Ann \"Nan\" O'Neil's Shower");
    ASSERT_TRUE(wedding.db().exec(QStringLiteral("UPDATE Parties SET PartyName = :n WHERE PartyID = :p"),
                                  {{QStringLiteral(":n"), name}, {QStringLiteral(":p"), wedding.brunch}}));
    for (const char* layout : {"Table Assignments By Table", "Table Assignments By Guest"}) {
        auto report = ranReport(layout, wedding, {{"Parties.PartyName =", name}});
        ASSERT_NE(report, nullptr) << layout;
        EXPECT_EQ(texts(*report, "txtAttendees"), QStringList({"2"})) << layout;
    }
}

TEST_F(SeatedWedding, FieldTheReportsDoNotKnowFailsTheRun)
{
    for (const char* layout : {"Table Assignments By Table", "Table Assignments By Guest"}) {
        auto report = catalogueReport(layout, wedding, {{"GroupIDs.Category =", QStringLiteral("Family")}});
        ASSERT_NE(report, nullptr);
        EXPECT_TRUE(report->Run().contains(QStringLiteral("GroupIDs.Category"))) << layout;
    }
}

TEST_F(SeatedWedding, TwoPartiesWithTablesOfOneNameStayApart)
{
    // Both parties have a "Head": each is listed under its own party with its own guests.
    auto report = ranReport("Table Assignments By Table", wedding);
    ASSERT_NE(report, nullptr);
    QStringList heads;
    for (const Page& page : report->pageModel().pages) {
        for (const PageItem& item : page.items) {
            if (item.control == QLatin1String("txtGivenBy"))
                heads << QStringLiteral("party");
            if (item.control == QLatin1String("txtTableName") && item.text == QLatin1String("Head"))
                heads << QStringLiteral("Head");
        }
    }
    EXPECT_EQ(heads, QStringList({"party", "Head", "party", "Head"}));
}

} // namespace

// On paper, every value of the table reports reads whole inside its box, and each one-line text
// starts (or, aligned right, ends) at its box's edge.
TEST_F(SeatedWedding, TableReportsPrintEveryValueWholeWhereItsBoxIs)
{
    for (const char* name : {"Table Assignments By Table", "Table Assignments By Guest"}) {
        SCOPED_TRACE(name);
        auto report = ranReport(name, wedding);
        ASSERT_NE(report, nullptr);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("tables.pdf"));
        ASSERT_EQ(report->writePdf(pdf), QString());
        const auto words = pdftext::words(pdf);
        const QStringList notWhole = pdftext::textsNotWhole(report->pageModel(), words);
        EXPECT_TRUE(notWhole.isEmpty()) << qPrintable(notWhole.join(QLatin1Char('\n')));
        const QStringList offEdge = pdftext::textsOffTheirEdge(report->pageModel(), words);
        EXPECT_TRUE(offEdge.isEmpty()) << qPrintable(offEdge.join(QLatin1Char('\n')));
    }
}
