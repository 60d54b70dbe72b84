#include "rtf/HeaderFooterPlaces.h"

#include "platform/CardSpace.h"
#include "platform/Length.h"
#include "rtf/RtfText.h"

#include <QAbstractTextDocumentLayout>
#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

namespace rtf {

namespace {

// What a line holding a picture takes below it for its words' descent, at the sizes a card's words
// are set in.
constexpr double PictureLineRoom = 8;

bool holds(const QTextDocument* part) { return part && !part->isEmpty(); }

// Across the page within its margins, and never nearer its sides than a card's inner space.
double partLeft(QMarginsF margins) { return std::max(margins.left(), platform::cardInnerMargins().left()); }
double partWidth(QSizeF page, QMarginsF margins)
{
    return std::max(36.0, page.width() - partLeft(margins) - std::max(margins.right(), platform::cardInnerMargins().right()));
}

// From the sheet's edge: half an inch where the margin is at least that, else the margin, never
// nearer the edge than a card's inner space there where the margin holds it (a card's top space
// is a little more than half an inch: its header keeps it as its words do).
double fromEdge(double margin, bool top)
{
    const QMarginsF card = platform::cardInnerMargins();
    const double inner = top ? card.top() : card.bottom();
    if (margin >= HeaderFooterFromEdge)
        return std::max(HeaderFooterFromEdge, std::min(margin, inner));
    return std::max(margin, inner);
}

// How tall a part may be: what its margin holds beyond its place and the gap to the text, or a
// share of the page where that is more.
double mostHeight(QSizeF page, double margin, bool top)
{
    return std::max(margin - fromEdge(margin, top) - HeaderFooterGap, page.height() * MostHeaderShare);
}

// As tall as its lines: the empty paragraph a header or a footer ends with, as a word processor
// stores them, holds no words and takes no room.
double laidOutHeight(QTextDocument& part, double width)
{
    part.setTextWidth(width);
    const double whole = part.size().height();
    const QTextBlock last = part.lastBlock();
    const QTextBlock before = last.previous();
    if (last.length() > 1 || !before.isValid() || QTextCursor(before).currentFrame() != part.rootFrame())
        return whole;
    return std::max(0.0, whole - part.documentLayout()->blockBoundingRect(last).height());
}

QString inches(double points)
{
    return rtfText("%1 in.").arg(QLocale().toString(Length::points(points).toInches(), 'f', 2));
}

} // namespace

PageParts pageParts(QSizeF page, QMarginsF margins, QTextDocument* header, QTextDocument* footer)
{
    PageParts parts;
    parts.text = margins;
    const double left = partLeft(margins);
    const double width = partWidth(page, margins);
    if (holds(header)) {
        parts.header = QRectF(left, fromEdge(margins.top(), true), width, laidOutHeight(*header, width));
        parts.text.setTop(std::max(margins.top(), parts.header.bottom() + HeaderFooterGap));
    }
    if (holds(footer)) {
        const double height = laidOutHeight(*footer, width);
        parts.footer = QRectF(left, page.height() - fromEdge(margins.bottom(), false) - height, width, height);
        parts.text.setBottom(std::max(margins.bottom(), page.height() - parts.footer.top() + HeaderFooterGap));
    }
    return parts;
}

QSizeF headerFooterRoom(QSizeF page, QMarginsF margins, bool header)
{
    const double margin = header ? margins.top() : margins.bottom();
    const double edge = fromEdge(margin, header);
    const double inMargin = margin - edge;
    // Beyond the margin, the picture's line keeps room for its words' descent below it. A picture
    // is never made smaller than a useful crest: where the card has no room even for that, OK of
    // the header says so (headerFooterRoomRefusal) rather than the picture shrinking to nothing.
    const double height = inMargin >= SmallestHeaderRoom
                              ? inMargin
                              : std::max(SmallestHeaderRoom, mostHeight(page, margin, header) - PictureLineRoom);
    return {partWidth(page, margins), std::max(1.0, height)};
}

QString headerFooterRoomRefusal(QSizeF page, QMarginsF margins, QTextDocument* header, QTextDocument* footer, bool card)
{
    const double width = partWidth(page, margins);
    for (const bool isHeader : {true, false}) {
        QTextDocument* part = isHeader ? header : footer;
        if (!holds(part))
            continue;
        const double margin = isHeader ? margins.top() : margins.bottom();
        const double most = mostHeight(page, margin, isHeader);
        const double height = laidOutHeight(*part, width);
        // Half a point over is the layout's rounding.
        if (height <= most + 0.5)
            continue;
        const QString sentence =
            isHeader ? (card ? rtfText("The card has no room for the header: it is %1 tall, and a header may take %2 of "
                                       "the card, above its text.  Make the header shorter: fewer lines, smaller words or a "
                                       "smaller picture.")
                             : rtfText("The page has no room for the header: it is %1 tall, and a header may take %2 of "
                                       "the page, above its text.  Make the header shorter: fewer lines, smaller words or a "
                                       "smaller picture."))
                     : (card ? rtfText("The card has no room for the footer: it is %1 tall, and a footer may take %2 of "
                                       "the card, below its text.  Make the footer shorter: fewer lines, smaller words or a "
                                       "smaller picture.")
                             : rtfText("The page has no room for the footer: it is %1 tall, and a footer may take %2 of "
                                       "the page, below its text.  Make the footer shorter: fewer lines, smaller words or a "
                                       "smaller picture."));
        return sentence.arg(inches(height), inches(std::max(0.0, most)));
    }
    return {};
}

} // namespace rtf
