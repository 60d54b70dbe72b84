/*
 * Drives ReportBase directly. Each test builds sections and fields in code, feeds rows through
 * setRows, calls Run, and inspects the laid-out pages by control name and position. GroupedReport
 * supplies a grouped guest list on the 6 by 5 inch small page, and the expected tops follow from
 * its section heights. Handlers hooked through TestReport and the sections' callbacks record the
 * order of events, change fields, or cancel and stop a run midway. growSection and RowSet lookups
 * are tested on their own, and ProbeReport checks which database state a run reads while another
 * connection writes.
 */
#include "reportlib/EngineFixture.h"
#include "reportlib/ReportBase.h"
#include "reportlib/SectionGrowth.h"

#include <algorithm>
#include <gtest/gtest.h>

#include "support/TestDatabase.h"

using namespace reportlib;
using namespace enginetest;

namespace {

// A report with the sections of a grouped list: party groups, people rows, sums.
struct GroupedReport {
    TestReport report;
    // Set by the constructor to the detail section's txtName field.
    Field* personName = nullptr;

    // Each row is party, "<party> guest i" and i guests, so a party of n people sums to n(n+1)/2,
    // which is 6 for three.
    explicit GroupedReport(int peoplePerParty, const QStringList& parties = {QStringLiteral("Brunch"), QStringLiteral("Dinner")})
    {
        smallPage(report);
        report.addSection(SectionKind::ReportHeader, QStringLiteral("ReportTitle"), Length::inches(0.3))
            .addLabel(QStringLiteral("lblReportTitle"), at(0, 3), QStringLiteral("Guests"));
        Section& header = report.addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), Length::inches(0.3));
        header.addLabel(QStringLiteral("lblTitle"), at(0, 3), QStringLiteral("Wedding"));
        auto [gh, gf] = report.addGroup(QStringLiteral("ghParty"), Length::inches(0.3), QStringLiteral("gfParty"), Length::inches(0.3));
        gh->setGroupField(QStringLiteral("Party"));
        gh->addField(QStringLiteral("txtParty"), at(0, 3), QStringLiteral("Party"));
        gf->addField(QStringLiteral("txtPartyGuests"), at(3, 1), QStringLiteral("Guests"))
            .setSummary(Summary::Sum, QStringLiteral("ghParty"));
        Section& detail = report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.25));
        personName = &detail.addField(QStringLiteral("txtName"), at(0.25, 2), QStringLiteral("Name"));
        detail.addField(QStringLiteral("txtGuests"), at(3, 1), QStringLiteral("Guests"));
        // SummaryRunning::All keeps adding across groups, so the sum never resets at a party.
        detail.addField(QStringLiteral("txtRunning"), at(4, 1), QStringLiteral("Guests"))
            .setSummary(Summary::Sum, {}, SummaryRunning::All);
        Section& footer = report.addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), Length::inches(0.3));
        footer.addField(QStringLiteral("txtPage"), at(2, 0.5)).setSummary(Summary::PageNumber);
        footer.addLabel(QStringLiteral("lblOf"), at(2.5, 0.3), QStringLiteral("of"));
        footer.addField(QStringLiteral("txtPages"), at(2.8, 0.5)).setSummary(Summary::PageCount);
        // A sum with no group covers the whole report.
        report.addSection(SectionKind::ReportFooter, QStringLiteral("ReportFooter"), Length::inches(0.3))
            .addField(QStringLiteral("txtAllGuests"), at(3, 1), QStringLiteral("Guests"))
            .setSummary(Summary::Sum);

        std::vector<QVariantList> rows;
        for (const QString& party : parties)
            for (int i = 1; i <= peoplePerParty; ++i)
                rows.push_back({party, QStringLiteral("%1 guest %2").arg(party).arg(i), i});
        report.setRows(makeRows({QStringLiteral("Party"), QStringLiteral("Name"), QStringLiteral("Guests")}, rows));
    }
};

} // namespace

