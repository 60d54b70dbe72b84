// The designer's paged view against the page sink: the same pages, the margins asked.
#include "platform/PageSinkRecording.h"
#include "stationery/PagedTextEdit.h"

#include <gtest/gtest.h>

namespace {

using namespace pagesinktest;

TEST(PagedViewTest, ThePagedViewPrintedSheetsAndTheDocumentAgreeOnThePageCount)
{
    // The editor, the document and the printed sheets must agree for one, three and ten pages.
    for (int pages : {1, 3, 10}) {
        std::unique_ptr<QTextDocument> document = pagedDocument(pages);
        PagedTextEdit editor;
        editor.attach(document.get());
        editor.setPage(QSizeF(612, 792), QMarginsF(72, 72, 72, 72));
        EXPECT_EQ(document->pageCount(), pages);
        EXPECT_EQ(editor.pageCount(), pages);
        RecordingSink sink;
        // An empty result means no error; the range is every page the editor counts, one copy.
        EXPECT_TRUE(platform::printTextPages(*document, {1, editor.pageCount(), 1}, sink).isEmpty());
        EXPECT_EQ(static_cast<int>(sink.sheets.size()), pages);
        editor.setDocument(nullptr);
    }
}

TEST(PagedViewTest, PageMarginsAreThePointsAsked)
{
    QTextDocument document;
    PagedTextEdit editor;
    editor.attach(&document);
    // Unequal margins on each side, so a swapped edge would move the first paragraph.
    editor.setPage(QSizeF(612, 792), QMarginsF(108, 90, 72, 36));
    QTextCursor(&document).insertText(QStringLiteral("Hello"));
    const QRectF first = document.documentLayout()->blockBoundingRect(document.firstBlock());
    EXPECT_NEAR(first.left(), 108, 0.01);
    EXPECT_NEAR(first.top(), 90, 0.01);
    // 612 − 108 − 72 leaves 432 points of line width.
    EXPECT_NEAR(first.width(), 612 - 108 - 72, 0.01);
    // Detaches the document from the editor before either goes out of scope.
    editor.setDocument(nullptr);
}

} // namespace
