// Copies printed on both sides through the real print dialog, read back from the test's own queue:
// every copy starts on the front of a sheet, as a printer making the copies itself prints them.
#include "PieceQueueFixture.h"
#include "labels/frmLabels.h"
#include "reports/FakeReport.h"
#include "reports/frmPreview.h"
#include "support/PrintQueue.h"

#include <QAction>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <tuple>
#include <vector>

namespace {

using testsupport::PrintQueue;
using testsupport::RealPrintDialog;
using stationerytest::PieceQueueTest;

// The sides the queue wrote, in order: each sheet's page number, "-" for a blank back.
QString sidesWritten(PrintQueue& queue)
{
    queue.sheetsWritten();
    QStringList sides;
    for (const QString& sheet : queue.sheetTexts()) {
        const QString text = sheet.simplified();
        sides << (text.isEmpty() ? QStringLiteral("-") : text.section(QLatin1Char(' '), 1, 1));
    }
    return sides.join(QLatin1Char(' '));
}

// 1, 2 and 3 copies of a report of 1, 2 and 3 pages, collated and not, bound on the long and the
// short edge: a copy of an odd count of pages ends on a blank back, page by page each sheet's
// copies come together, reversed the sheets come last first with their own pages, and the queue is
// asked for one copy printed on both sides as chosen.
TEST_F(PieceQueueTest, TwoSidedCopiesEachStartOnTheFrontOfASheet)
{
    startQueue(PrintQueue::Offer::AnySize);
    struct Case {
        int pages;
        int copies;
        bool collate;
        const char* sides;
        bool reverse = false;
    };
    const Case cases[] = {
        {1, 1, true, "1"},
        {2, 1, false, "1 2"},
        {3, 1, true, "1 2 3"},
        {1, 2, true, "1 - 1"},
        {1, 3, false, "1 - 1 - 1"},
        {2, 2, true, "1 2 1 2"},
        {2, 3, false, "1 2 1 2 1 2"},
        {3, 2, true, "1 2 3 - 1 2 3"},
        {3, 3, true, "1 2 3 - 1 2 3 - 1 2 3"},
        {3, 2, false, "1 2 1 2 3 - 3"},
        {3, 3, false, "1 2 1 2 1 2 3 - 3 - 3"},
        // Reversed: the sheets last first, each with its own two pages.
        {3, 2, true, "3 - 1 2 3 - 1 2", true},
    };
    // Bound on the short edge, two copies of three pages: a blank back between them, in each order.
    const std::vector<Case> all(std::begin(cases), std::end(cases));
    std::vector<Case> shortEdge;
    std::copy_if(all.begin(), all.end(), std::back_inserter(shortEdge),
                 [](const Case& c) { return c.pages == 3 && c.copies == 2; });
    const std::tuple<const char*, const char*, std::vector<Case>> bindings[] = {
        {"duplexLong", "two-sided-long-edge", all}, {"duplexShort", "two-sided-short-edge", shortEdge}};
    for (const auto& [button, sides, chosen] : bindings) {
        for (const Case& c : chosen) {
            SCOPED_TRACE(testing::Message() << button << ", " << c.pages << " pages, " << c.copies << " copies"
                                            << (c.collate ? ", collated" : "") << (c.reverse ? ", reversed" : ""));
            QList<FakeReport::PageLines> pages;
            for (int page = 1; page <= c.pages; ++page)
                pages.push_back({{QStringLiteral("Page %1").arg(page)}});
            RealPrintDialog dialogs;
            dialogs.sides = QLatin1String(button);
            dialogs.copies = c.copies;
            dialogs.collate = c.collate;
            dialogs.reverse = c.reverse;
            frmPreview preview;
            ASSERT_TRUE(preview.RunReport(std::make_unique<FakeReport>(pages), 0));
            preview.findChild<QAction*>(QStringLiteral("miFPrint"))->trigger();
            EXPECT_EQ(dialogs.messageTexts(), QStringList());
            EXPECT_EQ(sidesWritten(queue).toStdString(), c.sides) << queue.log().toStdString();
            std::map<QString, QString> job = queue.lastJobAttributes();
            EXPECT_EQ(job[QStringLiteral("sides")].toStdString(), sides);
            EXPECT_EQ(job.count(QStringLiteral("copies")), 0u) << job[QStringLiteral("copies")].toStdString();
        }
    }
}

// One step aside: the two sheets of labels printed from the labels window, two copies page by page
// on both sides, come as two sheets each with both its pages, where one side gives A A B B.
TEST_F(PieceQueueTest, TwoSidedLabelSheetsComeAsSheetsOfBothPages)
{
    startQueue(PrintQueue::Offer::AnySize);
    auto labels = open<frmLabels>();
    QStringList inOrder;
    {
        RealPrintDialog dialogs;
        labels->PrintLabels();
        queue.sheetsWritten();
        for (const QString& sheet : queue.sheetTexts())
            inOrder << sheet.trimmed().section(QLatin1Char('\n'), 0, 0);
        ASSERT_EQ(inOrder.size(), 2) << queue.text().toStdString();
    }
    const std::pair<const char*, QStringList> choices[] = {
        {"noDuplex", {inOrder[0], inOrder[0], inOrder[1], inOrder[1]}},
        {"duplexLong", {inOrder[0], inOrder[1], inOrder[0], inOrder[1]}},
    };
    for (const auto& [button, sheets] : choices) {
        SCOPED_TRACE(button);
        RealPrintDialog dialogs;
        dialogs.sides = QLatin1String(button);
        dialogs.copies = 2;
        dialogs.collate = false;
        labels->PrintLabels();
        queue.sheetsWritten();
        QStringList written;
        for (const QString& sheet : queue.sheetTexts())
            written << sheet.trimmed().section(QLatin1Char('\n'), 0, 0);
        EXPECT_EQ(dialogs.messageTexts(), QStringList());
        EXPECT_EQ(written, sheets);
    }
}

} // namespace
