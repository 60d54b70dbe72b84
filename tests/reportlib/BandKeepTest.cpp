// Sub-reports side by side in one section taller than a page: the section is cut between pages,
// but never inside a row of a sub-report, nor between a group held together and its rows, where
// these fit a page.
#include "reportlib/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace reportlib;
using namespace enginetest;

namespace {

// One holder of a role: the name block of `lines` lines, the phone beside it.
struct Holder {
    const char* role;
    const char* name;
    int lines;
};

// The name block's text: the name, then its further lines.
QString blockOf(const Holder& holder)
{
    QStringList lines{QString::fromLatin1(holder.name)};
    for (int i = 1; i < holder.lines; ++i)
        lines << QStringLiteral("%1 line %2").arg(QString::fromLatin1(holder.name)).arg(i + 1);
    return lines.join(QLatin1Char('\n'));
}

// A side of roles, each heading held together with its holders, whose blocks grow with their lines.
std::unique_ptr<TestReport> sideOf(const std::vector<Holder>& holders, KeepTogether keep)
{
    auto side = std::make_unique<TestReport>();
    auto [heading, end] = side->addGroup(QStringLiteral("ghRole"), Length::inches(0.25), QStringLiteral("gfRole"), Length());
    heading->setGroupField(QStringLiteral("Role"));
    heading->setKeepTogether(keep);
    heading->addField(QStringLiteral("txtRole"), at(0, 2), QStringLiteral("Role"));
    (void)end;
    Section& detail = side->addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.25));
    detail.addField(QStringLiteral("txtName"), at(0.1, 1.2, 0, 1.0 / 6), QStringLiteral("Name")).setCanGrow(true);
    detail.addField(QStringLiteral("txtPhone"), at(1.3, 1, 0, 1.0 / 6), QStringLiteral("Phone"));
    std::vector<QVariantList> rows;
    for (const Holder& holder : holders)
        rows.push_back({QString::fromLatin1(holder.role), blockOf(holder), QString::fromLatin1(holder.name)});
    side->setRows(makeRows({"Role", "Name", "Phone"}, rows));
    return side;
}

// The page each text of `control` printed on, by its text.
std::multimap<QString, int> pagesOf(const ReportBase& report, const char* control)
{
    std::multimap<QString, int> out;
    const auto& pages = report.pageModel().pages;
    for (size_t p = 0; p < pages.size(); ++p)
        for (const QString& text : pages[p].textsOf(QString::fromLatin1(control)))
            out.emplace(text, int(p));
    return out;
}

} // namespace

