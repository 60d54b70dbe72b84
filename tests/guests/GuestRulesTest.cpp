/*
 * Tests for the naming rules of guest families: the list entry for a primary person and partner,
 * the room that entry is composed in, placeholder partner names cut to fit their columns, and the
 * stable name sort. The GuestRulesDb fixture then adds families and persons straight into a fresh
 * database. It checks FillGuestList by category, and checks that ensurePlaceholder and
 * refreshPlaceholder create a single unnamed partner row and keep it in step with the primary
 * person.
 */
#include "guests/GuestRules.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace guests;

namespace {

// The argument order is first, last, suffix, title, but PersonNames is built as title, first,
// last, suffix.
PersonNames person(const QString& first, const QString& last, const QString& suffix = {}, const QString& title = {})
{
    return {title, first, last, suffix};
}

TEST(FamilyListEntry, NamesThePrimaryPersonAndTheSignificantOther)
{
    struct Case {
        PersonNames primary;
        std::optional<PersonNames> partner;
        const char* expected;
    };
    // Suffix blanks are trimmed, and a blank suffix is omitted. A partner's matching last name is
    // left out, comparing case-sensitively. A partner's title shows only without a first name, and
    // a partner's suffix is not shown. With no primary names, the partner stands alone.
    const Case cases[] = {
        {person("John", "Smith"), std::nullopt, "Smith, John"},
        {person("John", "Smith", "Jr."), std::nullopt, "Smith Jr., John"},
        {person("John", "Smith", "Jr.  "), std::nullopt, "Smith Jr., John"},
        {person("John", "Smith", "  "), std::nullopt, "Smith, John"},
        {person("John", "Smith"), person("Mary", "Smith"), "Smith, John and Mary"},
        {person("John", "Smith"), person("Mary", "Jones"), "Smith, John and Mary Jones"},
        {person("John", "Smith"), person("Mary", "smith"), "Smith, John and Mary smith"},
        {person("", "Smith"), std::nullopt, "Smith"},
        {person("  ", "Smith"), std::nullopt, "Smith"},
        {person("", "Smith", "", "Dr."), std::nullopt, "Smith, Dr."},
        {person("John", ""), std::nullopt, "John"},
        {person("John", "Smith"), person("Mary", ""), "Smith, John and Mary"},
        {person("John", "Smith"), person("", "Smith", "", "Mrs."), "Smith, John and Mrs. Smith"},
        {person("Lee", "Chan"), person("", "Wong", "", "Ms."), "Chan, Lee and Ms. Wong"},
        {person("John", "Smith"), person("", "Smith"), "Smith, John and Smith"},
        {person("John", "Smith"), person("", ""), "Smith, John"},
        {person("John", "Smith", "", "Dr."), person("Mary", "Jones", "III", "Ms."), "Smith, John and Mary Jones"},
        // Composed in one buffer: nothing before the significant other, blanks around every part.
        {person("", ""), person("Mary", "Jones"), "Mary Jones"},
        {person(" ", " "), person("", "Jones", "", " Ms. "), "Ms. Jones"},
        {person("John", " Smith "), person(" Mary ", "Smith  "), "Smith, John and Mary"},
        {person("John", "Smith"), person("  ", "  ", "", "  "), "Smith, John"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(familyListEntry(c.primary, c.partner).toStdString(), c.expected);
    }
}

// The entry is composed in a room counted from its parts; a count 8 short stops the program
// before a character goes past it, though the buffer's inline characters would hold it.
TEST(FamilyListEntryRoomDeathTest, AnEntryStopsWhereItsRoomIsCountedShort)
{
    // The threadsafe death-test style re-runs the test binary for each death check instead of
    // forking the current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        PersonNames primary;
        std::optional<PersonNames> partner;
        const char* expected;
    } cases[] = {
        {person("John", "Smith"), std::nullopt, "Smith, John"},
        {person("\u3000John\t", " Smith\u00a0", " Jr.\r\n", "Dr."), person(" Mary ", "Jones\t", "III", "Ms."),
         "Smith Jr., John and Mary Jones"},
        {person("", "Smith", "", "Dr."), person("", "Smith", "", "Mrs."), "Smith, Dr. and Mrs. Smith"},
        {person("", ""), person("Mary", "Jones"), "Mary Jones"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // The room is counted from the parts before composing; the second case mixes ideographic,
        // tab, no-break and line-break blanks into it.
        const qsizetype room = familyListEntryRoom(c.primary, c.partner);
        const QString entry = familyListEntry(c.primary, c.partner, room);
        // The composed entry must fit within the counted room.
        EXPECT_LE(entry.size(), room);
        EXPECT_EQ(entry.toStdString(), c.expected);
        // With the room counted 8 short, composing is expected to abort with the room message. For
        // "Mary Jones", 10 characters, the room minus 8 cannot hold it.
        EXPECT_DEATH(familyListEntry(c.primary, c.partner, room - 8), "its room has [0-9]+ left");
    }
}

TEST(PlaceholderNames, FollowThePrimaryPerson)
{
    // The first name becomes "Guest Of " followed by title and first name. The last name becomes
    // the last name followed by the suffix.
    PlaceholderNames names = placeholderNames(person("John", "Smith", "Jr.", "Mr."));
    EXPECT_EQ(names.firstName, QStringLiteral("Guest Of Mr. John"));
    EXPECT_EQ(names.lastName, QStringLiteral("Smith Jr."));

    // With blank parts, the test expects a double blank after "Guest Of" while the last name is
    // trimmed and the blank suffix dropped.
    names = placeholderNames(person(" John ", " Smith ", " ", " "));
    EXPECT_EQ(names.firstName, QStringLiteral("Guest Of  John"));
    EXPECT_EQ(names.lastName, QStringLiteral("Smith"));

    // Without a first name there is no trailing blank after the title, and the last name stays
    // empty.
    names = placeholderNames(person("", "", "", "Dr."));
    EXPECT_EQ(names.firstName, QStringLiteral("Guest Of Dr."));
    EXPECT_EQ(names.lastName, QString());
}

TEST(PlaceholderNames, AreShortenedToFitTheirColumns)
{
    // "Guest Of Dr. " plus 45 letters is 58 characters, and 48 letters plus " III" is 52. Both are
    // expected cut to NameColumnLength.
    const QString longFirst(45, u'F');
    const QString longLast(48, u'L');
    const PlaceholderNames names = placeholderNames(person(longFirst, longLast, "III", "Dr."));
    EXPECT_EQ(names.firstName, (QStringLiteral("Guest Of Dr. ") + longFirst).left(NameColumnLength));
    EXPECT_EQ(names.lastName, (longLast + QStringLiteral(" III")).left(NameColumnLength));
    // A cut that would end on a blank or halfway through a character drops it.
    EXPECT_EQ(fitNameColumn(QString(49, u'a') + QStringLiteral(" b")), QString(49, u'a'));
    // The clef lies outside the Basic Multilingual Plane and takes two UTF-16 units, so a cut
    // could split it. The test expects it dropped whole.
    const QString clef = QString::fromUtf8("\U0001D11E");
    EXPECT_EQ(fitNameColumn(QString(49, u'a') + clef), QString(49, u'a'));
}

TEST(SortGuestList, FollowsTheNameOrderKeepingEqualNamesAsTheyCame)
{
    struct Case {
        const char* name;
        std::vector<const char*> texts; // "last, first" or "last suffix, first", in the order read; group ids 1, 2, ...
        std::vector<qint64> order;
    };
    // The expected order lists 1-based group ids. Case, accents, blanks and punctuation do not
    // separate names, and equal names keep the order they came in.
    const Case cases[] = {
        {"case ignored", {"smith, Bob", "Adams, Zed", "Smith, Al", "adams, Amy"}, {4, 2, 3, 1}},
        {"accents among their letters", {"Zeller, Al", "Ångström, Eva", "Baker, Bo", "Andrews, Ann"}, {4, 2, 3, 1}},
        {"equal texts keep their order", {"Lee, Kim", "Adams, Al", "Lee, Kim", "lee, kim"}, {2, 1, 3, 4}},
        {"already in order", {"Adams, Al", "Baker, Bo", "Cole, Cy"}, {1, 2, 3}},
        // By the last name first, so that one beginning another goes first; blanks and punctuation
        // are passed over, "Smith-Jones" read as "SmithJones".
        {"a last name beginning another first",
         {"Smithers, Al", "Ólafsdóttir-Straßer, Maximiliana-Josefina", "Smith-Jones, Al", "Ólafsdóttir, Sigrún", "Smith, Zed"},
         {4, 2, 5, 1, 3}},
        {"names alike but for an apostrophe together", {"O'Neil, Al", "Obrien, Al", "O'Brien, Al", "Ochs, Al"}, {3, 2, 4, 1}},
        {"the suffix after the first name", {"Smith Jr., Bob", "Smith, Carl", "Smith, Al"}, {3, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GuestListEntry> entries;
        for (const char* text : c.texts) {
            // Each text is split at ", ". The first word before it is the last name, the rest is
            // the suffix, and the part after it is the first name.
            const QStringList parts = QString::fromUtf8(text).split(QStringLiteral(", "));
            const QString last = parts.at(0).section(u' ', 0, 0);
            // The group id is the entry's 1-based position in the order read.
            entries.push_back({static_cast<qint64>(entries.size() + 1), QString::fromUtf8(text),
                               {last, parts.at(1), parts.at(0).section(u' ', 1)}});
        }
        sortGuestList(entries);
        std::vector<qint64> order;
        for (const GuestListEntry& e : entries)
            order.push_back(e.groupId);
        EXPECT_EQ(order, c.order);
    }
}

class GuestRulesDb : public ::testing::Test {
protected:
    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();

    qint64 addFamily(const QString& category = QStringLiteral("Friends"))
    {
        // Every family made here has a category, "Friends" unless given.
        EXPECT_TRUE(db->exec(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES (:c)"), {{QStringLiteral(":c"), category}}).ok());
        return db->lastInsertId();
    }
    qint64 addPerson(qint64 groupId, int type, const PersonNames& names, bool guestOf = false)
    {
        const DbResult r = db->exec(
            QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GuestOf, GTitle, GFName, GLName, GSuffix) "
                           "VALUES (:g, :t, :o, :title, :first, :last, :suffix)"),
            {{QStringLiteral(":g"), groupId}, {QStringLiteral(":t"), type}, {QStringLiteral(":o"), guestOf ? -1 : 0},
             {QStringLiteral(":title"), names.title}, {QStringLiteral(":first"), names.firstName},
             {QStringLiteral(":last"), names.lastName}, {QStringLiteral(":suffix"), names.suffix}});
        EXPECT_TRUE(r.ok()) << r.message().toStdString();
        return db->lastInsertId();
    }
    std::vector<std::pair<qint64, std::string>> listed(const QString& category)
    {
        // AllCategories lists every family, while any other value lists only families in that
        // category.
        const GuestList list = FillGuestList(*db, category);
        EXPECT_TRUE(list.result.ok()) << list.result.message().toStdString();
        std::vector<std::pair<qint64, std::string>> out;
        for (const GuestListEntry& e : list.entries)
            out.emplace_back(e.groupId, e.text.toStdString());
        return out;
    }
};

TEST_F(GuestRulesDb, FillGuestListListsEachFamilyOnceSortedWithItsId)
{
    const qint64 smith = addFamily();
    addPerson(smith, 0, person("John", "Smith", "", "Mr."));
    addPerson(smith, 1, person("Mary", "smith"));
    addPerson(smith, 2, person("Amy", "Smith"));
    const qint64 adams = addFamily(QStringLiteral("Work"));
    addPerson(adams, 0, person("Al", "adams", "Jr."));
    // A placeholder partner (guestOf set) is expected to add nothing to the Adams entry.
    addPerson(adams, 1, person("Guest Of Al", "adams Jr."), true);
    const qint64 jones = addFamily();
    addPerson(jones, 0, person("", "Jones"));
    const qint64 zed = addFamily(QStringLiteral("Work"));
    addPerson(zed, 0, person("Zoë", "Ångström"));
    addPerson(zed, 1, person("Seán \"Bud\"", "O'Brien"));

    using Rows = std::vector<std::pair<qint64, std::string>>;
    // The sort ignores case and accents (adams, Ångström, Jones, Smith). Quotes and apostrophes in
    // names pass through unchanged.
    EXPECT_EQ(listed(AllCategories), (Rows{{adams, "adams Jr., Al"},
                                           {zed, "Ångström, Zoë and Seán \"Bud\" O'Brien"},
                                           {jones, "Jones"},
                                           {smith, "Smith, John and Mary smith"}}));
    EXPECT_EQ(listed(QStringLiteral("Work")), (Rows{{adams, "adams Jr., Al"}, {zed, "Ångström, Zoë and Seán \"Bud\" O'Brien"}}));
    // An unknown category gives an empty list, not an error.
    EXPECT_EQ(listed(QStringLiteral("Nobody")), Rows{});
}

TEST_F(GuestRulesDb, AFamilyWithoutPrimaryPersonDoesNotLendItsPartnerToTheFamilyBefore)
{
    const qint64 first = addFamily();
    addPerson(first, 0, person("John", "Smith"));
    const qint64 broken = addFamily();
    // The second family has only a Type 1 person and no primary.
    addPerson(broken, 1, person("Mary", "Jones"));
    using Rows = std::vector<std::pair<qint64, std::string>>;
    // The broken family is listed under its own partner, and John's entry does not take Mary as
    // his partner.
    EXPECT_EQ(listed(AllCategories), (Rows{{broken, "Jones, Mary"}, {first, "Smith, John"}}));
}

TEST_F(GuestRulesDb, ALongPrimaryNameStillGetsItsPlaceholder)
{
    // The bride with a long first name: loading her family adds the placeholder every time it is missing.
    const qint64 family = addFamily();
    // A first name long enough that "Guest Of Dr. " plus it exceeds the column, so the placeholder
    // must be cut to be stored.
    const QString first(45, u'B');
    const qint64 primary = addPerson(family, 0, person(first, QString(48, u'L'), "III", "Dr."));
    const DbResult added = ensurePlaceholder(*db, family);
    ASSERT_TRUE(added.ok()) << qPrintable(added.message());
    const QVariant stored = db->value(QStringLiteral("SELECT GFName FROM GuestNames WHERE GroupID = :g AND GuestOf <> 0"),
                                      {{QStringLiteral(":g"), family}});
    EXPECT_EQ(stored.toString(), (QStringLiteral("Guest Of Dr. ") + first).left(NameColumnLength));
    // Changing the primary's title makes the refresh rewrite the cut name, which must succeed too.
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE GuestNames SET GTitle = 'Mrs.' WHERE GuestID = :id"),
                         {{QStringLiteral(":id"), primary}}).ok());
    EXPECT_TRUE(refreshPlaceholder(*db, family).ok());
}

TEST_F(GuestRulesDb, PlaceholderIsCreatedOnceAndFollowsThePrimaryPerson)
{
    const qint64 family = addFamily();
    const qint64 primary = addPerson(family, 0, person("John", "O'Brien", "Jr.", "Mr."));
    bool created = false;
    // created reports whether a row was inserted: true the first time, false once the placeholder
    // exists.
    ASSERT_TRUE(ensurePlaceholder(*db, family, &created).ok());
    EXPECT_TRUE(created);
    ASSERT_TRUE(ensurePlaceholder(*db, family, &created).ok());
    EXPECT_FALSE(created);

    // The placeholder has an empty title and suffix, GCName "Guest", Type 1 and GuestOf -1.
    auto row = db->select(QStringLiteral("SELECT GTitle, GFName, GLName, GSuffix, GCName, \"Type\", GuestOf "
                                         "FROM GuestNames WHERE GroupID = :g AND \"Type\" = 1"),
                          {{QStringLiteral(":g"), family}});
    ASSERT_TRUE(row && row->next());
    EXPECT_EQ(row->value(0).toString(), QString());
    EXPECT_EQ(row->value(1).toString(), QStringLiteral("Guest Of Mr. John"));
    EXPECT_EQ(row->value(2).toString(), QStringLiteral("O'Brien Jr."));
    EXPECT_EQ(row->value(3).toString(), QString());
    EXPECT_EQ(row->value(4).toString(), QStringLiteral("Guest"));
    EXPECT_EQ(row->value(5).toInt(), 1);
    EXPECT_EQ(row->value(6).toInt(), -1);
    // Exactly one Type 1 row exists after two ensure calls.
    EXPECT_FALSE(row->next());
    row.reset();

    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE GuestNames SET GFName = 'Zoë', GTitle = 'Dr.' WHERE GuestID = :id"),
                         {{QStringLiteral(":id"), primary}}).ok());
    // The refresh rebuilds the placeholder's first name from the primary's new title and first
    // name.
    ASSERT_TRUE(refreshPlaceholder(*db, family).ok());
    EXPECT_EQ(db->value(QStringLiteral("SELECT GFName FROM GuestNames WHERE GroupID = :g AND GuestOf <> 0"),
                        {{QStringLiteral(":g"), family}}).toString(),
              QStringLiteral("Guest Of Dr. Zoë"));

    // A named significant other is never touched by the placeholder rules.
    const qint64 couple = addFamily();
    addPerson(couple, 0, person("John", "Smith"));
    addPerson(couple, 1, person("Mary", "Smith"));
    // A family with a named Type 1 partner gets no placeholder, and the refresh leaves Mary's name
    // as it is.
    ASSERT_TRUE(ensurePlaceholder(*db, couple, &created).ok());
    EXPECT_FALSE(created);
    ASSERT_TRUE(refreshPlaceholder(*db, couple).ok());
    EXPECT_EQ(db->value(QStringLiteral("SELECT GFName FROM GuestNames WHERE GroupID = :g AND \"Type\" = 1"),
                        {{QStringLiteral(":g"), couple}}).toString(),
              QStringLiteral("Mary"));
}

} // namespace
