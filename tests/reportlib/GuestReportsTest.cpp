// The guest reports on a small wedding (see WeddingFixture.h): what they count and list.
#include "reportlib/CatalogueRun.h"
#include "reportlib/PdfText.h"
#include "reportlib/layouts/LayoutTable.h"
#include "reportlib/ReportContract.h"
#include "reportlib/layouts/rptPartyStats.h"
#include "support/WeddingFixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

using namespace reportlib;
using reportlib::contract::setPropertyByName;
using namespace cataloguerun;

namespace {

// The first line of each text `control` printed (a family's name block starts with its name).
QStringList firstLines(const ReportBase& report, const QString& control)
{
    QStringList out;
    for (const QString& block : texts(report, control))
        out << block.section(QLatin1Char('\n'), 0, 0);
    return out;
}

// The rows a summary sub-report printed in the column starting at `left` twips, block by block:
// "text=count" joined by "; ", one entry per party block.
QStringList summaryRows(const ReportBase& report, const QString& textControl, const QString& countControl, double left, double right)
{
    QStringList blocks;
    for (const Page& page : report.pageModel().pages) {
        QString block;
        double lastBlockTop = -1;
        for (const PageItem& item : page.items) {
            if (item.section == "ghDetail" && item.control == "lblNumInvitations") {
                if (lastBlockTop >= 0)
                    blocks << block;
                block.clear();
                lastBlockTop = item.rect.top.toTwips();
            }
            const double x = item.rect.left.toTwips() - 720;
            if (x < left || x >= right)
                continue;
            if (item.control == textControl)
                block += (block.isEmpty() ? QString() : QStringLiteral("; ")) + item.text;
            else if (item.control == countControl)
                block += QLatin1Char('=') + item.text;
        }
        if (lastBlockTop >= 0)
            blocks << block;
    }
    return blocks;
}

} // namespace

TEST(PartyStatsReport, countsInvitationsAnswersPersonsAndMealsPerParty)
{
    WeddingFixture wedding;
    auto report = ranReport("Party Statistics", wedding);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->objectName(), "rptPartyStats");

    // Brunch, Dinner, Farewell in this order.
    const struct Count {
        const char* control;
        QStringList values;
    } counts[] = {
        {"txtNumInvitations", {"1", "4", "0"}},
        {"txtNumRSVPs", {"1", "3", "0"}},
        {"txtIAdults", {"2", "7", "0"}},
        {"txtIChildren", {"1", "2", "0"}},
        {"txtITtl", {"3", "9", "0"}},
        {"txtAAdults", {"1", "4", "0"}},
        {"txtAChildren", {"1", "1", "0"}},
        {"txtATtl", {"2", "5", "0"}},
        {"txtMTtl", {"0", "4", "0"}},
    };
    for (const Count& count : counts) {
        SCOPED_TRACE(count.control);
        EXPECT_EQ(texts(*report, QString::fromLatin1(count.control)), count.values);
    }
    EXPECT_EQ(texts(*report, "txtAddress").value(1), "12 Park Road\nSpringfield, IL 62701");
    EXPECT_EQ(texts(*report, "txtDate").value(1), "06/12/2027");
    EXPECT_EQ(texts(*report, "txtTime").value(1), "6:30 PM");
}

// Persons by their family's category (Null and empty text together as "(Not Categorized)"), and
// attending persons by the meal they chose, side by side under each party.
TEST(PartyStatsReport, summariesSideBySide)
{
    WeddingFixture wedding;
    auto report = ranReport("Party Statistics", wedding);
    ASSERT_NE(report, nullptr);
    const QString dixon = WeddingFixture::dixonCategory();
    EXPECT_EQ(summaryRows(*report, "txtGCategory", "txtGCount", 0, 3780),
              (QStringList{"Family=3", "(Not Categorized)=4; Family=3; " + dixon + "=2", ""}));
    EXPECT_EQ(summaryRows(*report, "txtGCategory", "txtGCount", 3780, 7560),
              (QStringList{"Family=2", "(Not Categorized)=1; Family=3; " + dixon + "=1", ""}));
    EXPECT_EQ(summaryRows(*report, "txtMeal", "txtCount", 7560, 10800), (QStringList{"", "Beef=1; Fish=3", ""}));

    // The three summaries start on one line; the totals come under the longest.
    const Page& page = report->pageModel().pages[0];
    std::vector<double> tops;
    for (const PageItem& item : page.items)
        if (item.section == "Detail" && (item.control == "txtGCategory" || item.control == "txtMeal"))
            tops.push_back(item.rect.top.toTwips());
    ASSERT_FALSE(tops.empty());
    const auto firstTotals = page.itemsOf("txtIAdults");
    ASSERT_GE(firstTotals.size(), 2u);
    const auto dinnerCategories = std::count_if(tops.begin(), tops.end(), [&](double top) { return top > firstTotals[0]->rect.top.toTwips(); });
    EXPECT_EQ(dinnerCategories, 3 + 3 + 2);
}

