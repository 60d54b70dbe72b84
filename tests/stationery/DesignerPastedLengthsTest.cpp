// A web page's lengths past any card: a table's cell padding, cell spacing, margins, widths and
// borders, paragraphs' margins, indents and line heights, letters' sizes and spacing and pictures'
// sizes of a million to a billion pixels,
// pasted or dropped into the body or into a card's header. Each goes in held to the page, as a
// stored piece's are on reading, or is refused in words; none holds the window. A header of such
// paragraphs is laid out on the card and at OK is taken within a quarter of it or refused.
#include "PicturePlaces.h"
#include "platform/TextMeasure.h"
#include "rtf/HeaderFooterPlaces.h"
#include "rtf/ParagraphSpacing.h"
#include "rtf/PointLayout.h"
#include "rtf/RtfDocument.h"
#include "support/PdfPictures.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDropEvent>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace designertest;

// Both paragraphs carry `style` verbatim, and each holds a word the tests search for afterwards,
// so a paste that keeps either paragraph can be recognised.
QString paragraphs(const QString& style)
{
    // arg fills both %1 places with the same style, so "margin: 1000000px" lands on each of the
    // two paragraphs.
    return QStringLiteral("<p style=\"%1\">Our first dance</p><p style=\"%1\">and the next</p>").arg(style);
}

// The HTML of each shape with `pixels` for its length.
std::vector<std::pair<std::string, QString>> extremeHtml(const QString& pixels)
{
    // One row of two cells; "first dance" gives every table shape the word dance that the tests
    // look for once the paste is in.
    const QString cell = QStringLiteral("<tr><td>Our</td><td>first dance</td></tr>");
    // A web page's picture held in its data comes through the picture door with its table.
    const QString crest = QStringLiteral("data:image/png;base64,")
                          + QString::fromLatin1(testsupport::pngOf(30, 20, Qt::darkGreen).toBase64());
    // Each pair is a name for SCOPED_TRACE and its HTML; there are 17 shapes. With pixels
    // "1000000", "table margin" becomes <table border="1" style="margin: 1000000px">, and "a
    // letter size in points" uses the same number with pt in place of px.
    return {
        {"a picture's cell padding",
         QStringLiteral("<table cellpadding=\"%1\"><tr><td><img src=\"%2\"></td><td>first dance</td></tr></table>")
             .arg(pixels, crest)},
        {"cell padding", QStringLiteral("<table border=\"1\" cellpadding=\"%1\">%2</table>").arg(pixels, cell)},
        {"cell spacing", QStringLiteral("<table border=\"1\" cellspacing=\"%1\">%2</table>").arg(pixels, cell)},
        {"table margin", QStringLiteral("<table border=\"1\" style=\"margin: %1px\">%2</table>").arg(pixels, cell)},
        {"table border", QStringLiteral("<table border=\"%1\">%2</table>").arg(pixels, cell)},
        {"table width", QStringLiteral("<table width=\"%1\">%2</table>").arg(pixels, cell)},
        {"a cell's padding and width",
         QStringLiteral("<table><tr><td style=\"padding: %1px\" width=\"%1\">Our</td><td>dance</td></tr></table>").arg(pixels)},
        // Two paragraphs: the first joins the one it is pasted into and takes its format.
        {"paragraph margins", paragraphs(QStringLiteral("margin: %1px").arg(pixels))},
        {"paragraph margins below nothing",
         paragraphs(QStringLiteral("margin-left: -%1px; margin-right: -%1px").arg(pixels))},
        {"an indent and a line height", paragraphs(QStringLiteral("text-indent: %1px; line-height: %1px").arg(pixels))},
        {"letter spacing", paragraphs(QStringLiteral("letter-spacing: %1px").arg(pixels))},
        {"letter spacing below nothing", paragraphs(QStringLiteral("letter-spacing: -%1px").arg(pixels))},
        {"word spacing", paragraphs(QStringLiteral("word-spacing: %1px; word-spacing: -%1px").arg(pixels))},
        {"a letter size", paragraphs(QStringLiteral("font-size: %1px").arg(pixels))},
        {"a letter size in points", paragraphs(QStringLiteral("font-size: %1pt").arg(pixels))},
        {"a picture's width and height",
         QStringLiteral("<p>Our first dance <img src=\"%2\" width=\"%1\" height=\"%1\"></p>").arg(pixels, crest)},
        {"a picture's width", QStringLiteral("<p>Our first dance <img src=\"%2\" width=\"%1\"></p>").arg(pixels, crest)},
    };
}