TEST(ReportEngine, printsSectionsAndGroupsInOrder)
{
    GroupedReport grouped(2);
    ASSERT_EQ(grouped.report.Run(), QString());
    ASSERT_EQ(grouped.report.pageCount(), 1);
    const Page& page = grouped.report.pageModel().pages[0];
    EXPECT_EQ(sectionSequence(page),
              (QStringList{"ReportTitle", "PageHeader", "ghParty", "Detail", "gfParty", "ghParty", "Detail", "gfParty",
                           "ReportFooter", "PageFooter"}));
    EXPECT_EQ(page.textsOf("txtParty"), (QStringList{"Brunch", "Dinner"}));
    EXPECT_EQ(page.textsOf("txtName"), (QStringList{"Brunch guest 1", "Brunch guest 2", "Dinner guest 1", "Dinner guest 2"}));

    // Each section starts where the one before it ended.
    const auto titles = page.itemsOf("lblReportTitle");
    const auto headers = page.itemsOf("lblTitle");
    const auto names = page.itemsOf("txtName");
    // Title, page header and group header are 0.3 inch each from the 0.5 top margin, so the first
    // row starts at 1.4 and the next 0.25 lower.
    EXPECT_DOUBLE_EQ(titles[0]->rect.top.toInches(), 0.5);
    EXPECT_DOUBLE_EQ(headers[0]->rect.top.toInches(), 0.8);
    EXPECT_DOUBLE_EQ(names[0]->rect.top.toInches(), 1.4);
    EXPECT_DOUBLE_EQ(names[1]->rect.top.toInches(), 1.65);
    // Controls sit at their left inside the left margin; the page footer at the foot of the page.
    EXPECT_DOUBLE_EQ(names[0]->rect.left.toInches(), 0.75);
    // The page footer sits at 5 − 0.5 bottom margin − 0.3 footer height = 4.2 inches.
    EXPECT_DOUBLE_EQ(page.itemsOf("txtPage")[0]->rect.top.toInches(), 4.2);
}

TEST(ReportEngine, groupAndGrandSumsAndRunningSum)
{
    GroupedReport grouped(3);
    ASSERT_EQ(grouped.report.Run(), QString());
    const Page& page = grouped.report.pageModel().pages.back();
    QStringList sums;
    for (const Page& p : grouped.report.pageModel().pages)
        sums += p.textsOf("txtPartyGuests");
    // Each party sums 1 + 2 + 3 = 6, the grand sum is 12, and the running sum continues across
    // parties as 7, 9, 12.
    EXPECT_EQ(sums, (QStringList{"6", "6"}));
    EXPECT_EQ(page.textsOf("txtAllGuests"), QStringList{"12"});
    QStringList running;
    for (const Page& p : grouped.report.pageModel().pages)
        running += p.textsOf("txtRunning");
    EXPECT_EQ(running, (QStringList{"1", "3", "6", "7", "9", "12"}));
}

TEST(ReportEngine, pageBreaksRepeatGroupHeadersAndNumberPagesNofM)
{
    GroupedReport grouped(30, {QStringLiteral("Reception")});
    grouped.report.section("ghParty")->setRepeat(Repeat::OnPage);
    ASSERT_EQ(grouped.report.Run(), QString());
    const auto& pages = grouped.report.pageModel().pages;
    ASSERT_EQ(pages.size(), 3u);

    int rows = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        const QStringList sequence = sectionSequence(pages[i]);
        // On page one the report header prints first, so PageHeader is second there and first on
        // later pages.
        EXPECT_EQ(sequence.value(i == 0 ? 1 : 0), "PageHeader");
        EXPECT_EQ(sequence.value(i == 0 ? 2 : 1), "ghParty") << "the party heading opens every page";
        EXPECT_EQ(sequence.last(), "PageFooter");
        EXPECT_EQ(pages[i].textsOf("txtPage"), QStringList{QString::number(i + 1)});
        EXPECT_EQ(pages[i].textsOf("txtPages"), QStringList{"3"});
        // Nothing runs into the page footer.
        for (const PageItem* item : pages[i].itemsOf("txtName"))
            EXPECT_LE(item->rect.bottom().toInches(), 4.2 + 1e-9);
        rows += pages[i].textsOf("txtName").size();
    }
    EXPECT_EQ(rows, 30);
    EXPECT_EQ(pages[1].textsOf("txtParty"), QStringList{"Reception"});
}

