// The arrival and departure report on the small wedding (see WeddingFixture.h), its families given
// travel details: who is listed, how many of each attend, the party totals and the ride column.
#include "reportlib/CatalogueRun.h"
#include "platform/TextMeasure.h"
#include "reportlib/PdfText.h"
#include "reportlib/PrintedGaps.h"
#include "reportlib/layouts/LayoutTable.h"
#include "reportlib/ReportMessages.h"
#include "support/WeddingFixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace reportlib;
using namespace cataloguerun;

namespace {

// Brunch: the Abbotts arrive by carrier "Air". Dinner: the Abbotts give only an arrival carrier
// number, Baker's arrival values are all empty (an empty carrier text) though he wants a pickup,
// the Clarks (nobody attending) give only an arrival place, and the Dixons only depart, wanting
// a drop-off.
class TravellingWedding : public ::testing::Test {
protected:
    void SetUp() override
    {
        travel(wedding.brunch, "Mr. and Mrs. Abbott%", "ACarrier = 'Air'");
        travel(wedding.dinner, "Mr. and Mrs. Abbott%", "ACarrierNo = 'UA12'");
        travel(wedding.dinner, "Mr. Ben Baker", "ACarrier = '', Pickup = -1");
        travel(wedding.dinner, "Mr. Carl Clark", "ALocation = 'Airport'");
        travel(wedding.dinner, "The Dixons", "DDate = '2027-06-01', DropOff = -1");
        // Lodging: the Abbotts and Baker at "Grand" (Baker checking in without an arrival date),
        // the Dixons at "Inn", the Clarks with an empty hotel; only the Abbotts booked rooms.
        travel(wedding.brunch, "Mr. and Mrs. Abbott%", "ADate = '2027-05-30'");
        travel(wedding.dinner, "Mr. and Mrs. Abbott%", "Hotel = 'Grand'");
        travel(wedding.dinner, "Mr. Ben Baker", "Hotel = 'Grand', CheckInDate = '2027-05-31'");
        travel(wedding.dinner, "The Dixons", "Hotel = 'Inn'");
        travel(wedding.dinner, "Mr. Carl Clark", "Hotel = ''");
        for (const char* room : {"King", "Queen", "Twin"})
            ASSERT_TRUE(wedding.db().exec(QStringLiteral("INSERT INTO HotelRooms (PartyGroupID, RoomType, NumNights, NonSmoking) "
                                                         "SELECT PartyGroupID, :r, 2, -1 FROM PartyDetails WHERE PartyID = :p AND FormalLabel LIKE 'Mr. and Mrs. Abbott%'"),
                                          {{QStringLiteral(":r"), QString::fromLatin1(room)}, {QStringLiteral(":p"), wedding.dinner}}));
    }

    // The settings are the test's own constants; the family and party are bound.
    void travel(qint64 party, const char* label, const char* settings)
    {
        int changed = 0;
        ASSERT_TRUE(wedding.db().exec(QStringLiteral("UPDATE PartyDetails SET %1 WHERE PartyID = :p AND FormalLabel LIKE :l")
                                          .arg(QString::fromLatin1(settings)),
                                      {{QStringLiteral(":p"), party}, {QStringLiteral(":l"), QString::fromLatin1(label)}}, changed));
        ASSERT_EQ(changed, 1) << label;
    }

    WeddingFixture wedding;
};

QStringList firstLines(const QStringList& blocks)
{
    QStringList out;
    for (const QString& block : blocks)
        out << block.section(QLatin1Char('\n'), 0, 0);
    return out;
}

TEST_F(TravellingWedding, ArrivalListsFamiliesWithAnyArrivalValueAndTotalsEachParty)
{
    auto report = ranReport("Guest Arrival Information", wedding);
    ASSERT_NE(report, nullptr);
    // Brunch, then Dinner: only a carrier number or only a place is enough; nothing filled is not.
    EXPECT_EQ(firstLines(texts(*report, "txtNames")), QStringList({"Mr. and Mrs. Abbott", "Mr. and Mrs. Abbott", "Mr. Carl Clark"}));
    EXPECT_EQ(texts(*report, "txtNumber"), QStringList({"2", "3", "0"}));
    EXPECT_EQ(texts(*report, "txtTotal"), QStringList({"2", "3"}));
    EXPECT_EQ(texts(*report, "lblRide").value(0), QStringLiteral("Pickup?"));
}

TEST_F(TravellingWedding, DepartureShowsDropoffTickedFromTheFamily)
{
    Report factory;
    std::unique_ptr<QObject> made(factory.GetNewReport(QStringLiteral("Guest Departure Information")));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->property("Mode").toInt(), 1);

