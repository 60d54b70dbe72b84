// The long reports of a generated wedding of 5,000 families: no heading (nor its column captions)
// is ever the last thing printed on a page; each stays with its first row. "Table Assignments By
// Table" seats 79 guests a table there, more than a page holds.
#include "reportlib/CatalogueRun.h"
#include "support/TestDatabase.h"
#include "weddinggen/WeddingGen.h"

#include <gtest/gtest.h>

using namespace reportlib;

TEST(GeneratedWedding, noHeadingOfTheLongReportsStaysAtAPageFoot)
{
    TestProgramFolder folder;
    {
        auto db = folder.connect();
        weddinggen::Options options;
        options.families = 5000;
        const DbResult generated = weddinggen::generate(*db, options);
        ASSERT_TRUE(generated) << qPrintable(generated.message());
    }
    struct Case {
        const char* entry;
        QStringList headings;  // the sections that open a group, outermost first
        const char* named;     // a control of the first heading, to count them by
    };
    const Case cases[] = {
        {"RSVPs - Detailed", {QStringLiteral("ghPartyName"), QStringLiteral("GroupHeader1")}, "txtGivenBy"},
        {"Table Assignments By Table", {QStringLiteral("ghTable")}, "txtTableName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        auto report = cataloguerun::ran(c.entry, folder.databasePath());
        ASSERT_NE(report, nullptr);
        const auto& pages = report->pageModel().pages;
        ASSERT_GT(pages.size(), 100u);
        int headings = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            // The last band of the body: what follows it is the page's own footer.
            QString last;
            for (const PageItem& item : pages[p].items) {
                if (item.section == QLatin1String("PageFooter"))
                    continue;
                last = item.section;
                headings += item.section == c.headings.first() && item.control == QLatin1String(c.named) ? 1 : 0;
            }
            EXPECT_FALSE(c.headings.contains(last)) << "page " << p + 1 << " of " << pages.size() << " ends with " << qPrintable(last);
        }
        EXPECT_GT(headings, 1);
    }
}
