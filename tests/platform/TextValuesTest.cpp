#include "platform/Collation.h"
#include "platform/TextValues.h"

#include "support/WriterRoom.h"

#include <gtest/gtest.h>

namespace {

// A composed name and address block as it prints. An earlier composer appended an empty suffix as one
// blank and builds the last line as city ",  " state "  " postal code, whatever of them is empty.
// A label keeps every line before its last printing one in its place (the emptied lines after it
// hold no line's place and are left out); a report leaves every emptied one out.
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
        {"no address at all", name + QStringLiteral("\r\n,    "), nameOnly, nameOnly},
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
        {"an address field holding no value: the line break ends the name", name, nameOnly, nameOnly},
        {"a blank line typed between two lines stays", QStringLiteral("Ann Lee\r\n\r\n1 Main St\r\n \r\n"),
         QStringLiteral("Ann Lee\n\n1 Main St"), QStringLiteral("Ann Lee\n1 Main St")},
        {"stored by an earlier build: a tab or U+3000 inside a line prints as a space",
         QStringLiteral("Yamada\u3000Taro\r\nSpring\tfield,  \tIL  62701\u00a0"),
         QStringLiteral("Yamada Taro\nSpring field,   IL  62701"), QStringLiteral("Yamada Taro\nSpring field,   IL  62701")},
        {"empty", QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text::printedLines(c.stored), c.printed);
        EXPECT_EQ(text::printedLines(c.stored, text::EmptyLines::Drop), c.reported);
    }
}

