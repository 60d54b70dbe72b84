// A card's inner space is the card's own: whatever the couple does to a shipped card's words (a
// line typed after the last, the first deleted, everything replaced, a table, a web page's
// paragraph), every word prints at least that space inside each edge of its card, on the
// designer's Print and on the stationery sheet, on paper through the real print dialog on a home
// printer's queue (12 pt it cannot print) and in the sheet's preview. A card stored by the earlier
// build, whose paragraphs carried the space, prints where it did. In both editions.
#include "ShippedPieceQueueFixture.h"
#include "platform/CardSpace.h"
#include "platform/Edition.h"
#include "rtf/ParagraphSpacing.h"
#include "support/EditionFirst.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmTableDlg.h"

#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextTable>
#include <functional>
#include <numeric>
#include <tuple>

namespace {

using testsupport::PrintQueue;
using testsupport::RealPrintDialog;

struct CardCase {
    int templateId;
    const char* entry;
    const char* name;
};

const CardCase shippedCards[] = {
    {4, "Save the Date Cards (Save the Date)", "SaveTheDate"}, {5, "Reception Cards (Reception)", "Reception"},
    {8, "Place Cards (Place Card)", "PlaceCard"},              {9, "Escort Cards (Escort Card)", "EscortCard"},
    {10, "Menu Cards (Menu)", "Menu"},                         {11, "Thank You Notes (Thank You)", "ThankYou"},
    {12, "Thank You Notes (Short Thanks)", "ShortThanks"},     {13, "Response Cards (Response Card)", "ResponseCard"},
    {14, "Table Cards (Table Card)", "TableCard"},
};

// The cards of a sheet, in points from the paper's corner.
std::vector<QRectF> cardsOfSheet(CDBConnection& db, qint64 piece)
{
    std::vector<QRectF> cards;
    const DbResult read = db.forEachRow(
        QStringLiteral("SELECT d.TopMargin, d.LeftMargin, d.LabelWidth, d.LabelHeight, d.HPitch, d.VPitch, d.NumberAcross, "
                       "d.NumberDown FROM StationerySetup s INNER JOIN LabelDefinitions d ON d.LabelID = s.LabelID "
                       "WHERE s.StationeryID = :piece"),
        {{QStringLiteral(":piece"), piece}}, [&](const QSqlQuery& row) {
            const auto pt = [&row](int column) { return Length::twips(row.value(column).toDouble()).toPoints(); };
            for (int down = 0; down < row.value(7).toInt(); ++down)
                for (int across = 0; across < row.value(6).toInt(); ++across)
                    cards.emplace_back(pt(1) + across * pt(4), pt(0) + down * pt(5), pt(2), pt(3));
        });
    EXPECT_TRUE(read) << qPrintable(read.message());
    return cards;
}

// The words of `words` nearer an edge of their card than its inner space (half a point spare), or
// on no card; one text. `cards` empty: each sheet is one card of `alone` points, as the designer
// prints it; a sheet fed turned (a landscape card on portrait paper) read as the card lies.
QString wordsInsideTheSpace(const std::vector<PrintQueue::SheetWord>& words, const std::vector<QRectF>& cards,
                            QSizeF alone = {})
{
    const QMarginsF space = platform::cardInnerMargins();
    QStringList near;
    for (PrintQueue::SheetWord word : words) {
        if (cards.empty() && alone.isValid() && alone != word.sheetSize && alone.transposed() == word.sheetSize)
            word.box = QRectF(alone.width() - word.box.bottom(), word.box.left(), word.box.height(), word.box.width());
        QRectF card(QPointF(), cards.empty() && alone.isValid() ? alone : word.sheetSize);
        if (!cards.empty()) {
            const auto on = std::find_if(cards.begin(), cards.end(), [&](const QRectF& c) { return c.contains(word.box.center()); });
            if (on == cards.end()) {
                near << QStringLiteral("%1 (on no card)").arg(word.text);
                continue;
            }
            card = *on;
        }
        const double left = word.box.left() - card.left(), top = word.box.top() - card.top();
        const double right = card.right() - word.box.right(), bottom = card.bottom() - word.box.bottom();
        if (left < space.left() - 0.5 || right < space.right() - 0.5 || top < space.top() - 0.5 || bottom < space.bottom() - 0.5)
            near << QStringLiteral("%1 (sheet %2: %3 %4 %5 %6 pt)")
                        .arg(word.text)
                        .arg(word.sheet + 1)
                        .arg(left, 0, 'f', 1)
                        .arg(top, 0, 'f', 1)
                        .arg(right, 0, 'f', 1)
                        .arg(bottom, 0, 'f', 1);
    }
    return near.join(QStringLiteral(", "));
}

using testsupport::EditionFirst;

// What a couple does to a card's words in the designer, and the word each leaves on paper.
struct CardEdit {
    const char* name;
    std::function<void(frmStationeryDesign&)> apply;
    const char* leaves;
};

void typeLinesAfterTheLast(frmStationeryDesign& designer)
{
    PagedTextEdit& editor = designer.editor();
    editor.setFocus();
    editor.moveCursor(QTextCursor::End);
    for (int line = 1; line <= 5; ++line) {
        QTest::keyClick(&editor, Qt::Key_Return);
        QTest::keyClicks(&editor, QStringLiteral("Line%1").arg(line));
    }
}

void deleteTheFirstLine(frmStationeryDesign& designer)
{
    PagedTextEdit& editor = designer.editor();
    editor.setFocus();
    QTextCursor first(editor.document());
    first.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    editor.setTextCursor(first);
    QTest::keyClick(&editor, Qt::Key_Delete);
}

void replaceEverything(frmStationeryDesign& designer)
{
    PagedTextEdit& editor = designer.editor();
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&editor, QStringLiteral("Hello"));
}

