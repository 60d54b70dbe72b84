#pragma once
// Pictures on printed pages, read back as a user's viewer shows them: the pictures a PDF places
// (pdfimages -list), a page rendered at 72 to the inch (pdftoppm), and where a colour lies on it.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <utility>
#include <vector>

namespace testsupport {

// A PNG of `width` by `height` pixels in one colour.
inline QByteArray pngOf(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG whose header says it is `pixels` large and which holds 8 by 8 of them: a picture refused by
// its header alone, as one too large to read is, without the cost of making it.
inline QByteArray pngSayingItsSize(QSize pixels)
{
    QByteArray png = pngOf(8, 8, Qt::red);
    for (const auto& [at, side] : {std::pair{16, pixels.width()}, std::pair{20, pixels.height()}})
        for (int byte = 0; byte < 4; ++byte)
            png[at + byte] = char(quint32(side) >> (24 - 8 * byte));
    return png;
}

// One picture placed on a page of a PDF (its soft masks left out).
struct PdfImage {
    int page = 0; // from 1
    int width = 0; // pixels
    int height = 0;
    int xPpi = 0; // pixels to the inch as placed on the page
    int yPpi = 0;
};

inline std::vector<PdfImage> pdfImages(const QString& pdf)
{
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    list.waitForFinished(60000);
    std::vector<PdfImage> images;
    const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two heading lines, then "page num type width height color comp bpc enc interp object ID x-ppi
    // y-ppi size ratio".
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines[i].simplified().split(QLatin1Char(' '));
        if (columns.value(2) == QLatin1String("image"))
            images.push_back({columns.value(0).toInt(), columns.value(3).toInt(), columns.value(4).toInt(),
                              columns.value(12).toInt(), columns.value(13).toInt()});
    }
    return images;
}

// Page `page` (from 1) rendered at 72 to the inch: a pixel is a point. Null when it cannot be.
inline QImage pdfPage(const QString& pdf, int page)
{
    QTemporaryDir dir;
    const QString stem = QDir(dir.path()).filePath(QStringLiteral("page"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"), QString::number(page),
                                              QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf, stem});
    render.waitForFinished(60000);
    return QImage(stem + QStringLiteral(".png"));
}

// The pages of `pdfs`, each of one page, rendered as pdfPage renders them, in two runs of the tools
// rather than one a file: a table of many printouts stays quick. Empty when one is not a page.
inline std::vector<QImage> singlePages(const QStringList& pdfs)
{
    QTemporaryDir dir;
    const QString united = QDir(dir.path()).filePath(QStringLiteral("united.pdf"));
    QProcess unite;
    unite.start(QStringLiteral("pdfunite"), pdfs + QStringList{united});
    unite.waitForFinished(60000);
    const QString stem = QDir(dir.path()).filePath(QStringLiteral("page"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), united, stem});
    render.waitForFinished(60000);
    std::vector<QImage> pages;
    for (const QString& name : QDir(dir.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name))
        pages.emplace_back(QDir(dir.path()).filePath(name));
    if (pages.size() != size_t(pdfs.size()))
        pages.clear();
    return pages;
}

// The smallest rectangle holding every pixel of `image` that `wanted` takes; empty when none.
inline QRect boundsOf(const QImage& image, const std::function<bool(QColor)>& wanted)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (wanted(image.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Plainly green, as the test pictures are painted.
inline bool isGreen(QColor c) { return c.green() > 100 && c.red() < 60 && c.blue() < 60; }

} // namespace testsupport
