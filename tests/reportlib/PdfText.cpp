/*
 * Reads back what a PDF prints by running the pdftotext and pdfinfo command-line tools, then
 * compares it with a report's page model. words turns the bounding-box output into Word records:
 * zero-based page numbers and coordinates in points from each page's top left. find, gapsOfEvery
 * and gapsOf search those records. textsNotWhole and textsOffTheirEdge check every suitable
 * PageItem against the words inside its box and return one message per failure, so an empty list
 * means every text passed. Each tool call waits up to a minute; if a tool cannot run, its output
 * is empty and so are the results.
 */
#include "reportlib/PdfText.h"

#include "platform/TextMeasure.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace pdftext {

QString layoutText(const QString& pdfPath)
{
    // Prints to standard output ("-") rather than to a file, so nothing needs cleaning up
    // afterwards.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString lineWith(const QString& layoutText, const QString& text)
{
    // Returns the first line that contains the text, or an empty string when no line does.
    for (const QString& line : layoutText.split(QLatin1Char('\n')))
        if (line.contains(text))
            return line;
    return {};
}

QString pageSize(const QString& pdfPath)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdfPath});
    process.waitForFinished(60000);
    // section(':', 1) keeps everything after the first colon, so a value that itself contains a
    // colon stays whole.
    return lineWith(QString::fromUtf8(process.readAllStandardOutput()), QStringLiteral("Page size:")).section(QLatin1Char(':'), 1).trimmed();
}

std::vector<Word> words(const QString& pdfPath)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    process.waitForFinished(60000);
    std::vector<Word> out;
    QXmlStreamReader xml(process.readAllStandardOutput());
    // Starts at -1 so that the first page element counts as page 0, matching the page index the
    // tests pass to find.
    int page = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            Word word;
            word.page = page;
            const auto attributes = xml.attributes();
            word.left = attributes.value(QLatin1String("xMin")).toDouble();
            word.top = attributes.value(QLatin1String("yMin")).toDouble();
            word.right = attributes.value(QLatin1String("xMax")).toDouble();
            word.bottom = attributes.value(QLatin1String("yMax")).toDouble();
            // Reads the element's text and moves past its end tag, so the loop resumes at the next
            // element.
            word.text = xml.readElementText();
            out.push_back(word);
        }
    }
    return out;
}

const Word* find(const std::vector<Word>& words, const QString& text, int page)
{
    // A negative page matches words on any page; otherwise the page is zero-based.
    for (const Word& word : words)
        if (word.text == text && (page < 0 || word.page == page))
            return &word;
    return nullptr;
}

std::vector<std::vector<double>> gapsOfEvery(const std::vector<Word>& words, const QString& line, size_t most)
{
    std::vector<std::vector<double>> found;
    const QStringList parts = line.split(u' ');
    // Slides a window one word at a time. A match needs each word to equal the next
    // space-separated part, to sit on the first word's page, and to have a top within 0.5 points
    // of it. For a two-word line such as "Table seven", each match holds one gap: the second
    // word's left minus the first word's right.
    for (size_t i = 0; found.size() < most && i + parts.size() <= words.size(); ++i) {
        std::vector<double> gaps;
        bool whole = true;
        for (qsizetype j = 0; whole && j < parts.size(); ++j) {
            const Word& word = words[i + size_t(j)];
            whole = word.text == parts[j] && word.page == words[i].page && std::abs(word.top - words[i].top) < 0.5;
            if (whole && j > 0)
                gaps.push_back(word.left - words[i + size_t(j) - 1].right);
        }
        if (whole)
            found.push_back(std::move(gaps));
    }
    return found;
}

std::vector<double> gapsOf(const std::vector<Word>& words, const QString& line)
{
    std::vector<std::vector<double>> first = gapsOfEvery(words, line, 1);
    // An empty result means either that no match was found or that the line is a single word,
    // which has no gaps.
    return first.empty() ? std::vector<double>() : std::move(first.front());
}

