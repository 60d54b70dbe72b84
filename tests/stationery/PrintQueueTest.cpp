// Printing pieces and reports to a real print queue of the test's own, through the real print
// dialog where what the user chooses there matters. The queue repeats pages for a copy count it is
// handed, so the file it writes shows who made the copies; it keeps what the job asked of it.
#include "platform/PageSinkRecording.h"
#include "platform/PrinterSeam.h"
#include "platform/PrinterSeamSystem.h"
#include "reports/FakeReport.h"
#include "reports/frmPreview.h"
#include "stationery/DocumentPrintJob.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmPrintPreview.h"
#include "stationery/frmStationeryDesign.h"
#include "support/PrintQueue.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using testsupport::PrintQueue;
using testsupport::QueueDialogs;
using testsupport::RealPrintDialog;

const QString PrinterOffline = QStringLiteral("An error has occurred while printing.  Make sure that the printer is on-line.");

// A stored piece of `lines` numbered lines ("Line n"), one to a paragraph.
QString numberedLines(int lines)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs24 ");
    for (int line = 1; line <= lines; ++line)
        rtf += QStringLiteral("Line %1\\par ").arg(line);
    return rtf + QLatin1Char('}');
}

// Stores piece `id` of the party 7, of stationery type `type`, with the paper `width` x `height`
// (twips) and `lines` numbered lines.
void storePiece(CDBConnection& db, qint64 id, int type, int width, int height, int paperSize, int lines)
{
    const DbResult done = db.exec(
        QStringLiteral("INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID, Document, TopMargin, BottomMargin, "
                       "LeftMargin, RightMargin, Height, Width, MultiplePerPage, Orientation, PaperSize, PaperBin) VALUES "
                       "(:id, 7, :type, :document, 1440, 1440, 1440, 1440, :height, :width, 0, 1, :size, 0)"),
        {{QStringLiteral(":id"), id},
         {QStringLiteral(":type"), type},
         {QStringLiteral(":document"), numberedLines(lines)},
         {QStringLiteral(":height"), height},
         {QStringLiteral(":width"), width},
         {QStringLiteral(":size"), paperSize}});
    ASSERT_TRUE(done) << qPrintable(done.message());
}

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
        stationery::printDocument(nullptr, *document, QStringLiteral("Copies"), 0, {}, {});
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
        stationery::printDocument(nullptr, *document, QStringLiteral("Paper"), c.bin, {}, {});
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

