#include "rtf/FirstSpaceBefore.h"

#include "platform/Length.h"
#include "platform/TextMeasure.h"
#include "rtf/FoldedCard.h"
#include "rtf/ParagraphSpacing.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

namespace rtf {

namespace {

constexpr int PageTopProperty = QTextFormat::UserProperty + 0x4d00;

} // namespace

double firstSpaceBefore(const QTextDocument& document)
{
    const QTextFrame::iterator first = document.rootFrame()->begin();
    if (first.atEnd() || first.currentFrame() != nullptr)
        return 0;
    return std::max(0.0, spaceBefore(first.currentBlock().blockFormat()).toPoints());
}

void setPageTop(QTextFrameFormat& root, const QTextDocument& document, double pageTop)
{
    root.setProperty(PageTopProperty, pageTop);
    // A folded card's words stand centred on its front half, whatever their first space before.
    if (const std::optional<double> centred = centredTop(root, document, pageTop)) {
        root.setTopMargin(*centred);
        return;
    }
    // The space as the piece gives it, in points: the layout takes a frame's margin as a length of
    // the screen's resolution and scales it to the point surface.
    root.setTopMargin(pageTop + platform::layoutUnits(Length::points(firstSpaceBefore(document))));
}

double pageTop(const QTextFrameFormat& root)
{
    return root.hasProperty(PageTopProperty) ? root.doubleProperty(PageTopProperty) : root.topMargin();
}

double spaceAtPageTops(const QTextDocument& document)
{
    const QTextFrameFormat root = document.rootFrame()->frameFormat();
    return std::max(0.0, platform::fromLayoutUnits(root.topMargin() - pageTop(root)).toPoints());
}

bool keepFirstSpaceBefore(QTextDocument& document)
{
    // A folded card's words are measured as laid out: a line the old top had pushed onto the next
    // page comes back once the top moves, and is measured again where it then stands.
    bool changed = false;
    for (int pass = 0; pass < 3; ++pass) {
        QTextFrameFormat root = document.rootFrame()->frameFormat();
        const QTextFrameFormat before = root;
        setPageTop(root, document, pageTop(root));
        if (root == before)
            break;
        document.rootFrame()->setFrameFormat(root);
        changed = true;
    }
    return changed;
}

} // namespace rtf
