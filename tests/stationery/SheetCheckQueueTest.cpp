// The check before any job, seen through the real print dialog on the test's own queues: a piece
// whose pages would be cut on the paper the user chose is said, and No leaves no job; a piece that
// fits comes out whole on the paper chosen; a "Pages:" text the dialog cannot read is said and
// prints nothing. The whole table of pieces and papers runs through the same check in SheetCheckTest.
#include "PieceQueueFixture.h"
#include "labels/PieceReport.h"
#include "labels/frmEnvelopes.h"
#include "labels/frmLabels.h"
#include "platform/PrinterSeam.h"
#include "platform/PrinterSeamSystem.h"
#include "reports/FakeReport.h"
#include "reports/frmPreview.h"
#include "stationery/frmStationeryDesign.h"
#include "support/PrintQueue.h"
#include "support/RecordingHost.h"
#include "support/WeddingFixture.h"

#include <QAction>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using testsupport::PrintQueue;
using testsupport::RealPrintDialog;

// What the user does in the dialog's page properties.
struct Properties {
    const char* paper = "";       // a paper chosen there
    const char* orientation = ""; // "portrait" or "landscape" clicked there
    bool unchanged = false;       // opened and accepted as they are
};

// Dinner's pieces: a Legal piece of 70 lines on two pages, an A5 piece, an escort card of its own
// size, the label sheet moved 6 inches in, so that it would be cut on A5, and the #10 envelope.
class SheetCheckQueueTest : public stationerytest::PieceQueueTest {
protected:
    void startQueue(PrintQueue::Offer offer)
    {
        PieceQueueTest::startQueue(offer);
        if (IsSkipped())
            return;
        exec("UPDATE LabelDefinitions SET LeftMargin = 8640, LabelWidth = 2880, HPitch = 2880 WHERE LabelID = 901");
        storePiece(70, 3, 12240, 20160, 5, 70, 1440);
        storePiece(71, 4, 8400, 11900, 11, 20, 720);
        storePiece(72, 7, 5040, 2880, 256, 3, 360);
    }
};

// A report of two pages of `size`, `rows` rows of `cells` cells, printed from its preview.
void printReport(QSizeF size, int rows, int cells)
{
    QList<FakeReport::PageLines> pages;
    for (int page = 1; page <= 2; ++page) {
        FakeReport::PageLines lines{{QStringLiteral("Page %1").arg(page)}};
        for (int row = 1; row < rows; ++row)
            lines << FakeReport::Line(cells, QStringLiteral("Guest%1 attending").arg(row));
        pages << lines;
    }
    auto report = std::make_unique<FakeReport>(pages);
    report->pageSize = size;
    frmPreview preview;
    ASSERT_TRUE(preview.RunReport(std::move(report), 0));
    preview.findChild<QAction*>(QStringLiteral("miFPrint"))->trigger();
}

void printPiece(qint64 id, int type)
{
    frmStationeryDesign designer;
    designer.load(id, type, 0, QStringLiteral("Dinner"));
    designer.runCommand(QStringLiteral("btnPrint"));
}

// Each cell: the piece printed with the properties as the case sets them; either one question and,
// after No, no job, or no question and every sheet of the size expected with every line whole on it.
struct Cell {
    const char* name;
    std::function<void()> print;
    Properties properties;
    QString said;       // the question, or empty
    const char* sheets; // the sheets written when nothing is said
    QStringList words;  // words each found on the sheets
};

void runCell(PrintQueue& queue, const Cell& c)
{
    SCOPED_TRACE(c.name);
    const int before = queue.jobCount();
    RealPrintDialog dialogs;
    dialogs.paper = QLatin1String(c.properties.paper);
    dialogs.orientation = QLatin1String(c.properties.orientation);
    dialogs.propertiesUnchanged = c.properties.unchanged;
    dialogs.answers = {platform::MsgAnswer::No};
    c.print();
    EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(), c.said.toStdString());
    if (!c.said.isEmpty()) {
        EXPECT_EQ(queue.jobCount(), before) << "a job after No";
        return;
    }
    queue.sheetsWritten();
    EXPECT_EQ(queue.sheetSizes().join(QStringLiteral(" | ")).toStdString(), c.sheets) << queue.log().toStdString();
    EXPECT_EQ(queue.wordsOffTheSheet().join(QLatin1Char(' ')).toStdString(), "");
    for (const QString& word : c.words)
        EXPECT_TRUE(queue.text().contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(word)))) << word.toStdString();
}

