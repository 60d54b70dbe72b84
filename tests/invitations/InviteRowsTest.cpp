#include "invitations/InvitationsFixture.h"

#include <QSet>
#include <algorithm>
#include <cmath>

using namespace invitationstest;

namespace {

// Lists the cells in column order, with an empty string for a column that holds no person.
QStringList cellNames(const FamilyRow& row)
{
    QStringList names;
    for (const PersonCell& cell : row.cells)
        names << cell.name;
    return names;
}

// Writes each row as "lastName/first cell name", which is enough to tell apart rows that share a
// last name.
QStringList lastNames(const std::vector<FamilyRow>& rows)
{
    QStringList names;
    for (const FamilyRow& row : rows)
        names << row.lastName + QLatin1Char('/') + (row.cells.empty() ? QString() : row.cells.front().name);
    return names;
}

// Pat, Type 0, has two children and no partner. The partner column must stay empty rather than
// take a child, and the test expects Amy before Ben, though Ben was added first.
TEST_F(InvitationDb, AChildNeverTakesThePartnersColumn)
{
    const qint64 lees = addFamily();
    const qint64 pat = addPerson(lees, 0, QStringLiteral("Pat"), QStringLiteral("Lee"), QStringLiteral("Ms."));
    addPerson(lees, 2, QStringLiteral("Ben"), QStringLiteral("Lee"));
    addPerson(lees, 2, QStringLiteral("Amy"), QStringLiteral("Lee"));
    const qint64 kims = addFamily();
    addPerson(kims, 0, QStringLiteral("Kay"), QStringLiteral("Kim"));
    invite(lees, {pat});

    const InviteView view = load();

    ASSERT_EQ(view.rows.size(), 2U);
    // Index 1 is the Lees because rows sort by last name, Kim before Lee.
    FamilyRow lee = view.rows[1];
    EXPECT_EQ(lee.lastName, QStringLiteral("Lee"));
    EXPECT_EQ(cellNames(lee), (QStringList{QStringLiteral("Ms. Pat Lee"), QString(), QStringLiteral("Amy Lee"),
                                           QStringLiteral("Ben Lee")}));
    EXPECT_TRUE(lee.cells[0].invited);
    EXPECT_EQ(gridColumnCount(view.rows), 6);
    // Headers 3 and 4 name the partner and child columns that the cells fill.
    EXPECT_EQ(columnHeader(3), QStringLiteral("Accompanied By"));
    EXPECT_EQ(columnHeader(4), QStringLiteral("Child"));

    InviteCounts counts = view.counts;
    // Cell 1 is the empty partner column: the toggle returns false and changes neither the row nor
    // the counts.
    EXPECT_FALSE(toggleCell(lee, 1, counts));
    EXPECT_FALSE(lee.changed);
    EXPECT_EQ(counts, (InviteCounts{1, 1}));

    EXPECT_EQ(gridColumnCount({view.rows[0]}), 4); // the Kims: no partner, no child
}

TEST(InviteCounters, FollowTheToggles)
{
    FamilyRow row{7, QStringLiteral("Ray"),
                  {{1, QStringLiteral("Al Ray"), false}, {2, QStringLiteral("Bo Ray"), false}, {3, QString(), false}}};
    // Starts from arbitrary totals, so the steps show toggleCell adjusting the counts by
    // differences; the recount at the end gives {0, 0}, not these totals.
    InviteCounts counts{4, 9};

    struct Step {
        std::size_t cell;
        bool toggles;
        InviteCounts after;
    };
    const Step steps[] = {
        {0, true, {5, 10}}, // the family's first invited member raises both
        {1, true, {5, 11}}, // the second raises only the invitees
        {2, false, {5, 11}}, // a cell without a name is no person
        {0, true, {5, 10}},
        {1, true, {4, 9}}, // the last one withdrawn lowers both
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.cell);
        EXPECT_EQ(toggleCell(row, s.cell, counts), s.toggles);
        EXPECT_EQ(counts, s.after);
    }
    EXPECT_TRUE(row.changed);
    // countInvitations recounts from the rows alone, so once every cell is withdrawn it gives {0,
    // 0}.
    EXPECT_EQ(countInvitations({row}), (InviteCounts{0, 0}));
}