void insertATable(frmStationeryDesign& designer)
{
    PagedTextEdit& editor = designer.editor();
    editor.moveCursor(QTextCursor::End);
    // Insert > Table as it opens: two rows of two.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<frmTableDlg*>(QApplication::activeModalWidget()))
            testsupport::control<QPushButton>(*dialog, QStringLiteral("btnOK"))->click();
    });
    designer.runCommand(QStringLiteral("btnInsertTable"));
    QTextTable* table = editor.textCursor().currentTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), 2);
    ASSERT_EQ(table->columns(), 2);
    const QStringList words = {QStringLiteral("North"), QStringLiteral("South"), QStringLiteral("East"), QStringLiteral("West")};
    for (int cell = 0; cell < 4; ++cell) {
        editor.setTextCursor(table->cellAt(cell / 2, cell % 2).firstCursorPosition());
        QTest::keyClicks(&editor, words[cell]);
    }
}

void pasteABrowsersParagraph(frmStationeryDesign& designer)
{
    designer.editor().moveCursor(QTextCursor::End);
    auto* page = new QMimeData;
    page->setHtml(QStringLiteral("<html><body><p style=\"margin:0;text-indent:0\">We loved the blue vase and the long "
                                 "letter you wrote with it, thank you both so very much</p></body></html>"));
    QApplication::clipboard()->setMimeData(page);
    designer.runCommand(QStringLiteral("btnPaste"));
}

const CardEdit edits[] = {
    {"Enter and five lines after the last", typeLinesAfterTheLast, "Line5"},
    {"the first line deleted", deleteTheFirstLine, nullptr},
    {"Select All and a word typed", replaceEverything, "Hello"},
    {"a 2 x 2 table", insertATable, "West"},
    {"a browser's paragraph pasted", pasteABrowsersParagraph, "vase"},
};

class CardInnerSpaceQueueTest : public ::testing::WithParamInterface<const char*>,
                                private EditionFirst,
                                public stationerytest::ShippedPieceQueueTest {
protected:
    CardInnerSpaceQueueTest() : EditionFirst(GetParam()) {}
};

// A shipped card in an edition, its wedding made in that edition's own database.
class ShippedCardEditsQueueTest : public ::testing::WithParamInterface<std::tuple<const char*, int>>,
                                  private EditionFirst,
                                  public stationerytest::ShippedPieceQueueTest {
protected:
    ShippedCardEditsQueueTest() : EditionFirst(std::get<0>(GetParam())) {}
};

