// What the editor holds kept within the limits a stored document has.
#include "stationery/PagedTextEdit.h"

#include "platform/DialogSeam.h"
#include "rtf/DocumentLimits.h"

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
    counts[rtf::Limit::Pages] = pageCount();
    return counts;
}

QString PagedTextEdit::limitedEdit(const std::function<void()>& edit)
{
    if (!m_limited) {
        edit();
        return {};
    }
    const rtf::Counts before = counts();
    const bool modified = document()->isModified();
    ++m_limitedEdits;
    m_editedWithin = false;
    edit();
    const QString refused = rtf::growthRefusal(before, counts());
    if (!refused.isEmpty()) {
        // The edit is one undo step of its own: taking it back leaves the document as it was, and
        // no redo brings it in again.
        document()->undo();
        document()->clearUndoRedoStacks(QTextDocument::RedoStack);
        document()->setModified(modified);
    }
    --m_limitedEdits;
    if (std::exchange(m_editedWithin, false) && refused.isEmpty())
        emit contentsEdited();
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

bool PagedTextEdit::typeWithin(const std::function<void()>& typing)
{
    if (!m_limited || !nearCountedAfterwards()) {
        typing();
        return true;
    }
    // Typing joins the undo step of the typing before it; in an edit block of its own it is a step
    // of its own, which limitedEdit can take back alone.
    const QString refused = limitedEdit([this, &typing] {
        QTextCursor step = textCursor();
        step.beginEditBlock();
        typing();
        step.endEditBlock();
    });
    if (refused.isEmpty())
        return true;
    refuse(refused);
    return false;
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
    // Paragraphs are counted once the key is in (typeWithin).
    after[rtf::Limit::Characters] += characters;
    const QString refused = rtf::growthRefusal(before, after, limits);
    if (refused.isEmpty())
        return true;
    refuse(refused);
    return false;
}

bool PagedTextEdit::applyCharFormat(const QTextCharFormat& change)
{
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

void PagedTextEdit::refuse(const QString& sentence)
{
    platform::msgBox(window(), sentence, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
}