TEST(ReportEngine, groupHeaderWithoutRepeatPrintsOnce)
{
    GroupedReport grouped(20, {QStringLiteral("Reception")});
    ASSERT_EQ(grouped.report.Run(), QString());
    const auto& pages = grouped.report.pageModel().pages;
    ASSERT_GT(pages.size(), 1u);
    // Without Repeat the group header prints only where its group starts.
    EXPECT_TRUE(pages[1].textsOf("txtParty").isEmpty());
}

TEST(ReportEngine, keepTogetherMovesAWholeGroupToTheNextPage)
{
    // 9 rows fill most of the first page; the second party (4 rows) would not fit below them.
    GroupedReport grouped(4, {QStringLiteral("Brunch"), QStringLiteral("Dinner")});
    // Page one holds the title, page header, Brunch header, four rows of 0.35 and the group
    // footer, ending at 3.1 inches. Dinner's header and four rows would reach 4.8, past the footer
    // at 4.2, so KeepTogether::All moves the whole group to page two.
    grouped.report.section("ghParty")->setKeepTogether(KeepTogether::All);
    grouped.report.detail().setHeight(Length::inches(0.35));
    ASSERT_EQ(grouped.report.Run(), QString());
    const auto& pages = grouped.report.pageModel().pages;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].textsOf("txtParty"), QStringList{"Brunch"});
    EXPECT_EQ(pages[1].textsOf("txtParty"), QStringList{"Dinner"});
    EXPECT_EQ(pages[1].textsOf("txtName").size(), 4);

    GroupedReport loose(4, {QStringLiteral("Brunch"), QStringLiteral("Dinner")});
    loose.report.detail().setHeight(Length::inches(0.35));
    ASSERT_EQ(loose.report.Run(), QString());
    // Without KeepTogether, Dinner's header still starts on page one and its rows split across the
    // break.
    EXPECT_EQ(loose.report.pageModel().pages[0].textsOf("txtParty"), (QStringList{"Brunch", "Dinner"}));
}

TEST(ReportEngine, emptyResultPrintsTheFrameOnly)
{
    // Zero people means no rows: noData fires, and the frame still prints with the grand sum 0 and
    // a page count of 1.
    GroupedReport grouped(0);
    bool noDataFired = false;
    grouped.report.onNoData = [&] { noDataFired = true; };
    ASSERT_EQ(grouped.report.Run(), QString());
    EXPECT_TRUE(noDataFired);
    ASSERT_EQ(grouped.report.pageCount(), 1);
    const Page& page = grouped.report.pageModel().pages[0];
    EXPECT_EQ(sectionSequence(page), (QStringList{"ReportTitle", "PageHeader", "ReportFooter", "PageFooter"}));
    EXPECT_EQ(page.textsOf("txtAllGuests"), QStringList{"0"});
    EXPECT_EQ(page.textsOf("txtPages"), QStringList{"1"});
}

TEST(ReportEngine, cancellingOnNoDataLeavesNoPages)
{
    GroupedReport grouped(0);
    bool ended = false;
    // Cancelling from noData leaves no pages, yet reportEnd still runs.
    grouped.report.onNoData = [&] { grouped.report.cancel(); };
    grouped.report.onEnd = [&] { ended = true; };
    ASSERT_EQ(grouped.report.Run(), QString());
    EXPECT_EQ(grouped.report.pageCount(), 0);
    EXPECT_TRUE(ended);
}

