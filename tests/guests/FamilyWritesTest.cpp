/*
 * Tests for the family list text of a new family, the row selected after a family is removed, and
 * family deletes, prompts and e-mail. Pure-function tables come first. The FamilyWrites fixture
 * extends FamilyFixture with seedInvitedFamily, which puts rows into the tables rowsOfFamily
 * counts, so the delete tests can compare those counts before and after. Dialog tests queue
 * answers in the fixture's ScriptedDialogs and inspect the messages it records. The e-mail test
 * records opened URLs with a RecordingUrlOpener.
 */
#include "guests/FamilyFixture.h"
#include "guests/FamilyActions.h"
#include "guests/FamilyWrites.h"
#include "platform/OpenURL.h"

using guests::NewFamily;
using guests::PersonNames;

TEST(NewFamilyEntry, ListTextOfTheValuesTyped)
{
    struct Case {
        PersonNames primary;
        PersonNames partner;
        QString entry;
    };
    // Every name built here has the title "Mr.", which is what shows when a first name is missing
    // (for example "Baker, Mr.").
    const auto names = [](const char* first, const char* last, const char* suffix = "") {
        return PersonNames{QStringLiteral("Mr."), QLatin1String(first), QLatin1String(last), QLatin1String(suffix)};
    };
    // An all-empty partner is dropped. A partner whose last name matches exactly shows only the
    // first name. A last name differing in case is printed. A partner with no first name shows the
    // title and last name.
    const Case cases[] = {
        {names("", "Baker"), names("", ""), QStringLiteral("Baker, Mr.")},
        {names("John", ""), names("", ""), QStringLiteral("John")},
        {names("John", "Smith", "Jr."), names("", ""), QStringLiteral("Smith Jr., John")},
        {names("John", "Smith"), names("Mary", "Smith"), QStringLiteral("Smith, John and Mary")},
        {names("John", "Smith"), names("", "Smith"), QStringLiteral("Smith, John and Mr. Smith")},
        {names("John", "Smith"), names("Mary", "smith"), QStringLiteral("Smith, John and Mary smith")},
        {names("John", "Smith"), names("Mary", ""), QStringLiteral("Smith, John and Mary")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.entry));
        // Only the primary and partner fields of NewFamily are filled; the others stay default.
        EXPECT_EQ(guests::newFamilyListEntry(NewFamily{{}, c.primary, {}, c.partner, {}}), c.entry);
    }
}

TEST(FamilyListAfterDelete, TheNeighbourSelected)
{
    struct Case {
        int removed, remaining, selected;
    };
    const Case cases[] = {
        {0, 0, -1}, // the only family: the empty state
        {0, 3, 0},  // the first: the new first
        {3, 3, 2},  // the last: the new last
        {2, 4, 1},  // a middle one: the one before it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "removed " << c.removed << ", " << c.remaining << " left");
        // The arguments are the removed row's index and the number of families left; -1 means
        // nothing is selected.
        EXPECT_EQ(guests::rowAfterFamilyRemoved(c.removed, c.remaining), c.selected);
    }
}

class FamilyWrites : public FamilyFixture {
protected:
    struct Seeded {
        qint64 groupId;
        std::vector<qint64> guests;
        std::vector<qint64> partyGroups;
    };
    // A family with a partner, a child, roles, invitations and rows hanging off its per-party row.
    Seeded seedInvitedFamily(const QString& last, qint64 partyId)
    {
        Seeded s;
        s.groupId = addFamily(QStringLiteral("John"), last);
        // The order is fixed: index 0 is the primary, 1 is the placeholder partner (guestOf set),
        // and 2 is a six-year-old child. The roles and invitations below use these indices.
        s.guests = {primaryOf(s.groupId), addPerson(s.groupId, 1, QStringLiteral("Guest Of Mr. John"), last, {}, true),
                    addPerson(s.groupId, 2, QStringLiteral("Amy"), last, 6)};
        giveRole(s.guests[0], QStringLiteral("Usher"));
        giveRole(s.guests[2], QStringLiteral("Flower girl"));
        // This role belongs to event 7, not the fixture's event. A delete must remove it too,
        // since rowsOfFamily counts roles by GuestID only.
        giveRole(s.guests[2], QStringLiteral("Reader"), 7);
        invite(partyId, s.guests[0], true);
        invite(partyId, s.guests[2]);
        // The PartyDetails row links the party to the family. Its id is the PartyGroupID that the
        // hotel, gift and label rows hang from.
        EXPECT_TRUE(db->exec(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (:p, :g)"),
                             {{QStringLiteral(":p"), partyId}, {QStringLiteral(":g"), s.groupId}}));
        const qint64 partyGroup = db->lastInsertId();
        s.partyGroups = {partyGroup};
        const SqlParams pg{{QStringLiteral(":pg"), partyGroup}};
        // Three of the six per-party tables get a row; the other three are expected to count zero
        // both before and after.
        EXPECT_TRUE(db->exec(QStringLiteral("INSERT INTO HotelRooms (PartyGroupID, RoomType) VALUES (:pg, 'Double')"), pg));
        EXPECT_TRUE(db->exec(QStringLiteral("INSERT INTO OtherGifts (PartyGroupID, Item) VALUES (:pg, 'Vase')"), pg));
        EXPECT_TRUE(db->exec(QStringLiteral("INSERT INTO LabelText (PartyGroupID, Label) VALUES (:pg, 'John')"), pg));
        return s;
    }
};