    auto report = ranReport("Guest Departure Information", wedding);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(texts(*report, "txtNames"), QStringList({"The Dixons"}));
    EXPECT_EQ(texts(*report, "txtNumber"), QStringList({"1"}));
    EXPECT_EQ(texts(*report, "lblRide"), QStringList({"Dropoff?"}));
    std::vector<bool> ticks;
    for (const Page& page : report->pageModel().pages)
        for (const PageItem* item : page.itemsOf(QStringLiteral("chkRide")))
            ticks.push_back(item->checked);
    EXPECT_EQ(ticks, std::vector<bool>({true}));
}

TEST_F(TravellingWedding, CriteriaNarrowToAPartyOrFailOnAnUnknownField)
{
    auto dinner = ranReport("Guest Arrival Information", wedding, {{"Parties.PartyID =", wedding.dinner}});
    ASSERT_NE(dinner, nullptr);
    EXPECT_EQ(texts(*dinner, "txtTotal"), QStringList({"3"}));
    auto unknown = catalogueReport("Guest Arrival Information", wedding, {{"Invitees.Seat =", 1}});
    ASSERT_NE(unknown, nullptr);
    EXPECT_TRUE(unknown->Run().contains(QStringLiteral("Invitees.Seat")));
}

TEST_F(TravellingWedding, HotelGroupsEachPartysFamiliesByHotelWithTheirRooms)
{
    auto report = ranReport("Guest Hotel Information", wedding);
    ASSERT_NE(report, nullptr);
    // Families without a hotel are left out; the two at "Grand" share one heading.
    EXPECT_EQ(texts(*report, "txtHotel"), QStringList({"Grand", "Inn"}));
    EXPECT_EQ(firstLines(texts(*report, "txtNames")), QStringList({"Mr. and Mrs. Abbott", "Mr. Ben Baker", "The Dixons"}));
    EXPECT_EQ(texts(*report, "txtNumber"), QStringList({"3", "1", "1"}));
    // Three room rows give three lines; the families without rooms none.
    EXPECT_EQ(texts(*report, "txtRoomType"), QStringList({"King", "Queen", "Twin"}));
    EXPECT_EQ(texts(*report, "txtNumRooms"), QStringList({"2", "2", "2"}));
}

TEST_F(TravellingWedding, TravelSummaryListsArrivalsAndCheckInsWithTheirCounts)
{
    auto report = ranReport("Guest Travel Summary", wedding);
    ASSERT_NE(report, nullptr);
    // A check-in without an arrival is listed; a departure alone is not.
    EXPECT_EQ(firstLines(texts(*report, "txtNames")), QStringList({"Mr. and Mrs. Abbott", "Mr. Ben Baker"}));
    // Brunch, then Dinner: families, answers, invited and attending persons.
    EXPECT_EQ(texts(*report, "txtNumInvitations"), QStringList({"1", "4"}));
    EXPECT_EQ(texts(*report, "txtRSVPs"), QStringList({"1", "3"}));
    EXPECT_EQ(texts(*report, "txtInvitees"), QStringList({"3", "9"}));
    EXPECT_EQ(texts(*report, "txtAttendees"), QStringList({"2", "5"}));
}

