// The layout the reports lean on: settings made at report start, growing fields, page-final
// headers, columns at a pitch, contents, held groups, failures and stopping.
#include "reportlib/EngineFixture.h"
#include "reportlib/PdfText.h"
#include "reportlib/ReportContract.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QPageRanges>
#include <QPrinter>
#include <QTemporaryDir>

using namespace reportlib;
using namespace enginetest;

namespace {

LengthRect points(double left, double top, double width, double height)
{
    return {Length::points(left), Length::points(top), Length::points(width), Length::points(height)};
}

std::vector<QVariantList> numberedRows(int count, const QString& prefix)
{
    std::vector<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({QStringLiteral("%1%2").arg(prefix).arg(i, 2, 10, QLatin1Char('0')), i});
    return rows;
}

// The index of the first page that prints `text` in `control`, or -1.
int pageOf(const ReportBase& report, const QString& control, const QString& text)
{
    const auto& pages = report.pageModel().pages;
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].textsOf(control).contains(text))
            return int(i);
    return -1;
}

} // namespace

// What a report sets in its report-start event shapes the run: the quote comparison turns
// landscape, the attendance and label reports set columns, reports add totals there.
TEST(ReportLayout, settingsMadeAtReportStartShapeThePages)
{
    TestReport report;
    Section& detail = report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.25));
    detail.addField(QStringLiteral("txtName"), at(0, 2), QStringLiteral("Name"));
    Section& footer = report.addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), Length::inches(0.3));
    report.setRows(makeRows({"Name", "Amount"}, numberedRows(200, "Guest ")));
    report.onStart = [&] {
        report.page().landscape = true;
        report.page().printWidth = Length::inches(9);
        detail.setColumnCount(3);
        detail.setColumnDirection(ColumnDirection::AcrossDown);
        report.addSection(SectionKind::ReportFooter, QStringLiteral("ReportFooter"), Length::inches(0.3))
            .addField(QStringLiteral("txtTotal"), at(0, 1), QStringLiteral("Amount"))
            .setSummary(Summary::Sum);
        footer.addField(QStringLiteral("txtPage"), at(0, 0.5)).setSummary(Summary::PageNumber);
        footer.addLabel(QStringLiteral("lblOf"), at(0.5, 0.3), QStringLiteral("of"));
        footer.addField(QStringLiteral("txtPages"), at(0.8, 0.5)).setSummary(Summary::PageCount);
    };
    ASSERT_EQ(report.Run(), QString());

    // Landscape letter, one-inch margins: 6.2 inches of body hold 24 rows of three labels.
    const auto& pages = report.pageModel().pages;
    ASSERT_EQ(pages.size(), 3u);
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(pages[i].landscape);
        EXPECT_DOUBLE_EQ(pages[i].width.toInches(), 11);
        EXPECT_DOUBLE_EQ(pages[i].height.toInches(), 8.5);
        EXPECT_EQ(pages[i].textsOf("txtPage"), QStringList{QString::number(i + 1)});
        EXPECT_EQ(pages[i].textsOf("txtPages"), QStringList{"3"});
    }
    const auto names = pages[0].itemsOf("txtName");
    ASSERT_EQ(names.size(), 72u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(names[size_t(i)]->rect.left.toInches(), 1 + (i % 3) * 3);
        EXPECT_DOUBLE_EQ(names[size_t(i)]->rect.top.toInches(), 1 + (i / 3) * 0.25);
    }
    EXPECT_EQ(pages.back().textsOf("txtTotal"), QStringList{"20100"});
}

// A field that grows pushes down what lies wholly below it in its section, beside it or not
// (the rest of its row stays together), and the next row starts under all of it.
TEST(ReportLayout, aGrowingFieldPushesDownWhatLiesBelowIt)
{
    const struct Case {
        const char* what;
        const char* address;
        int lines; // of 12 points each, at 28 letters a line
    } cases[] = {
        {"one line", "12 Oak Lane", 1},
        {"three lines", "12 Oak Lane\nSpringfield\nUSA", 3},
        {"wrapped at the box", "The Old Rectory at the far end of Long Meadow Road past the church", 3},
        {"empty", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestReport report;
        smallPage(report);
        report.setTextMeasure(std::make_shared<FixedMeasure>());
        Section& detail = report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::points(28));
        detail.addField(QStringLiteral("txtAddress"), points(0, 0, 144, 12), QStringLiteral("Address")).setCanGrow(true);
        detail.addField(QStringLiteral("txtName"), points(200, 0, 100, 12), QStringLiteral("Name"));
        detail.addField(QStringLiteral("txtNotes"), points(0, 12, 300, 12), QStringLiteral("Notes"));
        detail.addField(QStringLiteral("txtPhone"), points(200, 12, 100, 12), QStringLiteral("Phone"));
        detail.addLine(QStringLiteral("linRule"), Length(), Length::points(26), Length::points(300), Length::points(26));
        SubReport& container = detail.addSubReport(QStringLiteral("srptMembers"), points(0, 26, 300, 2));
        detail.onFormat([&] {
            auto child = std::make_unique<TestReport>();
            child->addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::points(10))
                .addField(QStringLiteral("txtMember"), points(10, 0, 100, 10), QStringLiteral("Member"));
            child->setRows(makeRows({"Member"}, {{"Anna"}}));
            container.setReport(std::move(child));
        });
        report.setRows(makeRows({"Address", "Name", "Notes", "Phone"},
                                {{c.address, "Abbott", "Vegetarian", "555-0100"}, {"1 Elm St", "Baker", "", "555-0101"}}));
        ASSERT_EQ(report.Run(), QString());
        const Page& page = report.pageModel().pages[0];
        const double top = 36; // the half-inch margin
        const double grown = 12.0 * (c.lines - 1);
        const auto address = page.itemsOf("txtAddress");
        EXPECT_DOUBLE_EQ(address[0]->rect.height.toPoints(), 12.0 * c.lines);
        EXPECT_DOUBLE_EQ(page.itemsOf("txtName")[0]->rect.top.toPoints(), top) << "beside the block, not below it";
        EXPECT_DOUBLE_EQ(page.itemsOf("txtNotes")[0]->rect.top.toPoints(), top + 12 + grown);
        EXPECT_DOUBLE_EQ(page.itemsOf("txtPhone")[0]->rect.top.toPoints(), top + 12 + grown);
        EXPECT_DOUBLE_EQ(page.itemsOf("linRule")[0]->rect.top.toPoints(), top + 26 + grown);
        EXPECT_DOUBLE_EQ(page.itemsOf("txtMember")[0]->rect.top.toPoints(), top + 26 + grown);
        // The section holds the sub-report's 10 points under the rule.
        EXPECT_DOUBLE_EQ(address[1]->rect.top.toPoints(), top + 36 + grown) << "the next row starts under both";
    }
}

