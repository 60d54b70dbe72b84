#pragma once
// The shipped templates stored for the Dinner as the setup of a new party stores them, opened in the
// designer and printed from the stationery window through the real print dialog on the test's queue.
#include "PieceQueueFixture.h"
#include "stationery/frmPrintPreview.h"
#include "stationery/frmStationery.h"
#include "stationery/frmStationeryDesign.h"
#include "support/PrintQueue.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>

namespace stationerytest {

// The lines of the words on the card `card` of sheet `sheet`, top down: each line's box and text.
struct PrintedLine {
    QRectF box;
    QString text;
};
inline std::vector<PrintedLine> linesOnCard(const std::vector<PrintQueue::SheetWord>& words, int sheet, const QRectF& card)
{
    std::vector<PrintedLine> lines;
    for (const PrintQueue::SheetWord& word : words) {
        if (word.sheet != sheet || !card.contains(word.box.center()))
            continue;
        const auto same = std::find_if(lines.begin(), lines.end(), [&](const PrintedLine& line) {
            return std::abs(line.box.center().y() - word.box.center().y()) < 2;
        });
        if (same == lines.end()) {
            lines.push_back({word.box, word.text});
        } else {
            same->box |= word.box;
            same->text += QLatin1Char(' ') + word.text;
        }
    }
    std::sort(lines.begin(), lines.end(), [](const PrintedLine& a, const PrintedLine& b) { return a.box.top() < b.box.top(); });
    return lines;
}

class ShippedPieceQueueTest : public PieceQueueTest {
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
    // Opens the Dinner's piece `piece` in `designer`, as the stationery window's Design opens it.
    void openInDesigner(frmStationeryDesign& designer, qint64 piece)
    {
        const qint32 type = wedding.db()
                                .value(QStringLiteral("SELECT StationeryTypeID FROM StationerySetup WHERE StationeryID = :piece"),
                                       {{QStringLiteral(":piece"), piece}})
                                .toInt();
        designer.load(piece, type, 0, QStringLiteral("Dinner"));
        designer.show();
    }
    // Prints the stationery window's `entry` through the real print dialog; the queue's words.
    // `mayRunPast`: the piece may run past its card, which is then asked about and printed anyway.
    std::vector<PrintQueue::SheetWord> printEntry(const QString& entry, bool onSheet, const QString& previewPdf = {},
                                                  bool mayRunPast = false)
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
        testsupport::RealPrintDialog dialogs;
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
        if (mayRunPast) {
            // Yes to the question; any box after it answered too, so that a failure is said, not waited on.
            answerWith(dialogs, platform::MsgAnswer::Yes);
            dialogs.answers = {platform::MsgAnswer::Yes, platform::MsgAnswer::Ok, platform::MsgAnswer::Ok};
        }
        window->PrintStationery();
        const QStringList asked = dialogs.messageTexts();
        if (mayRunPast) {
            for (const QString& text : asked)
                EXPECT_TRUE(text.contains(QStringLiteral(" runs past ")) && !text.contains(QStringLiteral("margin"))) << qPrintable(text);
        } else {
            EXPECT_EQ(asked.join(QLatin1Char('|')).toStdString(), "");
        }
        queue.sheetsWritten();
        return queue.words();
    }
};

} // namespace stationerytest