// A name part as shown: trimmed of blanks of every kind, each run inside one space, added to what
// is there already; nothing added, and `out` untouched, where the part holds only blanks.
TEST(SingleBlanked, EachRunOfBlanksIsOneSpaceAndABlankPartAddsNothing)
{
    struct Case {
        const char* name;
        QString out;
        QString part;
        QString expected;
    };
    const Case cases[] = {
        {"the stored placeholder", QString(), QStringLiteral("Guest Of  Nora"), QStringLiteral("Guest Of Nora")},
        {"blanks of other kinds inside and around", QStringLiteral("Dr."),
         QStringLiteral("\u00a0Anna\t\u3000 Maria\u202f"), QStringLiteral("Dr.Anna Maria")},
        {"a line break inside", QString(), QStringLiteral("Ann\r\nLee"), QStringLiteral("Ann Lee")},
        {"the edges of ASCII, a blank beyond it", QString(),
         QStringLiteral("\u0085!~\u007f \u00d1\U0001D11E\u0085\u00a0x\u0085"), QStringLiteral("!~\u007f \u00d1\U0001D11E x")},
        {"one word, no blank", QStringLiteral("Lee, "), QStringLiteral("Ann"), QStringLiteral("Lee, Ann")},
        {"longer than one name", QString(), QStringLiteral(" a  b   c    d ").repeated(40),
         QStringLiteral("a b c d ").repeated(40).chopped(1)},
        {"only blanks", QStringLiteral("Lee"), QStringLiteral(" \t\u00a0 "), QStringLiteral("Lee")},
        {"zero-width spaces inside, beside a blank and around", QString(),
         QStringLiteral("\u200bVan\u200bBishop \u200b\u3000Lund\u200b"), QStringLiteral("Van Bishop Lund")},
        {"only zero-width spaces", QStringLiteral("Lee"), QStringLiteral("\u200b\u200b"), QStringLiteral("Lee")},
        {"empty", QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString out = c.out;
        const bool added = text::appendSingleBlanked(out, c.part);
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(out.isNull(), c.expected.isNull());
        EXPECT_EQ(added, out.size() > c.out.size());
        EXPECT_EQ(text::singleBlanked(c.part), c.expected.sliced(c.out.size()));
    }
    // A part read from the text it is added to (it moves as that text grows).
    QString self = QStringLiteral("Anna  Lee");
    self.squeeze();
    EXPECT_TRUE(text::appendSingleBlanked(self, QStringView(self).sliced(2)));
    EXPECT_EQ(self, QStringLiteral("Anna  Leena Lee"));
}

// The one composer of address blocks: every part by the one trim, blanks inside a line single, the
// street's own line breaks kept (written as the block's), whatever blanks the parts were stored with.
TEST(AddressBlock, EveryPartIsTrimmedAndTheStreetKeepsItsLines)
{
    const QString ends = QStringLiteral(" \u00a0\t\u3000\r\n");
    const auto padded = [&](const QString& part) { return ends + part + ends; };
    const QString street = padded(QStringLiteral("12 Elm\t\tSt \r\n\u00a0Apt\u30004\rRear"));
    const QString city = padded(QStringLiteral("Spring\nfield"));
    const QString state = padded(QStringLiteral("IL"));
    const QString code = padded(QStringLiteral("62701"));
    EXPECT_EQ(text::addressBlock({street, city, state, code}, {u",  ", u"  ", u"\r\n"}),
              QStringLiteral("12 Elm St\r\nApt 4\r\nRear\r\nSpring field,  IL  62701"));
    EXPECT_EQ(text::addressBlock({street, city, state, code}, {u", ", u" ", u"\n"}),
              QStringLiteral("12 Elm St\nApt 4\nRear\nSpring field, IL 62701"));
    EXPECT_EQ(text::addressBlock({ends, ends, ends, ends}, {u",  ", u"  ", u"\r\n"}), QString());
    EXPECT_EQ(text::singleBlankedLines(QStringLiteral("a\r\n\t\r\n\rb\n"), u"\n"), QStringLiteral("a\nb"));
}

// A part that is empty takes its separator with it, and a line with nothing on it is left out: no
// lone comma, no empty line, and nothing at all for a family without an address, in the name rows'
// layout and in the reports'.
TEST(AddressBlock, AnEmptyPartLeavesNoSeparatorAndAnEmptyLineNoLine)
{
    const struct {
        const char* name;
        const char* street;
        const char* city;
        const char* state;
        const char* code;
        const char* stored;
        const char* printed;
    } cases[] = {
        {"nothing", "", "", "", "", "", ""},
        {"blanks only", " \t", "\u00a0", " ", "\u3000", "", ""},
        {"street only", "12 Elm St", "", "", "", "12 Elm St", "12 Elm St"},
        {"city only", "", "Boston", "", "", "Boston", "Boston"},
        {"state only", "", "", "MA", "", "MA", "MA"},
        {"postal code only", "", "", "", "02134", "02134", "02134"},
        {"city and postal code", "", "Boston", "", "02134", "Boston,  02134", "Boston, 02134"},
        {"state and postal code", "", "", "MA", "02134", "MA  02134", "MA 02134"},
        {"city and state", "", "Boston", "MA", "", "Boston,  MA", "Boston, MA"},
        {"street and postal code", "12 Elm St", "", "", "02134", "12 Elm St\r\n02134", "12 Elm St\n02134"},
        {"the whole address", "12 Elm St", "Boston", "MA", "02134", "12 Elm St\r\nBoston,  MA  02134", "12 Elm St\nBoston, MA 02134"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString street = QString::fromUtf8(c.street);
        const QString city = QString::fromUtf8(c.city);
        const QString state = QString::fromUtf8(c.state);
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(text::addressBlock({street, city, state, code}, text::StoredAddress), QString::fromUtf8(c.stored));
        EXPECT_EQ(text::addressBlock({street, city, state, code}, text::PrintedAddress), QString::fromUtf8(c.printed));
    }
}

// A writer handed a room its caller counted short stops the program before it writes past it,
// also inside a QVarLengthArray's inline characters, where the sanitizers see nothing, and in the
// build without asserts; the room as counted holds the text.
TEST(TextRoomDeathTest, AWriterStopsWhereItsRoomIsCountedShort)
{
    const QString anna = QStringLiteral("\u00a0Anna\t\u3000 Maria\u202f");
    const QString lee = QStringLiteral(" Lee\r\n");
    writerroom::expectRoomsHeld({
        {"one part", anna.size(), [&](QChar* out, const QChar* end) { return text::writeSingleBlanked(out, end, anna); },
         QStringLiteral("Anna Maria")},
        {"parts joined", text::joinedRoom({anna, {}, lee}),
         [&](QChar* out, const QChar* end) { return text::writeJoined(out, end, {anna, {}, lee}); },
         QStringLiteral("Anna Maria Lee")},
        {"parts joined, without a blank to spare", text::joinedRoom({u"Anna", u"Lee"}),
         [&](QChar* out, const QChar* end) { return text::writeJoined(out, end, {u"Anna", u"Lee"}); },
         QStringLiteral("Anna Lee")},
        {"a partner listed", platform::listedPartnerRoom({}, anna, {}, lee),
         [&](QChar* out, const QChar* end) { return platform::writeListedPartner(out, end, u"Moe", {}, anna, {}, lee); },
         QStringLiteral("Anna Maria Lee")},
        {"a partner listed by title", platform::listedPartnerRoom(u"Dr.", {}, {}, lee),
         [&](QChar* out, const QChar* end) { return platform::writeListedPartner(out, end, u"Lee", u"Dr.", {}, {}, lee); },
         QStringLiteral("Dr. Lee")},
    });
}

} // namespace