TEST(PartyStatsReport, criteriaChooseParties)
{
    WeddingFixture wedding;
    const struct Case {
        const char* what;
        QList<contract::Condition> where;
        QStringList invitations;
        QString error;
    } cases[] = {
        {"one party", {{"Parties.PartyID =", wedding.dinner}}, {"4"}, {}},
        {"by name, bracketed", {{"[Parties].[PartyName] =", "brunch"}}, {"1"}, {}},
        {"a field it does not know", {{"GroupIDs.Category =", "Family"}}, {}, "This report cannot be narrowed by \"GroupIDs.Category =\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto report = catalogueReport("Party Statistics", wedding, c.where);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->Run(), c.error);
        EXPECT_EQ(texts(*report, "txtNumInvitations"), c.invitations);
    }
}

// Attending guests with a meal choice, and the party's attending numbers: Dinner has four
// attending adults (one without a choice), one attending child, and Bea, who chose beef and does
// not attend. The brunch, where nobody chose a meal, prints nothing.
TEST(MenuSelectionsReport, listsAttendingGuestsWithTheirChoiceAndCountsThem)
{
    WeddingFixture wedding;
    auto report = ranReport("Guest Menu Selections", wedding);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->objectName(), "rptMenuSelections");
    EXPECT_EQ(texts(*report, "txtAdults"), QStringList{"4"});
    EXPECT_EQ(texts(*report, "txtChildren"), QStringList{"1"});
    EXPECT_EQ(texts(*report, "txtNumInvitees"), QStringList{"5"});
    EXPECT_EQ(texts(*report, "txtName"), (QStringList{"Al Abbott", "Amy Abbott", "Anna Abbott", "Ben Baker"}));
    EXPECT_EQ(texts(*report, "txtMenuSelections"), (QStringList{"Beef", "Fish", "Fish", "Fish"}));
    EXPECT_EQ(texts(*report, "txtMeal"), (QStringList{"Beef", "Fish"}));
    EXPECT_EQ(texts(*report, "txtCount"), (QStringList{"1", "3"}));
    EXPECT_EQ(texts(*report, "txtAddress"), QStringList{"12 Park Road\nSpringfield, IL 62701"});
}

// Over several parties each party's guests come under its own heading, whatever the names' order,
// and the one summary follows its party.
TEST(MenuSelectionsReport, eachPartyHeadsItsOwnGuests)
{
    WeddingFixture wedding;
    const qint64 vegetables = wedding.db().value("SELECT MenuID FROM Menu WHERE MenuItem = 'Vegetables'").toLongLong();
    ASSERT_TRUE(wedding.db().exec("INSERT INTO Menu (PartyID, MenuItem) VALUES (:party, 'Pancakes')", {{":party", wedding.brunch}}));
    const qint64 pancakes = wedding.db().lastInsertId();
    ASSERT_TRUE(wedding.db().exec("UPDATE Invitees SET MenuID = :menu WHERE PartyID = :party AND Attending = -1",
                                  {{":menu", pancakes}, {":party", wedding.brunch}}));
    ASSERT_TRUE(wedding.db().exec("UPDATE Invitees SET MenuID = :menu WHERE PartyID = :party AND GuestID IN "
                                  "(SELECT GuestID FROM GuestNames WHERE GFName = 'Dan')",
                                  {{":menu", vegetables}, {":party", wedding.dinner}}));
    auto report = ranReport("Guest Menu Selections", wedding);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(texts(*report, "txtNumInvitees"), (QStringList{"2", "5"})) << "one heading per party";
    EXPECT_EQ(texts(*report, "txtName"), (QStringList{"Amy Abbott", "Anna Abbott", "Al Abbott", "Amy Abbott", "Anna Abbott", "Ben Baker", "Dan Dixon"}));
    EXPECT_EQ(texts(*report, "txtMeal"), (QStringList{"Pancakes", "Beef", "Fish", "Vegetables"}));
    EXPECT_EQ(texts(*report, "txtCount"), (QStringList{"2", "1", "3", "1"}));

    auto dinner = ranReport("Guest Menu Selections", wedding, {{"Parties.PartyID =", wedding.dinner}});
    ASSERT_NE(dinner, nullptr);
    EXPECT_EQ(texts(*dinner, "txtNumInvitees"), QStringList{"5"});
}