// The family directory's header names the first and the last family of each page: the page start
// sees the page's first row, a header laid out when its page closes sees its last.
TEST(ReportLayout, aPageFinalHeaderShowsThePagesFirstAndLastRow)
{
    TestReport report;
    smallPage(report);
    Section& header = report.addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), Length::inches(0.3));
    header.setPrintsAtPageEnd(true);
    Field& range = header.addField(QStringLiteral("txtRange"), at(0, 4));
    report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.25))
        .addField(QStringLiteral("txtName"), at(0, 2), QStringLiteral("Name"));
    report.setRows(makeRows({"Name", "Number"}, numberedRows(40, "Name ")));
    QString first;
    report.onPageStart = [&] { first = report.value("Name").toString(); };
    header.onFormat([&] { range.setText(first + QStringLiteral(" – ") + report.value("Name").toString()); });
    ASSERT_EQ(report.Run(), QString());

    // 3.7 inches of body under the header: 14 rows a page.
    const auto& pages = report.pageModel().pages;
    ASSERT_EQ(pages.size(), 3u);
    const QStringList expected[] = {{"Name 01 – Name 14"}, {"Name 15 – Name 28"}, {"Name 29 – Name 40"}};
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages[i].textsOf("txtRange"), expected[i]);
        EXPECT_DOUBLE_EQ(pages[i].itemsOf("txtRange")[0]->rect.top.toInches(), 0.5) << "in the room kept at the top";
        EXPECT_DOUBLE_EQ(pages[i].itemsOf("txtName")[0]->rect.top.toInches(), 0.8);
    }
}

// Labels sit at the left margin plus the label's inset plus i times the pitch across, and at the
// top margin plus j times the vertical pitch down (label height and row gap); the rows that do not
// fit spill to the next page. Checked in the page model and on paper.
TEST(ReportLayout, labelsSitAtTheirPitchWithARowGapAcrossAPageBreak)
{
    const double leftMargin = 270, topMargin = 720, inset = 180;
    const double labelWidth = 3780, labelHeight = 1440, hPitch = 3960, vPitch = 1620;
    TestReport report;
    PageSettings& p = report.page();
    p.paperWidth = Length::twips(12240);
    p.paperHeight = Length::twips(15840);
    p.leftMargin = Length::twips(leftMargin);
    p.topMargin = Length::twips(topMargin);
    p.rightMargin = p.bottomMargin = Length();
    p.printWidth = Length::twips(12240 - leftMargin);
    Section& detail = report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(labelHeight));
    detail.setColumnCount(3);
    detail.setColumnDirection(ColumnDirection::AcrossDown);
    detail.setColumnWidth(Length::twips(labelWidth));
    detail.setColumnSpacing(Length::twips(hPitch - labelWidth));
    detail.setRowSpacing(Length::twips(vPitch - labelHeight));
    detail.addField(QStringLiteral("txtLabel"), {Length::twips(inset), Length(), Length::twips(labelWidth - inset), Length::twips(labelHeight)},
                    QStringLiteral("Label"));
    report.setRows(makeRows({"Label", "Number"}, numberedRows(30, "L")));
    ASSERT_EQ(report.Run(), QString());

    // 15120 twips below the top margin hold nine rows of labels (the ninth ends at 13320 + 1440).
    const auto& pages = report.pageModel().pages;
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].itemsOf("txtLabel").size(), 27u);
    ASSERT_EQ(pages[1].itemsOf("txtLabel").size(), 3u);
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        const int onPage = i % 27;
        const PageItem* label = pages[size_t(i / 27)].itemsOf("txtLabel")[size_t(onPage)];
        EXPECT_DOUBLE_EQ(label->rect.left.toTwips(), leftMargin + inset + (onPage % 3) * hPitch);
        EXPECT_DOUBLE_EQ(label->rect.top.toTwips(), topMargin + (onPage / 3) * vPitch);
    }

    QTemporaryDir dir;
    const QString pdf = dir.filePath("labels.pdf");
    ASSERT_EQ(report.writePdf(pdf), QString());
    const auto words = pdftext::words(pdf);
    const struct { const char* text; int page; int column; int row; } checks[] = {
        {"L01", 0, 0, 0}, {"L02", 0, 1, 0}, {"L03", 0, 2, 0}, {"L26", 0, 1, 8}, {"L28", 1, 0, 0}, {"L30", 1, 2, 0}};
    for (const auto& check : checks) {
        SCOPED_TRACE(check.text);
        const pdftext::Word* word = pdftext::find(words, QString::fromLatin1(check.text), check.page);
        ASSERT_NE(word, nullptr);
        EXPECT_NEAR(word->left, (leftMargin + inset + check.column * hPitch) / 20, 1.5);
        EXPECT_NEAR(word->top, (topMargin + check.row * vPitch) / 20, 3);
    }
}