TEST_F(FamilyWrites, DeletingLeavesNoRowOfTheFamilyAndNothingOfAnother)
{
    const qint64 party = addParty(QStringLiteral("Reception"));
    const Seeded gone = seedInvitedFamily(QStringLiteral("Baker"), party);
    // The second family shares the same party, so a delete that cleared invitees by party would
    // change the kept family's counts.
    const Seeded kept = seedInvitedFamily(QStringLiteral("Carter"), party);
    const QStringList keptBefore = rowsOfFamily(kept.groupId, kept.guests, kept.partyGroups);
    // Without rows to begin with, the empty result after the delete would pass without proving
    // anything.
    ASSERT_FALSE(rowsOfFamily(gone.groupId, gone.guests, gone.partyGroups).isEmpty());

    ASSERT_TRUE(guests::deleteFamily(*db, gone.groupId));

    EXPECT_EQ(rowsOfFamily(gone.groupId, gone.guests, gone.partyGroups), QStringList());
    EXPECT_EQ(rowsOfFamily(kept.groupId, kept.guests, kept.partyGroups), keptBefore);
}

TEST_F(FamilyWrites, AFailedDeleteLeavesEveryRow)
{
    const qint64 party = addParty(QStringLiteral("Reception"));
    const Seeded family = seedInvitedFamily(QStringLiteral("Baker"), party);
    const QStringList before = rowsOfFamily(family.groupId, family.guests, family.partyGroups);
    // The persons go first; the family row then refuses, and the persons must come back.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TEMP TRIGGER keepFamily BEFORE DELETE ON GroupIDs "
                                        "BEGIN SELECT RAISE(ABORT, 'forced'); END")));
    const DbResult result = guests::deleteFamily(*db, family.groupId);
    EXPECT_FALSE(result);
    // The failure message carries the trigger's abort text.
    EXPECT_TRUE(result.message().contains(QStringLiteral("forced")));
    EXPECT_EQ(rowsOfFamily(family.groupId, family.guests, family.partyGroups), before);
}

TEST_F(FamilyWrites, DeleteQuestionIsAskedWithTheNamesAsShown)
{
    // Answers are consumed in call order: No for the first question, Yes for the second.
    dialogs.answers = {platform::MsgAnswer::No, platform::MsgAnswer::Yes};
    // The names are passed with stray blanks, and the question is expected to show "John Smith"
    // trimmed.
    EXPECT_FALSE(guests::confirmDeleteFamily(nullptr, QStringLiteral(" John"), QStringLiteral("Smith  ")));
    // An empty first name gives a question that names only "Baker".
    EXPECT_TRUE(guests::confirmDeleteFamily(nullptr, QString(), QStringLiteral("Baker")));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    const platform::MessageRequest& asked = dialogs.messages[0];
    EXPECT_EQ(asked.text, QStringLiteral("Are you sure that you want to remove John Smith from the list of Family and "
                                         "Friends?  All information about John Smith will be removed including any "
                                         "significant other or children."));
    EXPECT_EQ(asked.title, QStringLiteral("Orvelle"));
    EXPECT_EQ(asked.icon, platform::MsgIcon::Question);
    EXPECT_EQ(asked.buttons, platform::MsgButtons::YesNo);
    EXPECT_TRUE(dialogs.messages[1].text.startsWith(QStringLiteral("Are you sure that you want to remove Baker from")));
}

TEST_F(FamilyWrites, EmailHandsTheTrimmedAddressToTheMailProgram)
{
    platform::RecordingUrlOpener opener;
    // A blanks-only address opens nothing, so exactly one URL is recorded. The recorded URL holds
    // the trimmed address.
    guests::sendEmail(nullptr, QStringLiteral("  ann@example.org "));
    guests::sendEmail(nullptr, QStringLiteral("   "));
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0].toString(), QStringLiteral("mailto:ann@example.org"));
}

TEST_F(FamilyWrites, RemovingChildrenAsksOnlyWhenOneIsInvited)
{
    const qint64 party = addParty(QStringLiteral("Reception"));
    const qint64 family = addFamily(QStringLiteral("John"), QStringLiteral("Smith"));
    const qint64 amy = addPerson(family, 2, QStringLiteral("Amy"), QStringLiteral("Smith"), 4);
    const qint64 ben = addPerson(family, 2, QStringLiteral("Ben"), QStringLiteral("Smith"), 6);
    // Only Ben is invited; Amy is not.
    invite(party, ben);

    // Removing only uninvited children returns true without showing any dialog.
    EXPECT_TRUE(guests::confirmRemoveChildren(nullptr, *db, {amy}));
    EXPECT_TRUE(dialogs.messages.empty());

    dialogs.answers = {platform::MsgAnswer::No};
    // Once an invited child is included, the question is asked, and answering No returns false.
    EXPECT_FALSE(guests::confirmRemoveChildren(nullptr, *db, {amy, ben}));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, guests::removeInvitedChildQuestion());
    EXPECT_EQ(dialogs.messages[0].buttons, platform::MsgButtons::YesNo);
}
