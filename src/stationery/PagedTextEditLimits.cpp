// What the editor holds kept within the limits a stored document has.
#include "stationery/PagedTextEdit.h"

#include "platform/DialogSeam.h"
#include "rtf/DocumentLimits.h"
#include "rtf/PictureLines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

struct Held {
    qsizetype characters = 0;
    qsizetype blocks = 0;
};

// The document's own figures of its parts, which it keeps without a walk.
Held heldBy(std::initializer_list<const QTextDocument*> parts)
{
    Held held;
    for (const QTextDocument* part : parts)
        if (part) {
            held.characters += part->characterCount();
            held.blocks += part->blockCount();
        }
    return held;
}

} // namespace

rtf::Counts PagedTextEdit::counts() const
{
    rtf::Counts counts = rtf::countsOf({document(), m_header, m_footer});
    counts[rtf::Limit::Pages] = laidOutPages();
    return counts;
}

PagedTextEdit::RefusableEdit::RefusableEdit(PagedTextEdit& editor) : m_editor(editor)
{
    if (editor.m_limitedEdits++ == 0)
        editor.m_editedWithin = false;
    const QTextDocument* doc = editor.document();
    m_undoSteps = doc->availableUndoSteps();
    m_modified = doc->isModified();
    m_edited = editor.m_editedWithin;
    m_revision = doc->revision();
    m_kind = editor.undoKind();
}

PagedTextEdit::RefusableEdit::~RefusableEdit()
{
    PagedTextEdit& editor = m_editor;
    QTextDocument* doc = editor.document();
    if (!m_stands) {
        // The document counts the commands of its steps: each undo takes back a step whole, until
        // none the edit added is left. An edit that joined the step before it (typing does) added
        // none but changed the document, and is that step. No redo brings it in again.
        bool undone = false;
        while (doc->availableUndoSteps() > m_undoSteps && doc->isUndoAvailable()) {
            doc->undo();
            undone = true;
        }
        if (!undone && editor.m_editedWithin && !m_edited && doc->isUndoAvailable()) {
            doc->undo();
            undone = true;
        }
        if (undone)
            doc->clearUndoRedoStacks(QTextDocument::RedoStack);
        doc->setModified(m_modified);
        editor.m_editedWithin = m_edited;
    } else if (doc->revision() == m_revision && doc->availableUndoSteps() == m_undoSteps) {
        // Nothing changed (an edit step around no change still says the document changed, and ends
        // the step before it again): no change is marked, and that step keeps its kind.
        editor.m_editedWithin = m_edited;
        if (m_undoSteps > 0 && editor.m_kinds.size() >= size_t(m_undoSteps))
            editor.m_kinds[size_t(m_undoSteps - 1)] = m_kind;
    }
    // Only an edit that stands, when the outermost ends, is a change of the document.
    if (--editor.m_limitedEdits == 0 && std::exchange(editor.m_editedWithin, false))
        emit editor.contentsEdited();
}

QString PagedTextEdit::limitedEdit(const std::function<void()>& edit)
{
    RefusableEdit refusable(*this);
    const rtf::Counts counted = m_limited ? counts() : rtf::Counts();
    edit();
    const QString refused = m_limited ? rtf::growthRefusal(counted, counts()) : QString();
    refusable.stand(refused.isEmpty());
    return refused;
}

bool PagedTextEdit::nearCountedAfterwards() const
{
    // Runs and pages are known only once the text is in and laid out, and whether a key adds a
    // paragraph once it is in: the last counts only when it holds something. Far from their bounds,
    // as most typing is, the document's own figures tell: a run holds a letter at least, a key adds
    // a page at most to a document of pages well below the bound, and every paragraph is a block
    // but a cell covered by a merged one.
    const rtf::Limits limits;
    const auto near = [](qsizetype count, qsizetype most) { return count + 2 > most * 9 / 10; };
    const Held held = heldBy({document(), m_header, m_footer});
    const QTextBlock block = textCursor().block();
    return near(held.characters, limits[rtf::Limit::Runs]) || near(block.length(), limits[rtf::Limit::ParagraphRuns])
           || near(held.blocks + limits[rtf::Limit::Cells], limits[rtf::Limit::Paragraphs])
           || near(pageCount(), limits[rtf::Limit::Pages]);
}

bool PagedTextEdit::typeWithin(const std::function<void()>& typing, bool letters)
{
    const QTextCursor caret = textCursor();
    const int from = caret.position(); // the cursor itself moves on with the typing
    const int start = caret.selectionStart();
    const int stepsBefore = document()->availableUndoSteps();
    // Letters typed on from where the typing before them ended are one undo step with it, as the
    // document makes them where it joins typing itself.
    const bool carriesOn = letters && !caret.hasSelection() && !overwriteMode() && from == m_typedTo
                           && stepsBefore == m_typedSteps;
    const bool counted = m_limited && nearCountedAfterwards();
    // Typing in a paragraph that holds a picture may put a line break in beside it, which joins
    // the typing's undo step only where that is an edit block: else Undo would leave the break and
    // the first letter behind.
    const bool besidePicture = caret.block().text().contains(QChar::ObjectReplacementCharacter);
    if (!counted && !besidePicture) {
        typing();
    } else {
        // Typing joins the undo step of the typing before it; in an edit block of its own it is a
        // step of its own, which limitedEdit can take back alone. Once it stands, it is joined.
        const int lengthBefore = document()->characterCount();
        const auto stepOfItsOwn = [this, &typing] {
            QTextCursor step = textCursor();
            step.beginEditBlock();
            typing();
            step.endEditBlock();
        };
        const QString refused = counted ? limitedEdit(stepOfItsOwn) : (stepOfItsOwn(), QString());
        if (!refused.isEmpty()) {
            refuse(refused);
            return false;
        }
        const int typed = document()->characterCount() - lengthBefore;
        if (carriesOn && typed > 0 && document()->availableUndoSteps() == stepsBefore + 1)
            joinTypingBefore(from, typed);
    }
    standPicturesAloneFrom(start);
    m_typedTo = letters ? textCursor().position() : -1;
    m_typedSteps = document()->availableUndoSteps();
    return true;
}