// An entry added while a section formats points at the page the section lands on, also when the
// section moves on to the next page; the preview reads the entries by name.
TEST(ReportLayout, contentsEntriesPointAtThePageOfTheirSection)
{
    for (KeepTogether keep : {KeepTogether::None, KeepTogether::All}) {
        SCOPED_TRACE(int(keep));
        TestReport report;
        smallPage(report);
        auto [gh, gf] = report.addGroup(QStringLiteral("ghParty"), Length::inches(0.3), QStringLiteral("gfParty"), Length::inches(0.3));
        gh->setGroupField(QStringLiteral("Party"));
        gh->setKeepTogether(keep);
        gh->addField(QStringLiteral("txtParty"), at(0, 3), QStringLiteral("Party"));
        gh->onFormat([&] { report.addTableOfContents(QStringLiteral("Parties\\") + report.value("Party").toString()); });
        report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.25))
            .addField(QStringLiteral("txtName"), at(0.25, 2), QStringLiteral("Name"));
        std::vector<QVariantList> rows;
        const std::pair<const char*, int> parties[] = {{"Brunch", 13}, {"Dinner", 3}, {"Dance", 6}};
        for (const auto& [party, count] : parties)
            for (int i = 0; i < count; ++i)
                rows.push_back({party, QStringLiteral("%1 %2").arg(party).arg(i)});
        report.setRows(makeRows({"Party", "Name"}, rows));
        ASSERT_EQ(report.Run(), QString());
        ASSERT_GE(report.pageCount(), 2);

        const auto entries = contract::contentsOf(&report);
        ASSERT_EQ(entries.size(), 3);
        for (const auto& entry : entries) {
            SCOPED_TRACE(qPrintable(entry.entry));
            const QString party = entry.entry.section(QLatin1Char('\\'), 1);
            EXPECT_EQ(entry.page, pageOf(report, "txtParty", party));
        }
        EXPECT_EQ(entries[1].page, 1) << "the dinner heading does not fit under the brunch rows";
    }
}

// A group held together counts what its rows really take: texts that grow and sub-reports.
TEST(ReportLayout, keepTogetherCountsGrownTextAndSubReports)
{
    enum class Growth { None, Text, SubReport };
    const struct Case {
        const char* what;
        Growth growth;
        int dinnerPage;
    } cases[] = {
        {"stored heights fit under the brunch", Growth::None, 0},
        {"notes grown to three lines do not", Growth::Text, 1},
        {"sub-reports of three lines do not", Growth::SubReport, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestReport report;
        smallPage(report);
        report.setTextMeasure(std::make_shared<FixedMeasure>());
        auto [gh, gf] = report.addGroup(QStringLiteral("ghParty"), Length::inches(0.3), QStringLiteral("gfParty"), Length::inches(0.3));
        gh->setGroupField(QStringLiteral("Party"));
        gh->setKeepTogether(KeepTogether::All);
        gh->addField(QStringLiteral("txtParty"), at(0, 3), QStringLiteral("Party"));
        Section& detail = report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.25));
        detail.addField(QStringLiteral("txtName"), at(0, 1.5, 0, 1.0 / 6), QStringLiteral("Name"));
        Field& notes = detail.addField(QStringLiteral("txtNotes"), at(2, 3, 0, 1.0 / 6), QStringLiteral("Notes"));
        notes.setCanGrow(true);
        SubReport& container = detail.addSubReport(QStringLiteral("srptLines"), at(2, 3, 0, 1.0 / 6));
        detail.onFormat([&] {
            notes.setVisible(c.growth != Growth::SubReport);
            auto child = std::make_unique<TestReport>();
            child->addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(1.0 / 6))
                .addField(QStringLiteral("txtLine"), at(0, 1, 0, 1.0 / 6), QStringLiteral("Line"));
            const int lines = c.growth == Growth::SubReport ? 3 : 0;
            child->setRows(makeRows({"Line"}, std::vector<QVariantList>(size_t(lines), QVariantList{"line"})));
            container.setReport(std::move(child));
        });
        const QString notesText = c.growth == Growth::Text ? QStringLiteral("one\ntwo\nthree") : QString();
        std::vector<QVariantList> rows;
        for (const char* party : {"Brunch", "Dinner"})
            for (int i = 0; i < 4; ++i)
                rows.push_back({party, QStringLiteral("%1 %2").arg(party).arg(i), notesText});
        report.setRows(makeRows({"Party", "Name", "Notes"}, rows));
        ASSERT_EQ(report.Run(), QString());
        EXPECT_EQ(pageOf(report, "txtParty", "Dinner"), c.dinnerPage);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pageOf(report, "txtName", QStringLiteral("Dinner %1").arg(i)), c.dinnerPage) << i;
    }
}

