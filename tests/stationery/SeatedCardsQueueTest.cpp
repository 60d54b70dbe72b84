// Place and escort cards of thirty guests merged from the shipped templates, before the seating and
// after it with the tables named as the seating window names them ("Table 01"): a seated guest's
// card names the table once, as the couple wrote it, and an unseated guest's card has no table
// line at all; a family's name of five lines, two families on one card and a name wider than the
// card among them, every line inside its card's space, the place card's name centred on the half
// that faces the guest; printed through the real print dialog on the test's own queue.
#include "ShippedPieceQueueFixture.h"
#include "names/NameConfig.h"
#include "platform/CardSpace.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using stationerytest::PieceQueueTest;
using testsupport::PrintQueue;
using testsupport::RealPrintDialog;

constexpr int Guests = 30;
constexpr int Seated = 20;

// A card sheet: its first card, how many across and down.
struct Cards {
    QRectF first;
    int across;
    int down;
};

// Lines the Mail Merge grid adds to three guests' names: a family of five lines (three on the
// escort card, whose room holds no more beside the table's line), a second family, and a couple
// whose line is wider than the card.
QString longerName(int guest, bool escort)
{
    const QString pat = QStringLiteral("Pat Guest%1").arg(guest, 3, 10, QLatin1Char('0'));
    switch (guest) {
    case 5:
        return pat + (escort ? QStringLiteral("\r\nChidi and Greta\r\nAda, Emeka and Lotte")
                             : QStringLiteral("\r\nChidi and Greta\r\nAda, Emeka and Lotte\r\nJ\u00fcrgen and Ngozi\r\nOma Hildegard"));
    case 15:
        return pat + QStringLiteral("\r\nand Mr. and Mrs. Ren\u00e9 Dubois");
    case 25:
        return QStringLiteral("Mrs. Scarlett and Mr. Isaac Nguy\u1ec5n\r\n") + pat;
    default:
        return pat;
    }
}

class SeatedCardsQueueTest : public PieceQueueTest {
protected:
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
    // The name rows of the piece of `type` given the longer names, kept as they are.
    void lengthenNames(int type, bool escort)
    {
        for (const int guest : {5, 15, 25}) {
            const DbResult set = wedding.db().exec(
                QStringLiteral("UPDATE StationeryText SET Label = :label, Freeze = -1 WHERE Label = :was AND StationeryID = "
                               "(SELECT StationeryID FROM StationerySetup WHERE PartyID = :party AND StationeryTypeID = :type)"),
                {{QStringLiteral(":label"), longerName(guest, escort)},
                 {QStringLiteral(":was"), QStringLiteral("Pat Guest%1").arg(guest, 3, 10, QLatin1Char('0'))},
                 {QStringLiteral(":party"), wedding.dinner},
                 {QStringLiteral(":type"), type}});
            ASSERT_TRUE(set) << qPrintable(set.message());
        }
    }
    // The lines of every card printed nearer its card's edge than the card's space, or, on a
    // folded card, above its fold or off the middle of the half below it; one text.
    static QString linesOutOfPlace(const std::vector<testsupport::PrintQueue::SheetWord>& words, const Cards& cards, bool folded)
    {
        const QMarginsF space = platform::cardInnerMargins();
        QStringList out;
        int sheets = 0;
        for (const auto& word : words)
            sheets = std::max(sheets, word.sheet + 1);
        for (int sheet = 0; sheet < sheets; ++sheet)
            for (int card = 0; card < cards.across * cards.down; ++card) {
                const QRectF place = cards.first.translated((card % cards.across) * cards.first.width(),
                                                            (card / cards.across) * cards.first.height());
                const std::vector<stationerytest::PrintedLine> lines = stationerytest::linesOnCard(words, sheet, place);
                if (lines.empty())
                    continue;
                const platform::FrontHalf front = platform::foldedFront(Length::points(place.height()));
                const double middle = (lines.front().box.top() + lines.back().box.bottom()) / 2 - place.top();
                if (folded && std::abs(middle - (front.top + front.bottom).toPoints() / 2) > 3)
                    out << QStringLiteral("%1 (middle %2 pt)").arg(lines.front().text).arg(middle, 0, 'f', 1);
                for (const stationerytest::PrintedLine& line : lines) {
                    const QRectF box = line.box.translated(-place.topLeft());
                    if (box.left() < space.left() - 0.5 || box.right() > place.width() - space.right() + 0.5
                        || box.top() < (folded ? place.height() / 2 : space.top() - 0.5)
                        || box.bottom() > place.height() - space.bottom() + 0.5)
                        out << QStringLiteral("%1 (%2 %3 %4 %5 pt)")
                                   .arg(line.text)
                                   .arg(box.left(), 0, 'f', 1)
                                   .arg(box.top(), 0, 'f', 1)
                                   .arg(box.right(), 0, 'f', 1)
                                   .arg(box.bottom(), 0, 'f', 1);
                }
            }
        return out.join(QStringLiteral(", "));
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
        words = queue.words();
        return queue.text();
    }
    std::vector<testsupport::PrintQueue::SheetWord> words; // of the sheets printed last
};

