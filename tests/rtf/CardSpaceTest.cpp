// A card's inner space is its layout's: a card stored when its paragraphs carried the space gives
// it up and lays its lines out where they were; a one-line header and footer fit every card the
// program ships a sheet of, and their words and the card's keep clear of each other.
#include "platform/CardSpace.h"
#include "platform/TextMeasure.h"
#include "rtf/CarriedCardSpace.h"
#include "rtf/FirstSpaceBefore.h"
#include "rtf/HeaderFooterPlaces.h"
#include "rtf/ParagraphSpacing.h"
#include "rtf/PointLayout.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The thank-you card and the response card as the earlier build shipped them.
const char* const EarlierThanks = R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
\pard\li432\ri432\sb792\sa240 {\f0\fs26 Dear friends,}\par
\pard\li432\ri432\sa240 {\f0\fs26 Thank you so much for the gift. A line about how you will use it, or what it meant to you.}\par
\pard\li432\ri432 {\f0\fs26\i With love,}\par
\pard\li432\ri432\sa432 {\f0\fs26 Anna & Ben}
})rtf";
const char* const EarlierResponse = R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
\pard\qc\li432\ri432\sb792\sa240 {\f0\fs24\i Please reply by May 1}\par
\pard\li432\ri432\tx1152 {\f0\fs24 ___\tab will gladly attend}\par
\pard\li432\ri432\sb120\sa432\tx1152 {\f0\fs24 ___\tab regretfully cannot attend}
})rtf";

// Where each line of `document`'s text stands, laid out in points on a card of `card` within
// `margins` (points), the first paragraph's space before kept as the designer keeps it.
std::vector<QPointF> linePlaces(QTextDocument& document, QSizeF card, QMarginsF margins)
{
    document.setDocumentMargin(0);
    rtf::layOutInPoints(document);
    QTextFrameFormat root = document.rootFrame()->frameFormat();
    root.setLeftMargin(platform::layoutUnits(Length::points(margins.left())));
    root.setRightMargin(platform::layoutUnits(Length::points(margins.right())));
    root.setBottomMargin(platform::layoutUnits(Length::points(margins.bottom())));
    rtf::setPageTop(root, document, platform::layoutUnits(Length::points(margins.top())));
    document.rootFrame()->setFrameFormat(root);
    document.setPageSize(card);
    std::vector<QPointF> places;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF box = document.documentLayout()->blockBoundingRect(block);
        for (int line = 0; line < block.layout()->lineCount(); ++line)
            places.push_back(box.topLeft() + block.layout()->lineAt(line).naturalTextRect().topLeft());
    }
    return places;
}

