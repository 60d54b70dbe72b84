#include "rtf/PastedParagraphs.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <algorithm>

namespace rtf {

void keepInnerSpace(QTextDocument& document, int from, int to, const QTextBlockFormat& paragraph, const QTextFrame* frame)
{
    const QTextBlock first = document.findBlock(from);
    const QTextBlock last = document.findBlock(to);
    if (!first.isValid() || !last.isValid() || first == last)
        return;
    QTextCursor kept(&document);
    kept.joinPreviousEditBlock();
    for (QTextBlock block = first.next(); block.isValid() && block.position() <= last.position(); block = block.next()) {
        kept.setPosition(block.position());
        if (kept.currentFrame() != frame)
            continue;
        QTextBlockFormat format = block.blockFormat();
        const QTextBlockFormat before = format;
        format.setLeftMargin(std::max(format.leftMargin(), paragraph.leftMargin()));
        format.setRightMargin(std::max(format.rightMargin(), paragraph.rightMargin()));
        if (block == last)
            format.setBottomMargin(std::max(format.bottomMargin(), paragraph.bottomMargin()));
        if (format != before)
            kept.setBlockFormat(format);
    }
    kept.endEditBlock();
}

void insertKeepingInnerSpace(QTextCursor& at, const QTextDocumentFragment& fragment)
{
    QTextDocument& document = *at.document();
    const int from = at.selectionStart();
    const int lengthBefore = document.characterCount() - (at.selectionEnd() - from);
    QTextCursor paragraph(&document);
    paragraph.setPosition(from);
    const QTextBlockFormat format = paragraph.blockFormat();
    const QTextFrame* frame = paragraph.currentFrame();
    at.insertFragment(fragment);
    keepInnerSpace(document, from, from + document.characterCount() - lengthBefore, format, frame);
}

} // namespace rtf
