// What a job would lose, named from pages as the report engine draws them: turned headings, labels
// whose lines wrap, page numbers and the numbers that only look like them, each checked on a
// sheet smaller than the report's pages.
#include "MadeReports.h"
#include "platform/PageFit.h"
#include "reportlib/ReportBase.h"
#include "reports/ReportLoader.h"

#include <QFont>
#include <QPageLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace reportlib;
using stationerytest::inches;

QFont arial(double points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    return font;
}

// A Legal report of `rows` pages, each row's "Street" 11.2 in. down its page, and a footer of 0.6 in.
// whose first line stands 13.1 in. down: both below a Letter sheet.
std::unique_ptr<ReportBase> pagedReport(const QStringList& rows)
{
    std::unique_ptr<ReportBase> report = stationerytest::reportOnPaper(Length::inches(8.5), Length::inches(14));
    report->addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), Length::inches(0.1));
    Section& detail = report->addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(12));
    detail.addField(QStringLiteral("txtStreet"), inches(0.5, 10.6, 3, 0.2), QStringLiteral("Street")).setFont(arial(10));
    report->addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), Length::inches(0.6));
    RowSet set;
    set.columns = {QStringLiteral("Street")};
    for (const QString& row : rows)
        set.rows.push_back({row});
    report->setRows(std::move(set));
    return report;
}

QStringList elmStreet(int count)
{
    QStringList rows;
    for (int row = 1; row <= count; ++row)
        rows << QStringLiteral("%1 Elm Street").arg(row);
    return rows;
}

Section& footerOf(ReportBase& report) { return *report.section(QStringLiteral("PageFooter")); }

// A footer line as a report draws one, each piece a control of its own at 10 points: `caption`
// right-aligned up to 4.5 in., the page's number right-aligned in a box for two digits just after
// it, "of" and the count.
void addNumberedFooter(ReportBase& report, const QString& caption)
{
    Section& footer = footerOf(report);
    footer.addLabel(QStringLiteral("lblPrinted"), inches(1, 0, 3.5, 0.2), caption).setAlignment(HAlign::Right);
    Field& number = footer.addField(QStringLiteral("txtPage"), inches(4.51, 0, 0.16, 0.2));
    number.setSummary(Summary::PageNumber);
    number.setAlignment(HAlign::Right);
    footer.addLabel(QStringLiteral("lblOf"), inches(4.704, 0, 0.2, 0.2), QStringLiteral("of"));
    footer.addField(QStringLiteral("txtPages"), inches(4.871, 0, 0.3, 0.2)).setSummary(Summary::PageCount);
    for (const auto& control : footer.controls())
        control->setFont(arial(10));
}

// `count` rows of no street: pages that lose nothing but what the case adds.
QStringList emptyRows(int count) { return QStringList(count, QString()); }

TEST(LostTextsAsDrawn, EachLostTextIsNamedOnceAndCounted)
{
    const struct {
        const char* name;
        QStringList rows;
        std::function<void(ReportBase&)> build;
        const char* said;
        qsizetype count;
    } cases[] = {
        {"turned column headings, three past the edge", emptyRows(1),
         [](ReportBase& report) {
             report.page().landscape = true;
             Section& header = *report.section(QStringLiteral("PageHeader"));
             header.setHeight(Length::inches(1.3));
             header.addLabel(QStringLiteral("lblName"), inches(0, 1, 2, 0.2), QStringLiteral("# of Parties Attending"))
                 .setFont(arial(10));
             for (int party = 1; party <= 14; ++party) {
                 Label& heading = header.addLabel(QStringLiteral("lblParty%1").arg(party), inches(2 + 0.5 * party, 0, 0.4, 1.2),
                                                  QStringLiteral("Party %1").arg(party, 2, 10, QLatin1Char('0')));
                 heading.setAngle(900);
                 heading.setFont(arial(10));
             }
             report.section(QStringLiteral("Detail"))->setHeight(Length::inches(1));
             report.section(QStringLiteral("Detail"))->controls().front()->setTop(Length::inches(0.2));
         },
         "\"Party 12\" on page 1, \"Party 13\" on page 1, \"Party 14\" on page 1", 3},
        {"three labels whose wrapped lines are cut", emptyRows(1),
         [](ReportBase& report) {
             // Their first lines end 10.96 in. down, their second lines below the sheet.
             for (const double left : {0.5, 2.0, 3.5}) {
                 Label& label = report.section(QStringLiteral("Detail"))
                                    ->addLabel(QStringLiteral("lblCity%1").arg(left), inches(left, 10.2, 1.2, 0.4),
                                               QStringLiteral("Springfield, IL 62701-4455"));
                 label.setFont(arial(10));
             }
         },
         "\"62701-4455\" on page 1", 1},
        {"a street numbered as its page is", elmStreet(3), [](ReportBase&) {},
         "\"1 Elm Street\" on page 1, \"2 Elm Street\" on page 2, \"3 Elm Street\" on page 3", 3},
        {"a footer dated 12/16 over 20 pages", emptyRows(20),
         [](ReportBase& report) { addNumberedFooter(report, QStringLiteral("Printed 12/16/2026 - Page")); },
         "\"Printed 12/16/2026 - Page 1 of 20\" to \"Printed 12/16/2026 - Page 20 of 20\" on pages 1-20", 1},
        {"a table number before the page number", emptyRows(5),
         [](ReportBase& report) { addNumberedFooter(report, QStringLiteral("Table 3 - Page")); },
         "\"Table 3 - Page 1 of 5\" to \"Table 3 - Page 5 of 5\" on pages 1-5", 1},
    };
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ReportBase> report = pagedReport(c.rows);
        c.build(*report);
        ASSERT_EQ(report->Run(), QString());
        reports::ReportPages pages(*report);
        std::vector<int> all;
        for (int page = 1; page <= pages.pageCount(); ++page)
            all.push_back(page);
        const platform::SheetCheck check =
            platform::checkSheet(pages, all, letter, true, QStringLiteral("Desk"), QStringLiteral("Letter"));
        EXPECT_EQ(check.linesCut.joined(platform::onPages).toStdString(), c.said);
        EXPECT_EQ(check.linesCut.count(), c.count);
    }
}

} // namespace
