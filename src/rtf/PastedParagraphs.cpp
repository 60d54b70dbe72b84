#include "rtf/PastedParagraphs.h"

#include "rtf/BroughtPictures.h"
#include "rtf/DocumentLimits.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace rtf {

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
