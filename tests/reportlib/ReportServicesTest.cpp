// What the library gives every report beyond its layout: messages through the host the program
// sets, the orientation set by name, exact money totals, one connection for rows and look-ups,
// and a factory whose presets either apply or make nothing.
#include "platform/DbValues.h"
#include "platform/Money.h"
#include "reportlib/ChecklistFixture.h"
#include "reportlib/EngineFixture.h"
#include "reportlib/layouts/LayoutTable.h"
#include "reportlib/PdfText.h"
#include "reportlib/ReportContract.h"
#include "reportlib/ReportMessages.h"
#include "reportlib/layouts/rptChecklist.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace reportlib;
using namespace enginetest;
using contract::setPropertyByName;

namespace {

// A report of one row whose report start asks `request` and keeps the answer.
struct AskingReport {
    TestReport report;
    // Stays empty until report start shows the message, and stays empty when the run fails at that
    // message.
    std::optional<platform::MsgAnswer> answer;

    explicit AskingReport(const platform::MessageRequest& request)
    {
        report.setRows(makeRows({"Name"}, {{QStringLiteral("Anna")}}));
        report.detail().addField(QStringLiteral("txtName"), at(0, 2), QStringLiteral("Name"));
        // The hook captures this, so an AskingReport must stay where it was built; a copy's hook
        // would still write to the original's answer.
        report.onStart = [this, request] { answer = showMessage(request); };
    }
};

} // namespace

// With a ScriptedMessages in scope, the request reaches it unchanged and the report gets the
// answer queued there, No.
TEST(ReportMessages, aReportAsksThroughTheHostAndGetsItsAnswer)
{
    ScriptedMessages host;
    host.answers = {platform::MsgAnswer::No};
    platform::MessageRequest request;
    request.text = QStringLiteral("Too many columns to print.  Print anyway?");
    request.title = QStringLiteral("Orvelle");
    request.icon = platform::MsgIcon::Question;
    request.buttons = platform::MsgButtons::YesNo;
    AskingReport asking(request);

    // Run returns an empty string when it succeeds; the message is asked during the run, so
    // exactly one request is recorded.
    ASSERT_EQ(asking.report.Run(), QString());
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0].text, request.text);
    EXPECT_EQ(host.requests[0].title, QStringLiteral("Orvelle"));
    EXPECT_EQ(host.requests[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(host.requests[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(asking.answer, platform::MsgAnswer::No);
}

// No title is set and no answer is queued: the host sees the title "OrvReports" and the report
// gets Ok.
TEST(ReportMessages, aMessageWithoutTitleCarriesTheLibrarysName)
{
    ScriptedMessages host;
    platform::MessageRequest request;
    request.text = QStringLiteral("Nothing to print!");
    AskingReport asking(request);

    ASSERT_EQ(asking.report.Run(), QString());
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0].title, QStringLiteral("OrvReports"));
    EXPECT_EQ(asking.answer, platform::MsgAnswer::Ok);
}

// With no ScriptedMessages in scope there is no message host, so the run stops at the message,
// lays out no page and the answer stays unset.
TEST(ReportMessages, withoutAHostTheRunFailsAndSaysWhy)
{
    ASSERT_EQ(messageHost(), nullptr);
    platform::MessageRequest request;
    request.text = QStringLiteral("Nothing to print!");
    AskingReport asking(request);

    EXPECT_EQ(asking.report.Run(), QStringLiteral("The report could not show the message \"Nothing to print!\": the report "
                                                  "library was loaded without a way to show messages."));
    EXPECT_EQ(asking.report.pageCount(), 0);
    EXPECT_FALSE(asking.answer.has_value());
}

TEST(ReportOrientation, setByNameTurnsThePagesOfTheModelAndThePdf)
{
    struct Case {
        QVariant orientation;
        bool landscape;
        double widthInches;
        QString pdfSize;
    };
    // Letter paper is 8.5 by 11 inches, which at 72 points an inch is 612 by 792 points; landscape
    // swaps these to 792 by 612 and makes the page 11 inches wide. An unset orientation prints
    // like 1, portrait.
    const Case cases[] = {
        {QVariant(), false, 8.5, QStringLiteral("612 x 792 pts (letter)")},
        {1, false, 8.5, QStringLiteral("612 x 792 pts (letter)")},
        {2, true, 11, QStringLiteral("792 x 612 pts (letter)")},
    };
    ChecklistFixture fixture;
    const qint64 list = fixture.addChecklist(QStringLiteral("Twelve months before"));
    // One task gives the checklist a row, so the report lays out at least one page.
    fixture.addTask(list, QStringLiteral("Book the band"), QStringLiteral("2027-03-02"), QString());
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation.toInt());
        // A fresh report for each case, so the unset case sees the report's own default and not
        // the previous case's orientation.
        rptChecklist report;
        ASSERT_EQ(setPropertyByName(&report, QStringLiteral("ConnectionString"), fixture.connectionString()), QString());
        if (c.orientation.isValid()) {
            ASSERT_EQ(setPropertyByName(&report, QStringLiteral("Orientation"), c.orientation), QString());
        }
        ASSERT_EQ(report.Run(), QString());
        ASSERT_GE(report.pageCount(), 1);
        const Page& page = report.pageModel().pages[0];
        EXPECT_EQ(page.landscape, c.landscape);
        EXPECT_DOUBLE_EQ(page.width.toInches(), c.widthInches);
        // Each case writes over the same file before its page size is read.
        const QString pdf = folder.filePath(QStringLiteral("checklist.pdf"));
        ASSERT_EQ(report.writePdf(pdf), QString());
        EXPECT_EQ(pdftext::pageSize(pdf), c.pdfSize);
    }
}