TEST(ReportEngine, eventsFireInTheirOrder)
{
    GroupedReport grouped(1, {QStringLiteral("Brunch")});
    QStringList events;
    grouped.report.onStart = [&] { events << "ReportStart"; };
    grouped.report.onPageStart = [&] { events << "PageStart"; };
    grouped.report.onEnd = [&] { events << "ReportEnd"; };
    Section& detail = grouped.report.detail();
    detail.onFormat([&] { events << "Format:" + grouped.report.value("Name").toString(); });
    detail.onBeforePrint([&] { events << "BeforePrint"; });
    detail.onAfterPrint([&] { events << "AfterPrint"; });
    grouped.report.section("PageFooter")->onFormat([&] { events << "PageFooter"; });
    ASSERT_EQ(grouped.report.Run(), QString());
    // For one row, Format comes before the detail's BeforePrint and AfterPrint. The page footer
    // formats after the body, and ReportEnd comes last.
    EXPECT_EQ(events, (QStringList{"ReportStart", "PageStart", "Format:Brunch guest 1", "BeforePrint", "AfterPrint",
                                   "PageFooter", "ReportEnd"}));
}

TEST(ReportEngine, formatHandlersChangeWhatPrints)
{
    GroupedReport grouped(2, {QStringLiteral("Brunch")});
    Section& detail = grouped.report.detail();
    // The handler runs for each row before it prints and reads the row through value(). It hides
    // txtGuests on the row whose Guests is 1.
    detail.onFormat([&] {
        Field* name = grouped.report.field("txtName");
        name->setText(name->text().toUpper());
        grouped.report.field("txtGuests")->setVisible(grouped.report.value("Guests").toInt() > 1);
    });
    ASSERT_EQ(grouped.report.Run(), QString());
    const Page& page = grouped.report.pageModel().pages[0];
    EXPECT_EQ(page.textsOf("txtName"), (QStringList{"BRUNCH GUEST 1", "BRUNCH GUEST 2"}));
    EXPECT_EQ(page.textsOf("txtGuests"), QStringList{"2"});
}

TEST(ReportEngine, hiddenSectionsPrintNothing)
{
    GroupedReport grouped(2);
    grouped.report.detail().setVisible(false);
    grouped.report.section("gfParty")->setVisible(false);
    ASSERT_EQ(grouped.report.Run(), QString());
    const Page& page = grouped.report.pageModel().pages[0];
    EXPECT_EQ(sectionSequence(page), (QStringList{"ReportTitle", "PageHeader", "ghParty", "ReportFooter", "PageFooter"}));
    // Hidden sections print nothing, but their rows still add to the grand sum: 1 + 2 for each of
    // two parties gives 6.
    EXPECT_EQ(page.textsOf("txtAllGuests"), QStringList{"6"}) << "hidden rows still count";
}

TEST(ReportEngine, groupOnAnExpression)
{
    TestReport report;
    smallPage(report);
    auto [gh, gf] = report.addGroup(QStringLiteral("ghNameChar"), Length::inches(0.3), QStringLiteral("gfNameChar"), Length());
    const auto firstLetter = [](const ReportBase& r) { return QVariant(r.value("GLName").toString().left(1)); };
    gh->setGroupExpression(firstLetter);
    gh->addField(QStringLiteral("txtNameChar"), at(0, 0.5)).setExpression(firstLetter);
    report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.25))
        .addField(QStringLiteral("txtGLName"), at(1, 2), QStringLiteral("GLName"));
    // The names arrive sorted, so the first letter changes twice and three headings print: A, B
    // and C.
    report.setRows(makeRows({"GLName"}, {{"Abbott"}, {"Adams"}, {"Baker"}, {"Clark"}, {"Cole"}}));
    ASSERT_EQ(report.Run(), QString());
    EXPECT_EQ(report.pageModel().pages[0].textsOf("txtNameChar"), (QStringList{"A", "B", "C"}));
}

