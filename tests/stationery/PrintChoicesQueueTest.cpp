// What the user asks of the real print dialog, kept to on the test's own queue: the paper through
// the page properties, Reverse with copies and collation, a printer without the piece's paper said
// before any job, pages outside the document said, and each job named for its party and piece.
#include "PieceQueueFixture.h"
#include "RealReports.h"
#include "labels/PieceReport.h"
#include "labels/frmEnvelopes.h"
#include "labels/frmLabels.h"
#include "platform/PrinterSeam.h"
#include "platform/PrinterSeamSystem.h"
#include "reports/FakeReport.h"
#include "reports/frmPreview.h"
#include "stationery/DocumentPrintJob.h"
#include "stationery/frmStationeryDesign.h"
#include "support/PrintQueue.h"
#include "support/RecordingHost.h"
#include "support/WeddingFixture.h"

#include <QAction>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using testsupport::PrintQueue;
using testsupport::RealPrintDialog;
using stationerytest::PieceQueueTest;

// The real dialog, which also notes how many jobs the queue had when a question was asked.
class DialogCountingJobs : public RealPrintDialog {
public:
    explicit DialogCountingJobs(const PrintQueue& queue) : m_queue(queue) {}
    std::vector<int> jobsWhenAsked;

    platform::MsgAnswer message(QWidget* parent, const platform::MessageRequest& request) override
    {
        jobsWhenAsked.push_back(m_queue.jobCount());
        return RealPrintDialog::message(parent, request);
    }

private:
    const PrintQueue& m_queue;
};

// Each sheet named by its first line, in the order written.
QStringList firstLines(const PrintQueue& queue)
{
    QStringList lines;
    for (const QString& sheet : queue.sheetTexts())
        lines << sheet.trimmed().section(QLatin1Char('\n'), 0, 0);
    return lines;
}

// Reverse in the real dialog: the job draws the last page first, in every copy, collated or each
// page's copies together, and asks the queue for one copy in page order; for a report and for a
// label sheet printed from the labels window, whose job carries the party and the piece.
TEST_F(PieceQueueTest, ReverseDrawsTheLastPageFirstWithCopiesAndCollation)
{
    startQueue(PrintQueue::Offer::AnySize);
    struct Case {
        int copies;
        bool collate;
        std::vector<int> reportSheets; // three pages
        std::vector<int> labelSheets;  // two sheets
    };
    const Case cases[] = {
        {1, true, {3, 2, 1}, {2, 1}},
        {2, true, {3, 2, 1, 3, 2, 1}, {2, 1, 2, 1}},
        {2, false, {3, 3, 2, 2, 1, 1}, {2, 2, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "report, " << c.copies << " copies" << (c.collate ? ", collated" : ""));
        RealPrintDialog dialogs;
        dialogs.reverse = true;
        dialogs.copies = c.copies;
        dialogs.collate = c.collate;
        frmPreview preview;
        preview.setJobName(QStringLiteral("Guest List"));
        ASSERT_TRUE(preview.RunReport(
            std::make_unique<FakeReport>(QList<FakeReport::PageLines>{{{"Page 1"}}, {{"Page 2"}}, {{"Page 3"}}}), 0));
        preview.findChild<QAction*>(QStringLiteral("miFPrint"))->trigger();
        EXPECT_EQ(dialogs.messageTexts(), QStringList());
        EXPECT_EQ(queue.sheetsWritten(), c.reportSheets) << queue.log().toStdString();
        // One copy asked of the queue, in page order.
        std::map<QString, QString> job = queue.lastJobAttributes();
        EXPECT_EQ(job.count(QStringLiteral("copies")), 0u) << job[QStringLiteral("copies")].toStdString();
        EXPECT_EQ(job.count(QStringLiteral("output-order")), 0u);
    }

    auto labels = open<frmLabels>();
    QStringList inOrder;
    {
        RealPrintDialog dialogs;
        labels->PrintLabels();
        queue.sheetsWritten();
        inOrder = firstLines(queue);
        ASSERT_EQ(inOrder.size(), 2) << queue.text().toStdString();
        EXPECT_NE(inOrder[0], inOrder[1]);
        EXPECT_EQ(queue.lastJobAttributes()[QStringLiteral("job-name")].toStdString(), "Dinner Invitation Labels");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "label sheet, " << c.copies << " copies" << (c.collate ? ", collated" : ""));
        RealPrintDialog dialogs;
        dialogs.reverse = true;
        dialogs.copies = c.copies;
        dialogs.collate = c.collate;
        labels->PrintLabels();
        queue.sheetsWritten();
        QStringList expected;
        for (const int sheet : c.labelSheets)
            expected << inOrder[sheet - 1];
        EXPECT_EQ(dialogs.messageTexts(), QStringList());
        EXPECT_EQ(firstLines(queue), expected);
    }
}