// Through the real print dialog, onto a queue whose own paper is A4, each piece comes out on the
// paper it is laid out on, turned where it is wider than tall, every line of it, also where the page
// properties were opened and accepted as they were, unless the user chose another paper there; the
// job carries the piece's name.
TEST_F(PrintQueueTest, ThroughTheRealDialogEachPieceComesOutOnItsOwnPaper)
{
    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Parties (PartyID, EventID, PartyName) VALUES (7, 1, 'Reception')")));
    struct Case {
        const char* name;
        qint64 piece; // 0: the shipped "Menu" template
        int type, width, height, paperSize, lines;
        bool preview; // printed from the print preview rather than the designer
        const char* sheets;
        const char* media;
        const char* word; // a word of the piece, which runs across the sheet or, turned, up it
        bool turned;
        const char* jobName;
        const char* paperInDialog = ""; // a paper the user chooses in the dialog's page properties
        bool propertiesUnchanged = false;  // the page properties opened and accepted as they are
    };
    // A sheet wider than tall feeds short side first, its page turned onto it.
    const Case cases[] = {
        {"Letter", 51, 1, 12240, 15840, 1, 20, false, "612 x 792", "Letter", "Line", false, "Reception Wedding Invitations"},
        {"Legal, two pages", 52, 3, 12240, 20160, 5, 70, false, "612 x 1008 | 612 x 1008", "Legal", "Line", false,
         "Reception Save the Date Cards"},
        {"A5 from the preview", 53, 4, 8400, 11900, 11, 20, true, "420 x 595", "A5", "Line", false, "Reception Cards"},
        {"the shipped Menu", 0, 9, 0, 0, 0, 0, false, "396 x 612", "Statement", "Dinner", true, "Menu Cards"},
        {"Letter, A5 chosen in the dialog", 54, 5, 12240, 15840, 1, 20, false, "420 x 595", "A5", "Line", false,
         "Reception Ceremony Programs", "A5"},
        {"Legal, the properties accepted unchanged", 55, 6, 12240, 20160, 5, 70, false, "612 x 1008 | 612 x 1008", "Legal",
         "Line", false, "Reception Announcements", "", true},
        {"A5 from the preview, the properties accepted unchanged", 56, 2, 8400, 11900, 11, 20, true, "420 x 595", "A5", "Line",
         false, "Reception Invitations", "", true},
    };
    platform::useSystemPrinters();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.piece)
            storePiece(*db, c.piece, c.type, c.width, c.height, c.paperSize, c.lines);
        RealPrintDialog dialogs;
        dialogs.paper = QLatin1String(c.paperInDialog);
        dialogs.propertiesUnchanged = c.propertiesUnchanged;
        frmStationeryDesign designer;
        designer.load(c.piece, c.type, c.piece ? 0 : 1, c.piece ? QStringLiteral("Reception") : QString());
        if (c.preview) {
            frmPrintPreview preview;
            preview.setPieceName(QLatin1String(c.jobName));
            ASSERT_TRUE(preview.prepare(designer.editor(), c.piece, false));
            preview.findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();
        } else {
            designer.runCommand(QStringLiteral("btnPrint"));
        }
        EXPECT_EQ(dialogs.messageTexts(), QStringList());
        queue.sheetsWritten();
        EXPECT_EQ(queue.sheetSizes().join(QStringLiteral(" | ")).toStdString(), c.sheets) << queue.log().toStdString();
        std::map<QString, QString> job = queue.lastJobAttributes();
        EXPECT_EQ(job[QStringLiteral("media")].toStdString(), c.media);
        const QSizeF word = queue.wordBox(QLatin1String(c.word));
        EXPECT_EQ(word.height() > word.width(), c.turned) << word.width() << " x " << word.height();
        EXPECT_EQ(job[QStringLiteral("job-name")].toStdString(), c.jobName);
        // The page properties show the piece's paper.
        if (c.propertiesUnchanged) {
            EXPECT_EQ(dialogs.paperShown.toStdString(), c.media);
        }
        QStringList missing;
        for (int line = 1; line <= c.lines; ++line)
            if (!queue.text().contains(QRegularExpression(QStringLiteral("\\bLine %1\\b").arg(line))))
                missing << QString::number(line);
        EXPECT_EQ(missing.join(QLatin1Char(' ')).toStdString(), "") << "lines printed nowhere";
    }
    platform::setPrinters(nullptr);
}

// Printed from a report preview or through the designer's own page loop.
enum class Via { Report, Designer };

// Three pages, each saying its number, printed from a report preview named `jobName`, or as a
// document through the designer's page loop.
void printThreePages(Via via, const QString& jobName)
{
    if (via == Via::Report) {
        frmPreview preview;
        preview.setJobName(jobName);
        ASSERT_TRUE(preview.RunReport(
            std::make_unique<FakeReport>(QList<FakeReport::PageLines>{{{"Page 1"}}, {{"Page 2"}}, {{"Page 3"}}}), 0));
        preview.findChild<QAction*>(QStringLiteral("miFPrint"))->trigger();
    } else {
        std::unique_ptr<QTextDocument> document = pagesinktest::pagedDocument(3);
        stationery::printDocument(nullptr, *document, jobName, 0, {}, {});
    }
}

