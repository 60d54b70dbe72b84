#include "platform/TextValues.h"

#include <gtest/gtest.h>

namespace {

// A composed name and address block as it prints. The composer appends an empty suffix as one
// blank and builds the last line as city ",  " state "  " postal code, whatever of them is empty.
// A label keeps every line in its place; a report leaves the emptied ones out.
TEST(PrintedLines, NoTrailingBlankAndNoLoneSeparatorWhereAPartIsEmpty)
{
    struct Case {
        const char* name;
        QString stored;
        QString printed;
        QString reported; // as a report prints it: the emptied lines left out
    };
    const QString name = QStringLiteral("Mr. and Mrs. Anders \u00c5ngstr\u00f6m \r\n");
    const QString printedName = QStringLiteral("Mr. and Mrs. Anders \u00c5ngstr\u00f6m\n");
    const QString nameOnly = QStringLiteral("Mr. and Mrs. Anders \u00c5ngstr\u00f6m");
    const Case cases[] = {
        {"a couple's name, the empty suffix appended", QStringLiteral("Mr. and Mrs. Anders \u00c5ngstr\u00f6m "), nameOnly,
         nameOnly},
        {"no address at all", name + QStringLiteral("\r\n,    "), printedName + QStringLiteral("\n"), nameOnly},
        {"city only", name + QStringLiteral("\r\nBoston,    "), printedName + QStringLiteral("\nBoston"),
         nameOnly + QStringLiteral("\nBoston")},
        {"state only", name + QStringLiteral("\r\n,  MA  "), printedName + QStringLiteral("\nMA"),
         nameOnly + QStringLiteral("\nMA")},
        {"postal code only", name + QStringLiteral("\r\n,    02134"), printedName + QStringLiteral("\n02134"),
         nameOnly + QStringLiteral("\n02134")},
        {"state and postal code", name + QStringLiteral("\r\n,  MA  02134"), printedName + QStringLiteral("\nMA  02134"),
         nameOnly + QStringLiteral("\nMA  02134")},
        {"city and postal code: the blanks between stay", name + QStringLiteral("\r\nBoston,    02134"),
         printedName + QStringLiteral("\nBoston,    02134"), nameOnly + QStringLiteral("\nBoston,    02134")},
        {"the whole address", name + QStringLiteral("12 Elm St\r\nBoston,  MA  02134"),
         printedName + QStringLiteral("12 Elm St\nBoston,  MA  02134"), nameOnly + QStringLiteral("\n12 Elm St\nBoston,  MA  02134")},
        {"a street but no city line", name + QStringLiteral("12 Elm St\r\n,    \r\nUSA"),
         printedName + QStringLiteral("12 Elm St\n\nUSA"), nameOnly + QStringLiteral("\n12 Elm St\nUSA")},
        {"a name with its own comma", QStringLiteral("Smith, John\r\nand Family"), QStringLiteral("Smith, John\nand Family"),
         QStringLiteral("Smith, John\nand Family")},
        {"no title or first name: the leading blank stays", QStringLiteral(" and Amy, Ben"), QStringLiteral(" and Amy, Ben"),
         QStringLiteral(" and Amy, Ben")},
        {"lines apart by LF or CR alone, a tab at an end", QStringLiteral("Ann Lee\t\nBo Lee \r1 Main St"),
         QStringLiteral("Ann Lee\nBo Lee\n1 Main St"), QStringLiteral("Ann Lee\nBo Lee\n1 Main St")},
        {"an address field holding no value: the line break ends the name", name, printedName, nameOnly},
        {"empty", QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text::printedLines(c.stored), c.printed);
        EXPECT_EQ(text::printedLines(c.stored, text::EmptyLines::Drop), c.reported);
    }
}

} // namespace