TEST(ReportEngine, subReportPrintsInsideItsContainerAndGrowsTheSection)
{
    TestReport parent;
    smallPage(parent);
    Section& detail = parent.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.3));
    detail.addField(QStringLiteral("txtFamily"), at(0, 1.5), QStringLiteral("Family"));
    // The container is 2 inches in, 3 wide, 0.05 down and 0.2 high inside the detail section.
    SubReport& container = detail.addSubReport(QStringLiteral("srptMembers"), at(2, 3, 0.05, 0.2));
    parent.setRows(makeRows({"Family", "Members"}, {{"Abbott", 3}, {"Baker", 0}, {"Clark", 1}}));

    // A new sub-report for every family, given the family's key, as the parents do.
    detail.onFormat([&] {
        auto child = std::make_unique<TestReport>();
        Section& childDetail = child->addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.2));
        childDetail.addField(QStringLiteral("txtMember"), at(0.1, 2), QStringLiteral("Name"));
        std::vector<QVariantList> rows;
        const QString family = parent.value("Family").toString();
        for (int i = 1; i <= parent.value("Members").toInt(); ++i)
            rows.push_back({QStringLiteral("%1 %2").arg(family).arg(i)});
        child->setRows(makeRows({"Name"}, rows));
        // Each row's new child report is moved into the container, which takes ownership of it.
        container.setReport(std::move(child));
    });
    ASSERT_EQ(parent.Run(), QString());
    const Page& page = parent.pageModel().pages[0];
    EXPECT_EQ(page.textsOf("txtMember"), (QStringList{"Abbott 1", "Abbott 2", "Abbott 3", "Clark 1"}));
    const auto families = page.itemsOf("txtFamily");
    const auto members = page.itemsOf("txtMember");
    // Members sit inside the container: its left plus their own, below its top.
    EXPECT_DOUBLE_EQ(members[0]->rect.left.toInches(), 0.5 + 2 + 0.1);
    EXPECT_DOUBLE_EQ(members[0]->rect.top.toInches(), families[0]->rect.top.toInches() + 0.05);
    // The third member is two 0.2-inch child rows below the first.
    EXPECT_DOUBLE_EQ(members[2]->rect.top.toInches(), families[0]->rect.top.toInches() + 0.05 + 0.4);
    // Three members (0.6 inch below 0.05) push the next family down; an empty sub-report does not.
    EXPECT_DOUBLE_EQ(families[1]->rect.top.toInches(), families[0]->rect.top.toInches() + 0.65);
    // Baker has no members, so its section keeps its own 0.3 inch.
    EXPECT_DOUBLE_EQ(families[2]->rect.top.toInches(), families[1]->rect.top.toInches() + 0.3);
}

TEST(ReportEngine, detailInColumnsDownThenAcross)
{
    TestReport report;
    smallPage(report);
    auto [gh, gf] = report.addGroup(QStringLiteral("ghDetail"), Length::inches(0.3), QStringLiteral("gfDetail"), Length());
    // The heading repeats at the top of each column.
    gh->setRepeat(Repeat::OnColumn);
    gh->addLabel(QStringLiteral("lblHeading"), at(0, 2), QStringLiteral("Guest"));
    Section& detail = report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.5));
    detail.setColumnCount(2);
    detail.setColumnSpacing(Length::inches(1));
    detail.addField(QStringLiteral("txtName"), at(0, 2), QStringLiteral("Name"));
    report.setRows(textRows("Name", "Guest", 10));
    ASSERT_EQ(report.Run(), QString());
    // 4 inches of body: a heading and 7 rows per column, two columns of 2 inches with 1 inch between.
    ASSERT_EQ(report.pageCount(), 1);
    const Page& page = report.pageModel().pages[0];
    const auto names = page.itemsOf("txtName");
    ASSERT_EQ(names.size(), 10u);
    EXPECT_DOUBLE_EQ(names[0]->rect.left.toInches(), 0.5);
    EXPECT_DOUBLE_EQ(names[6]->rect.left.toInches(), 0.5);
    // Rows 0 to 6 fill the first column, and row 7 opens the second at 0.5 + 2 column width + 1
    // spacing.
    EXPECT_DOUBLE_EQ(names[7]->rect.left.toInches(), 0.5 + 3);
    EXPECT_DOUBLE_EQ(names[7]->rect.top.toInches(), 0.8) << "the second column starts under its repeated heading";
    const auto headings = page.itemsOf("lblHeading");
    ASSERT_EQ(headings.size(), 2u);
    EXPECT_DOUBLE_EQ(headings[1]->rect.left.toInches(), 3.5);
}

