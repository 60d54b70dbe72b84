// "RSVPs - Detailed" of a generated wedding of 5,000 families: no party heading (nor its column
// captions) is ever the last thing printed on a page; each stays with its party's first family.
#include "reportlib/CatalogueRun.h"
#include "support/TestDatabase.h"
#include "weddinggen/WeddingGen.h"

#include <gtest/gtest.h>

using namespace reportlib;

TEST(GeneratedWedding, aPartyHeadingNeverStaysAtThePageFootOfTheDetailedRsvps)
{
    TestProgramFolder folder;
    {
        auto db = folder.connect();
        weddinggen::Options options;
        options.families = 5000;
        const DbResult generated = weddinggen::generate(*db, options);
        ASSERT_TRUE(generated) << qPrintable(generated.message());
    }
    auto report = cataloguerun::ran("RSVPs - Detailed", folder.databasePath());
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
            headings += item.section == QLatin1String("ghPartyName") && item.control == QLatin1String("txtGivenBy") ? 1 : 0;
        }
        EXPECT_NE(last, QStringLiteral("ghPartyName")) << "page " << p + 1;
        EXPECT_NE(last, QStringLiteral("GroupHeader1")) << "page " << p + 1;
    }
    EXPECT_GT(headings, 1);
}
