// The designer's field operations and what the stored RTF guarantees to the merges.
#include "rtf/TestDocuments.h"
#include "rtf/MergeFields.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace rtf;

namespace {

// Selects the field from its start to its end and returns the text, in which a line separator
// comes back as QChar::LineSeparator.
QString textOf(QTextDocument& document, const FieldRange& range)
{
    QTextCursor cursor(&document);
    cursor.setPosition(range.start);
    cursor.setPosition(range.end, QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

QTextCursor caretAt(QTextDocument& document, int position)
{
    QTextCursor caret(&document);
    caret.setPosition(position);
    return caret;
}

// `data` is the field data expected after insertion: the guest name's is its own text, the others'
// are empty.
struct PlaceholderCase {
    Placeholder placeholder;
    const char* text;
    const char* data;
};

TEST(MergeFields, EachToolPutsItsPlaceholderAtTheCaretAsALockedField)
{
    const PlaceholderCase cases[] = {
        {Placeholder::GuestName, "<Guest's Name Here>", "<Guest's Name Here>"},
        {Placeholder::MenuSelection, "<Menu Selection>", ""},
        {Placeholder::TableName, "<Table#>", ""},
        {Placeholder::SeatNumber, "<Seat#>", ""},
    };
    for (const PlaceholderCase& c : cases) {
        SCOPED_TRACE(c.text);
        QTextDocument document;
        QTextCursor(&document).insertText(QStringLiteral("Dear , welcome."));
        // Position 5 lies between "Dear " and the comma.
        QTextCursor caret = caretAt(document, 5);
        // An id of 0 means nothing was inserted.
        const int id = insertPlaceholder(caret, c.placeholder);
        ASSERT_NE(id, 0);
        EXPECT_EQ(document.toPlainText(), QStringLiteral("Dear %1, welcome.").arg(QString::fromUtf8(c.text)));
        const FieldRange range = fieldRange(document, id);
        EXPECT_EQ(range.start, 5);
        EXPECT_EQ(textOf(document, range), QString::fromUtf8(c.text));
        EXPECT_EQ(range.data, QString::fromUtf8(c.data));
        EXPECT_TRUE(range.locked);
        // The caret is left just after the field, so typing goes on outside it.
        EXPECT_EQ(caret.position(), range.end);
        // Typing on after the field is plain text.
        caret.insertText(QStringLiteral("!"));
        // The "!" typed at the field's end belongs to no field.
        EXPECT_EQ(fieldAt(document, range.end).id, 0);
    }
}

TEST(MergeFields, TheNameFieldStandsInTheRtfLiterallyWithAPlainApostrophe)
{
    Document document;
    QTextCursor caret(document.body.get());
    caret.insertText(QStringLiteral("For "));
    insertPlaceholder(caret, Placeholder::GuestName);
    const QByteArray rtf = write(document);
    EXPECT_TRUE(rtf.contains("<Guest's Name Here>")) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains("\\rquote"));
    EXPECT_FALSE(rtf.contains("\\'27"));
    // Exactly one literal occurrence: the field data must not be stored as the same plain text.
    EXPECT_EQ(rtf.count("<Guest's Name Here>"), 1) << "the field data repeats the placeholder";
}

// A placeholder's text reads as the locked field it stands for, whoever wrote the RTF: typed as
// text, from a document LibreOffice wrote, or a field of ours whose lock LibreOffice dropped. Text
// inside a longer field stays that field's.
TEST(MergeFields, APlaceholdersTextReadsAsItsField)
{
    // Fields are expected locked unless a case says otherwise.
    struct Field {
        QString text;
        QString data;
        bool locked = true;
    };
    const QString guest = QStringLiteral("<Guest's Name Here>");
    Document typed;
    QTextCursor(typed.body.get()).insertText(QStringLiteral("Dear <Guest's Name Here>, at <Table#>"));
    // A stored LibreOffice document, found in the folder the build names by ORV_RTF_WORDPROCESSOR.
    QFile libreOffice(QStringLiteral(ORV_RTF_WORDPROCESSOR "/merge.rtf"));
    ASSERT_TRUE(libreOffice.open(QIODevice::ReadOnly));
    struct Case {
        const char* what;
        QByteArray rtf;
        QString text;
        std::vector<Field> fields;
    };
    // Fields are compared in document order; the last case is one unlocked field with no data
    // whose text contains a placeholder.
    const Case cases[] = {
        {"typed in this program", write(typed), QStringLiteral("Dear <Guest's Name Here>, at <Table#>"),
         {{guest, guest}, {QStringLiteral("<Table#>"), {}}}},
        {"typed in LibreOffice", libreOffice.readAll(),
         QStringLiteral("Dear <Guest's Name Here>,\nYou chose <Menu Selection>; you sit at <Table#>, seat <Seat#>.\n"),
         {{guest, guest}, {QStringLiteral("<Menu Selection>"), {}}, {QStringLiteral("<Table#>"), {}}, {QStringLiteral("<Seat#>"), {}}}},
        // As LibreOffice writes our field back: the instruction in a group of its own, no lock.
        {"our field, its lock dropped",
         "{\\rtf1\\ansi Dear {\\field{\\*\\fldinst {ORVFIELD \\\\d \"3c47756573742773204e616d6520486572653e\"}}"
         "{\\fldrslt {<Guest's Name Here>}}},\\par}",
         QStringLiteral("Dear <Guest's Name Here>,\n"), {{guest, guest}}},
        {"inside a longer field", "{\\rtf1\\ansi {\\field{\\*\\fldinst ORVFIELD}{\\fldrslt Table <Table#>}}\\par}",
         QStringLiteral("Table <Table#>\n"), {{QStringLiteral("Table <Table#>"), {}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document read;
        ASSERT_TRUE(rtf::read(c.rtf, read));
        EXPECT_EQ(read.body->toPlainText(), c.text);
        const std::vector<FieldRange> found = fields(*read.body);
        // Asserted, so a count that differs stops this case before the fields are indexed.
        ASSERT_EQ(found.size(), c.fields.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(textOf(*read.body, found[i]), c.fields[i].text);
            EXPECT_EQ(found[i].data, c.fields[i].data);
            EXPECT_EQ(found[i].locked, c.fields[i].locked);
        }
    }
}

TEST(MergeFields, NoFieldGoesInsideAnother)
{
    QTextDocument document;
    QTextCursor caret(&document);
    insertPlaceholder(caret, Placeholder::TableName);
    // Position 3 is inside "<Table#>", which runs from 0 to 8.
    QTextCursor inside = caretAt(document, 3);
    EXPECT_EQ(insertPlaceholder(inside, Placeholder::SeatNumber), 0);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("<Table#>"));
    QTextCursor atStart = caretAt(document, 0);
    // A field's start is outside it, so inserting there puts the new field before it.
    EXPECT_NE(insertPlaceholder(atStart, Placeholder::SeatNumber), 0);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("<Seat#><Table#>"));
}

TEST(MergeFields, TheCurrentFieldIsTheOneTheCaretIsIn)
{
    QTextDocument document;
    QTextCursor caret(&document);
    caret.insertText(QStringLiteral("At "));
    const int table = insertPlaceholder(caret, Placeholder::TableName); // 3..11
    caret.insertText(QStringLiteral(" seat "));
    const int seat = insertPlaceholder(caret, Placeholder::SeatNumber); // 17..24
    struct CaretCase {
        int position;
        int field;
    } cases[] = {{0, 0}, {3, table}, {7, table}, {11, table}, {12, 0}, {17, seat}, {24, seat}};
    for (const CaretCase& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(currentField(caretAt(document, c.position)), c.field);
    }
    // A selection from 1 to 20 spans both fields and text, so no field is current.
    QTextCursor selection = caretAt(document, 1);
    selection.setPosition(20, QTextCursor::KeepAnchor);
    EXPECT_EQ(currentField(selection), 0);
}

TEST(MergeFields, RemovingTheCurrentFieldRemovesItWholeAndNothingElse)
{
    QTextDocument document;
    QTextCursor caret(&document);
    caret.insertText(QStringLiteral("Seat "));
    const int seat = insertPlaceholder(caret, Placeholder::SeatNumber);
    caret.insertText(QStringLiteral(" at "));
    insertPlaceholder(caret, Placeholder::TableName);
    ASSERT_TRUE(removeField(document, seat));
    // Both spaces around the removed field stay, and the table field is untouched.
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Seat  at <Table#>"));
    EXPECT_EQ(fields(document).size(), 1u);
    // The id no longer exists, so a second removal reports failure.
    EXPECT_FALSE(removeField(document, seat));
}

// The selection of a clicked field ran to an absolute position taken as a length, so a field far
// into the text selected the text after it too, which the next Delete erased.
TEST(MergeFields, SelectingAFieldFarIntoTheTextSelectsOnlyTheField)
{
    QTextDocument document;
    QTextCursor caret(&document);
    const QString before = QStringLiteral("We warmly invite you to share our day. ").repeated(4);
    caret.insertText(before);
    const int id = insertPlaceholder(caret, Placeholder::GuestName);
    caret.insertText(QStringLiteral(", and we hope to see you there."));

    QTextCursor selection = selectField(document, id);
    ASSERT_FALSE(selection.isNull());
    // The anchor must be the field's absolute start, not a length counted from elsewhere.
    EXPECT_EQ(selection.anchor(), int(before.size()));
    EXPECT_EQ(selection.selectedText(), QStringLiteral("<Guest's Name Here>"));
    selection.removeSelectedText();
    EXPECT_EQ(document.toPlainText(), before + QStringLiteral(", and we hope to see you there."));
    // Once the field's text is deleted its id selects nothing.
    EXPECT_TRUE(selectField(document, id).isNull());
}

TEST(MergeFields, FillingByDataFillsTheFirstGuestNameFieldOnly)
{
    QTextDocument document;
    QTextCursor caret(&document);
    caret.insertText(QStringLiteral("To "));
    const int first = insertPlaceholder(caret, Placeholder::GuestName);
    caret.insertText(QStringLiteral(" at "));
    insertPlaceholder(caret, Placeholder::TableName);
    caret.insertText(QStringLiteral(" and "));
    insertPlaceholder(caret, Placeholder::GuestName);
    EXPECT_EQ(firstFieldId(document), first);

    ASSERT_TRUE(fillFieldByData(document, placeholderData(Placeholder::GuestName),
                                QStringLiteral("Mr. and Mrs. Smith\r\nand family")));
    EXPECT_EQ(document.toPlainText(),
              QStringLiteral("To Mr. and Mrs. Smith\nand family at <Table#> and <Guest's Name Here>"));
    // Lines of the one paragraph, not paragraphs.
    EXPECT_EQ(document.blockCount(), 1);
    // The filled field keeps its id and its data, so it can be found and filled again.
    const FieldRange filled = fieldRange(document, first);
    EXPECT_EQ(filled.data, placeholderData(Placeholder::GuestName));
    // toPlainText shows the break as \n, but within the field it is a line separator, keeping one
    // paragraph.
    EXPECT_EQ(textOf(document, filled), QStringLiteral("Mr. and Mrs. Smith") + QChar::LineSeparator
                                            + QStringLiteral("and family"));
}

} // namespace