TEST(ReportEngine, detailInColumnsAcrossThenDownLikeLabels)
{
    TestReport report;
    PageSettings& p = report.page();
    p.paperWidth = Length::inches(8.5);
    p.paperHeight = Length::inches(2.5);
    p.leftMargin = Length::inches(0.25);
    p.topMargin = Length::inches(0.5);
    p.rightMargin = p.bottomMargin = Length();
    p.printWidth = Length::inches(8.25);
    Section& detail = report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(1));
    detail.setColumnCount(3);
    detail.setColumnDirection(ColumnDirection::AcrossDown);
    detail.setColumnSpacing(Length::inches(0.125));
    detail.setRowSpacing(Length::inches(0.0));
    detail.addField(QStringLiteral("txtLabel"), at(0.125, 2.5, 0, 1), QStringLiteral("Label"));
    report.setRows(textRows("Label", "Label", 7));
    ASSERT_EQ(report.Run(), QString());
    // Two rows of three labels fit a page; the seventh label opens the second page.
    ASSERT_EQ(report.pageCount(), 2);
    const auto labels = report.pageModel().pages[0].itemsOf("txtLabel");
    ASSERT_EQ(labels.size(), 6u);
    // The print width of 8.25 less two 0.125 spacings, split three ways, gives 8/3 inch.
    const double columnWidth = (8.25 - 0.25) / 3;
    const double expected[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    for (size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i);
        // Left is the 0.25 margin, plus the field's 0.125, plus column × (8/3 + 0.125). Top is the
        // 0.5 margin plus one inch per row.
        EXPECT_NEAR(labels[i]->rect.left.toInches(), 0.25 + 0.125 + expected[i][0] * (columnWidth + 0.125), 1e-9);
        EXPECT_NEAR(labels[i]->rect.top.toInches(), 0.5 + expected[i][1], 1e-9);
    }
}

TEST(ReportEngine, newPageAfterASectionStartsTheNextOneOnAFreshPage)
{
    GroupedReport grouped(1);
    grouped.report.section("gfParty")->setNewPage(NewPage::After);
    // The report footer is hidden so that nothing prints after the last group footer.
    grouped.report.section("ReportFooter")->setVisible(false);
    ASSERT_EQ(grouped.report.Run(), QString());
    const auto& pages = grouped.report.pageModel().pages;
    ASSERT_EQ(pages.size(), 2u) << "no empty page after the last group";
    EXPECT_EQ(pages[0].textsOf("txtParty"), QStringList{"Brunch"});
    EXPECT_EQ(pages[1].textsOf("txtParty"), QStringList{"Dinner"});
}

TEST(ReportEngine, stopEndsTheRunWithThePagesSoFar)
{
    GroupedReport grouped(200, {QStringLiteral("Reception")});
    int rows = 0;
    // Stop is called while the 30th row formats; that row still prints, and no later one does.
    grouped.report.detail().onFormat([&] {
        if (++rows == 30)
            grouped.report.Stop();
    });
    ASSERT_EQ(grouped.report.Run(), QString());
    EXPECT_TRUE(grouped.report.wasStopped());
    int printed = 0;
    for (const Page& page : grouped.report.pageModel().pages)
        printed += page.textsOf("txtName").size();
    EXPECT_EQ(printed, 30);
}

TEST(ReportEngine, canGrowFieldMakesItsSectionTaller)
{
    GroupedReport grouped(2, {QStringLiteral("Brunch")});
    Field* name = grouped.report.field("txtName");
    // At 0.6 inch wide the name no longer fits on one line, so the grown field pushes the next row
    // down by exactly its own height.
    name->setCanGrow(true);
    name->setWidth(Length::inches(0.6));
    ASSERT_EQ(grouped.report.Run(), QString());
    const auto names = grouped.report.pageModel().pages[0].itemsOf("txtName");
    EXPECT_GT(names[0]->rect.height, Length::inches(0.2));
    EXPECT_DOUBLE_EQ((names[1]->rect.top - names[0]->rect.top).toInches(), names[0]->rect.height.toInches());
}