// Each party heading counts its own party's invited persons, among the families the criteria
// admit; each family line shows how many of it the party invites.
TEST(GuestListReport, headCountsPerPartyAndFamily)
{
    WeddingFixture wedding;
    const struct Case {
        const char* what;
        QList<contract::Condition> where;
        QStringList invitees, adults, children; // per printed party heading
        QStringList families, inParty;
    } cases[] = {
        {"no criteria", {}, {"3", "9"}, {"2", "7"}, {"1", "2"},
         {"Mr. and Mrs. Abbott", "Mr. and Mrs. Abbott", "Mr. Ben Baker", "Mr. Carl Clark", "The Dixons"}, {"3", "3", "2", "2", "2"}},
        {"one party", {{"Parties.PartyID =", wedding.dinner}}, {"9"}, {"7"}, {"2"},
         {"Mr. and Mrs. Abbott", "Mr. Ben Baker", "Mr. Carl Clark", "The Dixons"}, {"3", "2", "2", "2"}},
        {"a category holding quotes, as typed", {{"GroupIDs.Category =", WeddingFixture::dixonCategory()}}, {"2"}, {"2"}, {"0"},
         {"The Dixons"}, {"2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto report = ranReport("Guest List - without notes", wedding, c.where);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(texts(*report, "txtNumInvitees"), c.invitees);
        EXPECT_EQ(texts(*report, "txtAdults"), c.adults);
        EXPECT_EQ(texts(*report, "txtChildren"), c.children);
        EXPECT_EQ(firstLines(*report, "txtGAddress"), c.families);
        EXPECT_EQ(texts(*report, "txtNumber"), c.inParty);
        EXPECT_FALSE(report->source().contains("Book Club"));
    }
}

// With and without notes the same families print the same lines; only the notes line differs,
// and without it the lines close up.
TEST(GuestListReport, withAndWithoutNotesPrintTheSameLinesButTheNotes)
{
    WeddingFixture wedding;
    auto with = ranReport("Guest List - with notes", wedding, {{"Parties.PartyID =", wedding.dinner}});
    auto without = ranReport("Guest List - without notes", wedding, {{"Parties.PartyID =", wedding.dinner}});
    ASSERT_NE(with, nullptr);
    ASSERT_NE(without, nullptr);
    for (const char* control : {"txtGAddress", "txtNumber", "txtCasualNames", "txtContact", "txtCategory"}) {
        SCOPED_TRACE(control);
        EXPECT_EQ(texts(*with, QString::fromLatin1(control)), texts(*without, QString::fromLatin1(control)));
    }
    EXPECT_EQ(texts(*with, "txtGNote"), (QStringList{"Bring the cake", "", "", "Gluten free"}));
    EXPECT_TRUE(texts(*without, "txtGNote").isEmpty());
    EXPECT_EQ(texts(*with, "txtContact").value(0), "555-0100\n\nfamily@example.org");
    EXPECT_EQ(texts(*with, "txtCategory"), (QStringList{"Family", "", "", WeddingFixture::dixonCategory()}));

    // The Abbotts' three-line name block pushes their notes under it.
    const Page& page = with->pageModel().pages[0];
    const PageItem* abbott = page.itemsOf("txtGAddress")[0];
    const PageItem* note = page.itemsOf("txtGNote")[0];
    EXPECT_GE(note->rect.top, abbott->rect.bottom());
    const auto withRows = page.itemsOf("txtGAddress");
    const auto withoutRows = without->pageModel().pages[0].itemsOf("txtGAddress");
    EXPECT_GT(withRows[1]->rect.top, withoutRows[1]->rect.top);
}

TEST(GuestListReport, sortsWithinEachPartyAndRefusesUnknownSorts)
{
    WeddingFixture wedding;
    auto report = catalogueReport("Guest List - without notes", wedding);
    ASSERT_EQ(setPropertyByName(report.get(), "SQLOrderBy", contract::sortValue({"PartyDetails.FormalLabel"})), QString());
    ASSERT_EQ(report->Run(), QString());
    EXPECT_EQ(texts(*report, "txtNumInvitees"), (QStringList{"3", "9"})) << "one heading per party";
    EXPECT_EQ(firstLines(*report, "txtGAddress"), (QStringList{"Mr. and Mrs. Abbott", "Mr. and Mrs. Abbott", "Mr. Ben Baker", "Mr. Carl Clark", "The Dixons"}));

    auto unknown = catalogueReport("Guest List - without notes", wedding);
    ASSERT_EQ(setPropertyByName(unknown.get(), "SQLOrderBy", contract::sortValue({"Invitees.Seat"})), QString());
    EXPECT_EQ(unknown->Run(), "The report cannot be sorted by \"Invitees.Seat\".");
}

// The party heading of both RSVP reports: families invited and answered, persons invited and
// attending (answered or not), all of the category a criterion names, bound as typed.
TEST(RsvpReports, headingCountsFollowACategoryCriterion)
{
    WeddingFixture wedding;
    const struct Case {
        const char* what;
        QList<contract::Condition> where;
        QStringList counts; // invitations, RSVPs, invitees, attendees of the dinner
    } cases[] = {
        {"the whole party", {{"Parties.PartyID =", wedding.dinner}}, {"4", "3", "9", "5"}},
        {"one category", {{"Parties.PartyID =", wedding.dinner}, {"GroupIDs.Category =", "family"}}, {"1", "1", "3", "3"}},
        {"a category holding quotes", {{"Parties.PartyID =", wedding.dinner}, {"GroupIDs.Category =", WeddingFixture::dixonCategory()}},
         {"1", "1", "2", "1"}},
    };
    for (const char* name : {"RSVPs - One-line", "RSVPs - Detailed"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + ": " + c.what);
            auto report = ranReport(name, wedding, c.where);
            ASSERT_NE(report, nullptr);
            const QStringList counts = {texts(*report, "txtNumInvitations").value(0), texts(*report, "txtRSVPs").value(0),
                                        texts(*report, "txtInvitees").value(0), texts(*report, "txtAttendees").value(0)};
            EXPECT_EQ(counts, c.counts);
            EXPECT_EQ(texts(*report, "txtNumInvitations").size(), 1);
        }
    }
}

TEST(RsvpReports, oneLinePerFamilyWithItsAttendingMembers)
{
    WeddingFixture wedding;
    auto report = ranReport("RSVPs - One-line", wedding);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->objectName(), "rptRSVP");
    EXPECT_EQ(texts(*report, "txtNumInvitations"), (QStringList{"1", "4"})) << "one heading per party";
    EXPECT_EQ(firstLines(*report, "txtGAddress"), (QStringList{"Mr. and Mrs. Abbott", "Mr. and Mrs. Abbott", "Mr. Ben Baker", "Mr. Carl Clark", "The Dixons"}));
    EXPECT_EQ(texts(*report, "txtNumber"), (QStringList{"2", "3", "1", "0", "1"}));
    std::vector<bool> answered;
    for (const Page& page : report->pageModel().pages)
        for (const PageItem* box : page.itemsOf("chkRSVP"))
            answered.push_back(box->checked);
    EXPECT_EQ(answered, (std::vector<bool>{true, true, true, false, true}));
}