TEST_F(InvitationDb, ACategoryIsBoundAsAValue)
{
    // The category holds quotes and an OR clause; pasted into SQL it would break the query or
    // match every family, so a single row shows that it is bound as a value.
    const QString odd = QStringLiteral("Mom's \"Club\" OR 1=1");
    const qint64 club = addFamily(odd);
    addPerson(club, 0, QStringLiteral("Cy"), QStringLiteral("Club"));
    const qint64 others = addFamily(QStringLiteral("Work"));
    addPerson(others, 0, QStringLiteral("Wes"), QStringLiteral("Work"));

    const InviteView view = load(odd);

    ASSERT_EQ(view.rows.size(), 1U);
    EXPECT_EQ(view.rows[0].groupId, club);
    // The default view still shows both families.
    EXPECT_EQ(load().rows.size(), 2U);
}

// "Wedding Party" shows each family of which a member holds a role at the party's event, with
// all its members, so that saving the row keeps the family's invitations whole.
TEST_F(InvitationDb, WeddingPartyShowsTheFamiliesOfTheRoleHolders)
{
    const qint64 otherEvent = addEvent();
    // The role goes to the partner, not the primary person, so the row must come from the whole
    // family. Only Bell qualifies: Other's role is at another event, Blank's role text is empty,
    // and None has no role row.
    const auto familyWithRole = [&](const QString& last, qint64 roleEvent, const QString& role) {
        const qint64 family = addFamily(QStringLiteral("Friends"));
        addPerson(family, 0, QStringLiteral("Sam"), last);
        const qint64 partner = addPerson(family, 1, QStringLiteral("Val"), last);
        addPerson(family, 2, QStringLiteral("Kit"), last);
        if (roleEvent != 0)
            run(QStringLiteral("INSERT INTO Roles (EventID, GuestID, Role) VALUES (:e, :g, :r)"),
                {{QStringLiteral(":e"), roleEvent}, {QStringLiteral(":g"), partner}, {QStringLiteral(":r"), role}});
        return family;
    };
    const qint64 bridesmaid = familyWithRole(QStringLiteral("Bell"), eventId, QStringLiteral("Bridesmaid"));
    familyWithRole(QStringLiteral("Other"), otherEvent, QStringLiteral("Usher"));
    familyWithRole(QStringLiteral("Blank"), eventId, QStringLiteral(""));
    familyWithRole(QStringLiteral("None"), 0, QString());

    const InviteView view = load(weddingPartyCategory());

    ASSERT_EQ(view.rows.size(), 1U);
    EXPECT_EQ(view.rows[0].groupId, bridesmaid);
    EXPECT_EQ(cellNames(view.rows[0]),
              (QStringList{QStringLiteral("Sam Bell"), QStringLiteral("Val Bell"), QStringLiteral("Kit Bell")}));
}

TEST(InviteSort, ColumnsLeftToRightNumbersAsNumbers)
{
    // Each cell's GuestID is 0, because only the texts matter to the sort.
    const auto row = [](const char* last, std::initializer_list<const char*> persons) {
        FamilyRow r;
        r.lastName = QString::fromLatin1(last);
        for (const char* p : persons)
            r.cells.push_back({0, QString::fromLatin1(p), false});
        return r;
    };
    std::vector<FamilyRow> rows = {
        row("Smith", {"Tom Smith"}),
        row("smith", {"Ann Smith", "", "Zed Smith"}),
        row("10", {"Ten"}),
        row("", {"Guest"}),
        row("Smith", {"Ann Smith"}),
        row("9", {"Nine"}),
        row("Adams", {"Zoe Adams"}),
    };

    // Expected order: the empty last name first, then numbers by value (9 before 10), then names
    // regardless of case. Rows with equal last names are ordered by their cells, so both Ann rows
    // come before Tom.
    sortFamilyRows(rows);

    EXPECT_EQ(lastNames(rows), (QStringList{QStringLiteral("/Guest"), QStringLiteral("9/Nine"), QStringLiteral("10/Ten"),
                                            QStringLiteral("Adams/Zoe Adams"), QStringLiteral("Smith/Ann Smith"),
                                            QStringLiteral("smith/Ann Smith"), QStringLiteral("Smith/Tom Smith")}));
}

