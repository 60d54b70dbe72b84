// A card sheet whose only words near the paper's edge are a caption typed under a photo, placed by
// the space around the card's paragraphs and the photo's height: on a printer that cannot print
// within 12 points of the edge the caption is named before the job; on one that prints to the edge
// nothing is asked.
#include "PieceQueueFixture.h"
#include "rtf/RtfReader.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmPrintPreview.h"
#include "stationery/frmStationery.h"
#include "support/PrintQueue.h"
#include "support/WindowControls.h"

#include <QBuffer>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using testsupport::ModalMessageBoxes;
using testsupport::PrintQueue;
using testsupport::RealPrintDialog;

const char* const CaptionLine = "Our day at the lake";
// The photo's height in twips: the caption's foot a point above the card's, below the greeting's
// space before (24 pt) and the 12 pt after the greeting and after the photo.
constexpr int CaptionPhotoTwips = 6136;
// The same on a Letter page within margins of a quarter inch and none at its foot.
constexpr int CaptionPagePhotoTwips = CaptionPhotoTwips + 387 * 20;

// A Thank You card stored as an earlier build stored it: no margin of its own, its greeting at its
// space before below the card's top, a photo, and the caption after it ending a point above the
// card's foot.
QString photoCaptionCard(int photoTwips = CaptionPhotoTwips)
{
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 DejaVu Serif;}}"
                          "\\pard\\li720\\sb480\\sa240 {\\f0\\fs26 Dear }{\\field\\fldlock{\\*\\fldinst ORVFIELD \\\\d "
                          "\"3c47756573742773204e616d6520486572653e\"}{\\fldrslt{\\f0\\fs26 <Guest's Name Here>}}}"
                          "{\\f0\\fs26 , thank you for the lovely gift.}\\par"
                          "\\pard\\qc\\sa240 {\\pict\\pngblip\\picwgoal8000\\pichgoal%1 %2}\\par"
                          "\\pard\\qc {\\f0\\fs26\\i %3}}")
        .arg(photoTwips)
        .arg(QString::fromLatin1(png.toHex()), QString::fromLatin1(CaptionLine));
}

class CaptionEdgeQueueTest : public stationerytest::PieceQueueTest {
protected:
    // Two cards 8 x 5-3/8 in. down a Letter sheet from a quarter inch in: the second card's foot is
    // the paper's, and no card's side or top is within the printer's edge.
    void storeCaptionCard()
    {
        exec("INSERT INTO LabelDefinitions (LabelID, ManufacturerID, PartNumber, LabelHeight, LabelWidth, TopMargin, "
             "LeftMargin, HPitch, VPitch, NumberAcross, NumberDown, Height, Width, Orientation) "
             "SELECT 903, MIN(ManufacturerID), 'Cards 2', 7740, 11520, 360, 360, 11520, 7740, 1, 2, 15840, 12240, 1 "
             "FROM LabelManufacturers");
        const DbResult stored = wedding.db().exec(
            QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, Document, TopMargin, "
                           "BottomMargin, LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID) VALUES (:party, "
                           "10, 11, :document, 0, 0, 0, 0, 7740, 11520, -1, 903)"),
            {{QStringLiteral(":party"), wedding.dinner}, {QStringLiteral(":document"), photoCaptionCard()}});
        ASSERT_TRUE(stored) << qPrintable(stored.message());
    }
};

// How far each caption on the sheets last read ends above its sheet's foot, in points: "sheet 2: 1.0".
QStringList captionFeet(const PrintQueue& queue)
{
    QStringList feet;
    for (const PrintQueue::SheetWord& word : queue.words())
        if (word.text == QLatin1String("lake"))
            feet << QStringLiteral("sheet %1: %2").arg(word.sheet + 1).arg(word.sheetSize.height() - word.box.bottom(), 0, 'f', 1);
    return feet;
}

