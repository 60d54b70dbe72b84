#include "reports/ExportWriters.h"

#include "platform/Length.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

namespace reports::exporting {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("reports", text); }

// Items whose tops are this close print on one line.
constexpr double SameLine = 3.0;
// Items whose left edges are this close share a column of the workbook.
constexpr double SameColumn = 4.0;

QString saveWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return tr("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        return tr("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    return {};
}

int twips(double points) { return int(std::lround(Length::points(points).toTwips())); }

QString xmlEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default:
            // Control characters other than tab have no place in XML.
            if (c.unicode() >= 0x20 || c == QLatin1Char('\t'))
                out += c;
        }
    }
    return out;
}

QString columnName(int column)
{
    QString name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

void putLE(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

} // namespace

std::vector<Line> linesOf(const ExportPage& page)
{
    std::vector<const TextItem*> items;
    for (const TextItem& item : page.items)
        if (!item.text.isEmpty())
            items.push_back(&item);
    std::stable_sort(items.begin(), items.end(), [](const TextItem* a, const TextItem* b) { return a->top < b->top; });

    std::vector<Line> lines;
    for (const TextItem* item : items) {
        if (lines.empty() || item->top - lines.back().top > SameLine) {
            if (!lines.empty()) {
                const Line& previous = lines.back();
                // Room for a whole line between two lines is a blank line on paper.
                if (item->top - (previous.top + previous.height) >= previous.height)
                    lines.push_back({previous.top + previous.height, previous.height, {}});
            }
            lines.push_back({item->top, item->height, {}});
        }
        Line& line = lines.back();
        line.items.push_back(item);
        line.height = std::max(line.height, item->height);
    }
    for (Line& line : lines)
        std::stable_sort(line.items.begin(), line.items.end(), [](const TextItem* a, const TextItem* b) { return a->left < b->left; });
    return lines;
}

QString textOf(const Pages& pages, const TextOptions& options)
{
    QStringList pageTexts;
    for (const ExportPage& page : pages) {
        QString text;
        for (const Line& line : linesOf(page)) {
            if (line.isBlank() && options.suppressBlankLines)
                continue;
            QStringList fields;
            for (const TextItem* item : line.items)
                fields << item->text;
            text += fields.join(options.fieldDelimiter) + QLatin1Char('\n');
        }
        pageTexts << text;
    }
    return pageTexts.join(options.pageDelimiter);
}

QString writeText(const Pages& pages, const QString& path, const TextOptions& options)
{
    return saveWhole(path, textOf(pages, options).toUtf8());
}

QString writeRtf(const Pages& pages, const QString& path)
{
    double marginLeft = 1e9;
    double marginTop = 1e9;
    double lowest = 0;
    for (const ExportPage& page : pages)
        for (const TextItem& item : page.items) {
            marginLeft = std::min(marginLeft, item.left);
            marginTop = std::min(marginTop, item.top);
            lowest = std::max(lowest, item.top + item.height);
        }
    if (marginLeft > 1e8)
        marginLeft = marginTop = 36;
    const ExportPage& first = pages.empty() ? ExportPage() : pages.front();
    // A word processor sets lines a little looser than the page did: half the room below the
    // lowest line is left to it, so a page footer stays on its page.
    const double marginBottom = std::clamp((first.height - lowest) / 2, 0.0, 36.0);
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Arial;}}"
                                 "\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6\n")
                      .arg(twips(first.width)).arg(twips(first.height)).arg(twips(marginLeft)).arg(twips(36))
                      .arg(twips(marginTop)).arg(twips(marginBottom));
    for (size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            rtf += QLatin1String("\\page\n");
        double bottom = marginTop;
        for (const Line& line : linesOf(pages[p])) {
            if (line.isBlank())
                continue;
            const double before = std::max(0.0, line.top - bottom);
            bottom = line.top + line.height;
            // The first item sets the indent; each further item sits at a tab stop of its own left.
            const TextItem* lead = line.items.front();
            // Exact line heights keep every line where the page has it.
            rtf += QStringLiteral("\\pard\\plain\\f0\\sb%1\\sa0\\sl-%2\\slmult0\\li%3")
                       .arg(twips(before)).arg(twips(line.height)).arg(twips(lead->left - marginLeft));
            double x = lead->left;
            for (size_t i = 1; i < line.items.size(); ++i) {
                const double left = std::max(line.items[i]->left, x + 1);
                rtf += QStringLiteral("\\tx%1").arg(twips(left - marginLeft));
                x = left;
            }
            for (size_t i = 0; i < line.items.size(); ++i) {
                const TextItem* item = line.items[i];
                rtf += (i > 0 ? QStringLiteral("\\tab") : QString())
                       + QStringLiteral("{\\fs%1%2%3 ").arg(int(std::lround(item->points * 2)))
                             .arg(item->bold ? QStringLiteral("\\b") : QString(), item->italic ? QStringLiteral("\\i") : QString())
                       + rtfEscaped(item->text) + QLatin1Char('}');
            }
            rtf += QLatin1String("\\par\n");
        }
    }
    rtf += QLatin1Char('}');
    return saveWhole(path, rtf.toLatin1());
}

