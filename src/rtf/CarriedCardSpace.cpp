#include "rtf/CarriedCardSpace.h"

#include "platform/CardSpace.h"
#include "platform/TextMeasure.h"
#include "rtf/ParagraphSpacing.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <vector>

namespace rtf {

namespace {

// Twips written and read back differ from the points by less than this.
constexpr double Slack = 0.05;
// An ignorable destination: readers that do not know it skip it.
constexpr QStringView HeldMark = u"{\\*\\orvcardspace}";

// The paragraphs of the card itself, top down: not those in its tables' cells.
std::vector<QTextBlock> cardParagraphs(const QTextDocument& body)
{
    std::vector<QTextBlock> blocks;
    for (QTextFrame::iterator it = body.rootFrame()->begin(); !it.atEnd(); ++it)
        if (it.currentFrame() == nullptr && it.currentBlock().isValid())
            blocks.push_back(it.currentBlock());
    return blocks;
}

} // namespace

QString withCardSpaceHeld(const QString& stored)
{
    const qsizetype end = stored.lastIndexOf(QLatin1Char('}'));
    if (end < 0 || holdsCardSpace(stored))
        return stored;
    return QString(stored).insert(end, HeldMark);
}

bool holdsCardSpace(const QString& stored) { return stored.contains(HeldMark); }

bool dropCarriedCardSpace(const QString& stored, QTextDocument& body)
{
    if (holdsCardSpace(stored))
        return false;
    const std::vector<QTextBlock> blocks = cardParagraphs(body);
    if (blocks.empty())
        return false;
    const QMarginsF space = platform::cardInnerMargins();
    const bool sides = std::all_of(blocks.begin(), blocks.end(), [&space](const QTextBlock& block) {
        const QTextBlockFormat format = block.blockFormat();
        return format.leftMargin() >= space.left() - Slack && format.rightMargin() >= space.right() - Slack;
    });
    // A table first or last holds the space in its cells no longer: the card's edge is its own.
    const QTextFrame::iterator first = body.rootFrame()->begin();
    const bool top = first.currentFrame() == nullptr && spaceBefore(blocks.front().blockFormat()).toPoints() >= space.top() - Slack;
    const bool foot = !blocks.back().next().isValid() && spaceAfter(blocks.back().blockFormat()).toPoints() >= space.bottom() - Slack;
    if (!sides && !top && !foot)
        return false;
    const bool modified = body.isModified();
    const bool undo = body.isUndoRedoEnabled();
    body.setUndoRedoEnabled(false);
    QTextCursor cursor(&body);
    for (const QTextBlock& block : blocks) {
        QTextBlockFormat format = block.blockFormat();
        const QTextBlockFormat before = format;
        if (sides) {
            format.setLeftMargin(std::max(0.0, format.leftMargin() - space.left()));
            format.setRightMargin(std::max(0.0, format.rightMargin() - space.right()));
            // Tab stops are measured from the card's text edge, which moves in by the side space.
            QList<QTextOption::Tab> stops = format.tabPositions();
            const double moved = platform::layoutUnits(Length::points(space.left()));
            for (QTextOption::Tab& stop : stops)
                stop.position = std::max(0.0, stop.position - moved);
            if (!stops.isEmpty())
                format.setTabPositions(stops);
        }
        if (top && block == blocks.front())
            setSpaceBefore(format, Length::points(std::max(0.0, spaceBefore(format).toPoints() - space.top())));
        if (foot && block == blocks.back())
            setSpaceAfter(format, Length::points(std::max(0.0, spaceAfter(format).toPoints() - space.bottom())));
        if (format != before) {
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
    }
    body.setUndoRedoEnabled(undo);
    body.setModified(modified);
    return true;
}

} // namespace rtf