// Each shipped card, each edit: on the designer's Print, on the sheet and in its preview every word
// keeps the card's inner space; the lines typed after the last stand at their own spacing.
TEST_P(ShippedCardEditsQueueTest, EveryEditKeepsTheCardsWordsInsideItsInnerSpace)
{
    startQueue(PrintQueue::Offer::AnySize, 12);
    if (IsSkipped())
        return;
    QTemporaryDir files;
    const CardCase& card = shippedCards[std::get<1>(GetParam())];
    {
        for (const CardEdit& edit : edits) {
            SCOPED_TRACE(testing::Message() << card.entry << ", " << edit.name);
            const qint64 piece = storeFromTemplate(card.templateId);
            {
                frmStationeryDesign designer;
                openInDesigner(designer, piece);
                const QTextBlockFormat last = designer.editor().document()->lastBlock().blockFormat();
                edit.apply(designer);
                // A card the edit carried past its foot is asked about, and printed all the same.
                RealPrintDialog dialogs;
                answerWith(dialogs, platform::MsgAnswer::Yes);
                designer.runCommand(QStringLiteral("btnPrint"));
                for (const QString& asked : dialogs.messageTexts())
                    EXPECT_TRUE(asked.contains(QLatin1String(" runs past ")) || asked.contains(QLatin1String(" runs to ")))
                        << qPrintable(asked);
                queue.sheetsWritten();
                const std::vector<PrintQueue::SheetWord> printed = queue.words();
                EXPECT_GT(printed.size(), 0u);
                EXPECT_EQ(wordsInsideTheSpace(printed, {}, designer.editor().pageSize()).toStdString(), "") << "the designer's Print";
                if (edit.leaves) {
                    EXPECT_TRUE(std::any_of(printed.begin(), printed.end(),
                                            [&](const PrintQueue::SheetWord& w) { return w.text.contains(QLatin1String(edit.leaves)); }));
                }
                // Typed lines one below the other at their paragraph's own spacing, not its card's space.
                std::vector<QRectF> typed;
                for (const PrintQueue::SheetWord& word : printed)
                    if (word.text.startsWith(QLatin1String("Line")) && word.sheet == 0)
                        typed.push_back(word.box);
                for (size_t line = 1; line < typed.size(); ++line)
                    EXPECT_LE(typed[line].top() - typed[line - 1].top(),
                              typed[line - 1].height() * 1.5 + (rtf::spaceBefore(last) + rtf::spaceAfter(last)).toPoints())
                        << "typed line " << line + 1;
                designer.runCommand(QStringLiteral("btnSave"));
                designer.close();
            }
            const QString previewPdf = QDir(files.path()).filePath(QStringLiteral("sheet.pdf"));
            const std::vector<PrintQueue::SheetWord> onSheet = printEntry(QLatin1String(card.entry), true, previewPdf, true);
            const std::vector<QRectF> cards = cardsOfSheet(wedding.db(), piece);
            // The Dinner's guests have no table: with its first line gone, the place and escort
            // cards keep only their table's line, which such a guest's card leaves out.
            if (edit.leaves) {
                EXPECT_GT(onSheet.size(), 0u) << "on the sheet";
            }
            EXPECT_EQ(wordsInsideTheSpace(onSheet, cards).toStdString(), "") << "on the sheet";
            EXPECT_EQ(wordsInsideTheSpace(PrintQueue::wordsOfPdf(previewPdf), cards).toStdString(), "") << "in the preview";
        }
    }
}