QStringList lineWords(int count)
{
    QStringList lines;
    for (int line = 1; line <= count; ++line)
        lines << QStringLiteral("Line %1").arg(line);
    return lines;
}

TEST_F(SheetCheckQueueTest, OnAQueueOfferingEveryPaperWhatWouldBeCutIsSaidAndTheRestComesOutWhole)
{
    startQueue(PrintQueue::Offer::AnySize);
    auto labels = open<frmLabels>();
    auto envelopes = open<frmEnvelopes>();
    QString guestsOnBothPages;
    for (int guest = 1; guest <= 10; ++guest)
        guestsOnBothPages += QStringLiteral("%1\"Guest%2 attending\" on pages 1-2").arg(guest > 1 ? ", " : "").arg(guest);
    const Cell cells[] = {
        {"a Legal piece on A4", [] { printPiece(70, 3); }, {"A4"},
         "Page 1 does not fit on A4 paper: \"Line 56\", \"Line 57\", \"Line 58\", \"Line 59\", \"Line 60\", "
         "\"Line 61\" "
         "would be cut off at the edge of the sheet.  Do you want to print anyway?", "", {}},
        {"a Legal piece, the properties unchanged", [] { printPiece(70, 3); }, {"", "", true}, "", "612 x 1008 | 612 x 1008",
         lineWords(70)},
        {"an A5 piece on Letter", [] { printPiece(71, 4); }, {"Letter"}, "", "612 x 792", lineWords(20)},
        {"an escort card on A4", [] { printPiece(72, 7); }, {"A4"}, "", "595 x 842", lineWords(3)},
        {"an escort card, the properties unchanged", [] { printPiece(72, 7); }, {"", "", true}, "", "144 x 252",
         lineWords(3)},
        {"a landscape report on A5", [] { printReport({792, 612}, 30, 4); }, {"A5"},
         // Each row's guest once, however many of its cells and pages are cut: 29 rows.
         "Pages 1-2 do not fit on landscape A5 paper: " + guestsOnBothPages + " and 19 more would be cut off at the edge "
         "of the sheet.  Do you want to print anyway?", "", {}},
        {"a landscape report turned upright", [] { printReport({792, 612}, 30, 4); }, {"", "portrait"},
         "Pages 1-2 do not fit on Letter paper: " + guestsOnBothPages + " and 19 more would be cut off at the edge of the "
         "sheet.  Do you want to print anyway?", "", {}},
        {"a portrait report on Legal", [] { printReport({612, 792}, 40, 3); }, {"Legal"}, "", "612 x 1008 | 612 x 1008",
         {QStringLiteral("Guest39")}},
        {"a label sheet on A5", [&labels] { labels->PrintLabels(); }, {"A5"},
         // "Family" ends two labels of the first sheet: named once.
         "Pages 1-2 do not fit on A5 paper: \"Anna and Al Abbott\" on page 1, \"Family\" on page 1, \"Ben and Bea Baker\" "
         "on page 1, \"Carl Clark\" on page 1, \"Dan and Dora Dixon\" on page 2 would be cut off at the edge of the sheet.  "
         "Do you want to print anyway?", "", {}},
        {"a #10 envelope on Letter", [&envelopes] { envelopes->PrintEnvelope(); }, {"Letter"}, "",
         "612 x 792 | 612 x 792 | 612 x 792 | 612 x 792", {QStringLiteral("Abbott"), QStringLiteral("Dixon")}},
        {"a #10 envelope turned upright", [&envelopes] { envelopes->PrintEnvelope(); }, {"", "portrait"},
         "Pages 1-4 do not fit on Envelope #10 paper: \"Anna and Al Abbott\" on page 1, \"Family\" on pages 1, 3, \"Ben "
         "and Bea Baker\" on page 2, \"Carl Clark\" on page 3, \"Dan and Dora Dixon\" on page 4 would be cut off at the "
         "edge of the sheet.  Do you want to print anyway?", "", {}},
        {"a label sheet on Legal", [&labels] { labels->PrintLabels(); }, {"Legal"}, "", "612 x 1008 | 612 x 1008", {}},
    };
    for (const Cell& c : cells)
        runCell(queue, c);
}

