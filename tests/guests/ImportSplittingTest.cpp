/*
 * Tests how couples are split during import. splitAtSeparator cuts one name at a whole-word
 * separator. splitCouples rewrites a loaded ImportGrid when a column is mapped as a title, first
 * name or last name, moving the second person's part into significant-other columns. Each test
 * builds a SplitGrid and maps columns by writing names into MappingRow. It then checks the cells,
 * the questions the callback received and the SplitFlags that were set. With FirstRow::Data the
 * first data row is grid row 2; with FirstRow::ColumnNames it is row 3.
 */
#include "guests/ImportRules.h"
#include "guests/ImportSplitting.h"
#include "platform/Edition.h"
#include "support/TextPrinting.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace guests;

namespace {

// A loaded grid with the given data rows, named columns and every question answered `answer`.
struct SplitGrid {
    // The grid under test; its MappingRow cells hold each column's mapped name, which is what
    // column() searches.
    ImportGrid grid;
    // Passed to every splitCouples call, so what one mapping reports (namesSplit, firstLast) is
    // still visible after later calls.
    SplitFlags flags;
    // Every question the callback received, in order, so a test can check which questions were
    // raised and how often.
    std::vector<SplitQuestion> asked;
    // The reply to every question; setting it false lets a test check that a refusal leaves the
    // grid as it was.
    bool answer = true;
    // Kept so name() passes splitCouples the same first-row mode the grid was numbered with.
    FirstRow firstRow = FirstRow::Data;

    // Loads the rows, then numbers them by the first-row mode, which decides whether the first
    // file row is data or column names.
    explicit SplitGrid(const DelimitedRows& rows, FirstRow first = FirstRow::Data) : firstRow(first)
    {
        grid.load(rows);
        grid.numberRows(firstRow);
    }
    int column(const QString& name) const
    {
        // Starts at column 1, so column 0 never matches; returns the first column whose mapping
        // cell equals name, or -1 when no column has that name.
        for (int c = 1; c < grid.columnCount(); ++c)
            if (grid.cell(MappingRow, c) == name)
                return c;
        return -1;
    }
    // Writes the mapping first so splitCouples finds it in the grid, then runs the split for that
    // column; the callback records each question and answers with answer.
    SplitRun name(int column, const QString& text)
    {
        grid.setCell(MappingRow, column, text);
        return splitCouples(grid, flags, firstRow, MappingRow, column, [this](SplitQuestion q) {
            asked.push_back(q);
            return answer;
        });
    }
};

// Mapping names the split logic reacts to; tests set them through name(), which runs a split, or
// through setCell, which does not.
const QString Title = QStringLiteral("Title");
const QString First = QStringLiteral("First Name");
const QString Last = QStringLiteral("Last Name");

} // namespace

// Only a lowercase "and" or a "&" with blanks on both sides splits: "Mr.and" lacks the blank and
// "AND" differs in case. "A & B and C" splits at " and ", leaving "A & B" on the left, and words
// that merely contain "and", such as "Roland" or "Andrew", stay whole.
TEST(ImportSplitting, SeparatorIsFoundOnlyAsAWholeWordAndOnlyItGoes)
{
    struct Case {
        const char* text;
        bool split;
        const char* left;
        const char* rest;
    } cases[] = {
        {"Mr. and Mrs.", true, "Mr.", "Mrs."},
        {"Mr.and Mrs.", false, "", ""},
        {"Mr. AND Mrs.", false, "", ""},
        {"Dr. & Mr.", true, "Dr.", "Mr."},
        {"A & B and C", true, "A & B", "C"},
        {"John and Roland Smith", true, "John", "Roland Smith"},
        {"Sandra and Andrew", true, "Sandra", "Andrew"},
    };
    for (const Case& c : cases) {
        // Labels any failure with the input text; the ASSERT stops a case before a missing result
        // is dereferenced.
        SCOPED_TRACE(c.text);
        const auto split = splitAtSeparator(QString::fromUtf8(c.text));
        ASSERT_EQ(split.has_value(), c.split);
        if (split) {
            EXPECT_EQ(split->left, QString::fromUtf8(c.left));
            EXPECT_EQ(split->rest, QString::fromUtf8(c.rest));
        }
    }
}