TEST_F(SeatedCardsQueueTest, ATableNamedTable01PrintsOnceAndAnUnseatedGuestGetsNoTableLine)
{
    startQueue(PrintQueue::Offer::AnySize);
    if (IsSkipped())
        return;
    inviteFamilies(Guests);
    pieceFromTemplate(8, 7);
    pieceFromTemplate(9, 8);
    // The window gathers the names; three of them the couple lengthens.
    printed(QStringLiteral("Place Cards"));
    printed(QStringLiteral("Escort Cards"));
    lengthenNames(7, false);
    lengthenNames(8, true);
    for (const bool seated : {false, true}) {
        if (seated)
            seatTwenty();
        for (const char* listed : {"Place Cards", "Escort Cards"}) {
            const bool escort = QLatin1String(listed) == QLatin1String("Escort Cards");
            SCOPED_TRACE(testing::Message() << listed << (seated ? ", seated" : ", before seating"));
            const QString text = printed(QString::fromLatin1(listed));
            // Every card, each once; every line of the longer names on it.
            for (int guest = 1; guest <= Guests; ++guest)
                EXPECT_EQ(text.count(QStringLiteral("Pat Guest%1").arg(guest, 3, 10, QLatin1Char('0'))), 1) << guest;
            for (const int guest : {5, 15, 25})
                for (const QString& line : longerName(guest, escort).split(QStringLiteral("\r\n"))) {
                    // The line wider than the card wraps where a space is.
                    const QString spaced = QRegularExpression::escape(line).replace(QStringLiteral("\\ "), QStringLiteral("\\s+"));
                    EXPECT_EQ(text.count(QRegularExpression(spaced)), 1) << qPrintable(line);
                }
            const Cards cards = escort ? Cards{QRectF(54, 36, 252, 144), 2, 5} : Cards{QRectF(54, 72, 252, 288), 2, 2};
            EXPECT_EQ(linesOutOfPlace(words, cards, !escort).toStdString(), "");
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

// The escort card (2 in.) holds four lines of its words within its inner space: a seated
// family of five lines is named in the question before the job with the lines it would
// lose, and answered No nothing goes out.
TEST_F(SeatedCardsQueueTest, AFamilyPastTheEscortCardIsNamedBeforeTheJob)
{
    startQueue(PrintQueue::Offer::AnySize);
    if (IsSkipped())
        return;
    inviteFamilies(Guests);
    pieceFromTemplate(9, 8);
    printed(QStringLiteral("Escort Cards"));
    lengthenNames(8, false);
    seatTwenty();
    auto window = open<frmStationery>();
    auto* list = testsupport::control<QListWidget>(*window, QStringLiteral("lstStationery"));
    const auto found = list->findItems(QStringLiteral("Escort Cards"), Qt::MatchStartsWith);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.front());
    labels::setPreviewShow([](frmPreview& preview) { preview.findChild<QAction*>(QStringLiteral("miFPrint"))->trigger(); });
    const int jobsBefore = queue.jobCount();
    RealPrintDialog dialogs;
    answerWith(dialogs, platform::MsgAnswer::No);
    window->PrintStationery();
    const QStringList asked = dialogs.messageTexts();
    ASSERT_EQ(asked.size(), 1) << asked.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(asked.front(), QStringLiteral("The piece \"Escort Cards\" runs past the card of \"Pat Guest005\": \"Oma "
                                            "Hildegard\", \"Table 01, seat 5\" would not print.  Do you want to print anyway?"));
    EXPECT_EQ(queue.jobCount(), jobsBefore) << "nothing goes out";
}

} // namespace
