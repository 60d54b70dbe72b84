#include "rtf/FoldedCard.h"

#include "platform/CardSpace.h"
#include "platform/TextMeasure.h"
#include "rtf/CardSpaceMark.h"
#include "rtf/FirstSpaceBefore.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <algorithm>

namespace rtf {

namespace {

constexpr int FoldedProperty = QTextFormat::UserProperty + 0x4d01;
enum Folded { Marked = 1, ByItsSpace = 2 };
// An ignorable destination: readers that do not know it skip it.
constexpr QStringView FoldMark = u"{\\*\\orvfolded}";

// Where the card's words stand in the layout as it is, in points: from the first line's top to
// the last line's foot (no paragraph's space before the first or after the last). A blank line
// prints nothing: the table's line of a guest at no table, emptied by the merge, or the line an
// Enter after the last leaves, moves no name off the middle.
std::optional<std::pair<double, double>> wordsSpan(const QTextDocument& document)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    std::optional<std::pair<double, double>> span;
    const auto take = [&span](double top, double bottom) {
        span = span ? std::pair(std::min(span->first, top), std::max(span->second, bottom)) : std::pair(top, bottom);
    };
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            const QRectF box = layout->frameBoundingRect(frame);
            take(box.top(), box.bottom());
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (block.text().trimmed().isEmpty())
            continue;
        layout->blockBoundingRect(block); // lays it out
        const QTextLayout* lines = block.layout();
        if (!lines || lines->lineCount() == 0)
            continue;
        const QTextLine first = lines->lineAt(0);
        const QTextLine last = lines->lineAt(lines->lineCount() - 1);
        take(lines->position().y() + first.y(), lines->position().y() + last.y() + last.height());
    }
    return span;
}

// Whether the card whose root frame's format is `root` stands folded.
bool folded(const QTextFrameFormat& root, const QTextDocument& body)
{
    switch (root.intProperty(FoldedProperty)) {
    case Marked:
        return true;
    case ByItsSpace: {
        const double height = body.pageSize().height();
        return height > 0 && platform::fromLayoutUnits(pageTop(root)).toPoints() + firstSpaceBefore(body) >= height / 2;
    }
    default:
        return false;
    }
}

} // namespace

void markFoldedCard(const QString& stored, QTextDocument& body)
{
    setFoldMark(body, stored.contains(FoldMark) ? Marked : holdsCardSpace(stored) ? 0 : ByItsSpace);
}

int foldMark(const QTextDocument& body) { return body.rootFrame()->frameFormat().intProperty(FoldedProperty); }

void setFoldMark(QTextDocument& body, int mark)
{
    QTextFrameFormat root = body.rootFrame()->frameFormat();
    if (root.intProperty(FoldedProperty) == mark)
        return;
    if (mark == 0)
        root.clearProperty(FoldedProperty);
    else
        root.setProperty(FoldedProperty, mark);
    const bool modified = body.isModified();
    const bool undo = body.isUndoRedoEnabled();
    body.setUndoRedoEnabled(false);
    body.rootFrame()->setFrameFormat(root);
    body.setUndoRedoEnabled(undo);
    body.setModified(modified);
}

bool isFoldedCard(const QTextDocument& body) { return folded(body.rootFrame()->frameFormat(), body); }

QString withFold(const QString& stored)
{
    const qsizetype end = stored.lastIndexOf(QLatin1Char('}'));
    if (end < 0 || stored.contains(FoldMark))
        return stored;
    return QString(stored).insert(end, FoldMark);
}

QString withFoldOf(const QString& stored, const QTextDocument& body) { return isFoldedCard(body) ? withFold(stored) : stored; }

std::optional<double> centredTop(const QTextFrameFormat& root, const QTextDocument& document, double pageTop)
{
    const double height = document.pageSize().height();
    if (height <= 0 || !folded(root, document))
        return std::nullopt;
    const std::optional<std::pair<double, double>> words = wordsSpan(document);
    if (!words)
        return std::nullopt;
    // Below the header where the card has one, above its footer.
    const platform::FrontHalf front = platform::foldedFront(Length::points(height));
    const double top = std::max(front.top.toPoints(), platform::fromLayoutUnits(pageTop).toPoints());
    const double bottom = std::min(front.bottom.toPoints(), height - platform::fromLayoutUnits(root.bottomMargin()).toPoints());
    // Words taller than the room start at its top and run on past its foot, as on any card.
    const double spare = std::max(0.0, bottom - top - (words->second - words->first));
    return platform::layoutUnits(Length::points(top + spare / 2));
}

} // namespace rtf