// The cards as the earlier build shipped them, their inner space carried by their paragraphs (the
// first one's space before, every one's indents and tab stops, the last one's space after), and
// the place and escort cards of before: printed on the sheet, every word where the card shipped now
// prints it. A card whose paragraphs carry the space only in part prints its words further in.
TEST_P(CardInnerSpaceQueueTest, ACardStoredByTheEarlierBuildPrintsItsWordsWhereTheyWere)
{
    startQueue(PrintQueue::Offer::AnySize, 12);
    if (IsSkipped())
        return;
    struct Stored {
        int templateId;
        const char* entry;
        const char* document;
    };
    const Stored earlier[] = {
        {11, "Thank You Notes (Thank You)", R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\li432\ri432\sb792\sa240 {\f0\fs26 Dear }{\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs26 <Guest's Name Here>}}}{\f0\fs26 ,}\par
\pard\li432\ri432\sa240 {\f0\fs26 Thank you so much for [the gift]. [A line about how you will use it, or what it meant to you.]}\par
\pard\li432\ri432\sa240 {\f0\fs26 It meant a great deal to have you with us on our day.}\par
\pard\li432\ri432 {\f0\fs26\i With love,}\par
\pard\li432\ri432\sa432 {\f0\fs26 [Bride's name] & [Groom's name]}
})rtf"},
        {13, "Response Cards (Response Card)", R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\li432\ri432\sb792\sa240 {\f0\fs24\i Please reply by [date]}\par
\pard\li432\ri432\sa240 {\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs26 <Guest's Name Here>}}}\par
\pard\li432\ri432\tx1152 {\f0\fs24 ___\tab will gladly attend}\par
\pard\li432\ri432\sa240\tx1152 {\f0\fs24 ___\tab regretfully cannot attend}\par
\pard\li432\ri432 {\f0\fs24 Number of guests: ____}\par
\pard\li432\ri432\sb120\sa432 {\f0\fs22 Meal: ___ [first choice]  ___ [second choice]  ___ [third choice]}
})rtf"},
        {9, "Escort Cards (Escort Card)", R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\sb800 {\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs30 <Guest''s Name Here>}}}\par
\pard\qc\sb160 {\f0\fs24 Table }{\field\fldlock{\*\fldinst ORVFIELD}{\fldrslt{\f0\fs24 <Table#>}}}{\f0\fs24 , seat }{\field\fldlock{\*\fldinst ORVFIELD}{\fldrslt{\f0\fs24 <Seat#>}}}
})rtf"},
    };
    const auto storeDocument = [this](qint64 piece, const QString& document) {
        const DbResult stored = wedding.db().exec(QStringLiteral("UPDATE StationerySetup SET Document = :document WHERE StationeryID = :piece"),
                                                  {{QStringLiteral(":document"), document}, {QStringLiteral(":piece"), piece}});
        ASSERT_TRUE(stored) << qPrintable(stored.message());
    };
    for (const Stored& card : earlier) {
        SCOPED_TRACE(card.entry);
        const qint64 piece = storeFromTemplate(card.templateId);
        const std::vector<PrintQueue::SheetWord> now = printEntry(QLatin1String(card.entry), true);
        QString document = QString::fromUtf8(card.document).replace(QStringLiteral("''"), QStringLiteral("'"));
        storeDocument(piece, document);
        const std::vector<PrintQueue::SheetWord> then = printEntry(QLatin1String(card.entry), true);
        ASSERT_EQ(then.size(), now.size());
        for (size_t word = 0; word < now.size(); ++word) {
            EXPECT_EQ(then[word].text, now[word].text);
            EXPECT_NEAR(then[word].box.left(), now[word].box.left(), 0.5) << qPrintable(now[word].text);
            EXPECT_NEAR(then[word].box.top(), now[word].box.top(), 0.5) << qPrintable(now[word].text);
        }
        if (!document.contains(QLatin1String("\\pard\\li432\\ri432 {")))
            continue;
        // One paragraph without the earlier indents: the others keep theirs, and the card's space
        // comes on top; the first line where it was, each first word of a line no nearer the edge.
        storeDocument(piece, document.replace(QStringLiteral("\\pard\\li432\\ri432 {"), QStringLiteral("\\pard {")));
        const std::vector<PrintQueue::SheetWord> partly = printEntry(QLatin1String(card.entry), true);
        EXPECT_EQ(wordsInsideTheSpace(partly, cardsOfSheet(wedding.db(), piece)).toStdString(), "");
        ASSERT_FALSE(partly.empty());
        EXPECT_NEAR(partly.front().box.top(), now.front().box.top(), 0.5);
        const double nearest = std::min_element(now.begin(), now.end(), [](const auto& a, const auto& b) {
                                   return a.box.left() < b.box.left();
                               })->box.left();
        for (const PrintQueue::SheetWord& word : partly)
            EXPECT_GE(word.box.left(), nearest - 0.5) << qPrintable(word.text);
    }
}

// The escort card on an A4 sheet of cards: every word keeps the card's inner space.
TEST_P(CardInnerSpaceQueueTest, CardsOnAnA4SheetKeepTheSpace)
{
    startQueue(PrintQueue::Offer::AnySize, 12);
    if (IsSkipped())
        return;
    const qint64 piece = storeFromTemplate(9);
    const DbResult moved = wedding.db().exec(QStringLiteral("UPDATE StationerySetup SET LabelID = 13 WHERE StationeryID = :piece"),
                                             {{QStringLiteral(":piece"), piece}});
    ASSERT_TRUE(moved) << qPrintable(moved.message());
    const std::vector<PrintQueue::SheetWord> printed = printEntry(QStringLiteral("Escort Cards (Escort Card)"), true);
    ASSERT_FALSE(printed.empty());
    EXPECT_NEAR(printed.front().sheetSize.width(), 595.3, 1);
    EXPECT_EQ(wordsInsideTheSpace(printed, cardsOfSheet(wedding.db(), piece)).toStdString(), "");
}

int sheetsOf(const std::vector<PrintQueue::SheetWord>& printed)
{
    int sheets = 0;
    for (const PrintQueue::SheetWord& word : printed)
        sheets = std::max(sheets, word.sheet + 1);
    return sheets;
}