// A party heading with its column captions opens together with a family held together: when the
// family moves on to the next page, the heading and captions go with it, whatever the number of
// families before (which moves the heading down the page step by step).
TEST(ReportLayout, aHeadingOpenedWithAHeldGroupNeverStaysAtThePageFoot)
{
    for (int families = 1; families <= 14; ++families) {
        SCOPED_TRACE(families);
        TestReport report;
        smallPage(report);
        auto [party, partyEnd] = report.addGroup(QStringLiteral("ghParty"), Length::inches(0.4), QStringLiteral("gfParty"), Length());
        party->setGroupField(QStringLiteral("Party"));
        party->addField(QStringLiteral("txtParty"), at(0, 3), QStringLiteral("Party"));
        auto [captions, captionsEnd] = report.addGroup(QStringLiteral("ghCaptions"), Length::inches(0.25), QStringLiteral("gfCaptions"), Length());
        captions->addLabel(QStringLiteral("lblName"), at(0, 2), QStringLiteral("Name"));
        auto [family, familyEnd] = report.addGroup(QStringLiteral("ghFamily"), Length::inches(0.2), QStringLiteral("gfFamily"), Length());
        family->setGroupField(QStringLiteral("Family"));
        family->setKeepTogether(KeepTogether::All);
        family->addField(QStringLiteral("txtFamily"), at(0, 3), QStringLiteral("Family"));
        report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.2))
            .addField(QStringLiteral("txtName"), at(0.25, 2), QStringLiteral("Name"));
        std::vector<QVariantList> rows;
        for (int f = 0; f < families; ++f)
            for (int m = 0; m < 2; ++m)
                rows.push_back({"Brunch", QStringLiteral("B%1").arg(f), QStringLiteral("B%1 %2").arg(f).arg(m)});
        for (int m = 0; m < 3; ++m)
            rows.push_back({"Dinner", "D0", QStringLiteral("D0 %1").arg(m)});
        report.setRows(makeRows({"Party", "Family", "Name"}, rows));
        ASSERT_EQ(report.Run(), QString());
        const auto& pages = report.pageModel().pages;
        for (size_t p = 0; p < pages.size(); ++p) {
            const QStringList sequence = sectionSequence(pages[p]);
            ASSERT_FALSE(sequence.isEmpty());
            EXPECT_NE(sequence.last(), QStringLiteral("ghParty")) << p;
            EXPECT_NE(sequence.last(), QStringLiteral("ghCaptions")) << p;
        }
        EXPECT_EQ(pageOf(report, "txtParty", "Dinner"), pageOf(report, "txtFamily", "D0"));
        (void)partyEnd;
        (void)captionsEnd;
        (void)familyEnd;
    }
}

// A table held whole but longer than any page still keeps its heading with its first guest: after
// a first table of 1 to 18 guests the long table's heading comes down the page step by step, and
// never stays at its foot while its guests begin on the next page.
TEST(ReportLayout, aHeldGroupLongerThanAPageKeepsItsHeadingWithItsFirstRow)
{
    for (int first = 1; first <= 18; ++first) {
        SCOPED_TRACE(first);
        TestReport report;
        smallPage(report);
        auto [table, tableEnd] = report.addGroup(QStringLiteral("ghTable"), Length::inches(0.4), QStringLiteral("gfTable"), Length());
        table->setGroupField(QStringLiteral("Table"));
        table->setKeepTogether(KeepTogether::All);
        table->setRepeat(Repeat::All);
        table->addField(QStringLiteral("txtTable"), at(0, 3, 0, 0.2), QStringLiteral("Table"));
        table->addLabel(QStringLiteral("lblGuest"), at(0, 2, 0.2, 0.2), QStringLiteral("Guest"));
        report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.2))
            .addField(QStringLiteral("txtName"), at(0.25, 2), QStringLiteral("Name"));
        std::vector<QVariantList> rows;
        for (int g = 0; g < first; ++g)
            rows.push_back({"Rose", QStringLiteral("R%1").arg(g)});
        for (int g = 0; g < 30; ++g)
            rows.push_back({"Tulip", QStringLiteral("T%1").arg(g)});
        report.setRows(makeRows({"Table", "Name"}, rows));
        ASSERT_EQ(report.Run(), QString());
        const auto& pages = report.pageModel().pages;
        for (size_t p = 0; p < pages.size(); ++p)
            EXPECT_NE(sectionSequence(pages[p]).value(sectionSequence(pages[p]).size() - 1), QStringLiteral("ghTable")) << p;
        EXPECT_EQ(pageOf(report, "txtTable", "Tulip"), pageOf(report, "txtName", "T0"));
        (void)tableEnd;
    }
}

