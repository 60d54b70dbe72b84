#include "rtf/CarriedCardSpace.h"

#include "platform/CardSpace.h"
#include "platform/TextMeasure.h"
#include "rtf/FirstPageFit.h"
#include "rtf/FirstSpaceBefore.h"
#include "rtf/FoldedCard.h"
#include "rtf/ParagraphSpacing.h"
#include "rtf/PointLayout.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <memory>
#include <vector>

namespace rtf {

namespace {

// Twips written and read back differ from the points by less than this.
constexpr double Slack = 0.05;

// The paragraphs of the card itself, top down: not those in its tables' cells.
std::vector<QTextBlock> cardParagraphs(const QTextDocument& body)
{
    std::vector<QTextBlock> blocks;
    for (QTextFrame::iterator it = body.rootFrame()->begin(); !it.atEnd(); ++it)
        if (it.currentFrame() == nullptr && it.currentBlock().isValid())
            blocks.push_back(it.currentBlock());
    return blocks;
}

// Set on a card's document that keeps the places an earlier build gave its words.
const char* const EarlierPlaces = "orvCardEarlierPlaces";

// Whether `body` laid out in points on a card of `card` points within `margins` runs past its foot.
bool runsPast(const QTextDocument& body, QSizeF card, QMarginsF margins)
{
    const std::unique_ptr<QTextDocument> copy(body.clone());
    copy->setDocumentMargin(0);
    keepFirstSpaceBefore(*copy);
    layOutInPoints(*copy);
    QTextFrameFormat root = copy->rootFrame()->frameFormat();
    root.setLeftMargin(platform::layoutUnits(Length::points(margins.left())));
    root.setRightMargin(platform::layoutUnits(Length::points(margins.right())));
    root.setBottomMargin(platform::layoutUnits(Length::points(margins.bottom())));
    setPageTop(root, *copy, platform::layoutUnits(Length::points(margins.top())));
    copy->rootFrame()->setFrameFormat(root);
    copy->setPageSize(card);
    return !pastFirstPage(*copy).none();
}

} // namespace

namespace {

// Takes the card's inner space off the paragraphs that carry it whole, edge by edge.
bool dropWholeSpace(QTextDocument& body)
{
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

} // namespace

QMarginsF cardMargins(const QTextDocument& body)
{
    return keepsEarlierPlaces(body) ? QMarginsF() : platform::cardInnerMargins();
}

bool keepsEarlierPlaces(const QTextDocument& body) { return body.property(EarlierPlaces).toBool(); }

bool dropCarriedCardSpace(const QString& stored, QTextDocument& body, QSizeF card)
{
    body.setProperty(EarlierPlaces, false);
    if (holdsCardSpace(stored))
        return false;
    // Space carried only in part stays in its paragraphs, the card's own coming on top: a card
    // with no room for both keeps its words where they were rather than losing some past its foot.
    if (!card.isEmpty()) {
        const std::unique_ptr<QTextDocument> dropped(body.clone());
        dropWholeSpace(*dropped);
        if (runsPast(*dropped, card, platform::cardInnerMargins()) && !runsPast(body, card, QMarginsF())) {
            body.setProperty(EarlierPlaces, true);
            return false;
        }
    }
    return dropWholeSpace(body);
}

void readCard(const QString& stored, QTextDocument& body, QSizeF card)
{
    dropCarriedCardSpace(stored, body, card);
    markFoldedCard(stored, body);
}

} // namespace rtf