QStringList textsNotWhole(const reportlib::PageModel& model, const std::vector<Word>& words)
{
    using reportlib::PageItem;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    constexpr double Slack = 0.5;
    QStringList out;
    for (size_t p = 0; p < model.pages.size(); ++p) {
        std::vector<const Word*> onPage;
        for (const Word& word : words)
            if (word.page == int(p))
                onPage.push_back(&word);
        for (const PageItem& item : model.pages[p].items) {
            if ((item.kind != PageItem::Kind::Text && item.kind != PageItem::Kind::CheckBox) || item.angle != 0)
                continue;
            // Whitespace is removed from both sides because pdftotext splits words on its own
            // spacing, which can differ from the report's wrapping.
            const QString expected = QString(item.text).remove(blanks);
            if (expected.isEmpty())
                continue;
            // The box is widened by half a point on every side so that words touching its edges
            // still count as inside.
            const double left = item.rect.left.toPoints() - Slack;
            const double top = item.rect.top.toPoints() - Slack;
            const double right = item.rect.right().toPoints() + Slack;
            const double bottom = item.rect.bottom().toPoints() + Slack;
            // The words whose middle lies in the box, in reading order: lines by their tops, each from the left.
            std::vector<const Word*> inside;
            for (const Word* word : onPage) {
                const double x = (word->left + word->right) / 2;
                const double y = (word->top + word->bottom) / 2;
                if (x >= left && x <= right && y >= top && y <= bottom)
                    inside.push_back(word);
            }
            // Tops less than 1.5 points apart count as the same line and are ordered from the
            // left; otherwise lines are ordered from the top.
            std::sort(inside.begin(), inside.end(), [](const Word* a, const Word* b) {
                if (std::abs(a->top - b->top) > 1.5)
                    return a->top < b->top;
                return a->left < b->left;
            });
            QString read;
            bool outside = false;
            for (const Word* word : inside) {
                read += word->text;
                // A word whose middle is inside but whose ink crosses the widened box, or ends
                // more than a point below it, marks the text as beyond its box even when it reads
                // whole.
                outside = outside || word->left < left || word->right > right || word->bottom > bottom + 1;
            }
            read.remove(blanks);
            if (!read.contains(expected) || outside)
                out << QStringLiteral("page %1, %2: \"%3\" reads \"%4\"%5")
                           .arg(p + 1)
                           .arg(item.control, item.text, read, outside ? QStringLiteral(" (beyond its box)") : QString());
        }
    }
    return out;
}

QStringList textsOffTheirEdge(const reportlib::PageModel& model, const std::vector<Word>& words)
{
    using reportlib::HAlign;
    using reportlib::PageItem;
    constexpr double Tolerance = 0.5;
    QStringList out;
    for (size_t p = 0; p < model.pages.size(); ++p) {
        for (const PageItem& item : model.pages[p].items) {
            // Only single-line, unturned texts aligned left or right are checked; for these, the
            // start of the first word is predictable.
            if (item.kind != PageItem::Kind::Text || item.angle != 0 || item.align == HAlign::Center || item.text.trimmed().isEmpty()
                || item.text.contains(QLatin1Char('\n')))
                continue;
            const double left = item.rect.left.toPoints();
            const double right = item.rect.right().toPoints();
            const double top = item.rect.top.toPoints();
            const double bottom = item.rect.bottom().toPoints();
            const Word* first = nullptr;
            const Word* last = nullptr;
            for (const Word& word : words) {
                const double x = (word.left + word.right) / 2;
                const double y = (word.top + word.bottom) / 2;
                if (word.page != int(p) || x < left || x > right || y < top || y > bottom)
                    continue;
                if (!first || word.left < first->left)
                    first = &word;
                if (!last || word.right > last->right)
                    last = &word;
            }
            if (!first)
                continue; // not whole: textsNotWhole says so
            // A text aligned right starts its own width before the box's right edge (the words'
            // right ends are the glyphs' ink, not their advance).
            const auto lines = model.measure ? model.measure->lines(item.text, item.font, right - left, false) : std::vector<platform::TextLine>();
            const double width = lines.empty() ? 0 : lines.front().width;
            // A right-aligned text wider than its box is printed condensed or smaller, so its
            // measured start would not match what prints; it is skipped.
            if (item.align == HAlign::Right && (lines.empty() || width > right - left))
                continue;
            // Any alignment other than Left is treated as ending at the right edge. In a box from
            // 72 to 216 with a text 50 points wide, the first word must start within half a point
            // of 166.
            const double start = item.align == HAlign::Left ? left : right - width;
            const bool atEdge = std::abs(first->left - start) <= Tolerance;
            if (!atEdge)
                out << QStringLiteral("page %1, %2: \"%3\" spans %4 to %5 in a box from %6 to %7")
                           .arg(p + 1)
                           .arg(item.control, item.text)
                           .arg(first->left, 0, 'f', 2)
                           .arg(last->right, 0, 'f', 2)
                           .arg(left, 0, 'f', 2)
                           .arg(right, 0, 'f', 2);
        }
    }
    return out;
}

} // namespace pdftext