// The lines of each card that has any, top down, read as a couple reads a card with a header and a
// footer: the header first, the footer last, no line over another. One text; empty when all read so.
QString linesOverlappingOrOutOfPlace(const std::vector<PrintQueue::SheetWord>& printed, const std::vector<QRectF>& cards)
{
    QStringList wrong;
    int cardsRead = 0;
    for (int sheet = 0; sheet < sheetsOf(printed); ++sheet) {
        for (const QRectF& card : cards) {
            const std::vector<stationerytest::PrintedLine> lines = stationerytest::linesOnCard(printed, sheet, card);
            if (lines.empty())
                continue;
            ++cardsRead;
            if (lines.size() < 3 || lines.front().text != QLatin1String("Our wedding day")
                || lines.back().text != QLatin1String("With love"))
                wrong << QStringLiteral("sheet %1, card at %2, %3 pt reads: %4")
                             .arg(sheet + 1)
                             .arg(card.left(), 0, 'f', 1)
                             .arg(card.top(), 0, 'f', 1)
                             .arg(std::accumulate(lines.begin(), lines.end(), QString(), [](const QString& all, const auto& line) {
                                 return all + line.text + QLatin1Char('/');
                             }));
            for (size_t line = 1; line < lines.size(); ++line)
                if (lines[line].box.top() < lines[line - 1].box.bottom() - 0.5)
                    wrong << QStringLiteral("\"%1\" over \"%2\"").arg(lines[line].text, lines[line - 1].text);
        }
    }
    if (cardsRead == 0)
        wrong << QStringLiteral("no card printed");
    return wrong.join(QStringLiteral(", "));
}