QString writeHtml(const Pages& pages, const QString& folder, const QString& fileName)
{
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n<style>\n"
        "body { font-family: Arial, 'Liberation Sans', sans-serif; }\n"
        ".page { position: relative; margin: 12pt auto; border: 1px solid #999; overflow: hidden; }\n"
        ".line { position: absolute; left: 0; white-space: pre; }\n"
        ".item { position: absolute; white-space: pre; }\n"
        "</style>\n</head>\n<body>\n")
                       .arg(xmlEscaped(QFileInfo(fileName).completeBaseName()));
    for (const ExportPage& page : pages) {
        html += QStringLiteral("<div class=\"page\" style=\"width: %1pt; height: %2pt\">\n").arg(page.width).arg(page.height);
        for (const PageImage& image : page.images)
            html += QStringLiteral("<img style=\"position: absolute; left: %1pt; top: %2pt; width: %3pt; height: %4pt\" "
                                   "src=\"data:image/png;base64,%5\" alt=\"\">\n")
                        .arg(image.left).arg(image.top).arg(image.width).arg(image.height)
                        .arg(QString::fromLatin1(image.png.toBase64()));
        for (const Line& line : linesOf(page)) {
            if (line.isBlank())
                continue;
            html += QStringLiteral("<div class=\"line\" style=\"top: %1pt\">").arg(line.top);
            for (size_t i = 0; i < line.items.size(); ++i) {
                const TextItem* item = line.items[i];
                QString style = QStringLiteral("left: %1pt; font-size: %2pt").arg(item->left).arg(item->points);
                if (item->bold)
                    style += QLatin1String("; font-weight: bold");
                if (item->italic)
                    style += QLatin1String("; font-style: italic");
                // The blank between items keeps them apart where positions are not kept.
                html += (i > 0 ? QStringLiteral(" ") : QString())
                        + QStringLiteral("<span class=\"item\" style=\"%1\">%2</span>").arg(style, xmlEscaped(item->text));
            }
            html += QLatin1String("</div>\n");
        }
        html += QLatin1String("</div>\n");
    }
    html += QLatin1String("</body>\n</html>\n");
    return saveWhole(QDir(folder).filePath(fileName), html.toUtf8());
}