TEST_F(CaptionEdgeQueueTest, ACaptionUnderAPhotoWhereThePrinterCannotPrintIsNamedBeforeTheJob)
{
    startQueue(PrintQueue::Offer::AnySize, PrintQueue::HomePrinterMargin);
    if (IsSkipped())
        return;
    storeCaptionCard();
    for (const auto answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == platform::MsgAnswer::Yes ? "Yes" : "No");
        const int before = queue.jobCount();
        RealPrintDialog dialogs;
        answerWith(dialogs, answer);
        printThankYouNotes();
        EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(),
                  "Pages 1-2 print words where the printer \"OrvelleTestQueue\" cannot print, within 0.17 in. of the edge "
                  "of Letter paper: \"Our day at the lake\" on pages 1-2 would be cut off.  Set the top margin to at most "
                  "0.09 in. in Label Setup to keep them.  Do you want to print anyway?");
        if (answer == platform::MsgAnswer::No) {
            EXPECT_EQ(queue.jobCount(), before) << "a job after No";
            continue;
        }
        queue.sheetsWritten();
        EXPECT_EQ(queue.sheetCount(), 2) << queue.log().toStdString();
        EXPECT_EQ(queue.pictureCount(), 4);
        // Printed as it is: the second card's caption a point above the paper's foot, the first's
        // well clear of it.
        EXPECT_EQ(captionFeet(queue).join(QStringLiteral(", ")).toStdString(), "sheet 1: 387.9, sheet 1: 0.9, sheet 2: 387.9, sheet 2: 0.9");
    }
}

// One step aside, the merged print preview of a piece one a page: the caption under the photo at
// the page's foot is named on every page, and printed after Yes.
TEST_F(CaptionEdgeQueueTest, ACaptionUnderAPhotoOnAMergedPageIsNamedBeforeTheJob)
{
    startQueue(PrintQueue::Offer::AnySize, PrintQueue::HomePrinterMargin);
    if (IsSkipped())
        return;
    exec("INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID, TopMargin, BottomMargin, LeftMargin, "
         "RightMargin, Height, Width, MultiplePerPage, Orientation, PaperSize, PaperBin) VALUES "
         "(81, :party, 1, 360, 0, 360, 360, 15840, 12240, 0, 1, 1, 0)");
    exec("INSERT INTO StationeryText (StationeryID, GuestID, Label, Print) VALUES (81, '', 'Amy Abbott', -1), "
         "(81, '', 'Ben Baker', -1)");
    rtf::Document letter;
    ASSERT_TRUE(rtf::readStored(photoCaptionCard(CaptionPagePhotoTwips), letter).ok());
    PagedTextEdit editor;
    editor.attach(letter.body.get());
    editor.setPage(QSizeF(612, 792), QMarginsF(18, 18, 18, 0));
    for (const auto answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == platform::MsgAnswer::Yes ? "Yes" : "No");
        const int before = queue.jobCount();
        RealPrintDialog dialogs;
        answerWith(dialogs, answer);
        frmPrintPreview preview;
        preview.setPieceName(QStringLiteral("Letter"));
        ASSERT_TRUE(preview.prepare(editor, 81, true));
        preview.findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();
        EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(),
                  "Pages 1-2 print words where the printer \"OrvelleTestQueue\" cannot print, within 0.17 in. of the edge "
                  "of Letter paper: \"Our day at the lake\" on pages 1-2 would be cut off.  Widen the bottom margin to at "
                  "least 0.17 in. in Page Setup to keep them.  Do you want to print anyway?");
        if (answer == platform::MsgAnswer::No) {
            EXPECT_EQ(queue.jobCount(), before) << "a job after No";
            continue;
        }
        queue.sheetsWritten();
        EXPECT_EQ(queue.sheetCount(), 2) << queue.log().toStdString();
        EXPECT_EQ(captionFeet(queue).join(QStringLiteral(", ")).toStdString(), "sheet 1: 0.9, sheet 2: 0.9");
    }
}

// The same sheet on a printer that prints to the edge: nothing to ask, the caption printed.
TEST_F(CaptionEdgeQueueTest, ACaptionAtTheEdgeOfAPrinterThatPrintsThereIsNotAsked)
{
    startQueue(PrintQueue::Offer::AnySize);
    if (IsSkipped())
        return;
    storeCaptionCard();
    RealPrintDialog dialogs;
    printThankYouNotes();
    EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(), "");
    queue.sheetsWritten();
    EXPECT_EQ(queue.sheetCount(), 2) << queue.log().toStdString();
    EXPECT_EQ(captionFeet(queue).join(QStringLiteral(", ")).toStdString(), "sheet 1: 387.9, sheet 1: 0.9, sheet 2: 387.9, sheet 2: 0.9");
}

} // namespace
