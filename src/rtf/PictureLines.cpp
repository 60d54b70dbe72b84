#include "rtf/PictureLines.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace rtf {

namespace {

// True when the picture at `position` starts a line of its block that the layout wrapped, not one a
// break or the paragraph began.
bool wrapsBelowItsLine(QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    const int within = position - block.position();
    if (within == 0 || block.text().at(within - 1) == QChar::LineSeparator)
        return false;
    document.documentLayout()->blockBoundingRect(block); // lays the block out
    const QTextLayout* layout = block.layout();
    const QTextLine line = layout ? layout->lineForTextPosition(within) : QTextLine();
    return line.isValid() && line.lineNumber() > 0 && line.textStart() == within;
}

} // namespace

int breakLinesBeforeWrappedPictures(QTextDocument& document, int from, int to)
{
    std::vector<int> pictures;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to; block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            const int end = std::min(to, fragment.position() + fragment.length());
            for (int at = std::max(from, fragment.position()); at < end; ++at)
                pictures.push_back(at);
        }
    // Each break moves what follows it on and lays it out again: the pictures are met in order and
    // the layout asked after each break.
    int breaks = 0;
    for (const int picture : pictures) {
        const int position = picture + breaks;
        if (!wrapsBelowItsLine(document, position))
            continue;
        QTextCursor at(&document);
        at.setPosition(position);
        // In the format of the text before it; after a picture, in the paragraph's own.
        const QTextCharFormat format = at.charFormat().isImageFormat() ? at.block().charFormat() : at.charFormat();
        at.joinPreviousEditBlock();
        at.insertText(QString(QChar::LineSeparator), format);
        at.endEditBlock();
        ++breaks;
    }
    return breaks;
}

} // namespace rtf
