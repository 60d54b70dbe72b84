// The shipped pieces printed as a couple prints them at home: every shipped template stored for the
// Dinner and its families merged, printed from the stationery window through the real print dialog
// on the test's own queue, shown in the preview, and printed one card from the designer, with a
// photo and a caption too. A home printer loses what lies within about 12 pt of the paper's edge:
// no word comes within a quarter inch (18 pt) of it.
#include "PieceQueueFixture.h"
#include "ThanksCardSteps.h"
#include "stationery/frmPrintPreview.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmStationery.h"
#include "stationery/frmStationeryDesign.h"
#include "support/PrintQueue.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

using testsupport::PrintQueue;
using testsupport::RealPrintDialog;

// A shipped template: its id, the stationery window's entry of a piece made from it, whether it
// prints several to a sheet, and for the cards whose sheets have margins of their own, where the
// first guest's name has always printed on the sheet (points from its top left corner).
struct ShippedCase {
    int templateId;
    const char* entry;
    bool onSheet;
    std::optional<QPointF> unchangedAt = std::nullopt;
};

const ShippedCase shipped[] = {
    {1, "Wedding Invitations (Classic)", false},
    {2, "Wedding Invitations (Modern)", false},
    {4, "Save the Date Cards (Save the Date)", true},
    {5, "Reception Cards (Reception)", true},
    {6, "Ceremony Programs (Program)", false},
    {7, "Announcements (Announcement)", false},
    {8, "Place Cards (Place Card)", true, QPointF(91.1, 72.0)},
    {9, "Escort Cards (Escort Card)", true, QPointF(105.9, 36.0)},
    {10, "Menu Cards (Menu)", true},
    {11, "Thank You Notes (Thank You)", true},
    {12, "Thank You Notes (Short Thanks)", true},
    {13, "Response Cards (Response Card)", true},
    {14, "Table Cards (Table Card)", true},
};

class ShippedCardEdgesQueueTest : public stationerytest::PieceQueueTest {
protected:
    // The Dinner's piece made from template `templateId` as the setup of a new party makes it; its id.
    qint64 storeFromTemplate(int templateId)
    {
        const DbResult cleared = wedding.db().exec(
            QStringLiteral("DELETE FROM StationerySetup WHERE PartyID = :party AND StationeryTypeID = "
                           "(SELECT StationeryTypeID FROM StationeryTemplates WHERE TemplateID = :template)"),
            {{QStringLiteral(":party"), wedding.dinner}, {QStringLiteral(":template"), templateId}});
        EXPECT_TRUE(cleared) << qPrintable(cleared.message());
        const DbResult stored = wedding.db().exec(
            QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, Document, TopMargin, "
                           "BottomMargin, LeftMargin, RightMargin, MultiplePerPage, LabelID, Orientation, PaperSize, Height, "
                           "Width) SELECT :party, StationeryTypeID, TemplateID, Document, TopMargin, BottomMargin, LeftMargin, "
                           "RightMargin, MultiplePerPage, LabelID, Orientation, PaperSize, Height, Width "
                           "FROM StationeryTemplates WHERE TemplateID = :template"),
            {{QStringLiteral(":party"), wedding.dinner}, {QStringLiteral(":template"), templateId}});
        EXPECT_TRUE(stored) << qPrintable(stored.message());
        return wedding.db().lastInsertId();
    }
    // Prints the stationery window's `entry` through the real print dialog; the queue's words.
    std::vector<PrintQueue::SheetWord> printEntry(const QString& entry, bool onSheet, const QString& previewPdf = {})
    {
        auto window = open<frmStationery>();
        auto* list = testsupport::control<QListWidget>(*window, QStringLiteral("lstStationery"));
        const auto found = list->findItems(entry, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << entry.toStdString();
        if (found.size() != 1)
            return {};
        list->setCurrentItem(found.front());
        labels::setPreviewShow([previewPdf](frmPreview& preview) {
            if (!previewPdf.isEmpty())
                QMetaObject::invokeMethod(preview.report(), "writePdf", Q_ARG(QString, previewPdf));
            preview.findChild<QAction*>(QStringLiteral("miFPrint"))->trigger();
        });
        RealPrintDialog dialogs;
        if (!onSheet) {
            // The piece one a page: the preview the window opens, printed from its own button, then closed.
            QTimer::singleShot(0, [] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* preview = qobject_cast<frmPrintPreview*>(top); preview && preview->isVisible()) {
                        preview->findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();
                        preview->close();
                    }
            });
        }
        window->PrintStationery();
        EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(), "");
        queue.sheetsWritten();
        return queue.words();
    }
};

