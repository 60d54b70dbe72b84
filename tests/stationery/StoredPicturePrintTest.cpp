// Stored pictures that no longer pass, as earlier builds kept them, in the paths that show and
// print a piece besides the designer: the stationery window on a page and on a sheet, the merge
// preview printed, and the sheet report. Each draws the picture as far as it decodes, or a box of
// its size where nothing decodes, and none says a word: the designer does, when it opens the piece.
#include "StationeryWindowSteps.h"
#include "DesignerFixture.h"
#include "RealReports.h"
#include "reportlib/PdfText.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmStationery.h"
#include "support/PdfPictures.h"
#include "support/PhotoFiles.h"
#include "support/RecordingHost.h"
#include "support/WeddingFixture.h"
#include "support/WindowControls.h"

#include <QAbstractTextDocumentLayout>
#include <QTemporaryDir>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

using testsupport::control;

struct StoredPicture {
    const char* what;
    QByteArray bytes;
    bool boxed; // nothing of it decodes
};

std::vector<StoredPicture> storedPictures()
{
    const QByteArray photo = testsupport::photoJpeg(1200, 900, 13);
    return {{"a JPEG cut short", photo.left(photo.size() / 2), false},
            {"a JPEG with garbage inside its scan", testsupport::withGarbageInScan(photo), false},
            {"a JPEG cut within its header", photo.left(300), true},
            {"a whole JPEG short of its end marker", testsupport::withoutEndMarker(photo), false}};
}

// A first line, then the picture 90 by 67.5 points (1800 by 1350 twips), as an earlier build stored it.
QString pieceWith(const QByteArray& picture)
{
    return QString::fromLatin1("{\\rtf1\\ansi Dear guest\\par{\\pict\\jpegblip\\picwgoal1800\\pichgoal1350\n" + picture.toHex()
                               + "}\\par}");
}

// How many pixels of `rect` in `image` are not the paper's white, every third across and down.
int marked(const QImage& image, const QRect& rect)
{
    int count = 0;
    for (int y = std::max(rect.top(), 0); y < std::min(rect.bottom(), image.height()); y += 3)
        for (int x = std::max(rect.left(), 0); x < std::min(rect.right(), image.width()); x += 3)
            count += QColor(image.pixel(x, y)).lightness() < 250;
    return count;
}

class StoredPicturePrintTest : public ::testing::Test {
protected:
    StoredPicturePrintTest()
    {
        // Cards of 3.5 by 2.5 inches, 2 across and 4 down a Letter sheet, room within their inner
        // space for a line, a picture of 68 points and a line; invitations one to a page.
        exec(QStringLiteral("INSERT INTO LabelDefinitions (LabelID, LabelHeight, LabelWidth, TopMargin, LeftMargin, HPitch, VPitch, "
                            "NumberAcross, NumberDown, Height, Width, Orientation) VALUES "
                            "(900, 3600, 5040, 720, 360, 5760, 3600, 2, 4, 15840, 12240, 1)"));
        exec(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, Document, TopMargin, BottomMargin, "
                            "LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID) VALUES "
                            "(:party, 7, NULL, '', 360, 360, 360, 360, 15840, 12240, -1, 900), "
                            "(:party, 1, NULL, '', 1440, 1440, 1440, 1440, 15840, 12240, 0, NULL)"),
             {{QStringLiteral(":party"), wedding.dinner}});
        host.eventId = 1;
        host.currentParty = QStringLiteral("Dinner");
    }

    void exec(const QString& sql, const SqlParams& params = {})
    {
        const DbResult result = wedding.db().exec(sql, params);
        ASSERT_TRUE(result) << qPrintable(result.message());
    }


    // The picture's place in the preview's viewport: below the first line, 90 by 67.5 points.
    static QRect shownPlace(const PagedTextEdit& shown)
    {
        const QTextBlock second = shown.document()->begin().next();
        const QRectF line = shown.document()->documentLayout()->blockBoundingRect(second);
        const QPointF from = shown.documentToView(line.topLeft());
        const QPointF to = shown.documentToView(line.topLeft() + QPointF(90, 67.5));
        return QRectF(from, to).toRect();
    }

    WeddingFixture wedding;
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    stationerytest::ReportMessagesAsShown reportMessages;
    QTemporaryDir dir;
    QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
    QString sheetError;
    stationerytest::ReportsPrintedTo printing{sheet, sheetError};
};

