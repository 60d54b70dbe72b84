// A folded card's words stand centred on the half below its fold, laid out so by the card's top
// whatever their number of lines: the shipped place card says it folds, and one the earlier build
// stored folds where its first paragraph's space put its words below the fold; no other card moves.
#include "platform/CardSpace.h"
#include "platform/TextMeasure.h"
#include "rtf/CarriedCardSpace.h"
#include "rtf/FirstSpaceBefore.h"
#include "rtf/FoldedCard.h"
#include "rtf/PointLayout.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// The place card's size on its sheet, in points.
const QSizeF PlaceCard(252, 288);

// A card's text of `lines` paragraphs of 15-pt words, then its table's line; `tail` closes it
// (the marks this build writes), `firstSpace` the first paragraph's space before in twips.
QString cardText(int lines, int firstSpace, const char* tail)
{
    QString text = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil DejaVu Serif;}}\n");
    for (int line = 0; line < lines; ++line)
        text += QStringLiteral("\\pard\\qc%1 {\\f0\\fs30 Name line %2}\\par\n")
                    .arg(line == 0 && firstSpace > 0 ? QStringLiteral("\\sb%1").arg(firstSpace) : QString())
                    .arg(line + 1);
    return text + QStringLiteral("\\pard\\qc\\sb120 {\\f0\\fs22 Table 01}\n") + QLatin1String(tail) + QLatin1Char('}');
}

// The top of the first line and the foot of the last of `stored` read as a card and laid out on
// the place card within the card's inner space, as the sheet lays it out.
std::pair<double, double> wordsOnCard(const QString& stored, rtf::Document& document)
{
    EXPECT_TRUE(rtf::readStored(stored, document));
    QTextDocument& body = *document.body;
    rtf::dropCarriedCardSpace(stored, body);
    rtf::markFoldedCard(stored, body);
    body.setDocumentMargin(0);
    rtf::layOutInPoints(body);
    const QMarginsF space = platform::cardInnerMargins();
    QTextFrameFormat root = body.rootFrame()->frameFormat();
    root.setLeftMargin(platform::layoutUnits(Length::points(space.left())));
    root.setRightMargin(platform::layoutUnits(Length::points(space.right())));
    root.setBottomMargin(platform::layoutUnits(Length::points(space.bottom())));
    rtf::setPageTop(root, body, platform::layoutUnits(Length::points(space.top())));
    body.rootFrame()->setFrameFormat(root);
    body.setPageSize(PlaceCard);
    rtf::keepFirstSpaceBefore(body);
    const auto lineBox = [&body](const QTextBlock& block, int line) {
        const QRectF box = body.documentLayout()->blockBoundingRect(block);
        const QTextLine at = block.layout()->lineAt(line);
        return QRectF(box.left(), box.top() + at.y(), at.width(), at.height());
    };
    const QTextBlock last = body.lastBlock();
    return {lineBox(body.firstBlock(), 0).top(), lineBox(last, last.layout()->lineCount() - 1).bottom()};
}

struct FoldCase {
    const char* name;
    int lines;
    int firstSpace;
    const char* tail;
    bool folded;
    double firstTop; // a card that is not folded: its first line's top
};

const FoldCase cases[] = {
    {"the shipped place card, a name of one line", 1, 0, "{\\*\\orvfolded}{\\*\\orvcardspace}", true, 0},
    {"the shipped place card, a family of five lines", 5, 0, "{\\*\\orvfolded}{\\*\\orvcardspace}", true, 0},
    {"the earlier build's place card, its name below the fold by its space", 1, 3600, "", true, 0},
    {"the earlier build's place card, five lines", 5, 3600, "", true, 0},
    {"the earlier build's escort card", 1, 800, "", false, 40},
    {"a card of this build low on its card by its own space", 1, 3600, "{\\*\\orvcardspace}", false, 39.6 + 180},
    {"a card of this build near its top", 2, 0, "{\\*\\orvcardspace}", false, 39.6},
};

TEST(FoldedCardTest, AFoldedCardsWordsStandCentredOnItsFrontHalfAndNoOtherCardMoves)
{
    const platform::FrontHalf front = platform::foldedFront(Length::points(PlaceCard.height()));
    for (const FoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString stored = cardText(c.lines, c.firstSpace, c.tail);
        rtf::Document document;
        const auto [top, bottom] = wordsOnCard(stored, document);
        EXPECT_EQ(rtf::isFoldedCard(*document.body), c.folded);
        if (c.folded) {
            EXPECT_GE(top, PlaceCard.height() / 2);
            EXPECT_LE(bottom, front.bottom.toPoints() + 0.01);
            EXPECT_NEAR((top + bottom) / 2, (front.top + front.bottom).toPoints() / 2, 0.5);
        } else {
            EXPECT_NEAR(top, c.firstTop, 0.5);
        }
        // Stored again as the designer stores a card, and read back: folded as it was.
        const QString again = rtf::withFoldOf(rtf::withCardSpaceHeld(rtf::writeStored(document)), *document.body);
        rtf::Document reread;
        const auto [topAgain, bottomAgain] = wordsOnCard(again, reread);
        EXPECT_EQ(rtf::isFoldedCard(*reread.body), c.folded);
        EXPECT_NEAR(topAgain, top, 0.5);
        EXPECT_NEAR(bottomAgain, bottom, 0.5);
    }
}

// Words taller than the front half start just below the fold and run on, as on any card, rather
// than above it.
TEST(FoldedCardTest, WordsTallerThanTheFrontHalfStartBelowTheFold)
{
    const platform::FrontHalf front = platform::foldedFront(Length::points(PlaceCard.height()));
    rtf::Document document;
    const auto [top, bottom] = wordsOnCard(cardText(9, 0, "{\\*\\orvfolded}{\\*\\orvcardspace}"), document);
    EXPECT_NEAR(top, front.top.toPoints(), 0.5);
    EXPECT_GT(bottom, front.bottom.toPoints());
}

} // namespace