TEST(CarriedCardSpace, ACardWhoseParagraphsCarriedTheSpaceLaysItsLinesOutWhereTheyWere)
{
    const QSizeF halfPage(612, 396);
    for (const char* stored : {EarlierThanks, EarlierResponse}) {
        rtf::Document then;
        ASSERT_TRUE(rtf::readStored(QString::fromLatin1(stored), then));
        rtf::Document now;
        ASSERT_TRUE(rtf::readStored(QString::fromLatin1(stored), now));
        EXPECT_TRUE(rtf::dropCarriedCardSpace(QString::fromLatin1(stored), *now.body));
        for (QTextBlock block = now.body->begin(); block.isValid(); block = block.next()) {
            EXPECT_NEAR(block.blockFormat().leftMargin(), 0, 0.01);
            EXPECT_NEAR(block.blockFormat().rightMargin(), 0, 0.01);
        }
        EXPECT_NEAR(rtf::spaceBefore(now.body->begin().blockFormat()).toPoints(), 0, 0.01) << "the card's top space taken off";
        EXPECT_NEAR(rtf::spaceAfter(now.body->begin().blockFormat()).toPoints(), 12, 0.01) << "its own space after kept";
        EXPECT_NEAR(rtf::spaceAfter(now.body->lastBlock().blockFormat()).toPoints(), 0, 0.01) << "the card's foot space taken off";
        const std::vector<QPointF> before = linePlaces(*then.body, halfPage, {});
        const std::vector<QPointF> after = linePlaces(*now.body, halfPage, platform::cardInnerMargins());
        ASSERT_EQ(before.size(), after.size());
        for (size_t line = 0; line < before.size(); ++line) {
            // The card's margins lay out in whole points: its lines up to half a point further in.
            EXPECT_NEAR(after[line].x(), before[line].x(), 0.5) << "line " << line;
            EXPECT_GE(after[line].x(), before[line].x() - 0.1) << "line " << line;
            EXPECT_NEAR(after[line].y(), before[line].y(), 0.1) << "line " << line;
        }
        // Stored again by this build, it is read as its own: nothing more comes off, however often.
        QString saved = rtf::withCardSpaceHeld(rtf::writeStored(now));
        for (int saving = 0; saving < 2; ++saving) {
            rtf::Document again;
            ASSERT_TRUE(rtf::readStored(saved, again));
            EXPECT_FALSE(rtf::dropCarriedCardSpace(saved, *again.body));
            EXPECT_NEAR(rtf::spaceAfter(again.body->begin().blockFormat()).toPoints(), 12, 0.01);
            saved = rtf::withCardSpaceHeld(rtf::writeStored(again));
        }
    }
}