void PagedTextEdit::standPicturesAloneFrom(int from)
{
    QTextCursor caret = textCursor();
    if (caret.hasSelection())
        return;
    int position = caret.position();
    // The rule every insertion keeps, so what is typed stands as what is pasted or put in.
    if (rtf::placePictureLines(*document(), std::min(from, position), position, &position) > 0) {
        caret.setPosition(position);
        setTextCursor(caret);
    }
}

void PagedTextEdit::joinTypingBefore(int from, int length)
{
    QTextCursor typed(document());
    typed.setPosition(from + length);
    const QTextCharFormat format = typed.charFormat();
    typed.setPosition(from + 1);
    if (typed.charFormat() != format)
        return; // letters of two formats: a step of their own
    typed.setPosition(from);
    typed.setPosition(from + length, QTextCursor::KeepAnchor);
    const QString text = typed.selectedText();
    // Taken out as a step, and put in again joined to the step before.
    document()->undo();
    QTextCursor again(document());
    again.setPosition(from);
    again.joinPreviousEditBlock();
    again.insertText(text, format);
    again.endEditBlock();
    setTextCursor(again);
}

bool PagedTextEdit::admitsTyping(qsizetype characters, qsizetype paragraphs)
{
    if (!m_limited)
        return true;
    const rtf::Limits limits;
    // Letters typed without a paragraph end go into the paragraph the cursor is in, in place of
    // what is selected there.
    if (paragraphs == 0 && characters > 0) {
        const QTextCursor cursor = textCursor();
        const QTextBlock first = document()->findBlock(cursor.selectionStart());
        const QTextBlock last = document()->findBlock(cursor.selectionEnd());
        const qsizetype kept = (cursor.selectionStart() - first.position())
                               + (last.position() + last.length() - 1 - cursor.selectionEnd());
        const qsizetype before = std::max<qsizetype>(first.length(), last.length()) - 1;
        const qsizetype most = limits[rtf::Limit::ParagraphCharacters];
        if (kept + characters > most && kept + characters > before) {
            refuse(rtf::refusal(rtf::Limit::ParagraphCharacters, limits));
            return false;
        }
    }
    // Far from every limit, as most typing is, the document's own counts tell without a walk.
    const Held held = heldBy({document(), m_header, m_footer});
    if (held.characters + characters <= limits[rtf::Limit::Characters]
        && 2 * held.blocks + paragraphs <= limits[rtf::Limit::Paragraphs])
        return true;
    const rtf::Counts before = counts();
    rtf::Counts after = before;
    if (textCursor().hasSelection()) {
        QTextDocument selected;
        QTextCursor(&selected).insertFragment(textCursor().selection());
        after -= rtf::countsOf(selected);
    }
    // A paragraph end opens a paragraph the user sees and types in: it counts at once, though the
    // document written would leave it out while it stays empty and last. The rest is counted once
    // the key is in (typeWithin).
    after[rtf::Limit::Characters] += characters;
    after[rtf::Limit::Paragraphs] += paragraphs;
    const QString refused = rtf::growthRefusal(before, after, limits);
    if (refused.isEmpty())
        return true;
    refuse(refused);
    return false;
}

bool PagedTextEdit::selectionHolds(const QTextCharFormat& change) const
{
    const QTextCursor caret = textCursor();
    if (!caret.hasSelection())
        return false;
    const int from = caret.selectionStart();
    const int to = caret.selectionEnd();
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() < to; block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() <= from || fragment.position() >= to)
                continue;
            QTextCharFormat merged = fragment.charFormat();
            merged.merge(change);
            if (merged != fragment.charFormat())
                return false;
        }
    return true;
}

bool PagedTextEdit::applyCharFormat(const QTextCharFormat& change)
{
    // Without a selection the format is that of what is typed next, no edit of the document: an
    // edit step around it would change nothing yet end the step before it again, which then reads
    // as formatting to undo. A format the selection has already is no edit either.
    if (!textCursor().hasSelection()) {
        takeTypingFormat();
        mergeCurrentCharFormat(change);
        return true;
    }
    if (selectionHolds(change))
        return true;
    setNextEditKind(EditKind::Formatting);
    const QString refused = limitedEdit([this, &change] {
        QTextCursor step = textCursor();
        step.beginEditBlock();
        mergeCurrentCharFormat(change);
        step.endEditBlock();
    });
    setNextEditKind(EditKind::Input);
    if (refused.isEmpty())
        return true;
    refuse(refused);
    // The tools that show the format at the caret show it as it stays.
    emit currentCharFormatChanged(currentCharFormat());
    return false;
}

void PagedTextEdit::applyAlignment(Qt::Alignment alignment)
{
    const QTextCursor caret = textCursor();
    const QTextBlock last = document()->findBlock(caret.selectionEnd());
    bool held = true;
    for (QTextBlock block = document()->findBlock(caret.selectionStart()); held && block.isValid(); block = block.next()) {
        const Qt::Alignment has = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        held = (has ? has : Qt::AlignLeft) == alignment; // a paragraph without one is aligned left
        if (block == last)
            break;
    }
    if (held)
        return;
    setNextEditKind(EditKind::Formatting);
    setAlignment(alignment);
    setNextEditKind(EditKind::Input);
}

void PagedTextEdit::refuse(const QString& sentence)
{
    platform::msgBox(window(), sentence, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
}
