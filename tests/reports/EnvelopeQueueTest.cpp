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

} // namespace
