// What comes in at the editor's caret: a paste, a drop, a file's text, a picture.
#include "stationery/PagedTextEdit.h"

#include "rtf/BroughtPictures.h"
#include "rtf/CopiedPictures.h"
#include "rtf/DocumentLimits.h"
#include "rtf/FirstSpaceBefore.h"
#include "rtf/MergeFields.h"
#include "rtf/NestedTables.h"
#include "rtf/PastedParagraphs.h"
#include "rtf/PictureLines.h"
#include "rtf/PointLayout.h"
#include "rtf/TextFonts.h"
#include "stationery/ClipboardForms.h"

#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Settles the formats of the text in [from, to) of `document` that came in, joined to its last
// undo step: field marks taken off, and sizes in points, as the document keeps and shows them (a
// web page's pixel size would read back from the saved document as another size).
void settleFormats(QTextDocument& document, int from, int to)
{
    const QFont byDefault = document.defaultFont();
    rtf::recastCharacters(document, from, to, [&byDefault](const QTextCharFormat& came) {
        return rtf::withSizeInPoints(rtf::isField(came) ? rtf::withoutField(came) : came, byDefault);
    });
}

// Puts `fragment` in at `caret`, in place of its selection, as the editor takes in what comes from
// outside; true when the paragraph there had its format given back.
bool putIn(QTextCursor& caret, const QTextDocumentFragment& fragment)
{
    QTextDocument& document = *caret.document();
    const int from = caret.selectionStart();
    const int lengthBefore = document.characterCount() - (caret.selectionEnd() - from);
    QTextCursor paragraph(&document);
    paragraph.setPosition(from);
    const QTextBlockFormat paragraphFormat = paragraph.blockFormat();
    const QTextCharFormat paragraphMarkFormat = paragraph.blockCharFormat();
    QTextFrame* const frame = paragraph.currentFrame();
    caret.insertFragment(fragment);
    const auto to = [&] { return from + document.characterCount() - lengthBefore; };
    // What came in is text, never a field of this document: its field marks are taken off.
    settleFormats(document, from, to());
    rtf::flattenNestedTables(document, from, to());
    rtf::holdToPage(document, from, to());
    // What goes in where a paragraph begins joins that paragraph and takes its format, as it does
    // anywhere else in one (the text layer hands the paragraph the format of what came in where the
    // document begins).
    QTextCursor joined(&document);
    joined.setPosition(from);
    bool kept = false;
    if (joined.currentFrame() == frame
        && (joined.blockFormat() != paragraphFormat || joined.blockCharFormat() != paragraphMarkFormat)) {
        joined.joinPreviousEditBlock();
        joined.setBlockFormat(paragraphFormat);
        joined.setBlockCharFormat(paragraphMarkFormat);
        joined.endEditBlock();
        kept = true;
    }
    return kept;
}

// `fragment` put in at `caret` as every insertion goes in: beside a picture, as typed text stands.
bool putFragmentIn(QTextCursor& caret, const QTextDocumentFragment& fragment)
{
    bool kept = false;
    rtf::putInAsTyped(caret, [&](QTextCursor& at) { kept = putIn(at, fragment); });
    return kept;
}

} // namespace

std::optional<QTextDocumentFragment> PagedTextEdit::pastedFragment(const QMimeData* source) const
{
    return rtf::pastedText(*source, *document(), acceptRichText());
}

QMimeData* PagedTextEdit::createMimeDataFromSelection() const
{
    return new rtf::CopiedText(textCursor());
}

bool PagedTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    // Another program's clipboard, or its drag, is read by the paste or the drop alone, within its
    // one bound.
    return !insideField(textCursor())
           && (ClipboardForms::as(source) || ClipboardForms::of(*source) || QTextEdit::canInsertFromMimeData(source)
               || (m_pictureDoor && rtf::bringsPictures(*source)));
}

void PagedTextEdit::dragEnterEvent(QDragEnterEvent* event)
{
    ClipboardForms::passDrop(*event, event->position(), [this](QDropEvent& passed) {
        QTextEdit::dragEnterEvent(static_cast<QDragEnterEvent*>(&passed));
    });
}