TEST(ReportBandKeep, rowsAndHeldGroupsOfSideBySideSubReportsAreNeverCutWhereTheyFit)
{
    // The small page's body is 288 points: a heading takes 18, a block of n lines 12 n (at least 18).
    const std::vector<Holder> left = {
        {"Bride", "Anna", 4},   {"Maid", "Amy", 3},    {"Bridesmaid", "Bea", 4}, {"Bridesmaid", "Cleo", 4},
        {"Bridesmaid", "Dot", 2}, {"Mother", "Eve", 4}, {"Father", "Fred", 4},    {"Reader", "Gus", 3},
    };
    const std::vector<Holder> right = {
        {"Groom", "Ben", 3},   {"Best Man", "Carl", 4}, {"Usher", "Dan", 4},   {"Usher", "Ed", 4},
        {"Usher", "Finn", 3},  {"Usher", "Gil", 4},     {"His Father", "Hal", 4}, {"His Mother", "Ida", 4},
        {"Cantor", "Jo", 4},
    };
    // A role of ten holders is taller than a page: its heading stays with its first holder.
    std::vector<Holder> many;
    static const char* const names[] = {"K01", "K02", "K03", "K04", "K05", "K06", "K07", "K08", "K09", "K10"};
    for (const char* name : names)
        many.push_back({"Guest", name, 3});
    const struct Case {
        const char* what;
        std::vector<Holder> left;
        std::vector<Holder> right;
        KeepTogether keep;
    } cases[] = {
        {"groups kept whole", left, right, KeepTogether::All},
        {"headings kept with their first row", left, right, KeepTogether::FirstDetail},
        {"a group taller than a page", many, right, KeepTogether::All},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestReport report;
        smallPage(report);
        report.setTextMeasure(std::make_shared<FixedMeasure>());
        Section& detail = report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.3));
        SubReport& brides = detail.addSubReport(QStringLiteral("srptLeft"), at(0, 2.4, 0.05, 0.2));
        SubReport& grooms = detail.addSubReport(QStringLiteral("srptRight"), at(2.5, 2.4, 0.05, 0.2));
        detail.onFormat([&] {
            brides.setReport(sideOf(c.left, c.keep));
            grooms.setReport(sideOf(c.right, c.keep));
        });
        report.setRows(makeRows({"Wedding"}, {{"Anna & Ben"}}));
        ASSERT_EQ(report.Run(), QString());
        ASSERT_GT(report.pageModel().pages.size(), 1u);

        const auto blocks = pagesOf(report, "txtName");
        const auto phones = pagesOf(report, "txtPhone");
        const auto headings = pagesOf(report, "txtRole");
        for (const auto* side : {&c.left, &c.right}) {
            for (size_t i = 0; i < side->size(); ++i) {
                const Holder& holder = (*side)[i];
                SCOPED_TRACE(holder.name);
                // Whole: one text of all its lines, with its phone on its page.
                ASSERT_EQ(blocks.count(blockOf(holder)), 1u) << "the block is cut";
                const int page = blocks.find(blockOf(holder))->second;
                ASSERT_EQ(phones.count(QString::fromLatin1(holder.name)), 1u);
                EXPECT_EQ(phones.find(QString::fromLatin1(holder.name))->second, page) << "the phone is apart from its block";

                const QString role = QString::fromLatin1(holder.role);
                ASSERT_EQ(headings.count(role), 1u);
                const bool firstOfRole = i == 0 || QString::fromLatin1((*side)[i - 1].role) != role;
                double groupHeight = 18;
                for (const Holder& other : *side)
                    if (role == QLatin1String(other.role))
                        groupHeight += std::max(18, 12 * other.lines);
                const bool keptWhole = c.keep == KeepTogether::All && groupHeight <= 288;
                if (firstOfRole || keptWhole) {
                    EXPECT_EQ(page, headings.find(role)->second) << "apart from the heading of " << holder.role;
                }
            }
        }
    }
}

// A control below a sub-report, pushed down by it, prints under its last row on the page where
// the sub-report ends; one beside it stays where the section began.
TEST(ReportBandKeep, aControlBelowASubReportFollowsItToItsLastPage)
{
    TestReport report;
    smallPage(report);
    report.setTextMeasure(std::make_shared<FixedMeasure>());
    Section& detail = report.addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.5));
    detail.addField(QStringLiteral("txtTitle"), at(0, 1), QStringLiteral("Title"));
    SubReport& list = detail.addSubReport(QStringLiteral("srptList"), at(1.5, 2, 0, 0.2));
    detail.addField(QStringLiteral("txtEnd"), at(1.5, 2, 0.3, 0.2), QStringLiteral("End"));
    std::vector<Holder> rows;
    static const char* const names[] = {"N01", "N02", "N03", "N04", "N05", "N06", "N07", "N08", "N09", "N10", "N11", "N12"};
    for (const char* name : names)
        rows.push_back({"Guests", name, 3});
    detail.onFormat([&] { list.setReport(sideOf(rows, KeepTogether::None)); });
    report.setRows(makeRows({"Title", "End"}, {{"Guests", "End of list"}}));
    ASSERT_EQ(report.Run(), QString());

    const auto& pages = report.pageModel().pages;
    ASSERT_GT(pages.size(), 1u);
    EXPECT_EQ(pages.front().textsOf(QStringLiteral("txtTitle")), QStringList{"Guests"});
    const auto last = pages.back().itemsOf(QStringLiteral("txtName"));
    const auto end = pages.back().itemsOf(QStringLiteral("txtEnd"));
    ASSERT_FALSE(last.empty());
    ASSERT_EQ(end.size(), 1u) << "the control below is not on the sub-report's last page";
    EXPECT_GE(end.front()->rect.top, last.back()->rect.bottom());
}