TEST(ReportEngine, aFailingSourceFailsTheRunWithTheDatabaseReason)
{
    TestProgramFolder folder;
    TestReport report;
    report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.2));
    report.setConnectionString(folder.databasePath());
    // The unknown table makes Run return the database's error text, which names the table, and
    // leaves no pages.
    report.setSource(QStringLiteral("SELECT Missing FROM NoSuchTable"));
    const QString error = report.Run();
    EXPECT_TRUE(error.contains("NoSuchTable")) << error.toStdString();
    EXPECT_EQ(report.pageCount(), 0);
}

// The push-down arithmetic of growing controls, from the section's stored boxes.
TEST(SectionGrowth, growingBoxesPushDownWhatLiesWhollyBelow)
{
    const auto pt = [](double points) { return Length::points(points); };
    // For each box, shifts gives how far it moves down. A box moves by the largest growth among
    // boxes wholly above it, and pushes add down a column. A box starting beside a growing one, as
    // at 6 points beside 0 to 12, moves not at all.
    const struct Case {
        const char* what;
        std::vector<GrowingBox> boxes; // top, stored height, grown height (points)
        std::vector<double> shifts;
        double height;
    } cases[] = {
        {"nothing grows", {{pt(0), pt(12), pt(12)}, {pt(12), pt(12), pt(12)}}, {0, 0}, 28},
        {"a block grows by two lines", {{pt(0), pt(12), pt(36)}, {pt(12), pt(12), pt(12)}}, {0, 24}, 48},
        {"beside the block nothing moves", {{pt(0), pt(12), pt(36)}, {pt(0), pt(12), pt(12)}, {pt(6), pt(12), pt(12)}}, {0, 0, 0}, 36},
        {"pushes add up down a column", {{pt(0), pt(12), pt(24)}, {pt(12), pt(12), pt(24)}, {pt(24), pt(4), pt(4)}}, {0, 12, 24}, 52},
        {"the larger of two pushes side by side", {{pt(0), pt(12), pt(24)}, {pt(0), pt(12), pt(48)}, {pt(12), pt(12), pt(12)}}, {0, 0, 36}, 60},
        {"a box that needs less pushes nothing", {{pt(0), pt(20), pt(6)}, {pt(20), pt(8), pt(8)}}, {0, 0}, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The section height is the larger of its stored 28 points and the lowest grown bottom,
        // for example 12 + 24 + 12 = 48 in the second case.
        const GrownSection grown = growSection(pt(28), c.boxes);
        ASSERT_EQ(grown.shifts.size(), c.shifts.size());
        for (size_t i = 0; i < c.shifts.size(); ++i)
            EXPECT_DOUBLE_EQ(grown.shifts[i].toPoints(), c.shifts[i]) << i;
        EXPECT_DOUBLE_EQ(grown.height.toPoints(), c.height);
    }
}

// A report asks for a column in any case; where two names differ only in case, the first column
// answers to both spellings.
TEST(ReportRows, columnsAreFoundWhateverTheCaseAskedIn)
{
    RowSet rows;
    rows.columns = {QStringLiteral("Name"), QStringLiteral("NAME"), QStringLiteral("FullName"), QStringLiteral("rsvpd")};
    // index() runs after the columns are set and before columnIndex is asked. Lookups ignore case,
    // so the first of Name and NAME answers both, and missing or empty names give −1.
    rows.index();
    const struct Case {
        const char* asked;
        int column;
    } cases[] = {
        {"Name", 0}, {"NAME", 0}, {"name", 0}, {"FullName", 2}, {"fullname", 2}, {"FULLNAME", 2},
        {"rsvpd", 3}, {"RSVPd", 3}, {"Missing", -1}, {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(rows.columnIndex(QString::fromLatin1(c.asked)), c.column);
    }
}

namespace {

// A report over the rows of a table of its own, with another connection writing beside it.
struct ProbeReport {
    TestProgramFolder folder;
    // A second connection on the same database file, apart from the report's own lookup
    // connection.
    std::unique_ptr<CDBConnection> writer = folder.connect();
    TestReport report;

    ProbeReport()
    {
        // Probe starts with two rows, 1 and 2.
        EXPECT_TRUE(writer->exec(QStringLiteral("CREATE TABLE Probe (n INTEGER)")));
        EXPECT_TRUE(writer->exec(QStringLiteral("INSERT INTO Probe (n) VALUES (1), (2)")));
        report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.2))
            .addField(QStringLiteral("txtN"), at(0, 1), QStringLiteral("n"));
        report.setConnectionString(folder.databasePath());
        report.setSource(QStringLiteral("SELECT n FROM Probe ORDER BY n"));
    }

    // readLookup goes through the report's lookup connection, so during a run it sees the run's
    // state.
    qint64 probeRows() { return report.readLookup(QStringLiteral("SELECT count(*) FROM Probe")).rows.at(0).at(0).toLongLong(); }
};

} // namespace

