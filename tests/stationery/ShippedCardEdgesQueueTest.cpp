// The shipped pieces printed as a couple prints them at home: every shipped template stored for the
// Dinner and its families merged, printed from the stationery window through the real print dialog
// on the test's own queue, shown in the preview, and printed one card from the designer, with a
// photo and a caption too. A home printer loses what lies within about 12 pt of the paper's edge:
// no word comes within a quarter inch (18 pt) of it.
#include "ShippedPieceQueueFixture.h"
#include "ThanksCardSteps.h"
#include "platform/CardSpace.h"
#include "stationery/frmPrintPreview.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmStationery.h"
#include "stationery/frmStationeryDesign.h"
#include "support/PrintQueue.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

using stationerytest::linesOnCard;
using stationerytest::PrintedLine;
using testsupport::PrintQueue;
using testsupport::RealPrintDialog;

// A shipped template: its id, the stationery window's entry of a piece made from it, whether it
// prints several to a sheet, and for the cards whose sheets have margins of their own, where the
// first guest's name prints on the sheet: its card's space before below the card's top, or on the
// place card centred on the front half (points from the sheet's top left corner).
struct ShippedCase {
    int templateId;
    const char* entry;
    bool onSheet;
    std::optional<QPointF> nameAt = std::nullopt;
};

const ShippedCase shipped[] = {
    {1, "Wedding Invitations (Classic)", false},
    {2, "Wedding Invitations (Modern)", false},
    {4, "Save the Date Cards (Save the Date)", true},
    {5, "Reception Cards (Reception)", true},
    {6, "Ceremony Programs (Program)", false},
    {7, "Announcements (Announcement)", false},
    {8, "Place Cards (Place Card)", true, QPointF(105.9, 265.0)},
    {9, "Escort Cards (Escort Card)", true, QPointF(105.9, 76.0)},
    {10, "Menu Cards (Menu)", true},
    {11, "Thank You Notes (Thank You)", true},
    {12, "Thank You Notes (Short Thanks)", true},
    {13, "Response Cards (Response Card)", true},
    {14, "Table Cards (Table Card)", true},
};


// Names of one and of two lines, German ones among them, one a family of the Dinner.
const QStringList CardNames = {
    QStringLiteral("Mr. Luis Adeyemi"),
    QStringLiteral("Mr. and Mrs. Se\u00e1n Baker\r\nJoanna, Logan and \u0141ukasz"),
    QStringLiteral("Familie M\u00fcller\r\nJ\u00f6rg, Grete und \u00c4nne"),
    QStringLiteral("Frau Dr. Ilse Wei\u00df"),
};


