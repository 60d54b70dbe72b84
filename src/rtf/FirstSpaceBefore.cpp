#include "rtf/FirstSpaceBefore.h"

#include "platform/Length.h"
#include "platform/TextMeasure.h"
#include "rtf/ParagraphSpacing.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

namespace rtf {

namespace {

constexpr int PageTopProperty = QTextFormat::UserProperty + 0x4d00;

// The space before the paragraph the layout places first; none when a table stands first (its
// cells keep their own).
double firstSpaceBefore(const QTextDocument& document)
{
    const QTextFrame::iterator first = document.rootFrame()->begin();
    if (first.atEnd() || first.currentFrame() != nullptr)
        return 0;
    return std::max(0.0, spaceBefore(first.currentBlock().blockFormat()).toPoints());
}

} // namespace

void setPageTop(QTextFrameFormat& root, const QTextDocument& document, double pageTop)
{
    root.setProperty(PageTopProperty, pageTop);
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
    QTextFrameFormat root = document.rootFrame()->frameFormat();
    const QTextFrameFormat before = root;
    setPageTop(root, document, pageTop(root));
    if (root == before)
        return false;
    document.rootFrame()->setFrameFormat(root);
    return true;
}

} // namespace rtf