TEST(ImportSplitting, TwoTitlesGoToTheSignificantOtherWithTheLastName)
{
    SplitGrid g({{QStringLiteral("Mr. and Mrs."), QStringLiteral("Smith")}, {QStringLiteral("Dr."), QStringLiteral("Lee")}});
    // Set directly, so no split runs for the last name; only the title mapping below asks a
    // question.
    g.grid.setCell(MappingRow, 2, Last);
    // Row 2 holds two titles, so TwoTitles is asked once; "Mrs." moves into a new partner title
    // column and the mapped last name "Smith" is copied into a new partner last-name column.
    g.name(1, Title);
    ASSERT_EQ(g.asked, std::vector<SplitQuestion>{SplitQuestion::TwoTitles});
    const int title = g.column(QStringLiteral("Significant Other Title"));
    const int partnerLast = g.column(QStringLiteral("Significant Other Last Name"));
    ASSERT_GT(title, 0);
    ASSERT_GT(partnerLast, 0);
    EXPECT_EQ(g.grid.cell(2, 1), QStringLiteral("Mr."));
    EXPECT_EQ(g.grid.cell(2, title), QStringLiteral("Mrs."));
    EXPECT_EQ(g.grid.cell(2, partnerLast), QStringLiteral("Smith"));
    EXPECT_EQ(g.grid.cell(CaptionRow, partnerLast), QString()); // appended without a caption here
    EXPECT_EQ(g.grid.cell(3, 1), QStringLiteral("Dr."));
    // Row 3 had a single title, so it was not split and carries split mark 0.
    EXPECT_EQ(g.grid.splitMark(3), 0);
}

TEST(ImportSplitting, SecondFirstNameKeepsTheWordsOfBothNames)
{
    // Only the separator goes: "Roland" keeps its "and", "Andrew" its "And".
    SplitGrid g({{QStringLiteral("John and Roland Smith")}, {QStringLiteral("Sandra & Andrew")}});
    g.name(1, First);
    const int second = g.column(QStringLiteral("Significant Other First Name"));
    ASSERT_GT(second, 0);
    // A word after the second first name returns to the primary cell: "John and Roland Smith"
    // gives "John Smith" and "Roland".
    EXPECT_EQ(g.grid.cell(2, 1), QStringLiteral("John Smith"));
    EXPECT_EQ(g.grid.cell(2, second), QStringLiteral("Roland"));
    EXPECT_EQ(g.grid.cell(3, 1), QStringLiteral("Sandra"));
    EXPECT_EQ(g.grid.cell(3, second), QStringLiteral("Andrew"));
    // No last-name column is mapped, so no partner last-name column is created.
    EXPECT_EQ(g.column(QStringLiteral("Significant Other Last Name")), -1);
    EXPECT_TRUE(g.flags.namesSplit);
}

TEST(ImportSplitting, WholeNamesSplitOnlyWhereTheLastNameIsEmptyAndKeepTheirBlanks)
{
    SplitGrid g({{QStringLiteral("Mary Ann Lee"), QString()},
                 {QStringLiteral("Bob Jones"), QStringLiteral("Jones-Smith")},
                 {QStringLiteral(" John Smith"), QString()},
                 {QStringLiteral("John "), QString()}});
    g.grid.setCell(MappingRow, 1, First);
    // Column 1 is already the first name, so mapping column 2 as last name asks
    // LastNameInFirstName once and moves everything after the first word into empty last-name
    // cells: "Mary Ann Lee" becomes "Mary" and "Ann Lee".
    g.name(2, Last);
    ASSERT_EQ(g.asked, std::vector<SplitQuestion>{SplitQuestion::LastNameInFirstName});
    EXPECT_EQ(g.grid.cell(2, 1), QStringLiteral("Mary"));
    EXPECT_EQ(g.grid.cell(2, 2), QStringLiteral("Ann Lee"));
    // A filled last name is never overwritten.
    EXPECT_EQ(g.grid.cell(3, 1), QStringLiteral("Bob Jones"));
    EXPECT_EQ(g.grid.cell(3, 2), QStringLiteral("Jones-Smith"));
    // The leading blank is dropped before the cut, so " John Smith" yields "John" and "Smith".
    EXPECT_EQ(g.grid.cell(4, 1), QStringLiteral("John"));
    EXPECT_EQ(g.grid.cell(4, 2), QStringLiteral("Smith"));
    // "John " has no second word, so nothing moves and the cell keeps its trailing blank.
    EXPECT_EQ(g.grid.cell(5, 1), QStringLiteral("John "));
    EXPECT_TRUE(g.flags.firstLast);
}

TEST(ImportSplitting, ASinglePersonGetsNoPhantomPartner)
{
    // "John and Jane Smith" is a couple; "Bob Jones" in the next row is one person.
    SplitGrid g({{QStringLiteral("John and Jane Smith"), QString()}, {QStringLiteral("Bob Jones"), QString()}});
    g.grid.setCell(MappingRow, 2, Last);
    // The couple row asks TwoFirstNames. Column 2 is the last name, so LastNameInFirstName
    // follows; the order of the two questions is part of what is checked.
    g.name(1, First);
    ASSERT_EQ(g.asked, (std::vector<SplitQuestion>{SplitQuestion::TwoFirstNames, SplitQuestion::LastNameInFirstName}));
    const int partnerLast = g.column(QStringLiteral("Significant Other Last Name"));
    ASSERT_GT(partnerLast, 0);
    EXPECT_EQ(g.grid.cell(2, 1), QStringLiteral("John"));
    EXPECT_EQ(g.grid.cell(2, 2), QStringLiteral("Smith"));
    EXPECT_EQ(g.grid.cell(2, partnerLast), QStringLiteral("Smith"));
    EXPECT_EQ(g.grid.cell(3, 1), QStringLiteral("Bob"));
    EXPECT_EQ(g.grid.cell(3, 2), QStringLiteral("Jones"));
    // "Bob Jones" was split into first and last name but not into a couple, so its partner
    // last-name cell stays empty.
    EXPECT_EQ(g.grid.cell(3, partnerLast), QString());
}

