#pragma once
#include <QString>
#include <QTextCursor>
#include <QTextFormat>
#include <array>
#include <vector>

class QTextDocument;

// Merge fields: runs of text whose character format carries a field id, the field's data and
// whether the field is locked against editing. The four placeholders are such fields; the
// guest-name field carries its own text as data, which is how the one-per-page merge finds it.
// Field ids are unique within a document and never 0, which stands for "no field".
namespace rtf {

enum FieldProperty {
    FieldIdProperty = QTextFormat::UserProperty + 0x4f00,
    FieldDataProperty,
    FieldLockedProperty,
};

enum class Placeholder { GuestName, MenuSelection, TableName, SeatNumber };
inline constexpr std::array<Placeholder, 4> AllPlaceholders = {
    Placeholder::GuestName, Placeholder::MenuSelection, Placeholder::TableName, Placeholder::SeatNumber};

// "<Guest's Name Here>" (a plain ASCII apostrophe), "<Menu Selection>", "<Table#>", "<Seat#>".
QString placeholderText(Placeholder placeholder);
// The data a placeholder's field carries: its own text for the guest name, nothing for the others.
QString placeholderData(Placeholder placeholder);

enum class FieldLock { Locked, Editable };

struct FieldRange {
    int id = 0;
    int start = 0; // document positions: the field's text is [start, end)
    int end = 0;
    QString data;
    bool locked = false;

    bool isNull() const { return id == 0; }
    int length() const { return end - start; }
};

// The field's properties as a character format, to merge into the run's own.
QTextCharFormat fieldFormat(int id, const QString& data, FieldLock lock);
bool isField(const QTextCharFormat& format);
// The format without any field property.
QTextCharFormat withoutField(QTextCharFormat format);

// Every field of the document in text order, header and footer not included.
std::vector<FieldRange> fields(const QTextDocument& document);
bool hasFields(const QTextDocument& document);
// The id of the first field in text order, or 0.
int firstFieldId(const QTextDocument& document);
FieldRange fieldRange(const QTextDocument& document, int id);
// The field holding the character at `position`, if any.
FieldRange fieldAt(const QTextDocument& document, int position);

// The field the caret is in: the field under the selection's start, else the field the caret
// stands inside or just before, else the one it stands just after. 0 when none.
int currentField(const QTextCursor& caret);

// Puts a new field showing `text` at the caret's position (a selection is dropped, not replaced)
// in the character format there; the caret ends after the field, and typing there is plain text. Refused, returning 0, when the caret
// stands inside a field or `text` is empty; otherwise returns the new field's id.
int insertField(QTextCursor& caret, const QString& text, const QString& data, FieldLock lock);
// A placeholder as a locked field with its data.
int insertPlaceholder(QTextCursor& caret, Placeholder placeholder);

// Makes each placeholder's text the locked field it stands for, with its data: typed, or left a
// field whose lock another word processor dropped, it then merges, selects and prints as the
// designer's own. Text inside a longer field, or across a field's edge, is left as it is.
void markPlaceholders(QTextDocument& document);
// Whether some placeholder's text in the document is plain text, no field yet.
bool holdsPlaceholderText(const QTextDocument& document);

// Removes the field's text whole; false when there is no such field.
bool removeField(QTextDocument& document, int id);
// A cursor selecting exactly the field's own text, anchored at its start; null when none.
QTextCursor selectField(QTextDocument& document, int id);

// Sets the text of the first field whose data is `data` to `text` (line breaks, CR LF or LF,
// start new lines of its paragraph); the field keeps its id, data and lock. False when no field has that data.
bool fillFieldByData(QTextDocument& document, const QString& data, const QString& text);

// Inserts `text` at the cursor in `format`, a line break (CR LF, LF or CR) starting a new line of
// the same paragraph.
void insertLines(QTextCursor& cursor, const QString& text, const QTextCharFormat& format);

} // namespace rtf