void PagedTextEdit::dragMoveEvent(QDragMoveEvent* event)
{
    const QPointF point = viewToDocument(event->position()) -
                          QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    ClipboardForms::passDrop(*event, point, [this](QDropEvent& passed) {
        QTextEdit::dragMoveEvent(static_cast<QDragMoveEvent*>(&passed));
    });
}

void PagedTextEdit::dropEvent(QDropEvent* event)
{
    const QPointF point = viewToDocument(event->position()) -
                          QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    ClipboardForms::passDrop(*event, point, [this](QDropEvent& passed) { QTextEdit::dropEvent(&passed); });
}

void PagedTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source)
        return;
    // Another program's clipboard on X: every form it is asked for counts against one bound; its
    // drag came read so already.
    const std::unique_ptr<ClipboardForms> fromX = ClipboardForms::of(*source);
    const QMimeData& forms = fromX ? *fromX : *source;
    const ClipboardForms* const bounded = ClipboardForms::as(&forms);
    if (m_pictureDoor && m_pictureDoor(forms))
        return;
    if (isReadOnly())
        return;
    const std::optional<QTextDocumentFragment> fragment = pastedFragment(&forms);
    // Part of what was copied is no paste of it: nothing goes in where the wait ended.
    if ((bounded && bounded->waitEnded(window())) || !fragment)
        return;
    const std::optional<QString> refused = insertAtCaret(*fragment);
    if (refused && !refused->isEmpty())
        refuse(*refused);
}

bool PagedTextEdit::insertFragment(const QTextDocumentFragment& fragment, QString* refused)
{
    const std::optional<QString> sentence = insertAtCaret(fragment);
    if (!sentence)
        return false;
    if (sentence->isEmpty())
        return true;
    if (refused)
        *refused = *sentence;
    else
        refuse(*sentence);
    return false;
}

std::optional<QString> PagedTextEdit::insertAtCaret(const QTextDocumentFragment& fragment)
{
    if (!admitsText())
        return std::nullopt;
    // Refused on a copy, it never touches the document, nor the steps to redo.
    if (QString refused = refusalBeforeEdit([&fragment](QTextCursor& caret) { putFragmentIn(caret, fragment); });
        !refused.isEmpty())
        return refused;
    RefusableEdit refusable(*this);
    if (!prepareTyping())
        return std::nullopt;
    bool paragraphKept = false;
    const QString refused = limitedEdit([this, &fragment, &paragraphKept] {
        QTextCursor caret = textCursor();
        paragraphKept = putFragmentIn(caret, fragment);
        setTextCursor(caret);
    });
    refusable.stand(refused.isEmpty());
    // What follows a picture put in is typed in its paragraph's format, not the picture's.
    takeTypingFormat();
    // The tools that show the paragraph at the caret show it as kept.
    if (paragraphKept && refused.isEmpty())
        emit currentCharFormatChanged(currentCharFormat());
    return refused;
}

QString PagedTextEdit::refusalBeforeEdit(const std::function<void(QTextCursor&)>& edit) const
{
    if (!m_limited || !document()->isRedoAvailable())
        return {};
    // The copy keeps the root frame's margins, the page's own, and is laid out as the editor lays out.
    const std::unique_ptr<QTextDocument> copy(document()->clone());
    rtf::layOutInPoints(*copy);
    copy->setPageSize(m_pageSize);
    QTextCursor caret(copy.get());
    caret.setPosition(textCursor().anchor());
    caret.setPosition(textCursor().position(), QTextCursor::KeepAnchor);
    caret = wholeFields(caret);
    edit(caret);
    rtf::keepFirstSpaceBefore(*copy);
    rtf::Counts after = rtf::countsOf({copy.get(), m_header, m_footer});
    after[rtf::Limit::Pages] = std::max<qsizetype>(1, rtf::pagesOf(*copy));
    return rtf::growthRefusal(counts(), after);
}