// The sort skips the number parse for texts that cannot be numbers; it must never skip one that is.
TEST(InviteSort, OnlyTextsThatCannotBeNumbersSkipTheParse)
{
    const char16_t* texts[] = {u"", u"   ", u"Smith", u"10", u" 10", u"\t-3.5", u"+7", u".5", u"1e3", u"e5",
                               u"inf", u"Inf", u"-inf", u"NaN", u"nan", u"Nguyen", u"Infante", u"Ingrid",
                               u"O'Brien", u"\u00c9lise", u"12 Smith", u"0x10", u"\u0661", u"\u00a0 4",
                               u"\u2003-2", u"Zo\u00eb"};
    for (const char16_t* raw : texts) {
        const QString text = QString::fromUtf16(raw);
        bool isNumber = false;
        const double number = text.toDouble(&isNumber);
        if (isNumber) {
            EXPECT_TRUE(mayReadAsNumber(text)) << qPrintable(text);
        }
        FamilyRow row;
        row.lastName = text;
        const RowSortKey key = sortKey(row);
        // A row without cells has one key column, its last name.
        ASSERT_EQ(key.size(), 1u);
        ASSERT_EQ(key[0].number.has_value(), isNumber) << qPrintable(text);
        if (isNumber) {
            // NaN never equals itself, so a NaN parse matches when both values are NaN.
            EXPECT_TRUE(*key[0].number == number || (std::isnan(number) && std::isnan(*key[0].number))) << qPrintable(text);
        }
    }
    // Plain names and blank text may skip the parse, but a blank followed by a NaN spelling must
    // not.
    EXPECT_FALSE(mayReadAsNumber(QStringLiteral("Smith")));
    EXPECT_FALSE(mayReadAsNumber(QStringLiteral("  ")));
    EXPECT_TRUE(mayReadAsNumber(QStringLiteral(" Nan")));
}

// The sort keys a row's columns only as far as it needs them, each text once, a name's marks only
// where its letters tie ("Mary-Ann" beside "MaryAnn"); it must order exactly as the column
// comparison of whole keys, rows of one, two or three cells, names repeating.
TEST(InviteSort, AgreesWithTheColumnComparisonForEveryKindOfLastName)
{
    // Names chosen to tie in some comparisons but not in others: case, marks, punctuation, spaces,
    // digits and the empty text.
    const char16_t* lastNames[] = {u"smith", u"Smith", u"SMITH", u"Smith_", u"Smit", u"O'Brien", u"o'brien",
                                   u"\u00c9lise", u"elise", u"Zo\u00eb", u"zoe", u"10", u"9", u"", u" ",
                                   u"Mc Neil", u"McNeil", u"[x]", u"~", u"Nguy\u1ec5n", u"nguyen", u"inf"};
    const char16_t* firstNames[] = {u"Ann", u"ann", u"Bob", u"\u00c5sa", u"", u"2", u"Ann Smith", u"Anna Smith",
                                    u"Mary-Ann", u"MaryAnn", u"Mary.Ann", u"mary ann"};
    const char16_t* others[] = {u"Bob", u"", u"Ann Smith", u"7"};
    std::vector<FamilyRow> rows;
    for (const char16_t* last : lastNames) {
        for (const char16_t* first : firstNames) {
            const std::size_t index = rows.size();
            FamilyRow row;
            // groupId records the build index, so the two orders can be compared row by row.
            row.groupId = static_cast<qint64>(index);
            row.lastName = QString::fromUtf16(last);
            row.cells.push_back({0, QString::fromUtf16(first), false});
            // Every third row one cell, the others a second and some a third.
            for (std::size_t more = 0; more < index % 3; ++more)
                row.cells.push_back({0, QString::fromUtf16(others[(index + more) % 4]), false});
            rows.push_back(row);
        }
    }
    // Reversed so the input is not in build order, which lets a wrong handling of ties show.
    std::reverse(rows.begin(), rows.end());
    std::vector<FamilyRow> expected = rows;
    // A stable sort by the whole-key comparison is the reference; matching it by groupId also
    // requires sortFamilyRows to keep tied rows in input order.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const FamilyRow& a, const FamilyRow& b) { return sortsBefore(sortKey(a), sortKey(b)); });

    sortFamilyRows(rows);

    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].groupId, expected[i].groupId) << i << " " << qPrintable(rows[i].lastName);
}