// The pages chosen in the real dialog's "Pages:" box and page set are drawn by the job once, in
// each copy; the queue is asked for no page of its own choosing; the job carries its name.
TEST_F(PrintQueueTest, RangesAndPageSetsChosenInTheRealDialogPrintOnce)
{
    struct Case {
        Via via;
        const char* pages;
        const char* pageSet;
        int copies;
        std::vector<int> sheets;
    };
    const Case cases[] = {
        {Via::Designer, "2-3", "All Pages", 3, {2, 3, 2, 3, 2, 3}},
        {Via::Designer, "", "Odd Pages", 2, {1, 3, 1, 3}},
        {Via::Designer, "2-3", "Odd Pages", 1, {3}},
        {Via::Report, "2-3", "All Pages", 3, {2, 3, 2, 3, 2, 3}},
        {Via::Report, "", "Odd Pages", 2, {1, 3, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.via == Via::Report ? "report " : "designer ") << c.pages << " " << c.pageSet
                                        << " x" << c.copies);
        RealPrintDialog dialogs;
        dialogs.pages = QLatin1String(c.pages);
        dialogs.pageSet = QLatin1String(c.pageSet);
        dialogs.copies = c.copies;
        printThreePages(c.via, QStringLiteral("Guest List"));
        EXPECT_EQ(dialogs.messageTexts(), QStringList());
        EXPECT_EQ(queue.sheetsWritten(), c.sheets) << queue.log().toStdString();
        std::map<QString, QString> job = queue.lastJobAttributes();
        EXPECT_EQ(job.count(QStringLiteral("page-ranges")) + job.count(QStringLiteral("page-set")), 0u);
        EXPECT_EQ(job[QStringLiteral("job-name")].toStdString(), "Guest List");
    }
}

// A job the print system does not take is said, in a report and in the designer, whether the
// queue refuses jobs or the scheduler stopped while the dialog was open.
TEST(PrintRefused, TheUserIsToldToCheckThePrinter)
{
    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Parties (PartyID, EventID, PartyName) VALUES (7, 1, 'Reception')")));
    storePiece(*db, 51, 1, 12240, 15840, 1, 3);
    for (const Via via : {Via::Report, Via::Designer})
        for (const bool stopped : {false, true}) {
            SCOPED_TRACE(testing::Message() << (via == Via::Report ? "report, " : "designer, ")
                                            << (stopped ? "scheduler stopped" : "queue refusing jobs"));
            PrintQueue queue;
            if (const QString cannot = queue.start(); !cannot.isEmpty())
                GTEST_SKIP() << cannot.toStdString();
            RealPrintDialog dialogs;
            if (stopped)
                dialogs.whileOpen = [&queue] { queue.stop(); };
            else
                ASSERT_TRUE(queue.refuseJobs());
            if (via == Via::Report) {
                printThreePages(via, QStringLiteral("Guest List"));
            } else {
                frmStationeryDesign designer;
                designer.load(51, 1, 0, QStringLiteral("Reception"));
                designer.runCommand(QStringLiteral("btnPrint"));
            }
            EXPECT_EQ(dialogs.messageTexts(), QStringList{PrinterOffline});
        }
}

// A test program that ends short, as a fatal failure or a sanitizer's report ends it, runs no
// destructor: the scheduler it started ends with it all the same. This program is started again
// to start a queue, say its scheduler's process and end at once the way a sanitizer ends it.
TEST(PrintQueueScheduler, EndsWithATestProgramStoppedShort)
{
    const QString testName = QStringLiteral("PrintQueueScheduler.EndsWithATestProgramStoppedShort");
    if (qEnvironmentVariableIsSet("ORV_QUEUE_THEN_END")) {
        PrintQueue queue;
        const QString cannot = queue.start();
        const QString said = QStringLiteral("scheduler %1 in %2").arg(queue.schedulerProcessId()).arg(queue.folder());
        std::printf("%s\n", qPrintable(cannot.isEmpty() ? said : cannot));
        std::fflush(stdout);
        std::_Exit(1);
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORV_QUEUE_THEN_END"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testName});
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString said = QString::fromUtf8(program.readAllStandardOutput());
    const QRegularExpressionMatch scheduler = QRegularExpression(QStringLiteral("scheduler (\\d+) in (\\S+)")).match(said);
    if (!scheduler.hasMatch())
        GTEST_SKIP() << said.toStdString();
    const pid_t id = scheduler.captured(1).toInt();
    // Gone, or a zombie no one has reaped yet.
    const auto running = [id] {
        QFile status(QStringLiteral("/proc/%1/stat").arg(id));
        return status.open(QIODevice::ReadOnly) && !status.readAll().contains(") Z ");
    };
    for (int i = 0; i < 100 && running(); ++i)
        QTest::qWait(100);
    EXPECT_FALSE(running()) << "the scheduler still runs";
    if (running())
        ::kill(id, SIGKILL);
    QDir(scheduler.captured(2)).removeRecursively();
}

} // namespace