// Under each family its primary invitee, then its other invited members by type (partner before
// children), each ticked when attending; a family invited to two parties lists each member once
// under each.
TEST(RsvpReports, detailedListsTheOtherMembersByType)
{
    WeddingFixture wedding;
    auto report = ranReport("RSVPs - Detailed", wedding);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->objectName(), "rptRSVPDetail");
    EXPECT_EQ(texts(*report, "txtLName"), (QStringList{"Abbott", "Abbott", "Baker", "Clark", "Dixon"}));
    QStringList primaries, members;
    for (const Page& page : report->pageModel().pages) {
        for (const PageItem* box : page.itemsOf("chkAttendeesName"))
            primaries << box->text + (box->checked ? " [x]" : " [ ]");
        for (const PageItem* box : page.itemsOf("chkAttending"))
            members << box->text + (box->checked ? " [x]" : " [ ]");
    }
    EXPECT_EQ(primaries, (QStringList{"Anna Abbott [x]", "Anna Abbott [x]", "Ben Baker [x]", "Carl Clark [ ]", "Dan Dixon [x]"}));
    EXPECT_EQ(members, (QStringList{"Al Abbott [ ]", "Amy Abbott [x]", "Al Abbott [x]", "Amy Abbott [x]", "Bea Baker [ ]",
                                    "Cleo Clark [ ]", "Dora Dixon [ ]"}));

    // Each member's box sits under its family's primary invitee, inside the family's block.
    const Page& page = report->pageModel().pages[0];
    const auto primary = page.itemsOf("chkAttendeesName");
    const auto member = page.itemsOf("chkAttending");
    EXPECT_DOUBLE_EQ(member[0]->rect.top.toTwips(), primary[0]->rect.top.toTwips() + 252);
    EXPECT_DOUBLE_EQ(member[1]->rect.top.toTwips(), primary[0]->rect.top.toTwips() + 252 + 330);
    EXPECT_DOUBLE_EQ(member[0]->rect.left.toTwips(), 720 + 3360 + 63);
}