// Every shipped template, the Dinner's four families merged into it, printed through the real print
// dialog and shown in the preview: no word within a quarter inch of the paper's edge.
TEST_F(ShippedCardEdgesQueueTest, NoShippedTemplatePrintsAWordAtThePapersEdge)
{
    startQueue(PrintQueue::Offer::AnySize);
    if (IsSkipped())
        return;
    QTemporaryDir files;
    for (const ShippedCase& c : shipped) {
        SCOPED_TRACE(c.entry);
        storeFromTemplate(c.templateId);
        const QString previewPdf = QDir(files.path()).filePath(QStringLiteral("preview%1.pdf").arg(c.templateId));
        const std::vector<PrintQueue::SheetWord> printed = printEntry(QLatin1String(c.entry), c.onSheet, previewPdf);
        EXPECT_GT(printed.size(), 3u);
        EXPECT_EQ(stationerytest::wordsNearTheEdge(printed).toStdString(), "") << "on paper";
        if (c.unchangedAt) {
            // Their sheets' margins keep them clear: they print where they always printed.
            ASSERT_FALSE(printed.empty());
            EXPECT_EQ(printed.front().text, QStringLiteral("Anna"));
            EXPECT_NEAR(printed.front().box.left(), c.unchangedAt->x(), 0.5);
            EXPECT_NEAR(printed.front().box.top(), c.unchangedAt->y(), 0.5);
        }
        if (c.onSheet) {
            const std::vector<PrintQueue::SheetWord> shown = PrintQueue::wordsOfPdf(previewPdf);
            EXPECT_EQ(shown.size(), printed.size());
            EXPECT_EQ(stationerytest::wordsNearTheEdge(shown).toStdString(), "") << "in the preview";
        }
    }
}

// The designer's own Print of one card of each shipped card template, through the real print
// dialog: the card on paper of its own size, no word within a quarter inch of the edge. The place
// and escort cards, which keep clear by their sheets' margins, are left as they were.
TEST_F(ShippedCardEdgesQueueTest, TheDesignersPrintOfAShippedCardKeepsItsWordsOffTheEdge)
{
    startQueue(PrintQueue::Offer::AnySize);
    if (IsSkipped())
        return;
    for (const ShippedCase& c : shipped) {
        if (!c.onSheet || c.unchangedAt)
            continue;
        SCOPED_TRACE(c.entry);
        const qint64 piece = storeFromTemplate(c.templateId);
        const qint32 type = wedding.db()
                                .value(QStringLiteral("SELECT StationeryTypeID FROM StationerySetup WHERE StationeryID = :piece"),
                                       {{QStringLiteral(":piece"), piece}})
                                .toInt();
        RealPrintDialog dialogs;
        frmStationeryDesign designer;
        designer.load(piece, type, 0, QStringLiteral("Dinner"));
        designer.show();
        ASSERT_EQ(designer.editor().pageCount(), 1);
        designer.runCommand(QStringLiteral("btnPrint"));
        EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(), "");
        queue.sheetsWritten();
        EXPECT_EQ(queue.sheetCount(), 1);
        const std::vector<PrintQueue::SheetWord> printed = queue.words();
        EXPECT_GT(printed.size(), 1u);
        EXPECT_EQ(stationerytest::wordsNearTheEdge(printed).toStdString(), "");
        designer.close();
    }
}

} // namespace
