// What is said before a job, through the real print dialog on the test's own queue: a line cut on
// many pages is named once with its pages, a page number drawn as three texts is the one line it
// reads as; a merged copy longer than its piece is named before any page.
#include "MadeReports.h"
#include "PieceQueueFixture.h"
#include "reportlib/ReportBase.h"
#include "reports/ReportLoader.h"
#include "reports/frmPreview.h"
#include "rtf/DocumentPictures.h"
#include "rtf/InsertedPictures.h"
#include "rtf/MergeFields.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmPrintPreview.h"
#include "support/PhotoFiles.h"
#include "support/PrintQueue.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using namespace reportlib;
using stationerytest::inches;
using testsupport::PrintQueue;
using testsupport::RealPrintDialog;

// An A4 report of fourteen pages whose guests all print within a Letter sheet and whose footer lies
// below its foot: "Date Printed: 12/16/2026" at the left, the page number ("1 of 14") at the right
// drawn as three texts, the number, "of" and the count.
std::unique_ptr<ReportBase> footedReport()
{
    std::unique_ptr<ReportBase> report = stationerytest::reportOnPaper(Length::points(595.28), Length::points(841.89));
    Section& detail = report->addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.25));
    detail.addField(QStringLiteral("txtGuest"), inches(0, 0, 3, 0.25), QStringLiteral("Guest"));
    Section& footer = report->addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), Length::inches(0.6));
    footer.addLabel(QStringLiteral("lblDatePrinted"), inches(0.125, 0.25, 2.5, 0.2), QStringLiteral("Date Printed: 12/16/2026"));
    Field& number = footer.addField(QStringLiteral("txtPageNumber"), inches(5.5, 0.25, 0.3125, 0.2));
    number.setSummary(Summary::PageNumber);
    number.setAlignment(HAlign::Right);
    footer.addLabel(QStringLiteral("lblOf"), inches(5.8125, 0.25, 0.25, 0.2), QStringLiteral("of")).setAlignment(HAlign::Center);
    footer.addField(QStringLiteral("txtPageCount"), inches(6.0625, 0.25, 0.3125, 0.2)).setSummary(Summary::PageCount);
    RowSet rows;
    rows.columns = {QStringLiteral("Guest")};
    for (int guest = 1; guest <= 540; ++guest)
        rows.rows.push_back({QStringLiteral("Guest %1").arg(guest)});
    report->setRows(std::move(rows));
    return report;
}

class LostLinesQueueTest : public stationerytest::PieceQueueTest {};

TEST_F(LostLinesQueueTest, AFooterCutOnEveryPageIsNamedOnceWithItsPages)
{
    startQueue(PrintQueue::Offer::AnySize);
    if (IsSkipped())
        return;
    for (const auto answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == platform::MsgAnswer::Yes ? "Yes" : "No");
        const int before = queue.jobCount();
        frmPreview preview;
        ASSERT_TRUE(preview.RunReport(footedReport(), 0));
        ASSERT_EQ(reports::pageCount(*preview.report()), 14);
        RealPrintDialog dialogs;
        dialogs.paper = QStringLiteral("Letter");
        dialogs.answers = {answer};
        preview.findChild<QAction*>(QStringLiteral("miFPrint"))->trigger();
        EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(),
                  "Pages 1-14 do not fit on Letter paper: \"Date Printed: 12/16/2026\" on pages 1-14, \"1 of 14\" to "
                  "\"14 of 14\" on pages 1-14 would be cut off at the edge of the sheet.  Do you want to print anyway?");
        if (answer == platform::MsgAnswer::No) {
            EXPECT_EQ(queue.jobCount(), before) << "a job after No";
            continue;
        }
        // Yes: the guests come out whole, the footer is what was said to be lost.
        queue.sheetsWritten();
        EXPECT_EQ(queue.sheetCount(), 14);
        EXPECT_TRUE(queue.text().contains(QStringLiteral("Guest 540")));
        EXPECT_FALSE(queue.text().contains(QStringLiteral("Date Printed")));
    }
}

// A Letter piece of the Dinner, "Dear <Name>" and a portrait photo placed 6.50 x 8.67 in. on its one
// page, merged for three typed names, one of a family whose name runs to three lines. Asked before
// the preview, No shows nothing and the queue gets no job; Yes previews four pages and the queue
// writes those four sheets, the family's photo alone on the fourth.
TEST_F(LostLinesQueueTest, AMergedLetterThatRunsOntoASecondSheetIsAskedBeforeAnyPage)
{
    startQueue(PrintQueue::Offer::AnySize);
    if (IsSkipped())
        return;
    exec("INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID, TopMargin, BottomMargin, LeftMargin, "
         "RightMargin, Height, Width, MultiplePerPage, Orientation, PaperSize, PaperBin) VALUES "
         "(80, :party, 1, 1440, 1440, 1440, 1440, 15840, 12240, 0, 1, 1, 0)");
    exec("INSERT INTO StationeryText (StationeryID, GuestID, Label, Print) VALUES (80, '', 'Amy Abbott', -1), "
         "(80, '', 'Ben Baker', -1), (80, '', 'Cruz-Abbott\r\nAnna and Al\r\nand their family', -1)");
    QTextDocument letter;
    QTextCursor cursor(&letter);
    cursor.insertText(QStringLiteral("Dear "));
    rtf::insertPlaceholder(cursor, rtf::Placeholder::GuestName);
    cursor.insertBlock();
    const rtf::InsertedPicture photo = rtf::insertedPicture(testsupport::photoJpeg(900, 1200), QSizeF(468, 648));
    ASSERT_EQ(photo.error, QString());
    cursor.insertImage(rtf::addPicture(letter, photo.bytes, photo.points));
    PagedTextEdit editor;
    editor.attach(&letter);
    editor.setPage(QSizeF(612, 792), QMarginsF(72, 72, 72, 72));
    for (const auto answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == platform::MsgAnswer::Yes ? "Yes" : "No");
        const int before = queue.jobCount();
        RealPrintDialog dialogs;
        dialogs.answers = {answer};
        frmPrintPreview preview;
        preview.setPieceName(QStringLiteral("Letter"));
        const bool shown = preview.prepare(editor, 80, true);
        EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(),
                  "The piece \"Letter\" runs past its page in the copy of \"Cruz-Abbott\": that copy would print on 2 pages.  "
                  "Do you want to print anyway?");
        EXPECT_EQ(shown, answer == platform::MsgAnswer::Yes);
        if (!shown) {
            EXPECT_EQ(dialogs.printRequests, 0);
            EXPECT_EQ(queue.jobCount(), before);
            continue;
        }
        EXPECT_EQ(preview.findChild<QLabel*>(QStringLiteral("lblPage"))->text(), QStringLiteral("Page 1 of 4"));
        preview.findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();
        queue.sheetsWritten();
        EXPECT_EQ(queue.sheetCount(), 4);
        QStringList sheets = queue.sheetTexts();
        for (QString& sheet : sheets)
            sheet = sheet.simplified();
        EXPECT_EQ(sheets.size(), 4);
        const qsizetype family = sheets.indexOf(QStringLiteral("Dear Cruz-Abbott Anna and Al and their family"));
        ASSERT_GE(family, 0) << sheets.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(sheets.value(family + 1), QString()) << "the photo alone on the next sheet";
        EXPECT_TRUE(sheets.contains(QStringLiteral("Dear Amy Abbott")));
        EXPECT_TRUE(sheets.contains(QStringLiteral("Dear Ben Baker")));
    }
}

} // namespace
