/*
 * Checks the RSVP rules against a small invitation database: two families with five invited
 * persons between them, one family answered and one not, plus further families that single tests
 * add. Counts come from AttendanceSummary, the family list from partyInvitees, and answers and
 * attendance change through setRsvpReceived and setAttending. The helpers also read the Invitees
 * table directly, so each rule is checked against what is stored and not only against what the
 * rules report.
 */
#include "invitations/InvitationsFixture.h"
#include "invitations/RsvpRules.h"

using namespace invitationstest;

namespace {

class TwoFamilies : public AnsweredAndOpenFamily {
protected:
    // Reads the summary for the given filter into a zeroed array and fails the test without
    // stopping it when the read reports an error; the default filter counts every family.
    AttendanceCounts counts(const FamilyFilter& families = FamilyFilter::all()) const
    {
        AttendanceCounts c{};
        EXPECT_TRUE(AttendanceSummary(party, c, *db, families).ok());
        return c;
    }
    // Holds when the persons split exactly into attending, not attending and outstanding, and the
    // invitations into received and outstanding, so nobody is counted twice or dropped.
    static bool addsUp(const AttendanceCounts& c)
    {
        return c[Invitees] == c[Attending] + c[NotAttending] + c[PersonsOutstanding]
            && c[Invitations] == c[Received] + c[Outstanding];
    }
    bool attending(qint64 guestId) const
    {
        // Attending is stored as -1 or 0, so any non-zero value reads as attending.
        return number(QStringLiteral("SELECT Attending FROM Invitees WHERE PartyID = :p AND GuestID = :g"),
                      {{QStringLiteral(":p"), party}, {QStringLiteral(":g"), guestId}})
            != 0;
    }
    // A family with no answer row reads as not answered.
    bool answered(qint64 partyGroupId) const { return rsvpReceived(*db, partyGroupId).row.value_or(false); }
};

TEST_F(TwoFamilies, CountsOfTheTwoFamilies)
{
    // Both sums that addsUp checks hold here: 2 = 1 + 1 invitations and 5 = 2 + 1 + 2 persons.
    EXPECT_EQ(counts(), (AttendanceCounts{2, 1, 1, 5, 2, 1, 2}));
}

// Attending or not, a person whose family had no answer is answered afterwards: the counts never
// lose a person between attending, not attending and outstanding.
TEST_F(TwoFamilies, AnAttendanceChangeRecordsTheFamilysAnswerFirst)
{
    const struct {
        const char* name;
        bool attends;
        AttendanceCounts expected;
    } cases[] = {
        {"ticked", true, {2, 2, 0, 5, 3, 2, 0}},
        {"cleared", false, {2, 2, 0, 5, 2, 3, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first clears the family's answer, so the second case starts from the same
        // state as the first and not from what the first case recorded.
        ASSERT_TRUE(setRsvpReceived(*db, party, bGroup, false).ok());
        const AttendanceChange change = setAttending(*db, party, bGroup, b1, c.attends);
        ASSERT_TRUE(change.result.ok()) << change.result.message().toStdString();
        EXPECT_TRUE(change.answerRecorded);
        EXPECT_TRUE(answered(bGroup));
        EXPECT_EQ(attending(b1), c.attends);
        // Ticked: b1 joins the attending (2 becomes 3) and b2, now answered, counts as not
        // attending, so no person is left outstanding; cleared moves b1 to not attending instead.
        EXPECT_EQ(counts(), c.expected);
        EXPECT_TRUE(addsUp(counts()));
        // With the answer recorded, nothing more is recorded.
        EXPECT_FALSE(setAttending(*db, party, bGroup, b2, false).answerRecorded);
    }
}

TEST_F(TwoFamilies, ClearingTheAnswerMarksEveryMemberNotAttendingAndTickingChangesNone)
{
    // Clearing the answer also clears attendance: both A members read as not attending and, with B
    // already open, all five persons are outstanding while attending and not attending fall to 0.
    ASSERT_TRUE(setRsvpReceived(*db, party, aGroup, false).ok());
    EXPECT_FALSE(answered(aGroup));
    EXPECT_FALSE(attending(a1));
    EXPECT_FALSE(attending(a2));
    EXPECT_EQ(counts(), (AttendanceCounts{2, 0, 2, 5, 0, 0, 5}));

    // b1 is marked attending by hand, with -1 as true, to show that recording B's answer keeps
    // that mark and touches no person of family A.
    run(QStringLiteral("UPDATE Invitees SET Attending = -1 WHERE GuestID = :g"), {{QStringLiteral(":g"), b1}});
    ASSERT_TRUE(setRsvpReceived(*db, party, bGroup, true).ok());
    EXPECT_TRUE(attending(b1));
    EXPECT_FALSE(attending(a1));
}

TEST_F(TwoFamilies, ListAndCountsShareTheCategoryFilter)
{
    // Family c has an empty category; d is created in Friends and then set to NULL, so both forms
    // of "no category" are present.
    const qint64 c = addFamily(QString());
    const qint64 c1 = addPerson(c, 0, QStringLiteral("Cy"), QStringLiteral("Cole"));
    invite(c, {c1});
    const qint64 d = addFamily(QStringLiteral("Friends"));
    run(QStringLiteral("UPDATE GroupIDs SET Category = NULL WHERE GroupID = :g"), {{QStringLiteral(":g"), d}});
    const qint64 d1 = addPerson(d, 0, QStringLiteral("Di"), QStringLiteral("Dunn"));
    invite(d, {d1});

    // Collects the entries' texts for a filter in the order partyInvitees returns them.
    const auto texts = [&](const FamilyFilter& filter) {
        QStringList listed;
        for (const InviteeEntry& entry : partyInvitees(*db, party, filter).rows)
            listed << entry.text;
        return listed;
    };
    // Null and empty categories are one entry, and that entry lists and counts the same families.
    const DbRows<QString> categories = rsvpCategoryChoices(*db);
    EXPECT_EQ(std::count(categories.rows.begin(), categories.rows.end(), QString()), 1);
    EXPECT_EQ(texts(FamilyFilter::ofCategory(QString())), (QStringList{"Cole, Cy", "Dunn, Di"}));
    EXPECT_EQ(counts(FamilyFilter::ofCategory(QString()))[Invitations], 2);
    EXPECT_EQ(texts(FamilyFilter::ofCategory(QStringLiteral("Work"))), QStringList{"Baker, Bo and Bea"});
    EXPECT_EQ(counts(FamilyFilter::ofCategory(QStringLiteral("Work")))[Invitations], 1);
    // Every family is listed and counted alike: A, B, c and d.
    EXPECT_EQ(texts(FamilyFilter::all()).size(), 4);
    EXPECT_EQ(counts()[Invitations], 4);
}

// The RSVP window shows the counts read with its list: they are the summary's for every filter,
// with a family invited without persons, a family none of whose persons is invited, an invitee
// whose family has no row of the party, and an answered family of another category.
TEST_F(TwoFamilies, CountsReadWithTheListAreTheSummarys)
{
    // A Work family with an answered party row and no persons adds an invitation and a received
    // answer but no person.
    const qint64 empty = addFamily(QStringLiteral("Work"));
    run(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, RSVPd) VALUES (:p, :g, -1)"),
        {{QStringLiteral(":p"), party}, {QStringLiteral(":g"), empty}});
    // A family with a party row but none of its persons invited adds one open invitation and no
    // person.
    const qint64 uninvited = addFamily(QString());
    addPerson(uninvited, 0, QStringLiteral("Uma"), QStringLiteral("Unger"));
    invite(uninvited, {});
    // An invitee whose family has no PartyDetails row for the party.
    const qint64 stray = addFamily(QString());
    const qint64 s1 = addPerson(stray, 0, QStringLiteral("Sy"), QStringLiteral("Stone"));
    run(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending) VALUES (:p, :g, -1, -1)"),
        {{QStringLiteral(":p"), party}, {QStringLiteral(":g"), s1}});
    const FamilyFilter filters[] = {FamilyFilter::all(), FamilyFilter::ofCategory(QStringLiteral("Work")),
                                    FamilyFilter::ofCategory(QStringLiteral("Friends")), FamilyFilter::ofCategory(QString())};
    for (const FamilyFilter& filter : filters) {
        // Names the filter in a failure message: "every family" or its category.
        SCOPED_TRACE(filter.everyFamily ? std::string("every family") : filter.category.toStdString());
        AttendanceCounts read{};
        ASSERT_TRUE(partyInvitees(*db, party, filter, &read).result.ok());
        EXPECT_EQ(read, counts(filter));
        EXPECT_TRUE(addsUp(read));
    }
    AttendanceCounts read{};
    ASSERT_TRUE(partyInvitees(*db, party, FamilyFilter::all(), &read).result.ok());
    // Traced: 4 invitations (the fixture's 2 plus the empty and the uninvited family), 2 received
    // (one of them the empty family's), and the same 5 persons as before, so the stray invitee is
    // left out of every figure.
    EXPECT_EQ(read, (AttendanceCounts{4, 2, 2, 5, 2, 1, 2}));
}

TEST_F(InvitationDb, FamiliesAreListedByTheirPrimaryMembersName)
{
    const auto family = [&](const QString& first, const QString& last, const QString& suffix) {
        // Makes a one-person family with the given names and suffix, invites that person and
        // returns the invitation's party group id.
        const qint64 g = addFamily();
        const qint64 person = addPerson(g, 0, first, last);
        run(QStringLiteral("UPDATE GuestNames SET GSuffix = :s WHERE GuestID = :g"),
            {{QStringLiteral(":s"), suffix}, {QStringLiteral(":g"), person}});
        return invite(g, {person});
    };
    const qint64 first = family(QStringLiteral("John"), QStringLiteral("Smith"), QString());
    family(QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("Jr."));
    const qint64 second = family(QStringLiteral("John"), QStringLiteral("Smith"), QString());
    // The blanks around these names are dropped in the listed text.
    family(QStringLiteral("amy "), QStringLiteral(" adams"), QString());

    // A case-sensitive comparison would sort "Smith" before "adams"; the expected order shows case
    // is ignored.
    const DbRows<InviteeEntry> listed = partyInvitees(*db, party, FamilyFilter::all());
    ASSERT_TRUE(listed.result.ok());
    QStringList texts;
    for (const InviteeEntry& entry : listed.rows)
        texts << entry.text;
    // By last name, then first name, then suffix: the suffix only parts two John Smiths.
    EXPECT_EQ(texts, (QStringList{"adams, amy", "Smith, John", "Smith, John", "Smith Jr., John"}));
    // The two equal John Smiths keep the order they were invited in, told apart by their party
    // group ids.
    EXPECT_EQ(listed.rows[1].partyGroupId, first);
    EXPECT_EQ(listed.rows[2].partyGroupId, second);
}

// The families list names a family by its adults; one whose only invited member is a child is
// named by that child, in its place among the others.
TEST_F(InvitationDb, AFamilyWithoutAnAdultIsListedByItsInvitedMember)
{
    const qint64 adults = addFamily();
    invite(adults, {addPerson(adults, 0, QStringLiteral("Ann"), QStringLiteral("Lee"))});
    const qint64 child = addFamily();
    // Tom is his family's only person and is added at position 2, not 0, yet he names the family
    // and places it by his last name, ahead of Lee.
    invite(child, {addPerson(child, 2, QStringLiteral("Tom"), QStringLiteral("Baker"))});

    QStringList texts;
    for (const InviteeEntry& entry : partyInvitees(*db, party, FamilyFilter::all()).rows)
        texts << entry.text;
    EXPECT_EQ(texts, (QStringList{"Baker, Tom", "Lee, Ann"}));
}

TEST_F(InvitationDb, MealChoicesOnlyWhileThePartyRequiresOne)
{
    run(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem, DefaultSelection) VALUES "
                       "(:p, 'Undecided', -1), (:p, '', -1), (:p, 'Fish', 0)"),
        {{QStringLiteral(":p"), party}});
    // The menu rows exist, but until the party requires a selection no choice is offered.
    EXPECT_TRUE(mealChoices(*db, party).choices.empty());

    run(QStringLiteral("UPDATE Parties SET MenuSelectionRequired = -1 WHERE PartyID = :p"), {{QStringLiteral(":p"), party}});
    const MealChoices meals = mealChoices(*db, party);
    ASSERT_TRUE(meals.result.ok());
    EXPECT_TRUE(meals.required);
    QStringList items;
    for (const MealChoice& meal : meals.choices)
        items << meal.item;
    // Sorted by item text with the empty item first; the DefaultSelection flags do not set the
    // order, since the two -1 rows end up first and last.
    EXPECT_EQ(items, (QStringList{"", "Fish", "Undecided"}));
}

} // namespace