// A report printed through the real dialog keeps its Letter pages on Letter when the page properties
// are accepted as they are, on a queue whose own paper is A4, and takes the paper chosen there.
TEST_F(PieceQueueTest, AReportKeepsItsPaperThroughThePropertiesUnlessAnotherIsChosen)
{
    startQueue(PrintQueue::Offer::AnySize);
    struct Case {
        const char* name;
        const char* paper; // chosen in the page properties; empty: accepted as they are
        const char* sheet;
        const char* shown;
    };
    const Case cases[] = {
        {"accepted as they are", "", "612 x 792", "Letter"},
        {"Legal chosen", "Legal", "612 x 1008", "Letter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RealPrintDialog dialogs;
        dialogs.paper = QLatin1String(c.paper);
        dialogs.propertiesUnchanged = true;
        frmPreview preview;
        ASSERT_TRUE(preview.RunReport(std::make_unique<FakeReport>(QList<FakeReport::PageLines>{{{"Page 1"}}, {{"Page 2"}}}), 0));
        preview.findChild<QAction*>(QStringLiteral("miFPrint"))->trigger();
        EXPECT_EQ(dialogs.messageTexts(), QStringList());
        EXPECT_EQ(queue.sheetsWritten(), std::vector<int>({1, 2})) << queue.log().toStdString() << queue.text().toStdString();
        EXPECT_EQ(queue.sheetSizes().join(QStringLiteral(" | ")).toStdString(),
                  QStringLiteral("%1 | %1").arg(QLatin1String(c.sheet)).toStdString());
        EXPECT_EQ(dialogs.paperShown.toStdString(), c.shown);
    }
}

// A queue that offers only A4 and Letter: a Legal label sheet, an A5 piece, a card of its own size
// and a #10 envelope are each said, naming the printer and the paper, before any job exists; No goes
// back without a job, Yes prints on what the queue has.
TEST_F(PieceQueueTest, APrinterWithoutThePiecesPaperIsSaidBeforeAnyJob)
{
    startQueue(PrintQueue::Offer::A4AndLetter);
    storePiece(60, 4, 8400, 11900, 11);    // A5 reception cards
    storePiece(61, 7, 5040, 2880, 256);    // a 3.5 by 2 in. place card of its own size
    exec("UPDATE LabelSetup SET LabelID = 902");
    auto labels = open<frmLabels>();
    auto envelopes = open<frmEnvelopes>();
    const auto sentence = [](const char* paper) {
        return QStringLiteral("The printer \"OrvelleTestQueue\" does not offer %1 paper, so the page may be cut off or out "
                              "of place.  Do you want to print anyway?")
            .arg(QLatin1String(paper));
    };
    struct Case {
        const char* name;
        const char* paper;
        std::function<void()> print;
        const char* jobName;
    };
    const Case cases[] = {
        {"Legal labels", "Legal", [&] { labels->PrintLabels(); }, "Dinner Invitation Labels"},
        {"an A5 piece", "A5",
         [] {
             frmStationeryDesign designer;
             designer.load(60, 4, 0, QStringLiteral("Dinner"));
             designer.runCommand(QStringLiteral("btnPrint"));
         },
         "Dinner Reception Cards"},
        {"a card of its own size", "2 x 3.5 in.",
         [] {
             frmStationeryDesign designer;
             designer.load(61, 7, 0, QStringLiteral("Dinner"));
             designer.runCommand(QStringLiteral("btnPrint"));
         },
         "Dinner Place Cards"},
        {"a #10 envelope", "Envelope #10", [&] { envelopes->PrintEnvelope(); }, "Dinner Invitation Envelope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = queue.jobCount();
        {
            DialogCountingJobs dialogs(queue);
            dialogs.answers = {platform::MsgAnswer::No};
            c.print();
            EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(), sentence(c.paper).toStdString());
            EXPECT_EQ(queue.jobCount(), before) << "a job after No";
        }
        DialogCountingJobs dialogs(queue);
        dialogs.answers = {platform::MsgAnswer::Yes};
        c.print();
        EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(), sentence(c.paper).toStdString());
        EXPECT_EQ(dialogs.jobsWhenAsked, std::vector<int>{before});
        queue.sheetsWritten();
        EXPECT_GE(queue.sheetCount(), 1) << queue.log().toStdString();
        EXPECT_EQ(queue.jobCount(), before + 1);
        EXPECT_EQ(queue.lastJobAttributes()[QStringLiteral("job-name")].toStdString(), c.jobName);
    }
    // Paper the queue offers asks nothing.
    RealPrintDialog dialogs;
    storePiece(62, 1, 12240, 15840, 1);
    frmStationeryDesign designer;
    designer.load(62, 1, 0, QStringLiteral("Dinner"));
    designer.runCommand(QStringLiteral("btnPrint"));
    EXPECT_EQ(dialogs.messageTexts(), QStringList());
    queue.sheetsWritten();
    EXPECT_EQ(queue.sheetSizes().join(QLatin1Char('|')).toStdString(), "612 x 792") << queue.lastPaper().join(QLatin1Char('|')).toStdString();
}

