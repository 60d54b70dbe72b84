// The wedding party on paper, on a generated wedding and on the same wedding with more and more
// role holders, in English, German and Swedish: every line of a holder's blocks starts at one left
// edge (children have no title, one holder has neither title nor first name), no block is cut
// from its phone and no role heading from its holders across a page, and blocks stand apart.
#include "reportlib/CatalogueRun.h"
#include "reportlib/PdfText.h"
#include "support/TestDatabase.h"
#include "weddinggen/WeddingGen.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

using namespace reportlib;

namespace {

constexpr double Tolerance = 0.5;
// The least room between one holder's blocks and what follows them on the side.
constexpr double BlockGap = 6;

// One side's printed entries, in reading order: role headings and holders' blocks.
struct Entry {
    int page = 0;
    const PageItem* heading = nullptr;
    const PageItem* name = nullptr;
    const PageItem* contact = nullptr;
};

std::vector<Entry> sideEntries(const PageModel& model, bool left)
{
    std::vector<Entry> out;
    for (size_t p = 0; p < model.pages.size(); ++p) {
        std::vector<const PageItem*> items;
        for (const PageItem& item : model.pages[p].items)
            if ((item.rect.left.toTwips() < 720 + 5580) == left
                && (item.control == QLatin1String("txtRole") || item.control == QLatin1String("txtName")))
                items.push_back(&item);
        std::stable_sort(items.begin(), items.end(), [](const PageItem* a, const PageItem* b) { return a->rect.top < b->rect.top; });
        for (const PageItem* item : items) {
            Entry entry;
            entry.page = int(p);
            (item->control == QLatin1String("txtRole") ? entry.heading : entry.name) = item;
            if (entry.name)
                for (const PageItem& other : model.pages[p].items)
                    if (other.control == QLatin1String("txtContact") && other.rect.top == item->rect.top
                        && (other.rect.left.toTwips() < 720 + 5580) == left)
                        entry.contact = &other;
            out.push_back(entry);
        }
    }
    return out;
}

// The words printed inside `item`'s box on its page, line by line from the top.
std::vector<std::vector<const pdftext::Word*>> linesIn(const PageItem& item, int page, const std::vector<pdftext::Word>& words)
{
    std::vector<const pdftext::Word*> inside;
    for (const pdftext::Word& word : words) {
        const double x = (word.left + word.right) / 2;
        const double y = (word.top + word.bottom) / 2;
        if (word.page == page && x >= item.rect.left.toPoints() && x <= item.rect.right().toPoints()
            && y >= item.rect.top.toPoints() && y <= item.rect.bottom().toPoints())
            inside.push_back(&word);
    }
    std::sort(inside.begin(), inside.end(), [](const pdftext::Word* a, const pdftext::Word* b) { return a->top < b->top; });
    std::vector<std::vector<const pdftext::Word*>> lines;
    for (const pdftext::Word* word : inside) {
        if (lines.empty() || word->top - lines.back().front()->top > 1.5)
            lines.emplace_back();
        lines.back().push_back(word);
    }
    return lines;
}

class WeddingPartyOnPaper : public ::testing::TestWithParam<QLocale> {
protected:
    void SetUp() override
    {
        // The report and its connection take the language of the moment they are made.
        QLocale::setDefault(GetParam());
        db = folder.connect();
        weddinggen::Options options;
        options.families = 80;
        const DbResult generated = weddinggen::generate(*db, options);
        ASSERT_TRUE(generated) << qPrintable(generated.message());
    }

    void TearDown() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // `count` more holders, primary persons of the families without a role, in the roles that
    // fill both sides; the first of them has neither title nor first name.
    void addHolders(int count)
    {
        static const char* const roles[] = {"Usher", "Bridesmaid", "Father of Groom", "Groomsman", "Reader", "Mother of Bride"};
        for (int i = 0; i < count; ++i) {
            const DbResult added = db->exec(
                QStringLiteral("INSERT INTO Roles (EventID, GuestID, Role) SELECT (SELECT Min(EventID) FROM Events), GuestID, :role "
                               "FROM GuestNames WHERE \"Type\" = 0 AND GuestID NOT IN (SELECT GuestID FROM Roles) "
                               "ORDER BY GuestID LIMIT 1"),
                {{QStringLiteral(":role"), QString::fromLatin1(roles[m_added++ % std::size(roles)])}});
            ASSERT_TRUE(added) << qPrintable(added.message());
            if (m_added == 1) {
                ASSERT_TRUE(db->exec(QStringLiteral("UPDATE GuestNames SET GTitle = '', GFName = '' WHERE GuestID = "
                                                    "(SELECT Max(GuestID) FROM Roles)")));
            }
        }
    }