// Every shape is tried at each of these four lengths, so each pass of a test below runs 17 × 4 =
// 68 cases.
const QStringList Pixels{QStringLiteral("1000000"), QStringLiteral("10000000"), QStringLiteral("30000000"),
                         QStringLiteral("1000000000")};

// The first length of `document` past the largest page, named; empty where each is within it.
std::string pastThePage(const QTextDocument& document)
{
    // Paragraph lengths are compared in points against this bound, while frames, tables and
    // pictures are compared in layout units against mostUnits.
    const double mostPoints = rtf::LargestPage.toPoints();
    const double mostUnits = platform::layoutUnits(rtf::LargestPage);
    // A non-finite value counts as past, and abs catches negative lengths such as margin-left:
    // -1000000px; the 0.01 absorbs rounding, so with most = 100 a value of 100.005 passes and
    // 100.02 does not.
    const auto past = [](double value, double most) { return !std::isfinite(value) || std::abs(value) > most + 0.01; };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        // Left and right margins and the indent are read straight from the block format; the space
        // before and after go through the rtf helpers and are turned into points.
        for (const double value : {format.leftMargin(), format.rightMargin(), rtf::spaceBefore(format).toPoints(),
                                   rtf::spaceAfter(format).toPoints(), format.textIndent()})
            if (past(value, mostPoints))
                return "a paragraph's margin or indent of " + std::to_string(value);
        if (const double line = rtf::lineLength(format).toPoints(); past(line, mostPoints))
            return "a line height of " + std::to_string(line);
    }
    // Bound for letter and word spacing: the largest letter size in points, expressed in layout
    // units.
    const double mostLetter = platform::layoutUnits(Length::points(rtf::LargestFontPoints));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // A point size must stay within LargestFontPoints; a pixel size is allowed
            // LargestFontPoints × 96 / 72, the same size at 96 pixels to the inch. Either one past
            // its bound names the fragment.
            if (past(format.fontPointSize(), rtf::LargestFontPoints)
                || past(format.intProperty(QTextFormat::FontPixelSize), rtf::LargestFontPoints * 96 / 72))
                return "a letter size of " + std::to_string(format.fontPointSize()) + " pt, "
                       + std::to_string(format.intProperty(QTextFormat::FontPixelSize)) + " px";
            // Letter spacing is checked only when it is absolute, because Qt's other letter
            // spacing type is a percentage and not a length. Word spacing is checked in every
            // case.
            if ((format.fontLetterSpacingType() == QFont::AbsoluteSpacing && past(format.fontLetterSpacing(), mostLetter))
                || past(format.fontWordSpacing(), mostLetter))
                return "a spacing of " + std::to_string(format.fontLetterSpacing()) + ", "
                       + std::to_string(format.fontWordSpacing());
            // toImageFormat is called on every fragment, but its width and height are used only
            // once isImageFormat confirms the fragment is a picture.
            const QTextImageFormat picture = format.toImageFormat();
            if (format.isImageFormat() && (past(picture.width(), mostUnits) || past(picture.height(), mostUnits)))
                return "a picture of " + std::to_string(picture.width()) + " by " + std::to_string(picture.height());
        }
    // Tables are frames, and a table inside a cell is a child frame of that table. This explicit
    // stack walks every nested frame depth-first without recursion.
    const QList<QTextFrame*> outer = document.rootFrame()->childFrames();
    std::vector<QTextFrame*> frames(outer.begin(), outer.end());
    while (!frames.empty()) {
        QTextFrame* frame = frames.back();
        frames.pop_back();
        for (QTextFrame* inner : frame->childFrames())
            frames.push_back(inner);
        const QTextFrameFormat format = frame->frameFormat();
        // The HTML border attribute and CSS margin of a table arrive here as frame format values,
        // so they are compared in layout units.
        for (const double value : {format.border(), format.topMargin(), format.bottomMargin(), format.leftMargin(),
                                   format.rightMargin(), format.padding()})
            if (past(value, mostUnits))
                return "a frame's margin, border or padding of " + std::to_string(value);
        // Only a fixed width is a length; a percentage width such as 100% is a ratio and is not
        // checked.
        if (format.width().type() == QTextLength::FixedLength && past(format.width().rawValue(), mostUnits))
            return "a frame's width of " + std::to_string(format.width().rawValue());
        // Frames that are not tables end their check here; the remaining checks apply to table and
        // cell formats only.
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        const QTextTableFormat tableFormat = table->format();
        if (past(tableFormat.cellPadding(), mostUnits) || past(tableFormat.cellSpacing(), mostUnits))
            return "a table's cell padding or spacing";
        for (const QTextLength& column : tableFormat.columnWidthConstraints())
            if (column.type() == QTextLength::FixedLength && past(column.rawValue(), mostUnits))
                return "a column's width of " + std::to_string(column.rawValue());
        // cellAt is asked for every row and column, so the padding and borders of each cell are
        // compared, including the padding given by a cell's own style.
        for (int row = 0; row < table->rows(); ++row)
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCellFormat cell = table->cellAt(row, column).format().toTableCellFormat();
                for (const double value : {cell.topPadding(), cell.bottomPadding(), cell.leftPadding(), cell.rightPadding(),
                                           cell.topBorder(), cell.leftBorder()})
                    if (past(value, mostUnits))
                        return "a cell's padding or border of " + std::to_string(value);
            }
    }
    // Even with every length within bounds, the layout must still produce a finite, non-negative
    // height. The checks run in order, paragraphs, then fragments, then frames, then layout, so
    // the first problem found is the one named.
    const double height = document.documentLayout()->documentSize().height();
    if (!std::isfinite(height) || height < 0)
        return "a layout of height " + std::to_string(height);
    // An empty string means every length checked is within the page; the tests compare the result
    // against "".
    return {};
}