// A header and a footer of one line on the escort card, as a word processor stores them (each
// ending with its paragraph's mark, which takes no line): every word keeps the card's inner space,
// the header's above the names and the footer's below them, on the designer's Print and on the
// sheet. The Dinner's names of two lines leave little room between header and footer: what would
// not fit may only be asked about, never printed over the footer. With names of one line, and with
// a header and footer typed in the dialog's own words, every card holds its words and nothing is
// asked.
TEST_P(CardInnerSpaceQueueTest, AnEscortCardsHeaderAndFooterKeepTheSpace)
{
    startQueue(PrintQueue::Offer::AnySize, 12);
    if (IsSkipped())
        return;
    const qint64 escort = storeFromTemplate(9);
    const SqlParams piece = {{QStringLiteral(":piece"), escort}};
    const QString shipped =
        wedding.db().value(QStringLiteral("SELECT Document FROM StationerySetup WHERE StationeryID = :piece"), piece).toString();
    QString document = shipped;
    document.insert(document.indexOf(QLatin1String("\\pard")),
                    QStringLiteral("{\\header \\pard\\qc {\\f0\\fs24 Our wedding day}\\par}{\\footer \\pard\\qc {\\f0\\fs24 With love}\\par}"));
    const DbResult stored = wedding.db().exec(QStringLiteral("UPDATE StationerySetup SET Document = :document WHERE StationeryID = :piece"),
                                              {{QStringLiteral(":document"), document}, {QStringLiteral(":piece"), escort}});
    ASSERT_TRUE(stored) << qPrintable(stored.message());
    {
        frmStationeryDesign designer;
        openInDesigner(designer, escort);
        RealPrintDialog dialogs;
        designer.runCommand(QStringLiteral("btnPrint"));
        EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(), "") << "the designer's Print";
        queue.sheetsWritten();
        const std::vector<PrintQueue::SheetWord> printed = queue.words();
        const QSizeF card = designer.editor().pageSize();
        EXPECT_EQ(sheetsOf(printed), 1) << "the designer's Print";
        EXPECT_EQ(wordsInsideTheSpace(printed, {}, card).toStdString(), "") << "the designer's Print";
        // The card fed turned: its lines read as it lies.
        std::vector<PrintQueue::SheetWord> asItLies = printed;
        for (PrintQueue::SheetWord& word : asItLies)
            if (card != word.sheetSize && card.transposed() == word.sheetSize)
                word.box = QRectF(card.width() - word.box.bottom(), word.box.left(), word.box.height(), word.box.width());
        EXPECT_EQ(linesOverlappingOrOutOfPlace(asItLies, {QRectF(QPointF(), card)}).toStdString(), "") << "the designer's Print";
        designer.close();
    }
    const std::vector<QRectF> cards = cardsOfSheet(wedding.db(), escort);
    {
        SCOPED_TRACE("names of two lines");
        const std::vector<PrintQueue::SheetWord> printed = printEntry(QStringLiteral("Escort Cards (Escort Card)"), true, {}, true);
        EXPECT_EQ(wordsInsideTheSpace(printed, cards).toStdString(), "");
        EXPECT_EQ(linesOverlappingOrOutOfPlace(printed, cards).toStdString(), "");
    }
    {
        SCOPED_TRACE("names of one line");
        // Frozen, the names stay as they are when the window opens; those of two lines left out.
        const DbResult oneLine = wedding.db().exec(
            QStringLiteral("UPDATE StationeryText SET Freeze = -1, Print = CASE WHEN instr(Label, char(10)) > 0 THEN 0 "
                           "ELSE -1 END WHERE StationeryID = :piece"),
            piece);
        ASSERT_TRUE(oneLine) << qPrintable(oneLine.message());
        QStringList names;
        const DbResult read = wedding.db().forEachRow(
            QStringLiteral("SELECT Label FROM StationeryText WHERE StationeryID = :piece AND Print = -1"), piece,
            [&names](const QSqlQuery& row) { names << row.value(0).toString().trimmed(); });
        ASSERT_TRUE(read) << qPrintable(read.message());
        ASSERT_FALSE(names.isEmpty());
        const std::vector<PrintQueue::SheetWord> printed = printEntry(QStringLiteral("Escort Cards (Escort Card)"), true);
        EXPECT_EQ(wordsInsideTheSpace(printed, cards).toStdString(), "");
        EXPECT_EQ(linesOverlappingOrOutOfPlace(printed, cards).toStdString(), "");
        QStringList onCards;
        for (int sheet = 0; sheet < sheetsOf(printed); ++sheet)
            for (const QRectF& card : cards)
                for (const stationerytest::PrintedLine& line : stationerytest::linesOnCard(printed, sheet, card))
                    onCards << line.text;
        for (const QString& name : names)
            EXPECT_TRUE(onCards.contains(name)) << qPrintable(name);
    }
    {
        SCOPED_TRACE("typed in the dialog, names of one line");
        const DbResult reset = wedding.db().exec(QStringLiteral("UPDATE StationerySetup SET Document = :document WHERE StationeryID = :piece"),
                                                 {{QStringLiteral(":document"), shipped}, {QStringLiteral(":piece"), escort}});
        ASSERT_TRUE(reset) << qPrintable(reset.message());
        frmStationeryDesign designer;
        openInDesigner(designer, escort);
        RealPrintDialog dialogs;
        bool shown = false;
        // View > Headers and Footers: a line typed into each part in the dialog's own words, OK.
        QTimer::singleShot(0, [&shown] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = true;
            for (const auto& [part, words] : {std::pair{"txtHeader", "Our wedding day"}, std::pair{"txtFooter", "With love"}}) {
                auto* editor = testsupport::control<QTextEdit>(*dialog, QLatin1String(part));
                editor->setFocus();
                QTest::keyClicks(editor, QLatin1String(words));
            }
            testsupport::control<QPushButton>(*dialog, QStringLiteral("cmdButton(0)"))->click();
        });
        designer.runCommand(QStringLiteral("btnHeadersAndFooters"));
        ASSERT_TRUE(shown);
        designer.runCommand(QStringLiteral("btnSave"));
        designer.close();
        EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(), "") << "the dialog";
        const std::vector<PrintQueue::SheetWord> printed = printEntry(QStringLiteral("Escort Cards (Escort Card)"), true);
        EXPECT_EQ(wordsInsideTheSpace(printed, cards).toStdString(), "");
        EXPECT_EQ(linesOverlappingOrOutOfPlace(printed, cards).toStdString(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, ShippedCardEditsQueueTest,
                         ::testing::Combine(::testing::Values(edition::MainProduct, edition::PrivateLabelProduct),
                                            ::testing::Range(0, int(std::size(shippedCards)))),
                         [](const auto& info) {
                             const bool main = QByteArray(std::get<0>(info.param)).left(3) == "Orv";
                             return std::string(main ? "Orvelle_" : "Lumisca_") + shippedCards[std::get<1>(info.param)].name;
                         });

INSTANTIATE_TEST_SUITE_P(Editions, CardInnerSpaceQueueTest, ::testing::Values(edition::MainProduct, edition::PrivateLabelProduct),
                         [](const auto& info) { return std::string(QByteArray(info.param).left(3) == "Orv" ? "Orvelle" : "Lumisca"); });

} // namespace
