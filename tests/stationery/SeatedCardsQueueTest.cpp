// Place and escort cards of thirty guests merged from the shipped templates, before the seating and
// after it with the tables named as the seating window names them ("Table 01"): a seated guest's
// card names the table once, as the couple wrote it, and an unseated guest's card has no table
// line at all; printed through the real print dialog on the test's own queue.
#include "PieceQueueFixture.h"
#include "names/NameConfig.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using stationerytest::PieceQueueTest;
using testsupport::PrintQueue;
using testsupport::RealPrintDialog;

constexpr int Guests = 30;
constexpr int Seated = 20;

class SeatedCardsQueueTest : public PieceQueueTest {
protected:
    // Dinner invites thirty families of one person each, "Pat Guest001" to "Pat Guest030".
    void inviteThirty()
    {
        exec("DELETE FROM Invitees WHERE PartyID = :party");
        exec("DELETE FROM PartyDetails WHERE PartyID = :party");
        exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
             "INSERT INTO GroupIDs (Label) SELECT printf('Guest%03d', i) FROM n");
        exec("INSERT INTO GuestNames (GroupID, \"Type\", GFName, GLName) "
             "SELECT GroupID, 0, 'Pat', Label FROM GroupIDs WHERE Label GLOB 'Guest[0-9][0-9][0-9]'");
        exec("INSERT INTO PartyDetails (PartyID, GroupID, RSVPd, FormalLabel, CasualLabel) "
             "SELECT :party, GroupID, 0, Label, Label FROM GroupIDs WHERE Label GLOB 'Guest[0-9][0-9][0-9]'");
        exec("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending) "
             "SELECT :party, g.GuestID, -1, -1 FROM GuestNames g INNER JOIN GroupIDs f ON f.GroupID = g.GroupID "
             "WHERE f.Label GLOB 'Guest[0-9][0-9][0-9]'");
    }
    // The piece of `type` from the shipped template `templateId`, a card a guest.
    void pieceFromTemplate(int templateId, int type)
    {
        const DbResult stored = wedding.db().exec(
            QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, Document, TopMargin, BottomMargin, "
                           "LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID, Orientation, PaperSize, "
                           "PaperBin, LabelConfiguration) SELECT :party, :type, Document, TopMargin, BottomMargin, LeftMargin, "
                           "RightMargin, Height, Width, MultiplePerPage, LabelID, Orientation, PaperSize, PaperBin, :options "
                           "FROM StationeryTemplates WHERE TemplateID = :template"),
            {{QStringLiteral(":party"), wedding.dinner},
             {QStringLiteral(":type"), type},
             {QStringLiteral(":template"), templateId},
             {QStringLiteral(":options"), names::option::PerPerson | names::option::FormalNames | names::option::FirstNames |
                                              names::option::LastNames}});
        ASSERT_TRUE(stored) << qPrintable(stored.message());
    }
    // The first twenty guests seated two tables of ten, the tables named as the seating window adds them.
    void seatTwenty()
    {
        for (int table = 1; table <= 2; ++table)
            ASSERT_TRUE(wedding.db().exec(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) "
                                                         "VALUES (:p, :t, :n, 10)"),
                                          {{QStringLiteral(":p"), wedding.dinner},
                                           {QStringLiteral(":t"), table},
                                           {QStringLiteral(":n"), QStringLiteral("Table %1").arg(table, 2, 10, QLatin1Char('0'))}}));
        exec("UPDATE Invitees SET TableID = 1 + (SELECT (CAST(substr(f.Label, 6) AS INTEGER) - 1) / 10 FROM GuestNames g "
             "INNER JOIN GroupIDs f ON f.GroupID = g.GroupID WHERE g.GuestID = Invitees.GuestID), "
             "Seat = 1 + (SELECT (CAST(substr(f.Label, 6) AS INTEGER) - 1) % 10 FROM GuestNames g "
             "INNER JOIN GroupIDs f ON f.GroupID = g.GroupID WHERE g.GuestID = Invitees.GuestID) "
             "WHERE PartyID = :party AND GuestID IN (SELECT g.GuestID FROM GuestNames g INNER JOIN GroupIDs f "
             "ON f.GroupID = g.GroupID WHERE f.Label GLOB 'Guest0[0-1][0-9]' OR f.Label = 'Guest020')");
    }
    // The sheets of the piece listed as `listed`, printed as the stationery window's Print prints them.
    QString printed(const QString& listed)
    {
        auto window = open<frmStationery>();
        auto* list = testsupport::control<QListWidget>(*window, QStringLiteral("lstStationery"));
        const auto found = list->findItems(listed, Qt::MatchStartsWith);
        EXPECT_EQ(found.size(), 1);
        if (found.size() != 1)
            return {};
        list->setCurrentItem(found.front());
        labels::setPreviewShow([](frmPreview& preview) { preview.findChild<QAction*>(QStringLiteral("miFPrint"))->trigger(); });
        RealPrintDialog dialogs;
        window->PrintStationery();
        EXPECT_EQ(dialogs.messageTexts(), QStringList());
        queue.sheetsWritten();
        return queue.text();
    }
};

TEST_F(SeatedCardsQueueTest, ATableNamedTable01PrintsOnceAndAnUnseatedGuestGetsNoTableLine)
{
    startQueue(PrintQueue::Offer::AnySize);
    if (IsSkipped())
        return;
    inviteThirty();
    pieceFromTemplate(8, 7);
    pieceFromTemplate(9, 8);
    for (const bool seated : {false, true}) {
        if (seated)
            seatTwenty();
        for (const char* listed : {"Place Cards", "Escort Cards"}) {
            const bool escort = QLatin1String(listed) == QLatin1String("Escort Cards");
            SCOPED_TRACE(testing::Message() << listed << (seated ? ", seated" : ", before seating"));
            const QString text = printed(QString::fromLatin1(listed));
            // Every card, each once.
            for (int guest = 1; guest <= Guests; ++guest)
                EXPECT_EQ(text.count(QStringLiteral("Pat Guest%1").arg(guest, 3, 10, QLatin1Char('0'))), 1) << guest;
            // The table named once on each seated guest's card, as the seating window named it; no
            // wording of a table or seat without one.
            EXPECT_EQ(text.count(QStringLiteral("Table Table")), 0) << text.toStdString();
            EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("Table\\s*,|Table\\s*$|, seat\\s*$"),
                                                    QRegularExpression::MultilineOption)),
                      0)
                << text.toStdString();
            EXPECT_EQ(text.count(QStringLiteral("Table 01")), seated ? 10 : 0);
            EXPECT_EQ(text.count(QStringLiteral("Table 02")), seated ? 10 : 0);
            EXPECT_EQ(text.count(QStringLiteral("Table")), seated ? Seated : 0);
            EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("Table 0[12], seat (10|[1-9])\\b"))), seated && escort ? Seated : 0);
            EXPECT_EQ(text.count(QStringLiteral("seat")), seated && escort ? Seated : 0);
        }
    }
}

} // namespace
