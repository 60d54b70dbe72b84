/*
 * Keeps merge fields in a QTextDocument as runs of characters whose character format carries a
 * nonzero field id, with its data and lock flag, so a field exists only in its text's formatting.
 * A field's range spans from the first to the last fragment carrying its id, and a new field takes
 * one more than the highest id in use. Placeholders are fixed texts inserted as locked fields;
 * markPlaceholders turns the ones found as plain text into fields. fillFieldByData swaps a field's
 * text for a value written as one paragraph, keeping the field's own format.
 */
#include "rtf/MergeFields.h"

#include "rtf/TypingFormat.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <map>

namespace rtf {

namespace {

int fieldIdOf(const QTextCharFormat& format)
{
    // A format without the property reads as 0, which everything here takes to mean plain text.
    return format.intProperty(FieldIdProperty);
}

FieldRange rangeOf(const QTextFragment& fragment)
{
    // Only the fragment's own span; fields() joins the pieces that share an id.
    const QTextCharFormat format = fragment.charFormat();
    FieldRange range;
    range.id = fieldIdOf(format);
    range.start = fragment.position();
    range.end = fragment.position() + fragment.length();
    range.data = format.stringProperty(FieldDataProperty);
    range.locked = format.boolProperty(FieldLockedProperty);
    return range;
}

// The field of the fragment holding `position`, 0 when that character is plain text.
int idAt(const QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // Only the fragment holding the position counts; any other position in the block matches
        // nothing and gives 0.
        if (position >= fragment.position() && position < fragment.position() + fragment.length())
            return fieldIdOf(fragment.charFormat());
    }
    return 0;
}

} // namespace

QString placeholderText(Placeholder placeholder)
{
    switch (placeholder) {
    case Placeholder::GuestName:
        return QStringLiteral("<Guest's Name Here>");
    case Placeholder::MenuSelection:
        return QStringLiteral("<Menu Selection>");
    case Placeholder::TableName:
        return QStringLiteral("<Table#>");
    case Placeholder::SeatNumber:
        return QStringLiteral("<Seat#>");
    }
    return {};
}

QString placeholderData(Placeholder placeholder)
{
    // Only the guest's name carries data (its own placeholder text), so it is the one placeholder
    // fillFieldByData can find; the others get empty data.
    return placeholder == Placeholder::GuestName ? placeholderText(placeholder) : QString();
}

QTextCharFormat fieldFormat(int id, const QString& data, FieldLock lock)
{
    QTextCharFormat format;
    format.setProperty(FieldIdProperty, id);
    format.setProperty(FieldDataProperty, data);
    format.setProperty(FieldLockedProperty, lock == FieldLock::Locked);
    return format;
}

bool isField(const QTextCharFormat& format)
{
    return fieldIdOf(format) != 0;
}

QTextCharFormat withoutField(QTextCharFormat format)
{
    format.clearProperty(FieldIdProperty);
    format.clearProperty(FieldDataProperty);
    format.clearProperty(FieldLockedProperty);
    return format;
}

std::vector<FieldRange> fields(const QTextDocument& document)
{
    // One entry per id, in order of first appearance; a field split into several fragments by a
    // change of formatting still gives one range.
    std::vector<FieldRange> all;
    std::map<int, size_t> indexOf;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const FieldRange piece = rangeOf(it.fragment());
            if (piece.isNull())
                continue;
            // emplace adds nothing for an id already seen, and then the existing range is widened
            // to cover the new piece.
            const auto [where, added] = indexOf.emplace(piece.id, all.size());
            if (added) {
                all.push_back(piece);
            } else {
                FieldRange& range = all[where->second];
                range.start = std::min(range.start, piece.start);
                range.end = std::max(range.end, piece.end);
            }
        }
    }
    return all;
}

bool hasFields(const QTextDocument& document)
{
    return firstFieldId(document) != 0;
}

int firstFieldId(const QTextDocument& document)
{
    // Returns the first field in document order without building the whole list, so it stays
    // cheap.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const int id = fieldIdOf(it.fragment().charFormat()))
                return id;
    return 0;
}

FieldRange fieldRange(const QTextDocument& document, int id)
{
    if (id == 0)
        return {};
    // Rebuilds the whole list on each call, so looking up several fields costs a pass of the
    // document each time.
    for (const FieldRange& range : fields(document))
        if (range.id == id)
            return range;
    return {};
}

FieldRange fieldAt(const QTextDocument& document, int position)
{
    if (position < 0)
        return {};
    // Plain text gives id 0, which fieldRange answers with an empty range.
    return fieldRange(document, idAt(document, position));
}

int currentField(const QTextCursor& caret)
{
    const QTextDocument* document = caret.document();
    if (!document)
        return 0;
    // A selection counts by the field at its start.
    if (caret.hasSelection())
        return idAt(*document, caret.selectionStart());
    if (const int after = idAt(*document, caret.position()))
        return after;
    // The character after the caret comes first, then the one before it, so a caret just past a
    // field's last character still counts as in that field.
    return caret.position() > 0 ? idAt(*document, caret.position() - 1) : 0;
}