QString writeWorkbook(const Pages& pages, const QString& path)
{
    std::vector<double> lefts;
    for (const ExportPage& page : pages)
        for (const TextItem& item : page.items)
            lefts.push_back(item.left);
    std::sort(lefts.begin(), lefts.end());
    std::vector<double> columns;
    for (double left : lefts)
        if (columns.empty() || left - columns.back() > SameColumn)
            columns.push_back(left);
    const auto columnOf = [&](double left) {
        const auto at = std::upper_bound(columns.begin(), columns.end(), left + SameColumn / 2);
        return std::max(0, int(at - columns.begin()) - 1);
    };

    QString rows;
    int row = 0;
    for (const ExportPage& page : pages) {
        for (const Line& line : linesOf(page)) {
            if (line.isBlank())
                continue;
            ++row;
            rows += QStringLiteral("<row r=\"%1\">").arg(row);
            int lastColumn = -1;
            QString cell;
            const auto flush = [&] {
                if (lastColumn >= 0)
                    rows += QStringLiteral("<c r=\"%1%2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">%3</t></is></c>")
                                .arg(columnName(lastColumn)).arg(row).arg(xmlEscaped(cell));
            };
            for (const TextItem* item : line.items) {
                const int column = std::max(columnOf(item->left), lastColumn);
                if (column == lastColumn) {
                    cell += QLatin1Char(' ') + item->text;
                    continue;
                }
                flush();
                lastColumn = column;
                cell = item->text;
            }
            flush();
            rows += QLatin1String("</row>");
        }
    }

    const QByteArray contentTypes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "</Types>";
    const QByteArray rootRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
        "</Relationships>";
    const QByteArray workbook =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"Report\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray workbookRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "</Relationships>";
    const QByteArray sheet = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>")
                             + rows.toUtf8() + QByteArray("</sheetData></worksheet>");
    return saveWhole(path, storedZip({{QStringLiteral("[Content_Types].xml"), contentTypes},
                                      {QStringLiteral("_rels/.rels"), rootRels},
                                      {QStringLiteral("xl/workbook.xml"), workbook},
                                      {QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRels},
                                      {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}}));
}

quint32 crc32(const QByteArray& data)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QByteArray storedZip(const std::vector<std::pair<QString, QByteArray>>& entries)
{
    // Fixed date and time (1 January 1980), so the same report gives the same bytes.
    constexpr quint32 DosTime = 0;
    constexpr quint32 DosDate = (0 << 9) | (1 << 5) | 1;
    QByteArray out;
    QByteArray directory;
    for (const auto& [name, data] : entries) {
        const QByteArray fileName = name.toUtf8();
        const quint32 crc = crc32(data);
        const quint32 offset = quint32(out.size());
        putLE(out, 0x04034b50, 4);
        putLE(out, 20, 2);          // version needed
        putLE(out, 0x0800, 2);      // names in UTF-8
        putLE(out, 0, 2);           // stored
        putLE(out, DosTime, 2);
        putLE(out, DosDate, 2);
        putLE(out, crc, 4);
        putLE(out, quint32(data.size()), 4);
        putLE(out, quint32(data.size()), 4);
        putLE(out, quint32(fileName.size()), 2);
        putLE(out, 0, 2);
        out += fileName;
        out += data;

        putLE(directory, 0x02014b50, 4);
        putLE(directory, 20, 2);    // made by
        putLE(directory, 20, 2);
        putLE(directory, 0x0800, 2);
        putLE(directory, 0, 2);
        putLE(directory, DosTime, 2);
        putLE(directory, DosDate, 2);
        putLE(directory, crc, 4);
        putLE(directory, quint32(data.size()), 4);
        putLE(directory, quint32(data.size()), 4);
        putLE(directory, quint32(fileName.size()), 2);
        putLE(directory, 0, 2);     // extra
        putLE(directory, 0, 2);     // comment
        putLE(directory, 0, 2);     // disk
        putLE(directory, 0, 2);     // internal attributes
        putLE(directory, 0, 4);     // external attributes
        putLE(directory, offset, 4);
        directory += fileName;
    }
    const quint32 directoryOffset = quint32(out.size());
    out += directory;
    putLE(out, 0x06054b50, 4);
    putLE(out, 0, 2);
    putLE(out, 0, 2);
    putLE(out, quint32(entries.size()), 2);
    putLE(out, quint32(entries.size()), 2);
    putLE(out, quint32(directory.size()), 4);
    putLE(out, directoryOffset, 4);
    putLE(out, 0, 2);
    return out;
}

} // namespace reports::exporting