TEST(ReportOrientation, aValueOtherThanPortraitOrLandscapeFailsTheRun)
{
    ChecklistFixture fixture;
    rptChecklist report;
    ASSERT_EQ(setPropertyByName(&report, QStringLiteral("ConnectionString"), fixture.connectionString()), QString());
    // Setting 3 by name succeeds; the value is refused only when the report runs.
    ASSERT_EQ(setPropertyByName(&report, QStringLiteral("Orientation"), 3), QString());
    EXPECT_EQ(report.Run(), QStringLiteral("The orientation 3 is not valid: it is 1 for portrait or 2 for landscape."));
    EXPECT_EQ(report.pageCount(), 0);
}

TEST(ReportTotals, aMoneySumAddsExactlyWhereADoubleWouldDrift)
{
    // Ten thousand times 0.10 and 0.20: through a double the sum lands beside 3000.
    std::vector<QVariantList> rows;
    // 20000 rows: 10000 times 0.10 plus 10000 times 0.20 is 1000 plus 2000, exactly 3000 when
    // summed as Money.
    for (int i = 0; i < 10000; ++i) {
        rows.push_back({QVariant::fromValue(Money::fromCents(10))});
        rows.push_back({QVariant::fromValue(Money::fromCents(20))});
    }
    TestReport report;
    report.setRows(makeRows({"Amount"}, rows));
    report.detail().setHeight(Length());
    auto& total = report.addSection(SectionKind::ReportFooter, QStringLiteral("ReportFooter"), Length::inches(0.3))
                      .addField(QStringLiteral("txtTotal"), at(0, 2), QStringLiteral("Amount"));
    total.setSummary(Summary::Sum);
    // The Money kind makes the sum a Money value, which db::toMoney reads back for the comparison.
    total.setKind(ValueKind::Money);

    ASSERT_EQ(report.Run(), QString());
    EXPECT_EQ(db::toMoney(total.value()), Money::whole(3000));
}

TEST(ReportTotals, aMoneyFieldRoundsAFractionOfItsSmallestUnitHalfToEven)
{
    // Amounts worked out in the query (here a share of 2.5 and of 3.5 ten-thousandths) keep to
    // whole ten-thousandths as the database stores them.
    TestReport report;
    report.setRows(makeRows({"Amount"}, {{2.5}, {3.5}, {10000.0}}));
    auto& total = report.addSection(SectionKind::ReportFooter, QStringLiteral("ReportFooter"), Length::inches(0.3))
                      .addField(QStringLiteral("txtTotal"), at(0, 2), QStringLiteral("Amount"));
    total.setSummary(Summary::Sum);
    total.setKind(ValueKind::Money);

    ASSERT_EQ(report.Run(), QString());
    // Half to even: 2.5 rounds down to 2, 3.5 rounds up to 4 and 10000.0 stays 10000, so the total
    // is 10006 raw units.
    EXPECT_EQ(db::toMoney(total.value()), Money::fromRaw(2 + 4 + 10000));
}