// A section taller than a page starts where it is and continues on the next, under the headings
// marked to repeat there: a text is cut between its lines, a block of fields between its fields.
TEST(ReportLayout, aSectionSplitAcrossPagesRepeatsItsHeadings)
{
    for (bool oneText : {true, false}) {
        SCOPED_TRACE(oneText ? "one text of 30 lines" : "30 fields one under the other");
        TestReport report;
        smallPage(report);
        report.setTextMeasure(std::make_shared<FixedMeasure>());
        auto [gh, gf] = report.addGroup(QStringLiteral("ghHeading"), Length::inches(0.3), QStringLiteral("gfHeading"), Length());
        gh->setRepeat(Repeat::OnPage);
        gh->addLabel(QStringLiteral("lblHeading"), at(0, 3), QStringLiteral("Song list"));
        gf->addLabel(QStringLiteral("lblEnd"), at(0, 3, 0, 0), QStringLiteral("End"));
        Section& detail = report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.25));
        QStringList songs;
        for (int i = 1; i <= 30; ++i) {
            songs << QStringLiteral("Song %1").arg(i);
            if (!oneText)
                detail.addLabel(QStringLiteral("lblSong"), at(0, 4, (i - 1) / 6.0, 1.0 / 6), songs.last());
        }
        if (oneText)
            detail.addField(QStringLiteral("lblSong"), at(0, 4, 0, 1.0 / 6), QStringLiteral("Songs")).setCanGrow(true);
        else
            detail.setHeight(Length::inches(5));
        report.setRows(makeRows({"Songs"}, {{songs.join('\n')}}));
        ASSERT_EQ(report.Run(), QString());

        // Under the heading, 3.7 inches hold 22 lines of a sixth of an inch.
        const auto& pages = report.pageModel().pages;
        ASSERT_EQ(pages.size(), 2u);
        QStringList printed[2];
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(pages[i].itemsOf("lblHeading").size(), 1u);
            EXPECT_DOUBLE_EQ(pages[i].itemsOf("lblHeading")[0]->rect.top.toInches(), 0.5);
            const auto items = pages[i].itemsOf("lblSong");
            ASSERT_FALSE(items.empty());
            EXPECT_DOUBLE_EQ(items[0]->rect.top.toInches(), 0.8) << "under the heading";
            for (const PageItem* item : items) {
                EXPECT_LE(item->rect.bottom().toInches(), 4.5 + 1e-9);
                printed[i] += item->text.split('\n');
            }
        }
        EXPECT_EQ(printed[0], songs.mid(0, 22));
        EXPECT_EQ(printed[1], songs.mid(22));
        ASSERT_EQ(pages[1].itemsOf("lblEnd").size(), 1u);
        EXPECT_DOUBLE_EQ(pages[1].itemsOf("lblEnd")[0]->rect.top.toInches(), 0.8 + 8 / 6.0) << "what follows comes under the rest";
    }
}

// Run returns what went wrong, whatever failed in a handler, and leaves no pages.
TEST(ReportLayout, anyFailureDuringTheRunBecomesItsMessage)
{
    const struct Case {
        const char* what;
        std::function<void()> fail;
        QString message;
    } cases[] = {
        {"the report's own error", [] { throw ReportError(QStringLiteral("The guest list could not be read.")); },
         QStringLiteral("The guest list could not be read.")},
        {"a standard exception", [] { throw std::runtime_error("disk full"); },
         QStringLiteral("The report stopped on an unexpected error: disk full")},
        {"anything else", [] { throw 42; }, QStringLiteral("The report stopped on an unexpected error.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestReport report;
        smallPage(report);
        Section& detail = report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.25));
        detail.addField(QStringLiteral("txtName"), at(0, 2), QStringLiteral("Name"));
        report.setRows(makeRows({"Name", "Number"}, numberedRows(40, "Name ")));
        int formatted = 0;
        detail.onFormat([&] {
            if (++formatted == 20)
                c.fail();
        });
        EXPECT_EQ(report.Run(), c.message);
        EXPECT_EQ(report.pageCount(), 0);
    }
}

// The preview's Cancel reaches a running report: it processes its events on the report's
// progress signal, and Stop, called by name there, ends the run with the pages made so far.
TEST(ReportLayout, stopCalledFromTheProgressSignalEndsARunningReport)
{
    TestReport report;
    smallPage(report);
    report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.25))
        .addField(QStringLiteral("txtName"), at(0, 2), QStringLiteral("Name"));
    std::vector<QVariantList> rows;
    for (int i = 0; i < 5000; ++i)
        rows.push_back({QStringLiteral("Guest %1").arg(i)});
    report.setRows(makeRows({"Name"}, rows));
    ASSERT_TRUE(contract::progressSignal(&report).isValid());
    std::vector<int> progress;
    QObject::connect(&report, &ReportBase::runProgress, [&](int done) {
        progress.push_back(done);
        if (done >= 600)
            QMetaObject::invokeMethod(&report, "Stop", Qt::DirectConnection);
    });
    ASSERT_EQ(report.Run(), QString());
    EXPECT_EQ(progress, (std::vector<int>{200, 400, 600}));
    EXPECT_EQ(allTexts(report, "txtName").size(), 600);
    EXPECT_EQ(report.pageModel().pages.back().textsOf("txtName").last(), "Guest 599");
}