// Each person is a family of one; Al Young before Zed Young shows the primary guest breaking a tie
// in last names.
TEST_F(InvitationDb, RowsComeSortedByLastNameThenPrimaryGuest)
{
    const std::pair<const char*, const char*> persons[] = {{"Zed", "Young"}, {"Al", "Baker"}, {"Al", "Young"}, {"Al", "Able"}};
    for (const auto& [first, last] : persons)
        addPerson(addFamily(), 0, QString::fromLatin1(first), QString::fromLatin1(last));

    EXPECT_EQ(lastNames(load().rows), (QStringList{QStringLiteral("Able/Al Able"), QStringLiteral("Baker/Al Baker"),
                                                   QStringLiteral("Young/Al Young"), QStringLiteral("Young/Zed Young")}));
}

// partyChoices must list only this event's parties, by name. categoryChoices must join event type
// 1's picklist categories with the families' categories, drop NULL and empty ones, keep one of
// "Friends" and "friends", sort them case-insensitively, and end with the all-families entry.
TEST_F(InvitationDb, PickListsOfPartiesAndCategories)
{
    addParty(eventId, QStringLiteral("Bridal Shower"));
    addParty(addEvent(), QStringLiteral("Another Wedding's Party"));
    run(QStringLiteral("INSERT INTO Picklists (EventTypeID, ListType, \"Value\") VALUES "
                       "(1, 'Category', 'Zeta'), (1, 'Category', 'Friends'), (1, 'Category', NULL), "
                       "(2, 'Category', 'Other Kind'), (1, 'Title', 'Dr.')"));
    addFamily(QStringLiteral("Alpha"));
    addFamily(QStringLiteral("friends"));
    addFamily(QStringLiteral(""));

    QStringList parties;
    for (const PartyChoice& p : partyChoices(*db, eventId).rows)
        parties << p.name;
    EXPECT_EQ(parties, (QStringList{QStringLiteral("Bridal Shower"), QStringLiteral("Reception")}));

    const DbRows<QString> categories = categoryChoices(*db, 1);
    ASSERT_TRUE(categories.result.ok());
    const QStringList list(categories.rows.begin(), categories.rows.end());
    EXPECT_EQ(list.last(), allFamiliesAndFriends());
    EXPECT_TRUE(list.contains(QStringLiteral("Alpha")));
    EXPECT_TRUE(list.contains(QStringLiteral("Zeta")));
    EXPECT_FALSE(list.contains(QStringLiteral("Other Kind")));
    EXPECT_FALSE(list.contains(QStringLiteral("Dr.")));
    EXPECT_FALSE(list.contains(QString()));
    // The picklist's "Friends" and the family's "friends" must appear as a single entry.
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [](const QString& c) { return c.compare(QStringLiteral("friends"), Qt::CaseInsensitive) == 0; }),
              1);
    // Every entry but the last must already be in case-insensitive order.
    QStringList sorted = list.mid(0, list.size() - 1);
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(sorted, list.mid(0, list.size() - 1));
}

} // namespace