TEST(ReportConnection, aReportReadsItsRowsFromATempTableItFilledAtReportStart)
{
    ChecklistFixture fixture;
    TestReport report;
    report.setConnectionString(fixture.connectionString());
    // The rows query names Picked, a table that exists only once report start has made it.
    report.setSource(QStringLiteral("SELECT Name FROM Picked ORDER BY Name"));
    report.detail().addField(QStringLiteral("txtName"), at(0, 2), QStringLiteral("Name"));
    report.onStart = [&report] {
        CDBConnection& db = report.lookupConnection();
        // The temp table is made on the look-up connection; a temp table belongs to the connection
        // that created it, so the rows read below come from that same connection.
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TEMP TABLE Picked (Name TEXT)")));
        for (const char* name : {"Ben", "Anna"})
            ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Picked (Name) VALUES (:name)"), {{QStringLiteral(":name"), QString::fromLatin1(name)}}));
    };

    ASSERT_EQ(report.Run(), QString());
    ASSERT_EQ(report.pageCount(), 1);
    // Inserted as Ben then Anna, the rows come back as Anna, Ben because of the query's ORDER BY.
    EXPECT_EQ(report.pageModel().pages[0].textsOf("txtName"), (QStringList{"Anna", "Ben"}));
}

TEST(ReportFactory, theReportsItMakesCarryTheirPresetsAndHiddenSections)
{
    Report factory;
    int made = 0;
    for (const ReportEntry& entry : reportEntries()) {
        // Entries with no layout, or whose layout makeLayout cannot make, are passed over and not
        // counted.
        if (entry.layout.isEmpty() || !makeLayout(entry.layout))
            continue;
        SCOPED_TRACE(qPrintable(entry.name));
        std::unique_ptr<QObject> report(factory.GetNewReport(entry.name));
        ASSERT_NE(report, nullptr);
        ++made;
        for (const auto& [property, value] : entry.preset)
            EXPECT_EQ(report->property(property.toLatin1().constData()), value) << qPrintable(property);
        for (const QString& hidden : entry.hiddenSections)
            EXPECT_FALSE(static_cast<ReportBase*>(report.get())->section(hidden)->isVisible()) << qPrintable(hidden);
    }
    // At least one report must have been made, so the checks above are not passed over for every
    // entry.
    EXPECT_GT(made, 0);
}

TEST(ReportFactory, anEntryWhoseSettingsDoNotApplyMakesNoReportAndSaysWhy)
{
    struct Case {
        const char* what;
        ReportEntry entry;
        QString why;
    };
    const Case cases[] = {
        {"a preset the layout lacks",
         {QStringLiteral("Checklist by mode"), QStringLiteral("rptChecklist"), {{QStringLiteral("Mode"), 0}}, {}},
         QStringLiteral("The report \"Checklist by mode\" was not made: its setting Mode does not apply to rptChecklist. "
                        "The report rptChecklist has no property \"Mode\".")},
        {"a hidden section the layout lacks",
         {QStringLiteral("Checklist without details"), QStringLiteral("rptChecklist"), {}, {QStringLiteral("gfDetail")}},
         QStringLiteral("The report \"Checklist without details\" was not made: rptChecklist has no section gfDetail to hide.")},
        {"a layout the library lacks",
         {QStringLiteral("Budget"), QStringLiteral("rptNoSuchLayout"), {}, {}},
         QStringLiteral("The report \"Budget\" was not made: the library holds no layout rptNoSuchLayout.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString why;
        // Each case fails in a different way, and makeReport returns no report while writing the
        // reason into why.
        EXPECT_EQ(makeReport(c.entry, &why), nullptr);
        EXPECT_EQ(why, c.why);
    }
}