// A landscape page reaches the printer as standard paper turned, not as a custom size.
TEST(ReportLayout, landscapePagesPrintOnStandardPaperTurned)
{
    for (bool landscape : {false, true}) {
        SCOPED_TRACE(landscape);
        TestReport report;
        report.page().landscape = landscape;
        report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.25))
            .addField(QStringLiteral("txtName"), at(0, 2), QStringLiteral("Name"));
        report.setRows(makeRows({"Name"}, {{"Anna"}}));
        ASSERT_EQ(report.Run(), QString());
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("turned.pdf"));
        ASSERT_EQ(report.printTo(&printer), QString());
        const QPageLayout layout = printer.pageLayout();
        EXPECT_EQ(layout.pageSize().id(), QPageSize::Letter);
        EXPECT_EQ(layout.orientation(), landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        EXPECT_EQ(report.pageSizePoints(0), landscape ? QSizeF(792, 612) : QSizeF(612, 792));
    }
}

// Printed, a report draws the pages of the printer's range and no other, each whole.
TEST(ReportLayout, printingDrawsThePagesOfThePrintersRange)
{
    TestReport report;
    report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.25))
        .addField(QStringLiteral("txtName"), at(0, 2), QStringLiteral("Name"));
    std::vector<QVariantList> guests;
    for (int guest = 1; guest <= 100; ++guest)
        guests.push_back({QStringLiteral("Guest%1").arg(guest)});
    report.setRows(makeRows({"Name"}, guests));
    ASSERT_EQ(report.Run(), QString());
    ASSERT_GE(report.pageCount(), 3);
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("ranged.pdf"));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setPageRanges(QPageRanges::fromString(QStringLiteral("1,3")));
    ASSERT_EQ(report.printTo(&printer), QString());
    const std::vector<pdftext::Word> printed = pdftext::words(dir.filePath("ranged.pdf"));
    QStringList expected;
    for (const int page : {0, 2})
        expected << report.pageModel().pages[size_t(page)].textsOf("txtName");
    QStringList drawn;
    for (const pdftext::Word& word : printed)
        drawn << word.text;
    EXPECT_EQ(drawn.join(' ').toStdString(), expected.join(' ').toStdString());
    EXPECT_EQ(printed.back().page, 1) << "two sheets";
}

namespace {

// Parties with their guests, for the group options below.
struct PartyReport {
    TestReport report;
    Section* header = nullptr;
    Section* footer = nullptr;
    Section* detail = nullptr;

    explicit PartyReport(const std::vector<std::pair<QString, int>>& parties, Length footerHeight = Length())
    {
        smallPage(report);
        auto [gh, gf] = report.addGroup(QStringLiteral("ghParty"), Length::inches(0.3), QStringLiteral("gfParty"), footerHeight);
        header = gh;
        footer = gf;
        gh->setGroupField(QStringLiteral("Party"));
        gh->addField(QStringLiteral("txtParty"), at(0, 3), QStringLiteral("Party"));
        detail = &report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.25));
        detail->addField(QStringLiteral("txtName"), at(0.25, 2), QStringLiteral("Name"));
        std::vector<QVariantList> rows;
        for (const auto& [party, count] : parties)
            for (int i = 1; i <= count; ++i)
                rows.push_back({party, QStringLiteral("%1 %2").arg(party).arg(i)});
        report.setRows(makeRows({"Party", "Name"}, rows));
    }
};

} // namespace

// A header without a group field inside a keyed group prints once for each of its group's
// occurrences, between that group's header and its first row (the column headings of a party).
TEST(ReportSections, aHeaderWithoutAGroupFieldOpensWithItsEnclosingGroup)
{
    PartyReport parties({{"Brunch", 2}, {"Dinner", 1}});
    auto [gh, gf] = parties.report.addGroup(QStringLiteral("ghDetail"), Length::inches(0.2), QStringLiteral("gfDetail"), Length::inches(0.1));
    gh->addLabel(QStringLiteral("lblHeadings"), at(0, 3), QStringLiteral("Guest"));
    gf->addLabel(QStringLiteral("lblRule"), at(0, 3, 0, 0.1), QString());
    ASSERT_EQ(parties.report.Run(), QString());
    EXPECT_EQ(sectionSequence(parties.report.pageModel().pages[0]),
              (QStringList{"ghParty", "ghDetail", "Detail", "gfDetail", "ghParty", "ghDetail", "Detail", "gfDetail"}));
    EXPECT_EQ(parties.report.pageModel().pages[0].itemsOf("txtName").size(), 3u);
}