class PastedLengthsTest : public PlacesTest {
protected:
    // Pastes (or drops) `html` into `editor` as a browser hands it over.
    static void bring(QTextEdit& editor, const QString& html, bool drop)
    {
        // On the paste path the clipboard takes ownership of data when setMimeData is called; on
        // the drop path data is deleted here once both events have been handled.
        auto* data = new QMimeData;
        data->setHtml(html);
        // The plain text form that a browser also offers, carrying the same words as the HTML.
        data->setText(QStringLiteral("Our first dance"));
        if (!drop) {
            QApplication::clipboard()->setMimeData(data);
            editor.paste();
            return;
        }
        // The drop point is halfway across the viewport and 40 pixels down. The enter event goes
        // first so the editor can accept the drag, and sendEvent delivers each event
        // synchronously, which is why data can be freed straight afterwards.
        const QPoint at(editor.viewport()->width() / 2, 40);
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.viewport(), &enter);
        QDropEvent event(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.viewport(), &event);
        delete data;
    }
};

TEST_F(PastedLengthsTest, AWebPagesLengthsPastTheCardAreHeldOrRefusedInTheBody)
{
    // Each shape goes in by paste and then by drop, each time in a freshly opened window that is
    // then reused for all 68 cases.
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "dropped" : "pasted");
        auto window = openAt(Place::SheetPiece);
        for (const QString& pixels : Pixels)
            for (const auto& [what, html] : extremeHtml(pixels)) {
                SCOPED_TRACE(what + " of " + pixels.toStdString() + " px");
                // Resetting to "Kept" with the caret at the end lets the check below tell a
                // refusal, where the text is unchanged, from an insertion; clearing the messages
                // ties any refusal to this case alone.
                window->editor().setPlainText(QStringLiteral("Kept"));
                QTextCursor caret = window->editor().textCursor();
                caret.movePosition(QTextCursor::End);
                window->editor().setTextCursor(caret);
                dialogs.messages.clear();
                bring(window->editor(), html, drop);
                // Refused in words and nothing in, or in and held (a picture that adds pages says so).
                if (window->editor().toPlainText() == QLatin1String("Kept"))
                    EXPECT_FALSE(dialogs.messages.empty()) << "refused in words";
                else
                    EXPECT_TRUE(window->editor().toPlainText().contains(QLatin1String("dance")));
                // The length check applies whether the shape was refused or taken.
                EXPECT_EQ(pastThePage(*window->editor().document()), "");
                // The paste must also not lay the body out past the page limit held in
                // rtf::Limits.
                EXPECT_LE(window->editor().laidOutPages(), rtf::Limits()[rtf::Limit::Pages]);
            }
        // Queues No as the answer to a question raised while the window closes.
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