class ShippedCardEdgesQueueTest : public stationerytest::ShippedPieceQueueTest {
protected:
    // The piece's name rows, in the grid's order, given `labels` in turn and ticked; how many.
    int nameRows(qint64 piece, const QStringList& labels)
    {
        const DbRows<qint64> rows = wedding.db().readRows(
            QStringLiteral("SELECT rowid FROM StationeryText WHERE StationeryID = :piece ORDER BY rowid"),
            {{QStringLiteral(":piece"), piece}}, [](const QSqlQuery& row) { return row.value(0).toLongLong(); });
        EXPECT_TRUE(rows.result) << qPrintable(rows.result.message());
        int named = 0;
        for (const qint64 row : rows.rows) {
            const DbResult set = wedding.db().exec(
                QStringLiteral("UPDATE StationeryText SET Label = :label, Print = -1, Freeze = -1 WHERE rowid = :row"),
                {{QStringLiteral(":label"), labels.value(named++ % int(labels.size()))}, {QStringLiteral(":row"), row}});
            EXPECT_TRUE(set) << qPrintable(set.message());
        }
        return named;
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
        if (c.nameAt) {
            // Their sheets' margins keep them clear; the name stands at its space before on its card.
            ASSERT_FALSE(printed.empty());
            EXPECT_EQ(printed.front().text, QStringLiteral("Anna"));
            EXPECT_NEAR(printed.front().box.left(), c.nameAt->x(), 0.5);
            EXPECT_NEAR(printed.front().box.top(), c.nameAt->y(), 0.5);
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
        if (!c.onSheet || c.nameAt)
            continue;
        SCOPED_TRACE(c.entry);
        const qint64 piece = storeFromTemplate(c.templateId);
        RealPrintDialog dialogs;
        frmStationeryDesign designer;
        openInDesigner(designer, piece);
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

// A card sheet's card: where the sheet's first card lies, how far apart they are, and how many
// across; the fold, where there is one, from the card's top.
struct CardSheet {
    int templateId;
    const char* entry;
    QRectF firstCard;
    QSizeF pitch;
    int across;
    int perSheet;
    double fold; // 0: the card lies flat; its words keep to the card
    double spaceBefore; // on a flat card; a folded one's words stand centred on its front half
};

// A name as the Mail Merge grid holds it, and the lines it prints as on a card of the shipped
// size: each of its lines whole where it fits across the card.
struct CardName {
    QString label;
    QStringList printed;
};

std::vector<CardName> asPrinted(const QStringList& labels)
{
    std::vector<CardName> names;
    for (const QString& label : labels)
        names.push_back({label, label.split(QStringLiteral("\r\n"))});
    return names;
}

// A couple whose one line is wider than the card, wrapped once; two families on one card; a German
// name; and a family of five lines, or three on the flat escort card, which has room for no more.
std::vector<CardName> longerNames(bool folded)
{
    const QString family = folded ? QStringLiteral("Familie Okafor\r\nChidi and Greta\r\nAda, Emeka and Lotte\r\nJ\u00fcrgen and Ngozi\r\nOma Hildegard")
                                  : QStringLiteral("Familie Okafor\r\nChidi and Greta\r\nAda, Emeka and Lotte");
    std::vector<CardName> names = asPrinted({family, QStringLiteral("Mr. and Mrs. Ken Sato\r\nMr. and Mrs. Ren\u00e9 Dubois"),
                                             QStringLiteral("Herr und Frau G\u00fcnther\r\nStra\u00dfer")});
    names.insert(names.begin() + 1, {QStringLiteral("Mrs. Scarlett and Mr. Isaac Nguy\u1ec5n"),
                                     {QStringLiteral("Mrs. Scarlett and Mr."), QStringLiteral("Isaac Nguy\u1ec5n")}});
    return names;
}

// The Place Cards and Escort Cards of names of one to five lines, German too, printed through the
// real print dialog and shown in the preview: every line of each name together, one line's height
// at most from the next, centred across its card within its side space and above its foot space,
// the place card's name centred on the front half below the fold and the escort card's at its own
// space before, on paper as in the preview.
TEST_F(ShippedCardEdgesQueueTest, EveryLineOfANameStandsTogetherBelowTheFold)
{
    startQueue(PrintQueue::Offer::AnySize);
    if (IsSkipped())
        return;
    const CardSheet sheets[] = {
        {8, "Place Cards (Place Card)", QRectF(54, 72, 252, 288), QSizeF(252, 288), 2, 4, 144, 0},
        {9, "Escort Cards (Escort Card)", QRectF(54, 36, 252, 144), QSizeF(252, 144), 2, 10, 0, 40},
    };
    const QMarginsF space = platform::cardInnerMargins();
    QTemporaryDir files;
    for (const CardSheet& cards : sheets) {
        const qint64 piece = storeFromTemplate(cards.templateId);
        printEntry(QLatin1String(cards.entry), true); // the names, as the window gathers them
        for (const std::vector<CardName>& names : {asPrinted(CardNames), longerNames(cards.fold > 0)}) {
            SCOPED_TRACE(testing::Message() << cards.entry << ", " << names.front().printed.front().toStdString() << "...");
            QStringList labels;
            for (const CardName& name : names)
                labels << name.label;
            const int named = nameRows(piece, labels);
            ASSERT_EQ(named, 4);
            const QString previewPdf = QDir(files.path()).filePath(QStringLiteral("cards%1.pdf").arg(cards.templateId));
            const std::vector<PrintQueue::SheetWord> printed = printEntry(QLatin1String(cards.entry), true, previewPdf);
            const std::vector<PrintQueue::SheetWord> shown = PrintQueue::wordsOfPdf(previewPdf);
            for (const auto* words : {&printed, &shown}) {
                SCOPED_TRACE(words == &printed ? "on paper" : "in the preview");
                for (int card = 0; card < named; ++card) {
                    SCOPED_TRACE(testing::Message() << "card " << card + 1);
                    const int onSheet = card % cards.perSheet;
                    const QRectF place = cards.firstCard.translated((onSheet % cards.across) * cards.pitch.width(),
                                                                    (onSheet / cards.across) * cards.pitch.height());
                    const std::vector<PrintedLine> lines = linesOnCard(*words, card / cards.perSheet, place);
                    const QStringList name = names[size_t(card)].printed;
                    QStringList texts;
                    for (const PrintedLine& line : lines)
                        texts << QStringLiteral("%1 at %2").arg(line.text).arg(line.box.top() - place.top());
                    // The guests sit at no table: their cards print no table line.
                    ASSERT_EQ(lines.size(), size_t(name.size())) << qPrintable(texts.join(QLatin1Char('|')));
                    if (cards.fold > 0) {
                        // The lines together in the middle of the front half's room.
                        const platform::FrontHalf front = platform::foldedFront(Length::points(place.height()));
                        EXPECT_NEAR((lines.front().box.top() + lines.back().box.bottom()) / 2 - place.top(),
                                    (front.top + front.bottom).toPoints() / 2, 3)
                            << qPrintable(texts.join(QLatin1Char('|')));
                    } else {
                        EXPECT_NEAR(lines.front().box.top() - place.top(), cards.spaceBefore, 6);
                    }
                    for (size_t line = 0; line < size_t(name.size()); ++line) {
                        SCOPED_TRACE(name.value(qsizetype(line)).toStdString());
                        const QRectF box = lines[line].box;
                        EXPECT_EQ(lines[line].text, name.value(qsizetype(line)));
                        EXPECT_GE(box.top(), place.top() + cards.fold);
                        EXPECT_LE(box.bottom(), place.bottom() - space.bottom() + 0.5);
                        EXPECT_GE(box.left(), place.left() + space.left() - 0.5);
                        EXPECT_LE(box.right(), place.right() - space.right() + 0.5);
                        EXPECT_NEAR(box.center().x(), place.center().x(), 3);
                        if (line > 0) {
                            EXPECT_LE(box.top() - lines[line - 1].box.bottom(), lines[line - 1].box.height());
                        }
                    }
                }
            }
        }
    }
}

// A place card the earlier build stored and the couple changed, its name put below the fold by its
// first paragraph's space, in its larger letters: on the sheet every line of a name of one to five
// lines stands below the fold and inside the card's space, the name centred on the front half,
// rather than its last lines running off the card's foot.
TEST_F(ShippedCardEdgesQueueTest, AnEarlierBuildsPlaceCardCentresItsNameOnTheFrontHalf)
{
    startQueue(PrintQueue::Offer::AnySize);
    if (IsSkipped())
        return;
    const qint64 piece = storeFromTemplate(8);
    const DbResult stored = wedding.db().exec(
        QStringLiteral("UPDATE StationerySetup SET Document = :document WHERE StationeryID = :piece"),
        {{QStringLiteral(":document"), QStringLiteral(R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\sb3600 {\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs36 <Guest's Name Here>}}}\par
\pard\qc\sb120 {\f0\fs22\i Tisch }{\field\fldlock{\*\fldinst ORVFIELD}{\fldrslt{\f0\fs22\i <Table#>}}}
})rtf")},
         {QStringLiteral(":piece"), piece}});
    ASSERT_TRUE(stored) << qPrintable(stored.message());
    printEntry(QStringLiteral("Place Cards (Place Card)"), true); // the names, as the window gathers them
    const QStringList names = {
        QStringLiteral("Mr. Luis Adeyemi"),
        QStringLiteral("Familie M\u00fcller\r\nJ\u00f6rg, Grete und \u00c4nne"),
        QStringLiteral("Familie Okafor\r\nChidi and Greta\r\nAda, Emeka and Lotte\r\nJ\u00fcrgen and Ngozi\r\nOma Hildegard"),
        QStringLiteral("Frau Dr. Ilse Wei\u00df"),
    };
    ASSERT_EQ(nameRows(piece, names), 4);
    const std::vector<PrintQueue::SheetWord> printed = printEntry(QStringLiteral("Place Cards (Place Card)"), true);
    const QMarginsF space = platform::cardInnerMargins();
    for (int card = 0; card < 4; ++card) {
        SCOPED_TRACE(names.value(card).toStdString());
        const QRectF place = QRectF(54, 72, 252, 288).translated((card % 2) * 252, (card / 2) * 288);
        const std::vector<PrintedLine> lines = linesOnCard(printed, 0, place);
        ASSERT_EQ(lines.size(), size_t(names.value(card).count(QStringLiteral("\r\n")) + 1));
        const platform::FrontHalf front = platform::foldedFront(Length::points(place.height()));
        EXPECT_NEAR((lines.front().box.top() + lines.back().box.bottom()) / 2 - place.top(), (front.top + front.bottom).toPoints() / 2, 3);
        for (const PrintedLine& line : lines) {
            EXPECT_GE(line.box.top(), place.center().y()) << qPrintable(line.text);
            EXPECT_LE(line.box.bottom(), place.bottom() - space.bottom() + 0.5) << qPrintable(line.text);
            EXPECT_GE(line.box.left(), place.left() + space.left() - 0.5) << qPrintable(line.text);
        }
    }
}

// The shipped place card in the designer, its name's line and the table's line as they open, then
// with three lines more typed after the name, then with the first line deleted: on the designer's
// Print every line stands below the fold inside the card's space, centred on the front half; and
// so after Save and opening the card again.
TEST_F(ShippedCardEdgesQueueTest, ThePlaceCardInTheDesignerKeepsItsNameCentredAsItIsEdited)
{
    startQueue(PrintQueue::Offer::AnySize);
    if (IsSkipped())
        return;
    const qint64 piece = storeFromTemplate(8);
    const auto printedLines = [this](frmStationeryDesign& designer) {
        RealPrintDialog dialogs;
        designer.runCommand(QStringLiteral("btnPrint"));
        EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(), "");
        queue.sheetsWritten();
        return linesOnCard(queue.words(), 0, QRectF(0, 0, 252, 288));
    };
    const auto centred = [](const std::vector<PrintedLine>& lines, size_t count) {
        ASSERT_EQ(lines.size(), count);
        const QMarginsF space = platform::cardInnerMargins();
        const platform::FrontHalf front = platform::foldedFront(Length::points(288));
        EXPECT_NEAR((lines.front().box.top() + lines.back().box.bottom()) / 2, (front.top + front.bottom).toPoints() / 2, 3);
        for (const PrintedLine& line : lines) {
            EXPECT_GE(line.box.top(), 144) << qPrintable(line.text);
            EXPECT_LE(line.box.bottom(), 288 - space.bottom() + 0.5) << qPrintable(line.text);
            EXPECT_GE(line.box.left(), space.left() - 0.5) << qPrintable(line.text);
            EXPECT_LE(line.box.right(), 252 - space.right() + 0.5) << qPrintable(line.text);
        }
    };
    {
        frmStationeryDesign designer;
        openInDesigner(designer, piece);
        PagedTextEdit& editor = designer.editor();
        {
            SCOPED_TRACE("as opened");
            centred(printedLines(designer), 2);
        }
        editor.setFocus();
        QTextCursor afterName(editor.document()->firstBlock());
        afterName.movePosition(QTextCursor::EndOfBlock);
        editor.setTextCursor(afterName);
        for (const char* line : {"Chidi and Greta", "Ada, Emeka and Lotte", "Oma Hildegard"}) {
            QTest::keyClick(&editor, Qt::Key_Return);
            QTest::keyClicks(&editor, QString::fromUtf8(line));
        }
        {
            SCOPED_TRACE("three lines typed after the name");
            centred(printedLines(designer), 5);
        }
        QTextCursor first(editor.document());
        first.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        editor.setTextCursor(first);
        QTest::keyClick(&editor, Qt::Key_Delete);
        {
            SCOPED_TRACE("the first line deleted");
            centred(printedLines(designer), 4);
        }
        designer.runCommand(QStringLiteral("btnSave"));
        designer.close();
    }
    frmStationeryDesign reopened;
    openInDesigner(reopened, piece);
    SCOPED_TRACE("saved and opened again");
    centred(printedLines(reopened), 4);
    reopened.close();
}

// Every shipped card opened in the designer: the caret on its first words, not on a blank line
// above them. A word typed there and a web page's two paragraphs pasted at the start and at the
// end keep the card's inner space: the designer's Print, through the real print dialog, has no
// word within a quarter inch of the edge, and no more after Save and opening the card again.
TEST_F(ShippedCardEdgesQueueTest, WhatIsTypedOrPastedOnAShippedCardKeepsItsInnerSpace)
{
    startQueue(PrintQueue::Offer::AnySize);
    if (IsSkipped())
        return;
    const auto pasteWebPage = [](frmStationeryDesign& designer) {
        auto* page = new QMimeData;
        page->setHtml(QStringLiteral("<html><body><p style=\"margin:0\">We loved the blue vase.</p>"
                                     "<p style=\"margin:0\">Bis bald!</p></body></html>"));
        QApplication::clipboard()->setMimeData(page);
        designer.runCommand(QStringLiteral("btnPaste"));
    };
    const auto printed = [this](frmStationeryDesign& designer) {
        RealPrintDialog dialogs;
        designer.runCommand(QStringLiteral("btnPrint"));
        EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(), "");
        queue.sheetsWritten();
        return queue.words();
    };
    for (const ShippedCase& c : shipped) {
        if (!c.onSheet || c.nameAt)
            continue;
        SCOPED_TRACE(c.entry);
        const qint64 piece = storeFromTemplate(c.templateId);
        {
            frmStationeryDesign designer;
            openInDesigner(designer, piece);
            PagedTextEdit& editor = designer.editor();
            EXPECT_EQ(editor.textCursor().blockNumber(), 0);
            EXPECT_FALSE(editor.textCursor().block().text().trimmed().isEmpty()) << "the caret on the card's first words";
            editor.setFocus();
            QTest::keyClicks(&editor, QStringLiteral("Hello "));
            editor.moveCursor(QTextCursor::Start);
            pasteWebPage(designer);
            editor.moveCursor(QTextCursor::End);
            pasteWebPage(designer);
            const std::vector<PrintQueue::SheetWord> words = printed(designer);
            EXPECT_GT(words.size(), 4u);
            EXPECT_EQ(stationerytest::wordsNearTheEdge(words).toStdString(), "") << "as edited";
            designer.runCommand(QStringLiteral("btnSave"));
            designer.close();
        }
        frmStationeryDesign reopened;
        openInDesigner(reopened, piece);
        EXPECT_TRUE(reopened.editor().toPlainText().contains(QStringLiteral("Bis bald!")));
        EXPECT_EQ(stationerytest::wordsNearTheEdge(printed(reopened)).toStdString(), "") << "saved and opened again";
        reopened.close();
    }
}

} // namespace
