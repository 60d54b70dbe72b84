/*
 * Measures what of a laid-out piece falls below its first page's text foot, and shrinks the
 * pictures standing in its text by one common share until the piece fits there.
 * keepFirstPageByPictures drives it: pastFirstPage and roomBelowLastLine judge each trial,
 * inWholePoints rounds each trial size, and setPictureFormats writes the sizes into the piece.
 * Every path that gives up after resizing puts the original formats back.
 */
#include "rtf/FirstPageFit.h"

#include "platform/PageFit.h"
#include "platform/TextMeasure.h"
#include "rtf/BroughtPictures.h"
#include "rtf/DocumentPictures.h"
#include "rtf/ParagraphSpacing.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace rtf {

QSizeF inWholePoints(QSizeF size)
{
    const double height = std::floor(size.height());
    if (height < 1 || size.isEmpty())
        return size;
    return QSizeF(std::floor(size.width() * height / size.height() * 20) / 20, height);
}

PastFirstPage pastFirstPage(const QTextDocument& piece)
{
    PastFirstPage past;
    // The text's foot: above the page's bottom margin, which keeps a card's foot space or its footer.
    const double bottom = platform::fromLayoutUnits(piece.rootFrame()->frameFormat().bottomMargin()).toPoints();
    // A negative bottom margin counts as none; the allowance lets a line end just past the foot
    // and still count as printed.
    const double foot = piece.pageSize().height() - std::max(0.0, bottom) + platform::EdgeAllowance;
    const QAbstractTextDocumentLayout* layout = piece.documentLayout();
    for (QTextBlock block = piece.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* text = block.layout();
        if (!text)
            continue;
        const double top = layout->blockBoundingRect(block).top();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            // Only a line ending below the foot counts, even if it starts above it.
            if (top + line.y() + line.height() <= foot)
                continue;
            const QString words = block.text().mid(line.textStart(), line.textLength());
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // Fragment positions are the document's, line starts the block's: the fragment is
                // made block-relative first, and a picture counts as many as its object
                // characters.
                const int at = fragment.position() - block.position();
                if (fragment.charFormat().isImageFormat() && at >= line.textStart() && at < line.textStart() + line.textLength())
                    past.pictures += fragment.length();
            }
            // A picture's place holds an object character, not a word.
            QString said = words;
            said.remove(QChar::ObjectReplacementCharacter);
            if (!said.trimmed().isEmpty())
                past.lines << said.trimmed();
        }
    }
    return past;
}

double spaceBelow(const QTextDocument& piece)
{
    return std::max(0.0, spaceAfter(piece.lastBlock().blockFormat()).toPoints());
}

double roomBelowLastLine(const QTextDocument& piece)
{
    const QTextBlock last = piece.lastBlock();
    const QTextLayout* text = last.layout();
    const double page = piece.pageSize().height();
    if (!text || text->lineCount() == 0 || page <= 0)
        return page;
    const QTextLine line = text->lineAt(text->lineCount() - 1);
    const double bottom = piece.documentLayout()->blockBoundingRect(last).top() + line.y() + line.height();
    // Room to the foot of the page the last line ends on: a page 800 tall and a bottom at 1700
    // give (2 + 1) × 800 − 1700 = 700. With no lines or no page height, the whole page height.
    return (std::floor(bottom / page) + 1) * page - bottom;
}

bool keepFirstPageByPictures(QTextDocument& piece)
{
    // The piece's space below its words, kept where it was clear with the pictures at their least.
    const double below = spaceBelow(piece);
    // Whole means nothing past the first page and, when asked, room below the last line for the
    // kept space.
    const auto whole = [&piece, below](bool keepBelow) {
        return pastFirstPage(piece).none() && (!keepBelow || roomBelowLastLine(piece) + platform::EdgeAllowance >= below);
    };
    if (whole(below > 0))
        return false;
    // Recorded at full size, before any trial shrinks the pictures.
    const bool past = !pastFirstPage(piece).none();
    const std::vector<StandingPicture> placed = standingPictures(piece);
    if (placed.empty())
        return false;
    std::vector<QSizeF> sizes;
    for (const StandingPicture& picture : placed)
        sizes.push_back(pictureSize(piece, picture.format));
    const auto sizedBy = [&](double share) {
        std::vector<StandingPicture> sized = placed;
        for (size_t i = 0; i < sized.size(); ++i) {
            const QSizeF size = inWholePoints(sizes[i] * share);
            sized[i].format.setWidth(size.width());
            sized[i].format.setHeight(size.height());
        }
        setPictureFormats(piece, sized);
    };
    // The smallest share of use: a third, and no picture's shorter side below half an inch.
    double lowest = SmallestUsefulShare;
    // A picture 72 × 200 points needs 36 / 72 = 0.5, above the third. A picture whose shorter side
    // is 36 points or less drives the share to 1 or more, so no shrinking is of use.
    for (const QSizeF size : sizes)
        lowest = std::max(lowest, SmallestUsefulSide / std::max(std::min(size.width(), size.height()), 1e-9));
    if (lowest >= 1) {
        setPictureFormats(piece, placed);
        return false;
    }
    sizedBy(lowest);
    // The space below is demanded only when even the smallest share keeps it clear.
    const bool keepBelow = below > 0 && whole(true);
    // Nothing was past the page and the space below can't be won back: shrinking gains nothing.
    if (!past && !keepBelow) {
        setPictureFormats(piece, placed);
        return false;
    }
    const auto keeps = [&](double share) {
        sizedBy(share);
        return whole(keepBelow);
    };
    // If the smallest share fails, no larger one can succeed.
    if (!keeps(lowest)) {
        setPictureFormats(piece, placed);
        return false;
    }
    // What the pictures need only grows with their size: the largest share that keeps the page is
    // found by halving, to a part in a thousand.
    double yes = lowest;
    double no = 1;
    while (no - yes > 1e-3) {
        const double share = (yes + no) / 2;
        (keeps(share) ? yes : no) = share;
    }
    // The last trial may have been a failing share, so the found one is applied again.
    sizedBy(yes);
    return true;
}

} // namespace rtf
