// A card prints its first page only: the pictures standing in its text give way, all by one share,
// to keep it whole where that is of use, and are left exactly as they were where it is not.
#include "rtf/BroughtPictures.h"
#include "rtf/DocumentPictures.h"
#include "rtf/FirstPageFit.h"
#include "rtf/ParagraphSpacing.h"
#include "rtf/PointLayout.h"
#include "platform/Length.h"
#include "platform/TextMeasure.h"
#include "support/PdfPictures.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A card 300 by 200 points laid out in points: `lines` lines of words, the pictures side by side in
// a paragraph of their own, then a caption.
std::unique_ptr<QTextDocument> card(int lines, const std::vector<QSizeF>& pictures)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    rtf::layOutInPoints(*document);
    document->setPageSize(QSizeF(300, 200));
    QTextCursor caret(document.get());
    for (int line = 0; line < lines; ++line) {
        caret.insertText(QStringLiteral("Line"));
        caret.insertBlock();
    }
    for (const QSizeF size : pictures)
        caret.insertImage(rtf::addPicture(*document, testsupport::pngOf(40, 30, Qt::darkGreen), size));
    caret.insertBlock();
    caret.insertText(QStringLiteral("Caption"));
    return document;
}

std::vector<QSizeF> sizesOf(const QTextDocument& document)
{
    std::vector<QSizeF> sizes;
    for (const rtf::StandingPicture& picture : rtf::standingPictures(document))
        sizes.push_back(rtf::pictureSize(document, picture.format));
    return sizes;
}

TEST(FirstPageFit, PicturesGiveWayToKeepTheFirstPageWholeOnlyWhereThatIsOfUse)
{
    const double line = card(1, {})->documentLayout()->blockBoundingRect(card(1, {})->begin()).height();
    ASSERT_GT(line, 5);
    // The room for the pictures' paragraph on a card of three lines of words and the caption.
    const double room = 200 - 4 * line;
    struct Case {
        const char* what;
        std::vector<QSizeF> pictures;
        bool shrunk;
    };
    const Case cases[] = {
        {"a picture that fits", {{100, room - 1}}, false},
        {"a picture a line too tall", {{150.25, room + line}}, true},
        {"two pictures side by side, a line too tall", {{60, room + line}, {90, room + line}}, true},
        {"a picture that would keep the card only under a third of its size", {{120.5, 3.2 * room}}, false},
        {"a narrow picture that would keep it only under half an inch across", {{37, room + line}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto document = card(3, c.pictures);
        ASSERT_EQ(rtf::pastFirstPage(*document).none(), c.pictures.front().height() < room);
        const std::vector<QSizeF> before = sizesOf(*document);
        EXPECT_EQ(rtf::keepFirstPageByPictures(*document), c.shrunk);
        const std::vector<QSizeF> after = sizesOf(*document);
        ASSERT_EQ(after.size(), before.size());
        if (!c.shrunk) {
            // Left as it was, to the fraction of a point.
            for (size_t i = 0; i < after.size(); ++i)
                EXPECT_EQ(after[i], before[i]) << i;
            continue;
        }
        EXPECT_TRUE(rtf::pastFirstPage(*document).none());
        const double share = after.front().height() / before.front().height();
        for (size_t i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(after[i].height() / before[i].height(), share, 0.01) << "all by one share";
            EXPECT_NEAR(after[i].width() / after[i].height(), before[i].width() / before[i].height(), 0.01);
            EXPECT_EQ(after[i].height(), std::floor(after[i].height())) << "whole points";
        }
        // The largest that keeps it: a point more and it runs past again.
        EXPECT_GT(after.front().height(), room - 1.5);
        std::vector<rtf::StandingPicture> taller = rtf::standingPictures(*document);
        for (rtf::StandingPicture& picture : taller)
            picture.format.setHeight(picture.format.height() + 1);
        rtf::setPictureFormats(*document, taller);
        EXPECT_FALSE(rtf::pastFirstPage(*document).none());
    }
}

// A card whose last paragraph keeps a space below its words (as a shipped card does, to keep them
// off the paper's edge): the pictures give way so that the caption stays clear of that space too,
// where they can at a share of use; a card without such a space fills its page as before.
TEST(FirstPageFit, PicturesKeepTheSpaceTheCardKeepsBelowItsWords)
{
    const double line = card(1, {})->documentLayout()->blockBoundingRect(card(1, {})->begin()).height();
    const double room = 200 - 4 * line; // for the pictures' paragraph, as above
    constexpr double below = 20;
    struct Case {
        const char* what;
        double space; // the last paragraph's space after
        double height;
        bool shrunk;
        double captionFoot; // the most the caption's foot may stand at
    };
    const Case cases[] = {
        {"a picture reaching into the space", below, room - 5, true, 200 - below + 1},
        {"a picture running past the card", below, room + line, true, 200 - below + 1},
        {"a picture clear of the space", below, room - below - 1, false, 200 - below + 1},
        {"no space kept: the picture fills the card", 0, room - 1, false, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto document = card(3, {{100, c.height}});
        QTextCursor last(document->lastBlock());
        QTextBlockFormat format = last.blockFormat();
        rtf::setSpaceAfter(format, Length::points(c.space));
        last.setBlockFormat(format);
        EXPECT_DOUBLE_EQ(rtf::spaceBelow(*document), c.space);
        EXPECT_EQ(rtf::keepFirstPageByPictures(*document), c.shrunk);
        EXPECT_TRUE(rtf::pastFirstPage(*document).none());
        EXPECT_GE(rtf::roomBelowLastLine(*document) + 1, 200 - c.captionFoot) << "the caption clear of the space";
        if (c.shrunk) {
            EXPECT_LT(rtf::roomBelowLastLine(*document), c.space + 2) << "no smaller than it needs";
        }
    }
}

// What ends in the page's bottom margin (a card's foot space, or the room its footer takes) runs
// past the card as what ends below its edge does, though the layout, left too little room between
// the margins to move a line on, keeps it on the page.
TEST(FirstPageFit, WhatEndsInTheBottomMarginRunsPastTheCard)
{
    const double line = card(1, {})->documentLayout()->blockBoundingRect(card(1, {})->begin()).height();
    ASSERT_GT(line, 5);
    // Three lines, the pictures' empty paragraph and the caption: five lines of the card's 200 points.
    struct Case {
        const char* what;
        double bottom;
        QStringList past;
    };
    const Case cases[] = {
        {"no margin", 0, {}},
        {"the last line at the margin", 200 - 5 * line, {}},
        {"the caption in the margin", 200 - 4 * line - 2, {QStringLiteral("Caption")}},
        {"less than a line between the margins",
         200 - line / 2,
         {QStringLiteral("Line"), QStringLiteral("Line"), QStringLiteral("Line"), QStringLiteral("Caption")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QTextDocument> document = card(3, {});
        QTextFrameFormat root = document->rootFrame()->frameFormat();
        root.setBottomMargin(platform::layoutUnits(Length::points(c.bottom)));
        document->rootFrame()->setFrameFormat(root);
        EXPECT_EQ(rtf::pastFirstPage(*document).lines, c.past);
    }
}

} // namespace