TEST(CarriedCardSpace, SpaceCarriedOnlyInPartStaysWhereItIs)
{
    struct Case {
        const char* name;
        const char* rtf;
        double left, top, bottom; // the first paragraph's left indent and space before, the last one's space after
    };
    const Case cases[] = {
        {"one paragraph without the indents",
         R"({\rtf1\ansi \pard\li432\ri432\sb792 One\par \pard Two\par \pard\li432\ri432\sa432 Three})", 21.6, 0, 0},
        {"the top space held by a blank line", R"({\rtf1\ansi \pard\li432\ri432\sa192 \~\par \pard\li432\ri432 One})", 0, 0,
         0},
        {"a card of words set in from the edge of their own", R"({\rtf1\ansi \pard\li144\sb240 One\par \pard\sa120 Two})",
         7.2, 12, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rtf::Document document;
        ASSERT_TRUE(rtf::readStored(QString::fromLatin1(c.rtf), document));
        rtf::dropCarriedCardSpace(QString::fromLatin1(c.rtf), *document.body);
        EXPECT_NEAR(document.body->begin().blockFormat().leftMargin(), c.left, 0.01);
        EXPECT_NEAR(rtf::spaceBefore(document.body->begin().blockFormat()).toPoints(), c.top, 0.01);
        EXPECT_NEAR(rtf::spaceAfter(document.body->lastBlock().blockFormat()).toPoints(), c.bottom, 0.01);
    }
}

// A card an earlier build stored with words of its own set in from its edges, on a card just tall
// enough for them as it laid them out, or with room to spare: its own inner space comes on top of
// theirs where the card has room for both, else its words stay exactly where they were. Either
// way no word stands nearer an edge, and none runs past a card it fitted.
TEST(CarriedCardSpace, AnEarlierCardWithoutRoomForItsInnerSpaceKeepsItsWordsWhereTheyWere)
{
    const QString stored = QString::fromLatin1(R"rtf({\rtf1\ansi{\fonttbl{\f0\fnil DejaVu Serif;}}
\pard\li720\sb480\sa240 {\f0\fs26 Dear Anna, thank you for the lovely gift.}\par
\pard\qc\sa240 {\f0\fs26 We think of you every time we use it.}\par
\pard\qc {\f0\fs26\i Our day at the lake}})rtf");
    rtf::Document then;
    ASSERT_TRUE(rtf::readStored(stored, then));
    const std::vector<QPointF> before = linePlaces(*then.body, {576, 1000}, {});
    const QTextBlock last = then.body->lastBlock();
    const double foot = then.body->documentLayout()->blockBoundingRect(last).bottom();
    struct Case {
        const char* name;
        double room; // below the last line as the earlier build laid the card out, in points
        bool keepsPlaces;
    };
    const Case cases[] = {{"a point to spare", 1, true}, {"room for the card's own space too", 90, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QSizeF card(576, std::ceil(foot) + c.room);
        rtf::Document now;
        ASSERT_TRUE(rtf::readStored(stored, now));
        rtf::dropCarriedCardSpace(stored, *now.body, card);
        EXPECT_EQ(rtf::keepsEarlierPlaces(*now.body), c.keepsPlaces);
        EXPECT_EQ(rtf::cardMargins(*now.body), c.keepsPlaces ? QMarginsF() : platform::cardInnerMargins());
        const std::vector<QPointF> after = linePlaces(*now.body, card, rtf::cardMargins(*now.body));
        ASSERT_EQ(before.size(), after.size());
        for (size_t line = 0; line < before.size(); ++line) {
            EXPECT_GE(after[line].x(), before[line].x() - 0.1) << "line " << line;
            EXPECT_GE(after[line].y(), before[line].y() - 0.1) << "line " << line;
            if (c.keepsPlaces) {
                EXPECT_NEAR(after[line].y(), before[line].y(), 0.1) << "line " << line;
            }
        }
        EXPECT_EQ(now.body->pageCount(), 1) << "its words run past the card";
    }
}

// A one-line part in 12 pt type, as typed in the dialog.
std::unique_ptr<QTextDocument> oneLine(const QString& text)
{
    auto part = std::make_unique<QTextDocument>();
    part->setDocumentMargin(0);
    rtf::layOutInPoints(*part);
    part->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    part->setPlainText(text);
    return part;
}

TEST(CardHeaderFooter, AOneLineHeaderAndFooterFitEveryShippedCardClearOfItsWords)
{
    struct Card {
        const char* name;
        QSizeF size;
    };
    const Card cards[] = {
        {"escort card", {252, 144}},       {"place card", {252, 288}},   {"name badge", {243, 168}},
        {"A4 card", {241, 153.1}},         {"postcard", {306, 396}},     {"half-page card", {612, 396}},
        {"3 in. card", {252, 216}},
    };
    const QMarginsF space = platform::cardInnerMargins();
    for (const Card& card : cards) {
        SCOPED_TRACE(card.name);
        const auto header = oneLine(QStringLiteral("Anna and Ben, 12 June"));
        const auto footer = oneLine(QStringLiteral("With love"));
        EXPECT_EQ(rtf::headerFooterRoomRefusal(card.size, space, header.get(), footer.get(), true).toStdString(), "");
        const rtf::PageParts parts = rtf::pageParts(card.size, space, header.get(), footer.get());
        EXPECT_GE(parts.header.top(), std::max(rtf::HeaderFooterFromEdge, space.top()) - 0.01) << "the header within the top space";
        EXPECT_GE(parts.header.left(), space.left() - 0.01);
        EXPECT_LE(parts.footer.bottom(), card.size.height() - space.bottom() + 0.01);
        EXPECT_GE(parts.text.top(), parts.header.bottom() + rtf::HeaderFooterGap - 0.01);
        EXPECT_GE(parts.text.top(), space.top());
        EXPECT_GE(parts.text.bottom(), card.size.height() - parts.footer.top() + rtf::HeaderFooterGap - 0.01);
        // Room left for the card's words: a name and its table's line on the smallest.
        EXPECT_GE(card.size.height() - parts.text.top() - parts.text.bottom(), 40);
    }
    // What truly does not fit is still refused.
    const auto tall = oneLine(QStringLiteral("One\nTwo\nThree\nFour"));
    EXPECT_NE(rtf::headerFooterRoomRefusal({252, 144}, space, tall.get(), nullptr, true), QString());
    EXPECT_NE(rtf::headerFooterRoomRefusal({252, 144}, space, nullptr, tall.get(), true), QString());
}

} // namespace