// A run reads one state of the file from its first read to its end, its second run too, while
// others still write to it; however the run ends, the next reads see what was written meanwhile.
TEST(ReportReads, aRunReadsOneStateOfTheFileAndLetsGoWhenItEnds)
{
    // Three ways a run ends: success, a failing source, or onStart throwing ReportError. When the
    // run does not succeed, only onStart writes and counts.
    const struct Case {
        const char* what;
        bool sourceFails;
        bool handlerFails;
    } cases[] = {{"the run succeeds", false, false}, {"its source fails", true, false}, {"a handler fails", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProbeReport probe;
        const auto write = [&] {
            EXPECT_TRUE(probe.writer->exec(QStringLiteral("INSERT INTO Probe (n) VALUES (9)"))) << "a run holds no writer off";
        };
        std::vector<qint64> seen;
        probe.report.onStart = [&] {
            // On success onStart does nothing, and the detail handler does the writing and
            // counting instead.
            if (!c.sourceFails && !c.handlerFails)
                return;
            seen.push_back(probe.probeRows());
            write();
            if (c.handlerFails)
                throw ReportError(QStringLiteral("stopped"));
        };
        if (c.sourceFails)
            probe.report.setSource(QStringLiteral("SELECT n FROM NoSuchTable"));
        // Written before it is read: the run's state is the one of its first read, its source's.
        probe.report.detail().onFormat([&] {
            // Writes first, then counts through the report: the count must still show the state at
            // the run's first read.
            write();
            seen.push_back(probe.probeRows());
        });
        // Two runs on the same report; the second starts from the rows the first run's writes
        // added.
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(run);
            seen.clear();
            const qint64 before = probe.probeRows();
            const QString error = probe.report.Run();
            EXPECT_EQ(error.isEmpty(), !c.sourceFails && !c.handlerFails) << error.toStdString();
            ASSERT_FALSE(seen.empty());
            // Every count seen during the run equals the count before it, although each write
            // added a row.
            EXPECT_EQ(std::count(seen.begin(), seen.end(), before), std::ptrdiff_t(seen.size())) << "one state throughout";
            if (error.isEmpty()) {
                EXPECT_EQ(allTexts(probe.report, QStringLiteral("txtN")).size(), before);
            }
            // Whatever the ending, the run leaves no transaction open on its lookup connection.
            EXPECT_FALSE(probe.report.lookupConnection().inTransaction());
            // After the run, reads see the rows written during it.
            EXPECT_GT(probe.probeRows(), before);
        }
    }
}

// A transaction already open on the report's connection is the caller's: the run reads inside it
// and leaves it open.
TEST(ReportReads, aRunLeavesTheCallersTransactionOpen)
{
    ProbeReport probe;
    CDBConnection& reads = probe.report.lookupConnection();
    // The caller opens a transaction on the report's own lookup connection and adds 3. The run
    // reads the uncommitted row and leaves the transaction open, and the rollback brings the count
    // back to 2.
    ASSERT_TRUE(reads.exec(QStringLiteral("BEGIN")));
    ASSERT_TRUE(reads.exec(QStringLiteral("INSERT INTO Probe (n) VALUES (3)")));
    ASSERT_EQ(probe.report.Run(), QString());
    EXPECT_EQ(allTexts(probe.report, QStringLiteral("txtN")), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(reads.inTransaction());
    EXPECT_EQ(probe.probeRows(), 3);
    ASSERT_TRUE(reads.exec(QStringLiteral("ROLLBACK")));
    EXPECT_EQ(probe.probeRows(), 2);
}
