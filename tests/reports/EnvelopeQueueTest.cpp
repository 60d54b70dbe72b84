// An envelope printed from the report preview onto a print queue of the test's own: the paper and
// the bin of the envelope piece reach the queue, whatever the print dialog left of them.
#include "platform/PrinterSeam.h"
#include "platform/PrinterSeamSystem.h"
#include "reports/CatalogueFixture.h"
#include "reports/FakeReport.h"
#include "reports/frmPreview.h"
#include "support/PrintQueue.h"

#include <QAction>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(EnvelopeQueue, TheEnvelopesPaperAndBinReachTheQueue)
{
    testsupport::PrintQueue queue;
    if (const QString cannot = queue.start(); !cannot.isEmpty())
        GTEST_SKIP() << cannot.toStdString();
    CatalogueFixture fixture;
    // Envelope 1: a No. 10 envelope (driver code 20) from the lower tray; envelope 2: a size of its
    // own, 2 by 6 inches, from the upper tray. Both name the test's queue.
    fixture.exec("INSERT INTO Parties (PartyID, EventID, PartyName) VALUES (1, 7, 'Wedding');"
                 "INSERT INTO EnvelopeSetup (EnvelopeID, PartyID, EnvelopeTypeID, PaperSize, PaperBin, Height, Width, "
                 "Orientation, PrinterName) VALUES (1, 1, 1, 20, 2, 5940, 13680, 1, 'OrvelleTestQueue'),"
                 " (2, 1, 2, 256, 1, 2880, 8640, 1, 'OrvelleTestQueue')");
    platform::useSystemPrinters();
    // The sheets are the envelope as it feeds, short side first; the queue turns the text onto it.
    struct Case {
        const char* name;
        qint64 envelopeId;
        const char* media;
        const char* source;
        const char* sheet;
    };
    const Case cases[] = {
        {"No. 10 from the lower tray", 1, "Env10", "bottom", "297 x 684"},
        {"its own size from the upper tray", 2, "Custom.144x432", "top", "144 x 432"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::QueueDialogs dialogs;
        frmPreview preview;
        ASSERT_TRUE(preview.RunReport(std::make_unique<FakeReport>(QList<FakeReport::PageLines>{{{"Page 1"}}, {{"Page 2"}}}),
                                      c.envelopeId));
        preview.findChild<QAction*>(QStringLiteral("miFPrint"))->trigger();
        EXPECT_EQ(dialogs.messageTexts(), QStringList());
        queue.sheetsWritten();
        EXPECT_EQ(queue.sheetCount(), 2) << queue.log().toStdString();
        EXPECT_EQ(queue.lastPaper().join(QStringLiteral(" | ")),
                  QStringList({QLatin1String(c.sheet), QLatin1String(c.media), QLatin1String(c.source)}).join(QStringLiteral(" | ")));
    }
    platform::setPrinters(nullptr);
}

// Three pages, each saying its number.
std::unique_ptr<FakeReport> numberedPages()
{
    return std::make_unique<FakeReport>(QList<FakeReport::PageLines>{{{"Page 1"}}, {{"Page 2"}}, {{"Page 3"}}});
}

// Through the real print dialog, a report draws the pages of its "Pages:" box and page set once,
// in each copy; the queue is asked for no page of its own choosing; the job carries the report's name.
TEST(ReportQueue, RangesChosenInTheRealDialogPrintOnceUnderTheReportsName)
{
    testsupport::PrintQueue queue;
    if (const QString cannot = queue.start(); !cannot.isEmpty())
        GTEST_SKIP() << cannot.toStdString();
    struct Case {
        const char* pages;
        const char* pageSet;
        int copies;
        std::vector<int> sheets;
    };
    const Case cases[] = {
        {"2-3", "All Pages", 3, {2, 3, 2, 3, 2, 3}},
        {"", "Odd Pages", 2, {1, 3, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pages << " " << c.pageSet << " x" << c.copies);
        testsupport::RealPrintDialog dialogs;
        dialogs.pages = QLatin1String(c.pages);
        dialogs.pageSet = QLatin1String(c.pageSet);
        dialogs.copies = c.copies;
        frmPreview preview;
        preview.setJobName(QStringLiteral("Guest List"));
        ASSERT_TRUE(preview.RunReport(numberedPages(), 0));
        preview.findChild<QAction*>(QStringLiteral("miFPrint"))->trigger();
        EXPECT_EQ(dialogs.messageTexts(), QStringList());
        EXPECT_EQ(queue.sheetsWritten(), c.sheets) << queue.log().toStdString();
        std::map<QString, QString> job = queue.lastJobAttributes();
        EXPECT_EQ(job.count(QStringLiteral("page-ranges")) + job.count(QStringLiteral("page-set")), 0u);
        EXPECT_EQ(job[QStringLiteral("job-name")].toStdString(), "Guest List");
    }
}

// A report job the print system does not take is said, whether the queue refuses jobs or the
// scheduler stopped while the dialog was open.
TEST(ReportQueue, ARefusedJobIsSaid)
{
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "scheduler stopped" : "queue refusing jobs");
        testsupport::PrintQueue queue;
        if (const QString cannot = queue.start(); !cannot.isEmpty())
            GTEST_SKIP() << cannot.toStdString();
        testsupport::RealPrintDialog dialogs;
        if (stopped)
            dialogs.whileOpen = [&queue] { queue.stop(); };
        else
            ASSERT_TRUE(queue.refuseJobs());
        frmPreview preview;
        ASSERT_TRUE(preview.RunReport(numberedPages(), 0));
        preview.findChild<QAction*>(QStringLiteral("miFPrint"))->trigger();
        EXPECT_EQ(dialogs.messageTexts(),
                  QStringList{QStringLiteral("An error has occurred while printing.  Make sure that the printer is on-line.")});
    }
}

} // namespace
