// The merge replaces placeholders with values as text, whatever the values hold.
#include "rtf/DocumentModel.h"
#include "rtf/TestDocuments.h"
#include "rtf/MergeSubstitution.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QTextCursor>
#include <gtest/gtest.h>

using namespace rtf;
using stationerytest::model;
using stationerytest::readBack;

namespace {

// A card of three paragraphs with the guest's name as a field in the second.
Document card()
{
    Document document;
    QTextCursor cursor(document.body.get());
    stationerytest::insertRun(cursor, QStringLiteral("Welcome"), QStringLiteral("DejaVu Serif"), 18);
    cursor.insertBlock();
    stationerytest::insertRun(cursor, QStringLiteral("Dear "), QStringLiteral("DejaVu Serif"), 12);
    insertPlaceholder(cursor, Placeholder::GuestName);
    stationerytest::insertRun(cursor, QStringLiteral(","), QStringLiteral("DejaVu Serif"), 12);
    cursor.insertBlock();
    stationerytest::insertRun(cursor, QStringLiteral("Table "), QStringLiteral("DejaVu Sans"), 10);
    insertPlaceholder(cursor, Placeholder::TableName);
    return document;
}

TEST(MergeSubstitution, ALabelHoldingRtfIsTextAndChangesNothingElse)
{
    // The card is written and read back first, so the merge works on placeholders as the reader
    // restores them, not only as they were inserted.
    Document merged = readBack(write(card()));
    const QStringList before = model(*merged.body);
    // The count returned is the number of placeholders replaced: one guest name and one table. The
    // value's braces and backslash are inserted as plain characters.
    EXPECT_EQ(substitute(merged, {{Placeholder::GuestName, QStringLiteral("{\\b Ann}")},
                                  {Placeholder::TableName, QStringLiteral("7")}}),
              2);
    const Document printed = readBack(write(merged));
    const QStringList after = model(*printed.body);
    // The same number of paragraphs, and the first paragraph unchanged: only the paragraphs
    // holding placeholders differ.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0], before[0]);
    // After a second write and read, the value still reads "{\b Ann}" as text in the surrounding
    // run's font. It did not become a bold group.
    EXPECT_EQ(after[1], QStringLiteral(R"(P[] "Dear {\b Ann}," (DejaVu Serif))"));
    EXPECT_EQ(after[2], QStringLiteral(R"(P[] "Table 7" (DejaVu Sans, 10pt))"));
    // No placeholder field survives into the printed document.
    EXPECT_FALSE(hasFields(*printed.body));
}

// A name of several lines is one paragraph of several lines: its later lines take no second space
// before, as they would as paragraphs of their own, and keep so through the stored text.
TEST(MergeSubstitution, LineBreaksInAValueAreLinesOfItsParagraphAndAPlaceholderWithoutAValueGoes)
{
    Document merged = card();
    QTextCursor second(merged.body->findBlockByNumber(1));
    // The second paragraph gets a 180 top margin. The check after the merge shows that the value's
    // lines did not become paragraphs, which would repeat that space before each line.
    QTextBlockFormat spaced;
    spaced.setTopMargin(180);
    second.setBlockFormat(spaced);
    // The value mixes \r\n, \n and \r. Each becomes one U+2028 line separator. No table value is
    // given, so the third paragraph prints empty: "Table " goes with its placeholder.
    substitute(merged, {{Placeholder::GuestName, QStringLiteral("Mr. and Mrs. Smith\r\nAnn\nBob\rCy")}});
    const QString lines = QStringLiteral("Welcome|Dear Mr. and Mrs. Smith\u2028Ann\u2028Bob\u2028Cy,|");
    EXPECT_EQ(stationerytest::paragraphs(*merged.body).join(QLatin1Char('|')), lines);
    EXPECT_EQ(merged.body->findBlockByNumber(1).blockFormat().topMargin(), 180);
    // Writing and reading back keeps the line separators, so the paragraphs read the same.
    const Document stored = readBack(write(merged));
    EXPECT_EQ(stationerytest::paragraphs(*stored.body).join(QLatin1Char('|')), lines);
}

// A couple's composed name ends in the blank of an empty suffix; the merge prints it without.
TEST(MergeSubstitution, AValuesTrailingBlanksAreNotPrintedBeforeThePunctuationAfterIt)
{
    Document merged = card();
    // The name's trailing space and the tab after "7" are dropped. The result is "Ångström," and
    // "Table 7".
    substitute(merged, {{Placeholder::GuestName, QStringLiteral("Mr. and Mrs. Anders \u00c5ngstr\u00f6m ")},
                        {Placeholder::TableName, QStringLiteral("7\t")}});
    EXPECT_EQ(stationerytest::paragraphs(*merged.body).join(QLatin1Char('|')),
              QStringLiteral("Welcome|Dear Mr. and Mrs. Anders \u00c5ngstr\u00f6m,|Table 7"));
}

TEST(MergeSubstitution, EveryOccurrenceFieldOrTypedIsReplacedAndValuesAreNotSearchedAgain)
{
    Document document;
    QTextCursor cursor(document.body.get());
    // A placeholder typed as text is replaced like a field. The lowercase one at the end differs
    // in case and stays as written.
    cursor.insertText(QStringLiteral("<Guest's Name Here> typed, "));
    for (const Placeholder placeholder : AllPlaceholders) {
        insertPlaceholder(cursor, placeholder);
        cursor.insertText(QStringLiteral("|"));
    }
    cursor.insertText(QStringLiteral(" <guest's name here> in other letters"));
    EXPECT_EQ(placeholdersIn(document).size(), AllPlaceholders.size());

    // "<Seat#>" inside the guest-name value remains literal: values put in are not searched for
    // placeholders again.
    EXPECT_EQ(substitute(document, {{Placeholder::GuestName, QStringLiteral("Ann <Seat#>")},
                                    {Placeholder::MenuSelection, QStringLiteral("Fish, Beef")}}),
              5);
    EXPECT_EQ(document.body->toPlainText(),
              QStringLiteral("Ann <Seat#> typed, Ann <Seat#>|Fish, Beef|"
                             " <guest's name here> in other letters"));
}

TEST(MergeSubstitution, HeaderAndFooterAreMergedToo)
{
    Document document = card();
    // The footer exists only in this test. The merge reaches it as well as the body.
    document.footer = std::make_unique<QTextDocument>();
    QTextCursor footer(document.footer.get());
    insertPlaceholder(footer, Placeholder::SeatNumber);
    substitute(document, {{Placeholder::SeatNumber, QStringLiteral("12")}});
    EXPECT_EQ(document.footer->toPlainText(), QStringLiteral("12"));
}

// A table's name reads as the couple wrote it, whatever the template says before it; a guest
// without a table gets none of its wording, and a sentence of the couple's keeps its words.
TEST(MergeSubstitution, ATableReadsOnceAsNamedAndAnEmptyTableTakesItsWordingAlong)
{
    // Each case is a template line, the table and seat values, and the exact raw text expected
    // after the merge.
    struct Case {
        const char* line;
        const char* table;
        const char* seat;
        const char* printed;
    };
    // For example, "Table <Table#>" with "Table 01" prints "Table 01" once, but with "Rose" it
    // prints "Table Rose". An empty table drops "Table ", ", seat …" and a trailing ".", yet
    // leaves the words of a longer sentence before "table".
    const Case cases[] = {
        {"Table <Table#>", "Table 01", "", "Table 01"},
        {"Table <Table#>", "5", "", "Table 5"},
        {"table <Table#>", "Head Table", "", "Head Table"},
        {"Table <Table#>", "Rose", "", "Table Rose"},
        {"Table <Table#>", "Table 01, Table 02", "", "Table 01, Table 02"},
        {"Table <Table#>, seat <Seat#>", "Table 01", "1, 2", "Table 01, seat 1, 2"},
        {"Table <Table#>, seat <Seat#>", "7", "3", "Table 7, seat 3"},
        {"Table <Table#>, seat <Seat#>", "", "", ""},
        {"Table <Table#>.", "", "", ""},
        {"Table <Table#>", "", "", ""},
        {"<Guest's Name Here>, table <Table#>", "", "", "Ann"},
        {"Tischnummer <Table#>", "Table 01", "", "Tischnummer Table 01"},
        {"Please find your seat at the door: table <Table#>", "", "", "Please find your seat at the door: table "},
        {"Welcome\u2028Table <Table#>", "", "", "Welcome\u2028"},
    };
    for (const Case& each : cases) {
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QString::fromUtf8(each.line));
        markPlaceholders(document);
        substitute(document, {{Placeholder::GuestName, QStringLiteral("Ann")},
                              {Placeholder::TableName, QString::fromUtf8(each.table)},
                              {Placeholder::SeatNumber, QString::fromUtf8(each.seat)}});
        // toRawText keeps the U+2028 of the last case, which toPlainText would turn into a
        // newline.
        EXPECT_EQ(document.toRawText(), QString::fromUtf8(each.printed))
            << each.line << " / " << each.table;
    }
}

} // namespace
