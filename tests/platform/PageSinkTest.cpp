// Text pages printed through the page sink: copies, ranges, and a device that refuses a sheet.
#include "platform/PageSinkRecording.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace pagesinktest;

TEST(PageSinkTest, CopiesRepeatTheRunAndARangePrintsOnlyItsPages)
{
    std::unique_ptr<QTextDocument> document = pagedDocument(3);
    // The pages differ from each other, so a sheet tells which page it holds.
    ASSERT_NE(pagePicture(*document, 0), pagePicture(*document, 1));

    RecordingSink twice;
    EXPECT_TRUE(platform::printTextPages(*document, {1, 3, 2}, twice).isEmpty());
    EXPECT_EQ(pagesOf(twice, *document), (std::vector<int>{1, 2, 3, 1, 2, 3}));
    EXPECT_TRUE(twice.finished);

    RecordingSink second;
    EXPECT_TRUE(platform::printTextPages(*document, {2, 2, 1}, second).isEmpty());
    EXPECT_EQ(pagesOf(second, *document), (std::vector<int>{2}));

    // A range past the end prints what exists, never a blank sheet.
    RecordingSink past;
    EXPECT_TRUE(platform::printTextPages(*document, {3, 9, 1}, past).isEmpty());
    EXPECT_EQ(pagesOf(past, *document), (std::vector<int>{3}));
}

TEST(PageSinkTest, CopiesComeCollatedOrPageByPageForwardsOrReversed)
{
    std::unique_ptr<QTextDocument> document = pagedDocument(3);
    struct Case {
        platform::PageRun run;
        std::vector<int> sheets;
    };
    const Case cases[] = {
        {{1, 3, 2, true, false}, {1, 2, 3, 1, 2, 3}},
        {{1, 3, 2, false, false}, {1, 1, 2, 2, 3, 3}},
        {{1, 3, 2, true, true}, {3, 2, 1, 3, 2, 1}},
        {{1, 3, 2, false, true}, {3, 3, 2, 2, 1, 1}},
        {{2, 3, 3, false, true}, {3, 3, 3, 2, 2, 2}},
        {{1, 2, 1, true, true}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.run.first << "-" << c.run.last << " x" << c.run.copies << " collate "
                                        << c.run.collate << " reverse " << c.run.reverse);
        RecordingSink sink;
        EXPECT_TRUE(platform::printTextPages(*document, c.run, sink).isEmpty());
        EXPECT_EQ(pagesOf(sink, *document), c.sheets);
    }
}

// On two sides every copy starts on a front (an odd side of the job): a blank back (0) follows an
// odd count of pages in each copy but the last, page by page each sheet's copies come together, and
// reversed the sheets come last first, each with its own two pages.
TEST(PageSinkTest, TwoSidedCopiesStartEachOnTheFrontOfASheet)
{
    std::unique_ptr<QTextDocument> document = pagedDocument(3);
    struct Case {
        platform::PageRun run;
        std::vector<int> sides;
    };
    const Case cases[] = {
        {{1, 3, 1, true, false, {}, true}, {1, 2, 3}},
        {{1, 3, 2, true, false, {}, true}, {1, 2, 3, 0, 1, 2, 3}},
        {{1, 3, 2, false, false, {}, true}, {1, 2, 1, 2, 3, 0, 3}},
        {{1, 3, 3, false, false, {}, true}, {1, 2, 1, 2, 1, 2, 3, 0, 3, 0, 3}},
        {{1, 2, 2, false, false, {}, true}, {1, 2, 1, 2}},
        {{1, 1, 3, true, false, {}, true}, {1, 0, 1, 0, 1}},
        {{1, 3, 2, true, true, {}, true}, {3, 0, 1, 2, 3, 0, 1, 2}},
        {{1, 3, 2, false, true, {}, true}, {3, 0, 3, 0, 1, 2, 1, 2}},
        {{1, 1, 2, false, true, {}, true}, {1, 0, 1}},
        {{2, 3, 2, true, true, {}, true}, {2, 3, 2, 3}},
        {{1, 3, 2, true, false, {1, 3}, true}, {1, 3, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.run.first << "-" << c.run.last << " x" << c.run.copies << " collate "
                                        << c.run.collate << " reverse " << c.run.reverse << " only " << c.run.only.size());
        RecordingSink sink;
        int decorated = 0;
        EXPECT_TRUE(platform::printTextPages(*document, c.run, sink, [&decorated](QPainter&, int) { ++decorated; }).isEmpty());
        EXPECT_EQ(pagesOf(sink, *document), c.sides);
        // A blank back is left blank, undecorated.
        EXPECT_EQ(decorated, std::count_if(c.sides.begin(), c.sides.end(), [](int page) { return page != 0; }));
    }
}

TEST(PageSinkTest, ASheetTheDeviceRefusesAbortsTheJobAndSaysWhy)
{
    std::unique_ptr<QTextDocument> document = pagedDocument(3);
    RecordingSink failing(2);
    EXPECT_EQ(platform::printTextPages(*document, {1, 3, 2}, failing), QStringLiteral("The printer refused a new sheet."));
    EXPECT_EQ(failing.sheets.size(), 1u);
    EXPECT_TRUE(failing.aborted);
    EXPECT_FALSE(failing.finished);
}

} // namespace
