// Reading and writing a long stationery document: 20 pages of text with a table on each and a
// picture of 2 MB. Targets: read under 0.2 s, write under 0.1 s.
#include "rtf/DocumentPictures.h"
#include "rtf/MergeFields.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextTable>
#include <benchmark/benchmark.h>

using namespace rtf;

namespace {

constexpr int Pages = 20;

// Noise does not compress, so a picture of this size makes a PNG file of about 2 MB.
QByteArray largePng()
{
    QImage image(840, 840, QImage::Format_RGB888);
    // The fixed seed makes the same picture, and so the same PNG size, on every run.
    QRandomGenerator random(42);
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        // RGB888 holds three bytes a pixel, so a line has 840 × 3 = 2520 bytes and the picture
        // 2,116,800 bytes of noise.
        for (int x = 0; x < image.width() * 3; ++x)
            line[x] = uchar(random.bounded(256));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 0);
    return png;
}

Document longDocument()
{
    Document document;
    QTextDocument& body = *document.body;
    QTextCursor cursor(&body);
    QTextCharFormat text;
    text.setFontFamilies(QStringList{QStringLiteral("DejaVu Serif")});
    text.setFontPointSize(11);
    QTextCharFormat bold = text;
    bold.setFontWeight(QFont::Bold);
    const QString sentence = QStringLiteral("The guests arrive at the garden at four, the ceremony begins at half past and "
                                            "dinner is served in the hall at six. ");
    for (int page = 0; page < Pages; ++page) {
        QTextBlockFormat heading;
        heading.setAlignment(Qt::AlignHCenter);
        // Only pages after the first start with a break, so the 20 pages carry 19 breaks.
        if (page > 0)
            heading.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.insertBlock(heading);
        cursor.insertText(QStringLiteral("Page %1 of the wedding book").arg(page + 1), bold);
        for (int paragraph = 0; paragraph < 12; ++paragraph) {
            cursor.insertBlock(QTextBlockFormat());
            cursor.insertText(sentence.repeated(3), text);
            // One guest-name placeholder a page, after "Dear " in the sixth of twelve paragraphs,
            // makes 20 in the document.
            if (paragraph == 5) {
                cursor.insertText(QStringLiteral("Dear "), text);
                insertPlaceholder(cursor, Placeholder::GuestName);
            }
        }
        cursor.insertBlock(QTextBlockFormat());
        QTextTableFormat tableFormat;
        tableFormat.setBorder(1);
        // Eight rows of four cells make 32 cells a page.
        QTextTable* table = cursor.insertTable(8, 4, tableFormat);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 4; ++c)
                table->cellAt(r, c).firstCursorPosition().insertText(QStringLiteral("Table %1, seat %2").arg(r + 1).arg(c + 1),
                                                                     text);
        // insertTable leaves the cursor in the first cell; moving to the block after the table
        // keeps the next page's text out of it.
        cursor = table->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextBlock);
        // The picture is added once, after the first page's table.
        if (page == 0)
            cursor.insertImage(addPicture(body, largePng(), QSizeF(288, 288)));
    }
    return document;
}

const QByteArray& longRtf()
{
    // Built and written once, on the first call, and shared by both benchmarks; that cost falls
    // outside their loops.
    static const QByteArray rtf = write(longDocument());
    return rtf;
}

void BM_ReadLongDocument(benchmark::State& state)
{
    const QByteArray& rtf = longRtf();
    for (auto _ : state) {
        Document document;
        if (!read(rtf, document))
            state.SkipWithError("the document did not read");
        // Using the read's result keeps the compiler from dropping the read.
        benchmark::DoNotOptimize(document.body->blockCount());
    }
    // Bytes over 1 << 20, so a 2,200,000-byte RTF shows as about 2.1.
    state.counters["rtf_MB"] = double(rtf.size()) / (1 << 20);
}
BENCHMARK(BM_ReadLongDocument)->Unit(benchmark::kMillisecond);

void BM_WriteLongDocument(benchmark::State& state)
{
    Document document;
    // The document written is the one read back from the RTF, as a user's would be.
    read(longRtf(), document);
    for (auto _ : state)
        benchmark::DoNotOptimize(write(document));
}
BENCHMARK(BM_WriteLongDocument)->Unit(benchmark::kMillisecond);

} // namespace