TEST_F(StoredPicturePrintTest, AStoredPictureThatNoLongerPassesIsDrawnInEveryPathWithoutAWord)
{
    for (const StoredPicture& picture : storedPictures()) {
        SCOPED_TRACE(picture.what);
        exec(QStringLiteral("UPDATE StationerySetup SET Document = :doc"), {{QStringLiteral(":doc"), pieceWith(picture.bytes)}});
        dialogs.messages.clear();
        for (const QString& entry : {QStringLiteral("Wedding Invitations (Custom)"), QStringLiteral("Place Cards (Custom)")}) {
            SCOPED_TRACE(qPrintable(entry));
            const auto window = stationerytest::openedOn(entry);
            const PagedTextEdit& shown = window->preview();
            ASSERT_EQ(shown.toPlainText().count(QChar::ObjectReplacementCharacter), 1);
            EXPECT_GT(marked(shown.viewport()->grab().toImage(), shownPlace(shown)), 30) << "drawn or boxed on screen";
            if (entry.startsWith(QLatin1String("Place Cards"))) {
                sheetError = QStringLiteral("no sheet printed");
                window->PrintStationery();
                ASSERT_EQ(sheetError, QString());
                EXPECT_EQ(testsupport::pdfImages(sheet).empty(), picture.boxed) << "the sheet report";
                // The first card's picture, below its first line: 36 points in, about 68 down.
                EXPECT_GT(marked(testsupport::pdfPage(sheet, 1), QRect(40, 72, 80, 55)), 30) << "the sheet report";
            } else {
                const QString merged = dir.filePath(QStringLiteral("merged.pdf"));
                QFile::remove(merged);
                stationerytest::printedFromPreview(*window, dialogs, merged);
                EXPECT_EQ(testsupport::pdfImages(merged).empty(), picture.boxed) << "the merge printed";
                EXPECT_GT(marked(testsupport::pdfPage(merged, 1), QRect(76, 92, 80, 55)), 30) << "the merge printed";
            }
        }
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    }
}

// A piece an earlier build stored with its picture on the line between "Dear guest" and "with love"
// is laid out by the rule in every path: the picture (68 points tall) on a line of its own, "with
// love" one picture's height lower than where it stands below "Dear guest" with a line break alone,
// at the line's start. The designer printed, the merge printed, the sheet report and, on screen, the
// window's preview.
TEST_F(StoredPicturePrintTest, AStoredPictureSharingItsLineIsLaidOutByTheRuleInEveryPath)
{
    const QByteArray photo = testsupport::photoJpeg(400, 300, 5).toHex();
    const QString shared = QString::fromLatin1("{\\rtf1\\ansi Dear guest {\\pict\\jpegblip\\picwgoal1800\\pichgoal1360\n" + photo
                                               + "} with love\\par}");
    const QString broken = QStringLiteral("{\\rtf1\\ansi Dear guest\\line with love\\par}");
    // The distance from "Dear" down to "with" and across, on the first page of `pdf`.
    const auto apart = [](const QString& pdf) {
        const std::vector<pdftext::Word> words = pdftext::words(pdf);
        const pdftext::Word* dear = pdftext::find(words, QStringLiteral("Dear"));
        const pdftext::Word* with = pdftext::find(words, QStringLiteral("with"));
        EXPECT_TRUE(dear && with) << qPrintable(pdf);
        return dear && with && dear->page == 0 && with->page == 0 ? QPointF(with->left - dear->left, with->top - dear->top)
                                                                   : QPointF(-1, -1);
    };
    const auto printedApart = [&](const QString& document) {
        exec(QStringLiteral("UPDATE StationerySetup SET Document = :doc"), {{QStringLiteral(":doc"), document}});
        std::vector<QPointF> paths;
        {
            const qint64 id = wedding.db()
                                 .value(QStringLiteral("SELECT StationeryID FROM StationerySetup WHERE MultiplePerPage = 0 "
                                                       "AND StationeryTypeID = 1 AND PartyID = :party"),
                                        {{QStringLiteral(":party"), wedding.dinner}})
                                 .toLongLong();
            frmStationeryDesign designer;
            designer.load(int(id), 1, 0, QStringLiteral("Dinner"));
            designer.show();
            const QString pdf = dir.filePath(QStringLiteral("designer.pdf"));
            designer.setPageSinkFactory(designertest::pdfSink(pdf));
            dialogs.printAnswers = {true};
            designer.runCommand(QStringLiteral("btnPrint"));
            paths.push_back(apart(pdf));
            designer.close();
        }
        const auto invitations = stationerytest::openedOn(QStringLiteral("Wedding Invitations (Custom)"));
        const QString merged = dir.filePath(QStringLiteral("merged.pdf"));
        QFile::remove(merged);
        stationerytest::printedFromPreview(*invitations, dialogs, merged);
        paths.push_back(apart(merged));
        const auto cards = stationerytest::openedOn(QStringLiteral("Place Cards (Custom)"));
        sheetError = QStringLiteral("no sheet printed");
        cards->PrintStationery();
        EXPECT_EQ(sheetError, QString());
        paths.push_back(apart(sheet));
        return paths;
    };
    const std::vector<QPointF> alone = printedApart(broken);
    const std::vector<QPointF> pictured = printedApart(shared);
    const char* const names[] = {"the designer printed", "the merge printed", "the sheet report"};
    ASSERT_EQ(pictured.size(), alone.size());
    for (size_t path = 0; path < alone.size(); ++path) {
        SCOPED_TRACE(names[path]);
        EXPECT_NEAR(pictured[path].x(), alone[path].x(), 0.5);
        EXPECT_NEAR(pictured[path].y(), alone[path].y() + 68, 0.5);
    }
    // On screen, the window's preview shows the picture on a line of its own, as tall as the picture.
    const auto window = stationerytest::openedOn(QStringLiteral("Wedding Invitations (Custom)"));
    const QTextLayout* shown = window->preview().document()->firstBlock().layout();
    ASSERT_EQ(shown->lineCount(), 3);
    EXPECT_NEAR(shown->lineAt(1).height(), 68, 0.01);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
}

} // namespace
