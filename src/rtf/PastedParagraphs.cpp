#include "rtf/PastedParagraphs.h"

#include "rtf/BroughtPictures.h"
#include "rtf/DocumentLimits.h"

#include <QMimeData>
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

std::optional<QTextDocumentFragment> pastedText(const QMimeData& source, const QTextDocument& into, bool rich)
{
    QString html;
    const QString richText = QStringLiteral("application/x-qrichtext");
    if (rich && source.hasFormat(richText))
        html = QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />") + QString::fromUtf8(source.data(richText));
    else if (rich && source.hasHtml())
        html = source.html();
    if (html.isNull()) {
        if (const QString text = source.text(); !text.isNull())
            return QTextDocumentFragment::fromPlainText(text);
        return std::nullopt;
    }
    BroughtDocument unfetched;
    unfetched.setDefaultFont(into.defaultFont());
    unfetched.setDefaultStyleSheet(into.defaultStyleSheet());
    QTextDocumentFragment fragment = QTextDocumentFragment::fromHtml(html, &unfetched);
    // Held in a document no layout reads: one laid out would meet the lengths first. The fragment
    // stays as it came where nothing was held.
    QTextCursor(&unfetched).insertFragment(fragment);
    if (holdToPage(unfetched, 0, unfetched.characterCount()))
        fragment = QTextDocumentFragment(&unfetched);
    return fragment;
}

} // namespace rtf
