// The arrival and departure report on the small wedding (see WeddingFixture.h), its families given
// travel details: who is listed, how many of each attend, the party totals and the ride column.
#include "reportlib/CatalogueRun.h"
#include "reportlib/Report.h"
#include "support/WeddingFixture.h"

#include <gtest/gtest.h>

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

} // namespace