TEST_F(TravellingWedding, TravelSummaryWithoutRowsSaysSoAndPrintsNothing)
{
    ScriptedMessages messages;
    auto report = ranReport("Guest Travel Summary", wedding, {{"Parties.PartyID =", wedding.farewell}});
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text, QStringLiteral("Nothing to print!"));
    EXPECT_EQ(messages.requests[0].title, QStringLiteral("OrvReports"));
    EXPECT_EQ(messages.requests[0].icon, platform::MsgIcon::None);
    EXPECT_EQ(messages.requests[0].buttons, platform::MsgButtons::Ok);
    EXPECT_TRUE(report->pageModel().pages.empty());
}

} // namespace

// On paper, every value of the travel reports reads whole inside its box, and each one-line text
// starts (or, aligned right, ends) at its box's edge.
TEST_F(TravellingWedding, TravelReportsPrintEveryValueWholeWhereItsBoxIs)
{
    for (const char* name : {"Guest Arrival Information", "Guest Departure Information", "Guest Hotel Information", "Guest Travel Summary"}) {
        SCOPED_TRACE(name);
        auto report = ranReport(name, wedding);
        ASSERT_NE(report, nullptr);
        ASSERT_GE(report->pageCount(), 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("travel.pdf"));
        ASSERT_EQ(report->writePdf(pdf), QString());
        const auto words = pdftext::words(pdf);
        const QStringList notWhole = pdftext::textsNotWhole(report->pageModel(), words);
        EXPECT_TRUE(notWhole.isEmpty()) << qPrintable(notWhole.join(QLatin1Char('\n')));
        const QStringList offEdge = pdftext::textsOffTheirEdge(report->pageModel(), words);
        EXPECT_TRUE(offEdge.isEmpty()) << qPrintable(offEdge.join(QLatin1Char('\n')));
    }
}

// Times, the widest dates and the ride and room captions read on paper as the words they are: a
// time on one line, nothing run into its neighbour, no caption broken before its last letter.
TEST_F(TravellingWedding, everyTravelReportPrintsItsTimesDatesAndCaptionsAsWholeWords)
{
    travel(wedding.brunch, "Mr. and Mrs. Abbott%", "ATime = '10:30:00', DDate = '2027-12-31', DTime = '12:00:00'");
    travel(wedding.dinner, "Mr. and Mrs. Abbott%", "CheckInDate = '2027-12-31', CheckOutDate = '2028-12-31', ATime = '10:30:00'");
    const struct {
        const char* report;
        QStringList words;
    } cases[] = {
        {"Guest Arrival Information", {"10:30", "AM", "Pickup?", "#", "in", "Party", "Date", "Time"}},
        {"Guest Departure Information", {"12:00", "PM", "Dropoff?", "12/31/2027"}},
        {"Guest Travel Summary", {"Check-in:", "2027-12-31", "Check-out:", "2028-12-31", "Non-Smoking?", "Carrier:", "Location:"}},
        {"Guest Hotel Information", {"Non", "Smoking?", "12/31/2027", "12/31/2028"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        auto report = ranReport(c.report, wedding);
        ASSERT_NE(report, nullptr);
        for (const Page& page : report->pageModel().pages) {
            const QStringList touching = printedgaps::neighboursCloserThanASpace(page, *report->pageModel().measure);
            EXPECT_TRUE(touching.isEmpty()) << qPrintable(touching.join(QLatin1Char('\n')));
        }
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("travel.pdf"));
        ASSERT_EQ(report->writePdf(pdf), QString());
        const auto words = pdftext::words(pdf);
        for (const QString& word : c.words)
            EXPECT_NE(pdftext::find(words, word), nullptr) << qPrintable(word) << " in:\n" << qPrintable(pdftext::layoutText(pdf));
        // A time's two words share a line.
        for (const auto& [time, marker] : {std::pair{"10:30", "AM"}, std::pair{"12:00", "PM"}}) {
            const pdftext::Word* digits = pdftext::find(words, QString::fromLatin1(time));
            const pdftext::Word* half = pdftext::find(words, QString::fromLatin1(marker));
            if (digits && half) {
                EXPECT_NEAR(digits->top, half->top, 0.5) << time;
            }
        }
    }
}