TEST(ImportSplitting, NoChangesNothingAndIsAskedAgain)
{
    SplitGrid g({{QStringLiteral("Ann Lee"), QString()}});
    g.answer = false;
    g.grid.setCell(MappingRow, 1, First);
    // Both calls ask again and report no change, so a refusal is not remembered between mappings.
    EXPECT_FALSE(g.name(2, Last).changed);
    EXPECT_FALSE(g.name(2, Last).changed);
    EXPECT_EQ(g.asked.size(), 2u);
    EXPECT_EQ(g.grid.cell(2, 1), QStringLiteral("Ann Lee"));
    EXPECT_FALSE(g.flags.firstLast);
}

TEST(ImportSplitting, LastNameNamedLaterIsCopiedToSplitRowsOnly)
{
    SplitGrid g({{QStringLiteral("Mr. & Mrs."), QStringLiteral("Brown")}, {QStringLiteral("Ms."), QStringLiteral("Gray")}});
    // The title is split before any last name is mapped, so the partner last-name column starts
    // empty.
    g.name(1, Title);
    g.name(2, Last);
    const int partnerLast = g.column(QStringLiteral("Significant Other Last Name"));
    ASSERT_GT(partnerLast, 0);
    // Unlike the case where the last name was mapped first, the column appended here carries a
    // "Column N" caption matching its index.
    EXPECT_EQ(g.grid.cell(CaptionRow, partnerLast), QStringLiteral("Column %1").arg(partnerLast));
    EXPECT_EQ(g.grid.cell(2, partnerLast), QStringLiteral("Brown"));
    EXPECT_EQ(g.grid.cell(3, partnerLast), QString());
}

TEST(ImportSplitting, QuestionsNameTheEdition)
{
    const QString previous = edition::productName();
    // The global product name is set only around splitQuestionText and restored before asserting,
    // so a failed expectation cannot leave it changed for later tests.
    edition::setProductName(QStringLiteral("Palveros' Lumisca"));
    const QString text = splitQuestionText(SplitQuestion::TwoTitles);
    edition::setProductName(previous);
    EXPECT_EQ(text, QStringLiteral("Palveros' Lumisca has determined that you have two titles in the title column.  "
                                   "Palveros' Lumisca tracks family and friends as individuals (a primary family "
                                   "member and a significant other). Would you like Palveros' Lumisca to map the "
                                   "second name to the \"Significant Other Title\" column?"));
}

TEST(ImportSplitting, AFilesOwnPartnerColumnIsUsedAndNeverOverwritten)
{
    const QString PartnerFirst = QStringLiteral("Significant Other First Name");
    {
        SCOPED_TRACE("the file names the column in its first row");
        // The file's first row names the columns, so data starts at grid row 3 and column 3 is
        // already mapped as the partner first name.
        SplitGrid s({{"First Name", "Last Name", "Significant Other First Name"},
                     {"John and Jane", "Smith", ""},
                     {"Bob and Sue", "Lee", "Susan"}},
                    FirstRow::ColumnNames);
        const int columns = s.grid.columnCount();
        s.name(1, First);
        // Its own column takes the split names: no second column of that name appears.
        EXPECT_EQ(s.column(PartnerFirst), 3);
        EXPECT_EQ(s.grid.cell(3, 1), QStringLiteral("John"));
        EXPECT_EQ(s.grid.cell(3, 3), QStringLiteral("Jane"));
        // A row whose partner the file names already is left as it was.
        EXPECT_EQ(s.grid.cell(4, 1), QStringLiteral("Bob and Sue"));
        EXPECT_EQ(s.grid.cell(4, 3), QStringLiteral("Susan"));
        // The split reused the file's column, so no column was added.
        EXPECT_EQ(s.grid.columnCount(), columns);
        // No mapping name appears on two columns after the split.
        EXPECT_FALSE(columnsMappedTwice(s.grid).has_value());
    }
    {
        SCOPED_TRACE("the user mapped the column first");
        SplitGrid s({{"John and Jane", "Smith", ""}, {"Bob", "Lee", "Sue"}});
        // The partner column is mapped before the first-name split; the split then fills only its
        // empty cell and keeps "Sue".
        s.name(3, PartnerFirst);
        s.name(1, First);
        EXPECT_EQ(s.grid.cell(2, 3), QStringLiteral("Jane"));
        EXPECT_EQ(s.grid.cell(3, 3), QStringLiteral("Sue"));
        EXPECT_FALSE(columnsMappedTwice(s.grid).has_value());
    }
}