    int holders() const
    {
        const DbRows<int> count = db->readRows(QStringLiteral("SELECT Count(*) FROM Roles INNER JOIN GuestNames ON Roles.GuestID = GuestNames.GuestID "
                                                              "INNER JOIN GroupIDs ON GroupIDs.GroupID = GuestNames.GroupID WHERE Roles.Role <> ''"),
                                               {}, [](const QSqlQuery& row) { return row.value(0).toInt(); });
        return count.rows.empty() ? -1 : count.rows.front();
    }

    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db;
    int m_added = 0;
};

TEST_P(WeddingPartyOnPaper, everyBlockPrintsWholeAtOneLeftEdgeAndApartFromTheNext)
{
    bool broken = false;
    // More holders move the page's foot through the blocks and headings of both sides.
    for (const int more : {0, 5, 4, 3, 6, 5}) {
        addHolders(more);
        SCOPED_TRACE(QStringLiteral("%1 holders").arg(holders()).toStdString());
        auto report = cataloguerun::ran("Wedding Party", folder.databasePath());
        ASSERT_NE(report, nullptr);
        const PageModel& model = report->pageModel();
        broken = broken || model.pages.size() > 1;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("party.pdf"));
        ASSERT_EQ(report->writePdf(pdf), QString());
        const std::vector<pdftext::Word> words = pdftext::words(pdf);
        EXPECT_EQ(pdftext::textsNotWhole(model, words), QStringList());

        int blocks = 0;
        for (const bool left : {true, false}) {
            SCOPED_TRACE(left ? "bride's side" : "groom's side");
            const std::vector<Entry> entries = sideEntries(model, left);
            int headingPage = -1;
            double previousBottom = -1;
            int previousPage = -1;
            for (const Entry& entry : entries) {
                if (entry.page != previousPage)
                    previousBottom = -1;
                if (entry.heading) {
                    headingPage = entry.page;
                    const auto lines = linesIn(*entry.heading, entry.page, words);
                    if (entry.page == previousPage && previousBottom >= 0 && !lines.empty()) {
                        EXPECT_GE(lines.front().front()->top - previousBottom, BlockGap) << qPrintable(entry.heading->text);
                    }
                    previousBottom = -1;
                    previousPage = entry.page;
                    continue;
                }
                ++blocks;
                const QString name = entry.name->text.section(QLatin1Char('\n'), 0, 0);
                SCOPED_TRACE(name.toStdString());
                ASSERT_NE(entry.contact, nullptr) << "a block without its phone beside it";
                // Every role of this wedding fits a page with its holders.
                EXPECT_EQ(entry.page, headingPage) << "apart from its role's heading";
                double bottom = 0;
                for (const PageItem* block : {entry.name, entry.contact}) {
                    const auto lines = linesIn(*block, entry.page, words);
                    ASSERT_TRUE(!lines.empty() || block == entry.contact) << "no name printed";
                    if (lines.empty())
                        continue;
                    for (const auto& line : lines) {
                        const double start = (*std::min_element(line.begin(), line.end(), [](auto a, auto b) { return a->left < b->left; }))->left;
                        EXPECT_NEAR(start, block->rect.left.toPoints(), Tolerance) << "the line of \"" << qPrintable(line.front()->text)
                                                                                   << "\" in " << qPrintable(block->control);
                    }
                    bottom = std::max(bottom, lines.back().front()->bottom);
                    if (block == entry.name && previousBottom >= 0) {
                        EXPECT_GE(lines.front().front()->top - previousBottom, BlockGap) << "touches the block above";
                    }
                }
                previousBottom = bottom;
                previousPage = entry.page;
            }
        }
        EXPECT_EQ(blocks, holders()) << "a block cut in two";
    }
    EXPECT_TRUE(broken) << "the holders never reached a second page";
}

INSTANTIATE_TEST_SUITE_P(Languages, WeddingPartyOnPaper,
                         ::testing::Values(QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
                                           QLocale(QLocale::Swedish, QLocale::Sweden)),
                         [](const ::testing::TestParamInfo<QLocale>& info) { return QLocale::languageToString(info.param.language()).toStdString(); });

} // namespace