// Group options that move a heading to the next page or repeat it there.
TEST(ReportSections, groupHeadingsKeepWithTheirRowsRepeatAndStartPages)
{
    const struct Case {
        const char* what;
        KeepTogether keep;
        Repeat repeat;
        NewPage newPage;
        int dinnerHeadingPage;
        int dinnerHeadingsPrinted;
    } cases[] = {
        // The brunch takes 0.3 + 13 x 0.25 inches: the dinner heading fits under it, its first row does not.
        {"nothing held", KeepTogether::None, Repeat::None, NewPage::None, 0, 1},
        {"kept with its first row", KeepTogether::FirstDetail, Repeat::None, NewPage::None, 1, 1},
        {"repeated on the next page", KeepTogether::None, Repeat::OnPage, NewPage::None, 0, 2},
        {"repeated on every page and column", KeepTogether::None, Repeat::All, NewPage::None, 0, 2},
        {"a new page before each party", KeepTogether::None, Repeat::None, NewPage::Before, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PartyReport parties({{"Brunch", 13}, {"Dinner", 3}});
        parties.header->setKeepTogether(c.keep);
        parties.header->setRepeat(c.repeat);
        parties.header->setNewPage(c.newPage);
        ASSERT_EQ(parties.report.Run(), QString());
        EXPECT_EQ(pageOf(parties.report, "txtParty", "Dinner"), c.dinnerHeadingPage);
        EXPECT_EQ(allTexts(parties.report, "txtParty").count("Dinner"), c.dinnerHeadingsPrinted);
        EXPECT_EQ(pageOf(parties.report, "txtName", "Dinner 1"), 1);
        EXPECT_EQ(pageOf(parties.report, "txtParty", "Brunch"), 0) << "no page is left empty before the first party";
    }
}

// In columns down then across, a section across the print width starts below the longest column,
// at the left margin.
TEST(ReportSections, aFullWidthBandInsideColumnsStartsBelowTheLongest)
{
    PartyReport parties({{"Brunch", 16}}, Length::inches(0.2));
    parties.detail->setColumnCount(2);
    parties.detail->setColumnSpacing(Length::inches(0.5));
    parties.footer->setColumnLayout(false);
    parties.footer->addLabel(QStringLiteral("lblTotal"), at(0, 4), QStringLiteral("Total"));
    ASSERT_EQ(parties.report.Run(), QString());
    ASSERT_EQ(parties.report.pageCount(), 1);
    const Page& page = parties.report.pageModel().pages[0];
    const auto names = page.itemsOf("txtName");
    ASSERT_EQ(names.size(), 16u);
    // The heading and 14 rows fill the first column; two rows go to the second, 2.75 inches across.
    EXPECT_DOUBLE_EQ(names[14]->rect.left.toInches(), 0.5 + 2.75 + 0.25);
    EXPECT_DOUBLE_EQ(names[14]->rect.top.toInches(), 0.5);
    const PageItem* total = page.itemsOf("lblTotal").at(0);
    EXPECT_DOUBLE_EQ(total->rect.left.toInches(), 0.5);
    EXPECT_DOUBLE_EQ(total->rect.top.toInches(), 0.5 + 0.3 + 14 * 0.25);
}

// A held group that moves on carries its page number to the page it lands on, and in columns the
// column it left ends where the group began: a band across the width starts below what is left.
TEST(ReportSections, aHeldGroupMovedOnIsNumberedAndMeasuredWhereItLands)
{
    // The brunch fills column (or page) 1 to 4.05 inches; the dinner heading fits below it, its
    // first row does not, so the dinner moves on.
    PartyReport paged({{"Brunch", 13}, {"Dinner", 3}});
    paged.header->setKeepTogether(KeepTogether::All);
    paged.header->addField(QStringLiteral("txtHeadingPage"), at(3.5, 0.5)).setSummary(Summary::PageNumber);
    ASSERT_EQ(paged.report.Run(), QString());
    ASSERT_EQ(pageOf(paged.report, "txtParty", "Dinner"), 1);
    EXPECT_EQ(paged.report.pageModel().pages[1].textsOf("txtHeadingPage"), QStringList{"2"});

    PartyReport columns({{"Brunch", 13}, {"Dinner", 3}});
    columns.header->setKeepTogether(KeepTogether::All);
    columns.detail->setColumnCount(2);
    columns.report.addSection(SectionKind::ReportFooter, QStringLiteral("ReportFooter"), Length::inches(0.3))
        .addLabel(QStringLiteral("lblEnd"), at(0, 4), QStringLiteral("End"));
    ASSERT_EQ(columns.report.Run(), QString());
    ASSERT_EQ(columns.report.pageCount(), 1);
    const Page& page = columns.report.pageModel().pages[0];
    ASSERT_EQ(page.itemsOf("txtParty").size(), 2u);
    EXPECT_DOUBLE_EQ(page.itemsOf("txtParty")[1]->rect.top.toInches(), 0.5) << "the dinner opens column 2";
    EXPECT_DOUBLE_EQ(page.itemsOf("lblEnd").at(0)->rect.top.toInches(), 0.5 + 0.3 + 13 * 0.25);
}

// Counts take the rows with a value, per group and over the report.
TEST(ReportSections, countsTakeTheRowsWithAValue)
{
    TestReport report;
    smallPage(report);
    auto [gh, gf] = report.addGroup(QStringLiteral("ghParty"), Length::inches(0.3), QStringLiteral("gfParty"), Length::inches(0.3));
    gh->setGroupField(QStringLiteral("Party"));
    gf->addField(QStringLiteral("txtMeals"), at(0, 1), QStringLiteral("Meal")).setSummary(Summary::Count, QStringLiteral("ghParty"));
    report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.25));
    report.addSection(SectionKind::ReportFooter, QStringLiteral("ReportFooter"), Length::inches(0.3))
        .addField(QStringLiteral("txtAllMeals"), at(0, 1), QStringLiteral("Meal"))
        .setSummary(Summary::Count);
    report.setRows(makeRows({"Party", "Meal"}, {{"Brunch", "Fish"}, {"Brunch", QVariant()}, {"Brunch", "Beef"}, {"Dinner", QVariant()}}));
    ASSERT_EQ(report.Run(), QString());
    EXPECT_EQ(allTexts(report, "txtMeals"), (QStringList{"2", "0"}));
    EXPECT_EQ(allTexts(report, "txtAllMeals"), QStringList{"2"});
}