// A family marked with two primary invitees to a party (as another program may leave it) still
// prints once under that party, through one of them.
TEST(RsvpReports, detailedPrintsAFamilyOfTwoPrimaryInviteesOnce)
{
    WeddingFixture wedding;
    ASSERT_TRUE(bool(wedding.db().exec(QStringLiteral("UPDATE Invitees SET \"Primary\" = -1 WHERE GuestID IN "
                                                 "(SELECT GuestID FROM GuestNames WHERE GFName = 'Al' AND GLName = 'Abbott')"))));
    auto report = ranReport("RSVPs - Detailed", wedding);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(texts(*report, "txtLName"), (QStringList{"Abbott", "Abbott", "Baker", "Clark", "Dixon"}));
    EXPECT_EQ(texts(*report, "chkAttendeesName").size(), 5);
}

// Each guest report by its catalogue name, on paper: the dinner's counts read beside their captions
// (and the party statistics' summaries side by side).
TEST(GuestReports, eachPrintsItsCountsOnPaper)
{
    WeddingFixture wedding;
    const struct Case {
        const char* name;
        const char* caption;
        const char* line; // a pattern of the line holding the caption
    } cases[] = {
        {"Guest List - with notes", "Total # Invitees:", "Total # Invitees: +9"},
        {"Guest List - without notes", "# Children:", "Springfield, IL 62701 .*# Children: +2"},
        {"RSVPs - One-line", "# Invitations:", "Given By: +The parents .*# Invitations: +4"},
        {"RSVPs - Detailed", "# Attendees:", "# Attendees: +5"},
        {"Guest Menu Selections", "# Adults:", "Date: +06/12/2027 .*# Adults: +4"},
        {"Party Statistics", "# Invitations Sent:", "Sent: +4 .*Received: +3"},
        {"Party Statistics", "(Not Categorized)", "Categorized\\) +4 .*Categorized\\) +1 .*Beef +1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto report = ranReport(c.name, wedding, {{"Parties.PartyID =", wedding.dinner}});
        ASSERT_NE(report, nullptr);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        ASSERT_EQ(report->writePdf(pdf), QString());
        const QString text = pdftext::layoutText(pdf);
        EXPECT_TRUE(pdftext::lineWith(text, QString::fromLatin1(c.caption)).contains(QRegularExpression(QString::fromLatin1(c.line))))
            << qPrintable(text);
    }
}

// A composed address prints no separator beside an empty part: no lone comma, no blank line.
TEST(MenuSelectionsReport, thePartysAddressLeavesOutTheSeparatorsOfEmptyParts)
{
    const struct {
        const char* what;
        const char* address;
        const char* city;
        const char* state;
        const char* postalCode;
        const char* printed;
    } cases[] = {
        {"all there", "12 Park Road", "Springfield", "IL", "62701", "12 Park Road\nSpringfield, IL 62701"},
        {"no city", "12 Park Road", "", "IL", "62701", "12 Park Road\nIL 62701"},
        {"no state", "12 Park Road", "Springfield", "", "62701", "12 Park Road\nSpringfield, 62701"},
        {"only the city", "", "Springfield", "", "", "Springfield"},
        {"no address at all", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WeddingFixture wedding;
        ASSERT_TRUE(wedding.db().exec("UPDATE Parties SET Address = :a, City = :c, State = :s, PostalCode = :p",
                                      {{":a", c.address}, {":c", c.city}, {":s", c.state}, {":p", c.postalCode}}));
        auto report = ranReport("Guest Menu Selections", wedding);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(texts(*report, "txtAddress"), QStringList{QString::fromUtf8(c.printed)});
    }
}
