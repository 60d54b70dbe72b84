/*
 * Test helpers that build stationery content and read RTF for the rtf tests. pngBytes encodes a
 * small image in memory, insertRun adds one formatted text run at a cursor, and richDocument uses
 * both to fill a Document with formatted runs, spaced and tabbed paragraphs, a table, a picture, a
 * page break and every placeholder. fixture loads a file from the fixtures folder, and readBack
 * turns RTF bytes into a Document, reporting a failed read through gtest.
 */
#include "rtf/TestDocuments.h"

#include "rtf/DocumentPictures.h"
#include "rtf/MergeFields.h"
#include "rtf/ParagraphSpacing.h"
#include "rtf/RtfReader.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace rtf;

namespace stationerytest {

// Builds the image, draws on it, then encodes it into a byte array through an in-memory buffer.
QByteArray pngBytes(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    // The diagonal runs from the top-left to the bottom-right pixel, for example from (0,0) to
    // (39,29) for a 40 x 30 image.
    painter.drawLine(0, 0, width - 1, height - 1);
    // Painting must end before save, or the encoder could read the image while the painter still
    // holds it.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The family and size go in first and extra is merged over them, so a family or size set in extra
// replaces the given ones.
void insertRun(QTextCursor& cursor, const QString& text, const QString& family, double points, const QTextCharFormat& extra)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    format.setFontPointSize(points);
    format.merge(extra);
    cursor.insertText(text, format);
}

Document richDocument()
{
    Document document;
    QTextDocument& body = *document.body;
    const QString serif = QStringLiteral("DejaVu Serif");
    const QString sans = QStringLiteral("DejaVu Sans");
    QTextCursor cursor(&body);

    // The first block takes its format through setBlockFormat, because the cursor already stands
    // in the document's initial block.
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    setSpaceAfter(centred, Length::points(12));
    cursor.setBlockFormat(centred);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    insertRun(cursor, QStringLiteral("Together with their families"), serif, 20, bold);

    QTextBlockFormat indented;
    // With a left margin of 36 and a text indent of -18, the first line starts at 18 and the lines
    // after it at 36, a hanging indent.
    indented.setLeftMargin(36);
    indented.setRightMargin(18);
    indented.setTextIndent(-18);
    setSpaceBefore(indented, Length::points(6));
    // A proportional height of 150 is one and a half times the normal line spacing.
    indented.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    indented.setTabPositions({QTextOption::Tab(144, QTextOption::LeftTab), QTextOption::Tab(432, QTextOption::RightTab)});
    cursor.insertBlock(indented);
    insertRun(cursor, QStringLiteral("Dear "), serif, 12);
    QTextCharFormat italicRed;
    italicRed.setFontItalic(true);
    italicRed.setForeground(QColor(0x99, 0x11, 0x22));
    insertRun(cursor, QStringLiteral("friends"), serif, 12, italicRed);
    QTextCharFormat underlined;
    underlined.setFontUnderline(true);
    // The tabs inside this run land on the two tab stops, the left one at 144 and the right one at
    // 432.
    insertRun(cursor, QStringLiteral("\tof the couple\t"), sans, 10.5, underlined);
    insertRun(cursor, QString::fromUtf8("Zoë – 12 €"), sans, 14, bold);

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.insertBlock(right);
    QTextCharFormat highlighted;
    highlighted.setBackground(QColor(0xff, 0xee, 0x88));
    insertRun(cursor, QStringLiteral("A line"), sans, 12, highlighted);
    // A line separator breaks the line inside the same block, unlike insertBlock, which would
    // start a new paragraph.
    insertRun(cursor, QString(QChar::LineSeparator) + QStringLiteral("and its second line"), sans, 12);

    // A plain block goes in before the table, so the table does not sit in the right-aligned
    // paragraph.
    cursor.insertBlock(QTextBlockFormat());
    QTextTableFormat tableFormat;
    tableFormat.setBorder(1);
    tableFormat.setAlignment(Qt::AlignHCenter);
    tableFormat.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 72),
                                           QTextLength(QTextLength::FixedLength, 144),
                                           QTextLength(QTextLength::FixedLength, 90)});
    // Three fixed column widths of 72, 144 and 90 for a 3 x 3 table. Each cell then gets text from
    // "Row 1 seat 1" to "Row 3 seat 3".
    QTextTable* table = cursor.insertTable(3, 3, tableFormat);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
            insertRun(cell, QStringLiteral("Row %1 seat %2").arg(r + 1).arg(c + 1), sans, 9);
        }
    // lastCursorPosition is inside the last cell. NextBlock moves to the block Qt keeps after a
    // table, so the following text goes outside it.
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    insertRun(cursor, QStringLiteral("A picture: "), sans, 12);
    // A 40 x 30 picture shown at 30 x 22.5 keeps its 4:3 proportions at three quarters of the
    // size.
    cursor.insertImage(addPicture(body, pngBytes(40, 30), QSizeF(30, 22.5)));

    QTextBlockFormat newPage;
    newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(newPage);
    insertRun(cursor, QStringLiteral("The second page, for "), serif, 12);
    QTextCharFormat plain;
    plain.setFontFamilies(QStringList{serif});
    plain.setFontPointSize(12);
    // Sets a plain 12-point serif format at the cursor before the placeholders, so they do not
    // take the bold or other formats of earlier runs.
    cursor.setCharFormat(plain);
    for (const Placeholder placeholder : AllPlaceholders) {
        insertPlaceholder(cursor, placeholder);
        // A space follows each placeholder, so neighbouring placeholders stay separate in the
        // text.
        insertRun(cursor, QStringLiteral(" "), serif, 12);
    }
    return document;
}

QByteArray fixture(const QString& name)
{
    // ORV_RTF_FIXTURES is a build-time macro holding the fixtures folder, and the name is appended
    // after a slash.
    QFile file(QStringLiteral(ORV_RTF_FIXTURES "/") + name);
    // A missing or unreadable file gives an empty array rather than a failure, so the caller sees
    // empty input.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

rtf::Document readBack(const QByteArray& rtf)
{
    rtf::Document document;
    // EXPECT is used because the function returns a value. The document comes back even after a
    // failed read, possibly partly filled.
    const rtf::ReadResult result = rtf::read(rtf, document);
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    return document;
}

} // namespace stationerytest
