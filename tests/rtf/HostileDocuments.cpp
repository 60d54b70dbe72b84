#include "rtf/HostileDocuments.h"

#include "rtf/RtfReader.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>

namespace stationerytest {

namespace {

QByteArray repeated(const QByteArray& piece, qsizetype times)
{
    QByteArray all;
    all.reserve(piece.size() * times);
    for (qsizetype i = 0; i < times; ++i)
        all += piece;
    return all;
}

QByteArray tableRow(int cells)
{
    QByteArray row = "\\trowd";
    for (int c = 1; c <= cells; ++c)
        row += "\\cellx" + QByteArray::number(c * 150);
    return row + repeated("\\pard\\intbl x\\cell ", cells) + "\\row\n";
}

QByteArray table(int rows, int cells)
{
    return "{\\rtf1\\ansi " + repeated(tableRow(cells), rows) + "\\pard after\\par}";
}

// A PNG of `width` by `height` pixels stored without compression, so its bytes are its pixels.
QByteArray plainPng(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(100); // no compression
    writer.write(image);
    return png;
}

QByteArray picture(const QByteArray& png, const QByteArray& words)
{
    QByteArray hex = png.toHex();
    QByteArray lines;
    lines.reserve(hex.size() + hex.size() / 128 + 1);
    for (qsizetype at = 0; at < hex.size(); at += 128)
        lines += hex.mid(at, 128) + '\n';
    return "{\\rtf1\\ansi {\\pict\\pngblip" + words + "\n" + lines + "}\\par}";
}

} // namespace

std::vector<HostileDocument> hostileDocuments()
{
    const rtf::Limits limits;
    const QByteArray letters = repeated("abcdefghij", 6 << 20);
    return {
        {"one row of 20,000 cells", table(1, 20000), "more than 63 cells"},
        {"158 rows of 63 cells", table(158, limits.cellsPerRow), "more than 1000 cells"},
        {"15 rows of 63 cells", table(limits.cellsPerTable / limits.cellsPerRow, limits.cellsPerRow), ""},
        {"50,000 rows of 2 cells", table(50000, 2), "more than 1000 cells"},
        {"50,000 rows of 1 cell", table(50000, 1), "more than 500 rows"},
        {"500 rows of 2 cells", table(limits.rowsPerTable, 2), ""},
        {"1,000,000 paragraphs", "{\\rtf1 " + repeated("\\par\n", 1000000) + "}", "more than 10000 paragraphs"},
        {"10,000 paragraphs of a word", "{\\rtf1 " + repeated("word\\par\n", limits.paragraphs - 1) + "}", ""},
        {"60 MB of letters", "{\\rtf1 " + letters + "}", "more than 200000 characters"},
        {"200,000 letters in words", "{\\rtf1 " + repeated("abcdefghi ", limits.characters / 10) + "}", ""},
        {"a 25 MB PNG as hex", picture(plainPng(2880, 2880), ""), ""},
        {"a picture scaled past 32 bits",
         picture(plainPng(4, 4), "\\picwgoal2147483647\\pichgoal2147483647\\picscalex2147483647\\picscaley2147483647"), ""},
    };
}

qint64 residentGrowth()
{
    const auto field = [](const QByteArray& status, const char* name) -> qint64 {
        const QRegularExpression line(QStringLiteral("%1:\\s+(\\d+) kB").arg(QLatin1String(name)));
        const QRegularExpressionMatch match = line.match(QString::fromLatin1(status));
        return match.hasMatch() ? match.captured(1).toLongLong() * 1024 : 0;
    };
    QFile statusFile(QStringLiteral("/proc/self/status"));
    if (!statusFile.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray status = statusFile.readAll();
    static qint64 held = 0;
    const qint64 growth = std::max<qint64>(0, field(status, "VmHWM") - held);
    // Writing 5 sets the peak back to what the process holds now.
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly))
        reset.write("5");
    held = field(status, "VmRSS");
    return growth;
}

} // namespace stationerytest