// Format handlers decide row by row: a section hidden for one row shows for the next, and a
// control moved for one row sits where it was put.
TEST(ReportSections, formatHandlersHideSectionsAndMoveControlsRowByRow)
{
    PartyReport parties({{"Brunch", 4}});
    Field* name = parties.report.field("txtName");
    parties.detail->onFormat([&] {
        const QString guest = parties.report.value("Name").toString();
        parties.detail->setVisible(guest != "Brunch 2");
        name->setLeft(Length::inches(guest == "Brunch 3" ? 1 : 0.25));
    });
    ASSERT_EQ(parties.report.Run(), QString());
    const auto names = parties.report.pageModel().pages[0].itemsOf("txtName");
    ASSERT_EQ(names.size(), 3u);
    const double lefts[] = {0.75, 1.5, 0.75};
    const double tops[] = {0.8, 1.05, 1.3};
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(names[i]->rect.left.toInches(), lefts[i]);
        EXPECT_DOUBLE_EQ(names[i]->rect.top.toInches(), tops[i]) << "the hidden row takes no room";
    }
}

// Sub-reports fed by SQL on the parent's file, made anew for each parent row, two side by side:
// the section takes the taller of the two.
TEST(ReportSections, subReportsFedBySqlSideBySide)
{
    TestProgramFolder folder;
    {
        auto db = folder.connect();
        ASSERT_TRUE(db->execScript(QStringLiteral(
            "CREATE TABLE Families (Family TEXT);"
            "CREATE TABLE Members (Family TEXT, Name TEXT, Child INTEGER);"
            "INSERT INTO Families VALUES ('Abbott'), ('Baker');"
            "INSERT INTO Members VALUES ('Abbott', 'Anna', 0), ('Abbott', 'Al', 0), ('Abbott', 'Amy', -1),"
            " ('Baker', 'Ben', 0), ('Baker', 'Bo', -1), ('Baker', 'Bea', -1), ('Baker', 'Bill', -1);")));
    }
    TestReport report;
    smallPage(report);
    report.setConnectionString(folder.databasePath());
    report.setSource(QStringLiteral("SELECT Family FROM Families ORDER BY Family"));
    Section& detail = report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.3));
    detail.addField(QStringLiteral("txtFamily"), at(0, 1.5), QStringLiteral("Family"));
    SubReport& adults = detail.addSubReport(QStringLiteral("srptAdults"), at(1.5, 1.5, 0, 0.2));
    SubReport& children = detail.addSubReport(QStringLiteral("srptChildren"), at(3, 1.5, 0, 0.2));
    auto members = [&](bool child) {
        auto sub = std::make_unique<TestReport>();
        sub->setConnectionString(folder.databasePath());
        sub->setSource(QStringLiteral("SELECT Name FROM Members WHERE Family = :family AND Child = :child ORDER BY Name"),
                       {{QStringLiteral(":family"), report.value("Family")}, {QStringLiteral(":child"), child ? -1 : 0}});
        sub->addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.2))
            .addField(child ? QStringLiteral("txtChild") : QStringLiteral("txtAdult"), at(0, 1.5), QStringLiteral("Name"));
        return sub;
    };
    detail.onFormat([&] {
        adults.setReport(members(false));
        children.setReport(members(true));
    });
    ASSERT_EQ(report.Run(), QString());
    const Page& page = report.pageModel().pages[0];
    EXPECT_EQ(page.textsOf("txtAdult"), (QStringList{"Al", "Anna", "Ben"}));
    EXPECT_EQ(page.textsOf("txtChild"), (QStringList{"Amy", "Bea", "Bill", "Bo"}));
    const auto families = page.itemsOf("txtFamily");
    EXPECT_DOUBLE_EQ(families[1]->rect.top.toInches(), 0.5 + 0.4) << "Abbott's two adults are taller than its one child";
    EXPECT_DOUBLE_EQ(page.itemsOf("txtChild")[1]->rect.top.toInches(), 0.9);
    EXPECT_DOUBLE_EQ(page.itemsOf("txtChild")[1]->rect.left.toInches(), 3.5);
    EXPECT_DOUBLE_EQ(page.itemsOf("txtAdult")[2]->rect.top.toInches(), 0.9);
}
