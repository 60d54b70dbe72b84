/*
 * Turns laid-out pages of positioned text items and images into plain text, RTF and HTML files.
 * linesOf groups each page's items into lines by their tops, adding a blank line where a whole
 * line's room is empty, and all three writers work from those lines. Each writer builds its whole
 * file in memory and saves it through saveWhole, while writeReplacing lets a caller's writer fill
 * a fresh file beside the target and then renames it over the target. Every writer returns an
 * empty string on success or a description of the failure.
 */
#include "reports/ExportWriters.h"
#include "reports/ReportsText.h"

#include "platform/Length.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace reports::exporting {
namespace {

// Items whose tops are this close print on one line.
constexpr double SameLine = 3.0;

// QSaveFile writes elsewhere and replaces the target only on commit, so a short write or a failed
// commit leaves an existing file as it was.
QString saveWhole(const QString& path, const QByteArray& bytes)
{
    // A new file gets 0666 less the umask and a replaced one keeps its mode, as writeReplacing does.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return notWritten(path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        return notWritten(path, file.errorString());
    return {};
}

// Positions are in points: 72 points give 1440 twips, rounded to the nearest twip.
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
        // Other control characters, line breaks among them, are dropped: "a\nb" becomes "ab".
        default:
            // Control characters other than tab have no place in XML.
            if (c.unicode() >= 0x20 || c == QLatin1Char('\t'))
                out += c;
        }
    }
    return out;
}

} // namespace

QString notWritten(const QString& path, const QString& reason)
{
    return reportsText("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), reason);
}

// U+2611 is a ballot box with a check, U+2610 an empty one.
QString checkBoxText(bool ticked) { return QString(QChar(ticked ? 0x2611 : 0x2610)); }

QString writeReplacing(const QString& path, const std::function<QString(const QString& file)>& write)
{
    const QFileInfo target(path);
    // QFile creates a new file with 0666 less the umask, where a temporary file would get 0600.
    QFile fresh;
    // The temporary name is a dot, the target's name, a dot and eight hex digits, placed in the
    // target's folder so the final rename stays on one file system; NewOnly makes the open fail
    // rather than reuse a name. After 100 taken names the file is not open and that error is
    // returned.
    for (int attempt = 0; attempt < 100; ++attempt) {
        fresh.setFileName(target.absoluteDir().filePath(
            QStringLiteral(".%1.%2").arg(target.fileName()).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
        // A name taken already is tried again with another; any other failure is final.
        if (fresh.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !fresh.exists())
            break;
    }
    if (!fresh.isOpen())
        return notWritten(path, fresh.errorString());
    const QString written = fresh.fileName();
    // Closed before the callback, which gets only the path and writes the file itself.
    fresh.close();
    QString error = write(written);
    // An existing target's permissions are copied to the new file before it takes the target's
    // place; a new target keeps what the file was created with.
    if (error.isEmpty() && target.isFile() && !QFile::setPermissions(written, target.permissions()))
        error = notWritten(path, reportsText("Its permissions could not be kept."));
    if (error.isEmpty()) {
        std::error_code failed;
        // rename replaces an existing target file.
        std::filesystem::rename(written.toStdString(), target.absoluteFilePath().toStdString(), failed);
        if (failed)
            error = notWritten(path, QString::fromStdString(failed.message()));
    }
    // On any error the temporary file is removed.
    if (!error.isEmpty())
        QFile::remove(written);
    return error;
}

std::vector<Line> linesOf(const ExportPage& page)
{
    // Items with empty text take no part in lines.
    std::vector<const TextItem*> items;
    for (const TextItem& item : page.items)
        if (!item.text.isEmpty())
            items.push_back(&item);
    std::stable_sort(items.begin(), items.end(), [](const TextItem* a, const TextItem* b) { return a->top < b->top; });

    std::vector<Line> lines;
    for (const TextItem* item : items) {
        // A line's top is its first item's top, so items join it only within SameLine of that:
        // tops 100, 102 and 103 form one line, while 104 starts the next, though it lies within 3
        // of 102.
        if (lines.empty() || item->top - lines.back().top > SameLine) {
            if (!lines.empty()) {
                // With a previous line at top 100 and height 12, an item at top 125 leaves 13
                // below it, so one blank line at top 112 and height 12 goes between; however wide
                // the gap, only one is added.
                const Line& previous = lines.back();
                // Room for a whole line between two lines is a blank line on paper.
                if (item->top - (previous.top + previous.height) >= previous.height)
                    lines.push_back({previous.top + previous.height, previous.height, {}});
            }
            lines.push_back({item->top, item->height, {}});
        }
        Line& line = lines.back();
        line.items.push_back(item);
        // A line is as high as its highest item.
        line.height = std::max(line.height, item->height);
    }
    // Within a line items run left to right; equal lefts keep top order.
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
            // Lines for which isBlank holds are written as empty lines unless suppressed.
            if (line.isBlank() && options.suppressBlankLines)
                continue;
            QStringList fields;
            for (const TextItem* item : line.items)
                fields << item->text;
            text += fields.join(options.fieldDelimiter) + QLatin1Char('\n');
        }
        pageTexts << text;
    }
    // Each page's text ends with a line break, and the page delimiter goes only between pages.
    return pageTexts.join(options.pageDelimiter);
}

QString writeText(const Pages& pages, const QString& path, const TextOptions& options)
{
    // Encoded as UTF-8.
    return saveWhole(path, textOf(pages, options).toUtf8());
}

QString writeRtf(const Pages& pages, const QString& path)
{
    // Margins are the smallest left and top of any item on any page, empty texts included; with no
    // items at all both fall back to 36 points.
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
    // Paper size comes from the first page; with no pages a default ExportPage is used.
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
            // Space before a line is measured from the previous line's bottom, and for the first
            // line from the top margin: a line at top 150 after one ending at 130 gets \sb400.
            const double before = std::max(0.0, line.top - bottom);
            bottom = line.top + line.height;
            // The first item sets the indent; each further item sits at a tab stop of its own left.
            const TextItem* lead = line.items.front();
            // Exact line heights keep every line where the page has it.
            rtf += QStringLiteral("\\pard\\plain\\f0\\sb%1\\sa0\\sl-%2\\slmult0\\li%3")
                       .arg(twips(before)).arg(twips(line.height)).arg(twips(lead->left - marginLeft));
            double x = lead->left;
            for (size_t i = 1; i < line.items.size(); ++i) {
                // Tab stops must increase, so an item overlapping the one before still gets a stop
                // one point past it: lefts 72, 72 and 200 with margin 72 give stops at 1 and 128
                // points (20 and 2560 twips).
                const double left = std::max(line.items[i]->left, x + 1);
                rtf += QStringLiteral("\\tx%1").arg(twips(left - marginLeft));
                x = left;
            }
            for (size_t i = 0; i < line.items.size(); ++i) {
                // \fs takes half points, so a 9-point item gets \fs18; \b and \i hold inside its
                // own group only.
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
    // The title is the file name without its last extension, escaped; each page becomes a box
    // sized in points, with images as inline base64 PNGs placed absolutely and lines and items
    // placed by their own top and left.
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
            // Lines and items are placed by position, so skipped blank lines still leave their
            // gap.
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
    // Written to `fileName` inside `folder`, as UTF-8 to match the declared charset.
    return saveWhole(QDir(folder).filePath(fileName), html.toUtf8());
}

} // namespace reports::exporting