// Into the header of a card printed several to a sheet, in German as in English: every shape goes
// in held; at OK a header past a quarter of the card is refused in words, and one taken stands
// within it, the card's words below it.
TEST_F(PastedLengthsTest, AWebPagesLengthsPastTheCardAreHeldInAHeaderAndTakenWithinAQuarterOfIt)
{
    // The whole run repeats in a German locale; setDefault is process-wide, so it is put back to
    // English (United States) at the end of each pass.
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)})
        for (const bool drop : {false, true}) {
            SCOPED_TRACE(drop ? "dropped" : "pasted");
            SCOPED_TRACE(qPrintable(locale.name()));
            QLocale::setDefault(locale);
            auto window = openAt(Place::SheetPiece);
            const QSizeF card = window->editor().pageSize();
            // Counted over all 68 cases of a pass; the pass requires both counts to be above zero,
            // so at least one shape must fit within the share and at least one must be refused.
            int taken = 0;
            int refused = 0;
            for (const QString& pixels : Pixels)
                for (const auto& [what, html] : extremeHtml(pixels)) {
                    SCOPED_TRACE(what + " of " + pixels.toStdString() + " px");
                    dialogs.messages.clear();
                    bool shown = false;
                    // runCommand below opens the modal header dialog and blocks until it closes,
                    // so this zero-delay timer fires inside the dialog's event loop. An ASSERT
                    // failing here returns only from the lambda, which leaves shown false and lets
                    // the ASSERT_TRUE after runCommand fail the test.
                    QTimer::singleShot(0, [&] {
                        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                        ASSERT_NE(dialog, nullptr);
                        shown = true;
                        auto* editor = testsupport::control<QTextEdit>(*dialog, QStringLiteral("txtHeader"));
                        editor->clear();
                        editor->setFocus();
                        bring(*editor, html, drop);
                        EXPECT_TRUE(editor->toPlainText().contains(QLatin1String("dance")));
                        EXPECT_EQ(pastThePage(*editor->document()), "");
                        // After the first button is clicked, a dialog that is still visible counts
                        // as a refusal; its message is checked, and the second button then closes
                        // it.
                        testsupport::control<QPushButton>(*dialog, QStringLiteral("cmdButton(0)"))->click();
                        if (dialog->isVisible()) {
                            ++refused;
                            EXPECT_TRUE(dialogs.lastText().contains(QLatin1String("The card has no room for the header")))
                                << qPrintable(dialogs.lastText());
                            testsupport::control<QPushButton>(*dialog, QStringLiteral("cmdButton(1)"))->click();
                        }
                    });
                    window->runCommand(QStringLiteral("btnHeadersAndFooters"));
                    ASSERT_TRUE(shown);
                    const rtf::Document& piece = window->document();
                    // With no header, nothing was taken and there is nothing to measure.
                    if (!piece.header)
                        continue;
                    ++taken;
                    // Measured as the card lays its header out: in points.
                    std::unique_ptr<QTextDocument> header(piece.header->clone());
                    header->setDocumentMargin(0);
                    rtf::layOutInPoints(*header);
                    // The card's layout is computed with the header and with no footer (nullptr).
                    const rtf::PageParts parts =
                        rtf::pageParts(card, window->editor().pageMargins(), header.get(), nullptr);
                    // With a card 400 points tall and a share of a quarter, the header may be at
                    // most 100.5 points tall; the 0.5 covers rounding.
                    EXPECT_LE(parts.header.height(), card.height() * rtf::MostHeaderShare + 0.5) << "a quarter of the card below its inner space";
                    EXPECT_GE(parts.header.top(), 0);
                    // The card's text must begin at or below the bottom of the header, so the two
                    // never overlap.
                    EXPECT_GE(parts.text.top(), parts.header.bottom()) << "the card's words stand below the header";
                    // The next shape goes into an empty header.
                    piece.header->clear();
                }
            EXPECT_GT(taken, 0) << "a held shape fits a quarter of the card";
            EXPECT_GT(refused, 0) << "a held shape past a quarter of the card is refused";
            dialogs.answers = {MsgAnswer::No};
            window->close();
            // Resets to English (United States) rather than to whatever the default was before the
            // loop.
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        }
}

} // namespace
