// Printing to a real print queue of the test's own. The queue repeats pages for a copy count it is
// handed, so the file it writes shows who made the copies; it keeps what the job asked of it.
#include "platform/PageSinkRecording.h"
#include "platform/PrinterSeam.h"
#include "platform/PrinterSeamSystem.h"
#include "stationery/DocumentPrintJob.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmPrintPreview.h"
#include "stationery/frmStationeryDesign.h"
#include "support/PrintQueue.h"
#include "support/TestDatabase.h"

#include <QPushButton>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using testsupport::PrintQueue;
using testsupport::QueueDialogs;

class PrintQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString cannot = queue.start(); !cannot.isEmpty())
            GTEST_SKIP() << cannot.toStdString();
    }

    PrintQueue queue;
};

// Three pages twice: the job draws the copies in the order chosen and hands the queue one copy, so
// the queue writes six sheets, collated or page by page, never twelve.
TEST_F(PrintQueueTest, CopiesReachTheQueueOnceInTheOrderChosen)
{
    struct Case {
        const char* name;
        bool collate;
        std::vector<int> sheets;
    };
    const Case cases[] = {
        {"collated", true, {1, 2, 3, 1, 2, 3}},
        {"page by page", false, {1, 1, 2, 2, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QueueDialogs dialogs;
        dialogs.copies = 2;
        dialogs.collate = c.collate;
        std::unique_ptr<QTextDocument> document = pagesinktest::pagedDocument(3);
        stationery::printDocument(nullptr, *document, 1, 0, {}, {});
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        EXPECT_EQ(queue.sheetsWritten(), c.sheets) << queue.log().toStdString();
    }
}

// A page size and a bin chosen in page setup reach the queue: the job names the piece's paper and
// the tray page setup listed under the bin's code, and the queue writes sheets of that size (a size
// of the piece's own on a queue that takes such sizes). With no bin the printer chooses its own.
TEST_F(PrintQueueTest, ThePiecesPaperAndBinReachTheQueue)
{
    // The bins page setup lists for the queue, with the codes a piece keeps.
    platform::useSystemPrinters();
    const platform::PrinterAnswer<std::vector<platform::PrinterChoice>> bins = platform::printers().paperBins(PrintQueue::Name);
    ASSERT_FALSE(bins.fault);
    ASSERT_EQ(bins.value.size(), 2u);
    EXPECT_EQ(bins.value[0].code, 1);
    EXPECT_EQ(bins.value[1].code, 2);

    struct Case {
        const char* name;
        QSizeF page;
        qint32 bin;
        const char* media;
        const char* source; // empty: none named
        const char* sheet;
    };
    const Case cases[] = {
        {"Letter from the lower tray", QSizeF(612, 792), 2, "Letter", "bottom", "612 x 792"},
        {"A5 from the upper tray", QSizeF(420, 595), 1, "A5", "top", "420 x 595"},
        {"a size of its own", QSizeF(360, 504), 2, "Custom.360x504", "bottom", "360 x 504"},
        {"no bin chosen", QSizeF(612, 792), 0, "Letter", "", "612 x 792"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QueueDialogs dialogs;
        std::unique_ptr<QTextDocument> document = pagesinktest::pagedDocument(1);
        document->setPageSize(c.page);
        stationery::printDocument(nullptr, *document, 1, c.bin, {}, {});
        EXPECT_EQ(queue.sheetsWritten(), std::vector<int>{1}) << queue.log().toStdString();
        EXPECT_EQ(queue.lastPaper().join(QStringLiteral(" | ")),
                  QStringList({QLatin1String(c.sheet), QLatin1String(c.media), QLatin1String(c.source)}).join(QStringLiteral(" | ")));
    }
    platform::setPrinters(nullptr);
}

// Printed from the designer and from the print preview, a piece takes the bin its row keeps.
TEST_F(PrintQueueTest, TheDesignerAndThePreviewPrintFromThePiecesBin)
{
    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();
    for (const char* sql :
         {"INSERT INTO Parties (PartyID, EventID, PartyName) VALUES (7, 1, 'Reception')",
          "INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID, Document, TopMargin, BottomMargin, LeftMargin, "
          "RightMargin, Height, Width, MultiplePerPage, Orientation, PaperSize, PaperBin) VALUES "
          "(50, 7, 1, '', 1440, 1440, 1440, 1440, 15840, 12240, 0, 1, 1, 2)"}) {
        const DbResult done = db->exec(QLatin1String(sql));
        ASSERT_TRUE(done) << qPrintable(done.message());
    }
    platform::useSystemPrinters();
    {
        SCOPED_TRACE("the designer");
        QueueDialogs dialogs;
        frmStationeryDesign designer;
        designer.load(50, 1, 0, QStringLiteral("Reception"));
        designer.runCommand(QStringLiteral("btnPrint"));
        queue.sheetsWritten();
        EXPECT_EQ(queue.lastPaper().join(QStringLiteral(" | ")), QStringLiteral("612 x 792 | Letter | bottom"));
    }
    {
        SCOPED_TRACE("the print preview");
        QueueDialogs dialogs;
        std::unique_ptr<QTextDocument> document = pagesinktest::pagedDocument(1);
        PagedTextEdit editor;
        editor.attach(document.get());
        editor.setPage(QSizeF(612, 792), QMarginsF(72, 72, 72, 72));
        frmPrintPreview preview;
        ASSERT_TRUE(preview.prepare(editor, 50, false));
        preview.findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();
        EXPECT_EQ(queue.sheetsWritten(), std::vector<int>{1});
        EXPECT_EQ(queue.lastPaper().join(QStringLiteral(" | ")), QStringLiteral("612 x 792 | Letter | bottom"));
    }
    platform::setPrinters(nullptr);
}

} // namespace