// Where the queue offers only A4 and Letter, paper chosen there is used as it is; paper it lacks is
// said once, whatever else would be said.
TEST_F(SheetCheckQueueTest, OnAQueueOfferingA4AndLetterThePaperChosenThereIsUsed)
{
    startQueue(PrintQueue::Offer::A4AndLetter);
    const Cell cells[] = {
        {"an escort card on A4", [] { printPiece(72, 7); }, {"A4"}, "", "595 x 842", lineWords(3)},
        {"an escort card printed as it is", [] { printPiece(72, 7); }, {},
         "The printer \"OrvelleTestQueue\" does not offer 2 x 3.5 in. paper, so the page may be cut off or out of place.  "
         "Do you want to print anyway?", "", {}},
        // The properties show A4, as they cannot show the card: accepted, A4 is what the user chose.
        {"an escort card, the properties unchanged", [] { printPiece(72, 7); }, {"", "", true}, "", "595 x 842",
         lineWords(3)},
        {"a Legal piece on Letter", [] { printPiece(70, 3); }, {"Letter"},
         "Page 1 does not fit on Letter paper: \"Line 52\", \"Line 53\", \"Line 54\", \"Line 55\", "
         "\"Line 56\", \"Line 57\", \"Line 58\", \"Line 59\", \"Line 60\", \"Line 61\" "
         "would be cut off at the edge of the sheet.  Do you want to print anyway?", "", {}},
        {"a landscape report, the properties unchanged", [] { printReport({792, 612}, 30, 4); }, {"", "", true}, "",
         "612 x 792 | 612 x 792", {QStringLiteral("Guest29")}},
    };
    for (const Cell& c : cells)
        runCell(queue, c);
}

// A "Pages:" text the dialog cannot read is said and prints nothing, from a report and from the
// designer, also after an earlier range printed; readable ones print as typed; on a queue without the
// paper the range is said alone, before any question of paper.
TEST_F(SheetCheckQueueTest, PagesTheDialogCannotReadAreSaidAndNothingPrints)
{
    startQueue(PrintQueue::Offer::AnySize);
    frmPreview preview;
    ASSERT_TRUE(preview.RunReport(std::make_unique<FakeReport>(FakeReport::numberedPages(6)), 0));
    QAction* print = preview.findChild<QAction*>(QStringLiteral("miFPrint"));
    struct Case {
        const char* pages;
        std::vector<int> sheets; // empty: said, no job
    };
    const Case cases[] = {
        {"2", {2}}, {"6-4", {}}, {"0", {}}, {"abc", {}}, {"1-", {}}, {"2-3,3-4", {2, 3, 4}}, {"2,2", {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        const int before = queue.jobCount();
        RealPrintDialog dialogs;
        dialogs.pages = QLatin1String(c.pages);
        print->trigger();
        if (c.sheets.empty()) {
            EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(),
                      QStringLiteral("Nothing was printed: the pages chosen (%1) could not be read.  Type pages and ranges "
                                     "from the first page to the last, separated by commas, such as 1-3,5.")
                          .arg(QLatin1String(c.pages))
                          .toStdString());
            EXPECT_EQ(queue.jobCount(), before) << "a job for pages that could not be read";
        } else {
            EXPECT_EQ(dialogs.messageTexts(), QStringList());
            EXPECT_EQ(queue.sheetsWritten(), c.sheets);
        }
    }
    SCOPED_TRACE("the designer");
    const int before = queue.jobCount();
    RealPrintDialog dialogs;
    dialogs.pages = QStringLiteral("6-4");
    printPiece(70, 3);
    EXPECT_EQ(dialogs.messageTexts().size(), 1);
    EXPECT_EQ(queue.jobCount(), before);
}

} // namespace
