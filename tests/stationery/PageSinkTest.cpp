/*
 * Checks the text page printer against a recording sink and the paged editor. Each test builds a
 * paged document, prints a range given as first page, last page and copies, and compares the
 * sheets recorded with the pages expected. A refused sheet must end the job with a message and
 * mark the sink aborted. The last test checks that the editor's page margins place the first
 * paragraph at the points asked.
 */
#include "DesignerTestSupport.h"
#include "stationery/PagedTextEdit.h"

#include <gtest/gtest.h>

namespace {

using namespace designertest;

TEST(PageSinkTest, ThePagedViewPrintedSheetsAndTheDocumentAgreeOnThePageCount)
{
    // One, several and many pages, so the counts are not checked on a single page alone.
    for (int pages : {1, 3, 10}) {
        std::unique_ptr<QTextDocument> document = pagedDocument(pages);
        PagedTextEdit editor;
        editor.attach(document.get());
        editor.setPage(QSizeF(612, 792), QMarginsF(72, 72, 72, 72));
        EXPECT_EQ(document->pageCount(), pages);
        EXPECT_EQ(editor.pageCount(), pages);
        RecordingSink sink;
        // An empty result means the job succeeded; the range asks one copy of every page the
        // editor counts.
        EXPECT_TRUE(platform::printTextPages(*document, {1, editor.pageCount(), 1}, sink).isEmpty());
        EXPECT_EQ(static_cast<int>(sink.sheets.size()), pages);
        editor.setDocument(nullptr);
    }
}

TEST(PageSinkTest, CopiesRepeatTheRunAndARangePrintsOnlyItsPages)
{
    std::unique_ptr<QTextDocument> document = pagedDocument(3);
    // The pages differ from each other, so a sheet tells which page it holds.
    ASSERT_NE(pagePicture(*document, 0), pagePicture(*document, 1));

    RecordingSink twice;
    EXPECT_TRUE(platform::printTextPages(*document, {1, 3, 2}, twice).isEmpty());
    // Copies are collated: the whole run 1 to 3 repeats, not each page twice in a row.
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

TEST(PageSinkTest, ASheetTheDeviceRefusesAbortsTheJobAndSaysWhy)
{
    std::unique_ptr<QTextDocument> document = pagedDocument(3);
    // The sink refuses its second sheet, so of the six sheets asked for only the first is recorded
    // before the job stops.
    RecordingSink failing(2);
    EXPECT_EQ(platform::printTextPages(*document, {1, 3, 2}, failing), QStringLiteral("The printer refused a new sheet."));
    EXPECT_EQ(failing.sheets.size(), 1u);
    EXPECT_TRUE(failing.aborted);
    EXPECT_FALSE(failing.finished);
}

} // namespace
namespace {

TEST(PageSinkTest, PageMarginsAreThePointsAsked)
{
    QTextDocument document;
    PagedTextEdit editor;
    editor.attach(&document);
    // Margins are left 108, top 90, right 72 and bottom 36 points, unequal so a swapped side would
    // show.
    editor.setPage(QSizeF(612, 792), QMarginsF(108, 90, 72, 36));
    QTextCursor(&document).insertText(QStringLiteral("Hello"));
    const QRectF first = document.documentLayout()->blockBoundingRect(document.firstBlock());
    EXPECT_NEAR(first.left(), 108, 0.01);
    EXPECT_NEAR(first.top(), 90, 0.01);
    // The text width is the paper less the side margins: 612 − 108 − 72 = 432 points.
    EXPECT_NEAR(first.width(), 612 - 108 - 72, 0.01);
    editor.setDocument(nullptr);
}

} // namespace