int insertField(QTextCursor& caret, const QString& text, const QString& data, FieldLock lock)
{
    QTextDocument* document = caret.document();
    if (!document || text.isEmpty())
        return 0;
    const int position = caret.position();
    const int before = position > 0 ? idAt(*document, position - 1) : 0;
    // Refuses to split a field: when the characters on both sides belong to one field, nothing is
    // inserted and 0 is returned. Between two fields, or between a field and text, insertion goes
    // ahead.
    if (before != 0 && before == idAt(*document, position))
        return 0;
    int id = 0;
    for (const FieldRange& range : fields(*document))
        id = std::max(id, range.id);
    // E.g. fields 2 and 5 give 6; a document without fields gives 1.
    ++id;

    // The caret's own format: what it would type, set or taken from the text before it; after a
    // picture, its paragraph's text's, as typing takes it (the picture's would make each letter a
    // copy of the picture).
    QTextCharFormat format = withoutField(typingFormat(caret));
    // Kept without the field so that typing after the new field gives plain text rather than
    // lengthening the field.
    const QTextCharFormat plain = format;
    QTextCursor at(document);
    at.setPosition(position);
    format.merge(fieldFormat(id, data, lock));
    at.insertText(text, format);
    // The caret lands just past the inserted text, with any selection it had dropped.
    caret.setPosition(at.position());
    caret.setCharFormat(plain);
    return id;
}

int insertPlaceholder(QTextCursor& caret, Placeholder placeholder)
{
    // Placeholders always go in locked.
    return insertField(caret, placeholderText(placeholder), placeholderData(placeholder), FieldLock::Locked);
}

namespace {

// A placeholder's text that stands alone: plain text, or a field of exactly that text (`field`).
struct PlaceholderText {
    Placeholder placeholder;
    int start = 0;
    int end = 0;
    // 0 for plain text; otherwise the id of the field the text makes up.
    int field = 0;
};

// Every placeholder's text standing alone in the document, and the highest field id. One pass over
// the text and its fields, so that a long document full of placeholders is searched in time linear
// in its length. Document positions index the raw text, block separators included.
std::vector<PlaceholderText> placeholderTexts(const QTextDocument& document, int& highestId)
{
    const QString text = document.toRawText();
    // One entry per character of the raw text: the id of the field it belongs to, 0 for plain
    // text.
    std::vector<int> fieldOf(std::size_t(text.size()), 0);
    highestId = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int field = fieldIdOf(fragment.charFormat());
            highestId = std::max(highestId, field);
            // Clamped so that the fill never runs past the end of the per-character table.
            const int end = std::min(int(text.size()), fragment.position() + fragment.length());
            std::fill(fieldOf.begin() + fragment.position(), fieldOf.begin() + end, field);
        }
    const auto fieldAt = [&](qsizetype position) {
        return position >= 0 && position < text.size() ? fieldOf[std::size_t(position)] : 0;
    };
    std::vector<PlaceholderText> found;
    for (const Placeholder placeholder : AllPlaceholders) {
        const QString wanted = placeholderText(placeholder);
        // The search resumes after each match, so matches never overlap.
        for (qsizetype start = text.indexOf(wanted); start >= 0; start = text.indexOf(wanted, start + wanted.size())) {
            const qsizetype end = start + wanted.size();
            const int field = fieldAt(start);
            // Plain text counts only when every character is plain; a field counts only when it
            // holds exactly the match, e.g. a field "x<Seat#>" is passed over because the
            // character before the match shares its id.
            bool alone = field == 0 || (fieldAt(start - 1) != field && fieldAt(end) != field);
            for (qsizetype position = start + 1; alone && position < end; ++position)
                alone = fieldAt(position) == field;
            if (alone)
                found.push_back({placeholder, int(start), int(end), field});
        }
    }
    return found;
}

} // namespace

void markPlaceholders(QTextDocument& document)
{
    int id = 0;
    const std::vector<PlaceholderText> found = placeholderTexts(document, id);
    for (const PlaceholderText& each : found) {
        QTextCursor at(&document);
        at.setPosition(each.start);
        at.setPosition(each.end, QTextCursor::KeepAnchor);
        // Plain matches get new ids counting up from the highest in use; existing fields keep
        // their id. The merge adds the field's properties and keeps the text's other formatting.
        at.mergeCharFormat(fieldFormat(each.field != 0 ? each.field : ++id, placeholderData(each.placeholder), FieldLock::Locked));
    }
}

bool holdsPlaceholderText(const QTextDocument& document)
{
    int id = 0;
    const std::vector<PlaceholderText> found = placeholderTexts(document, id);
    // True only when some placeholder text has not yet been made into a field.
    return std::any_of(found.begin(), found.end(), [](const PlaceholderText& each) { return each.field == 0; });
}

bool removeField(QTextDocument& document, int id)
{
    QTextCursor selection = selectField(document, id);
    if (selection.isNull())
        return false;
    // Deleting the text deletes the field, since the field exists only in that text's format.
    selection.removeSelectedText();
    return true;
}

QTextCursor selectField(QTextDocument& document, int id)
{
    const FieldRange range = fieldRange(document, id);
    if (range.isNull())
        return {};
    QTextCursor cursor(&document);
    cursor.setPosition(range.start);
    cursor.setPosition(range.end, QTextCursor::KeepAnchor);
    return cursor;
}

bool fillFieldByData(QTextDocument& document, const QString& data, const QString& text)
{
    // Fills only the first field whose data matches.
    for (const FieldRange& range : fields(document)) {
        if (range.data != data)
            continue;
        QTextCursor cursor = selectField(document, range.id);
        QTextCursor first(&document);
        first.setPosition(range.start + 1);
        // Read before the removal: it is the format of the field's first character, field
        // properties included, so the new text keeps the same id, data and lock.
        const QTextCharFormat format = first.charFormat();
        cursor.removeSelectedText();
        insertLines(cursor, text, format);
        return true;
    }
    return false;
}

void insertLines(QTextCursor& cursor, const QString& text, const QTextCharFormat& format)
{
    // One paragraph of several lines: a value's later lines take no second space before.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QString lines = text;
    // E.g. "a\r\nb" gives a single separator between the two lines, not two.
    lines.replace(lineBreak, QString(QChar::LineSeparator));
    // An empty value inserts nothing, so the field disappears from the document.
    if (!lines.isEmpty())
        cursor.insertText(lines, format);
}

} // namespace rtf