// "Pages:" outside the document prints nothing and says so, for a report and in the designer's job;
// the range typed comes back as typed the next time the report's dialog opens, and prints again.
TEST_F(PieceQueueTest, PagesOutsideTheDocumentAreSaidAndTheRangeTypedComesBack)
{
    startQueue(PrintQueue::Offer::AnySize);
    {
        SCOPED_TRACE("the designer's job");
        std::unique_ptr<QTextDocument> document = std::make_unique<QTextDocument>();
        document->setPageSize(QSizeF(612, 792));
        document->setPlainText(QStringLiteral("Page 1"));
        struct Case {
            const char* pages;
            const char* pageSet;
            const char* said;
        };
        const Case cases[] = {
            {"8-9", "All Pages", "Nothing was printed: the pages chosen (8-9) are not in the document, which has one page."},
            {"", "Even Pages", "Nothing was printed: none of the pages chosen is an even page."},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.pageSet);
            RealPrintDialog dialogs;
            dialogs.pages = QLatin1String(c.pages);
            dialogs.pageSet = QLatin1String(c.pageSet);
            stationery::printDocument(nullptr, *document, QStringLiteral("Menu Cards"), 0, {}, {});
            EXPECT_EQ(dialogs.messageTexts(), QStringList{QLatin1String(c.said)});
            EXPECT_EQ(queue.jobCount(), 0);
        }
    }
    frmPreview preview;
    ASSERT_TRUE(preview.RunReport(std::make_unique<FakeReport>(FakeReport::numberedPages(6)), 0));
    QAction* print = preview.findChild<QAction*>(QStringLiteral("miFPrint"));
    {
        SCOPED_TRACE("a report, 8-9 of 6 pages");
        RealPrintDialog dialogs;
        dialogs.pages = QStringLiteral("8-9");
        print->trigger();
        EXPECT_EQ(dialogs.messageTexts(),
                  QStringList{QStringLiteral("Nothing was printed: the pages chosen (8-9) are not in the document, which has 6 pages.")});
        EXPECT_EQ(queue.jobCount(), 0);
    }
    {
        SCOPED_TRACE("1,5 typed");
        RealPrintDialog dialogs;
        dialogs.pages = QStringLiteral("1,5");
        print->trigger();
        EXPECT_EQ(queue.sheetsWritten(), std::vector<int>({1, 5}));
    }
    {
        SCOPED_TRACE("opened again");
        RealPrintDialog dialogs;
        print->trigger();
        EXPECT_EQ(dialogs.pagesShown.toStdString(), "1,5");
        EXPECT_EQ(queue.sheetsWritten(), std::vector<int>({1, 5}));
    }
}

} // namespace
