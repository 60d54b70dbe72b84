/*
 * Exercises the invitation save rules against a real database built by InvitationDb. Each test
 * seeds families and invitations, edits or toggles the cells of a FamilyRow as the grid would, and
 * then calls SaveFamilyRow, SaveFamilyRows, InviteAll, UnInviteAll or RefreshMergeNames. It then
 * checks the stored Invitees, PartyDetails, GiftsGiven, HotelRooms and Registry rows. Questions to
 * the user go through an AskQuestion callback: ScriptedAnswer answers and records them, and
 * mustNotAsk fails the test if one is asked. Tests that loop over cases clear or restore the
 * tables themselves, so every case starts from the same stored state.
 */
#include "invitations/InvitationsFixture.h"

using namespace invitationstest;

namespace {

// The Smiths: John (primary person), Mary (partner), Amy (child).
class SmithFamily : public InvitationDb {
protected:
    // Fields initialise in declaration order after the base's members, so the family exists before
    // its persons are added; the second argument of addPerson is the Type, 0, 1 and 2 for John,
    // Mary and Amy as the comment above pairs them.
    qint64 smiths = addFamily();
    qint64 john = addPerson(smiths, 0, QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("Mr."));
    qint64 mary = addPerson(smiths, 1, QStringLiteral("Mary"), QStringLiteral("Smith"), QStringLiteral("Mrs."));
    qint64 amy = addPerson(smiths, 2, QStringLiteral("Amy"), QStringLiteral("Smith"));

    // Toggles the person in the family's row as the grid shows it and saves the row.
    SaveResult toggleAndSave(qint64 guestId, const AskQuestion& ask)
    {
        // The row is reloaded from the database on each call, so a sequence of toggles builds on
        // what the previous save stored; the counts are only scratch space here.
        FamilyRow row = rowOf(smiths);
        InviteCounts counts;
        // A false return would mean the cell holds no person, so the row would stay unchanged and
        // the save would have nothing to write.
        EXPECT_TRUE(toggleCell(row, cellOf(row, guestId), counts));
        // Withdrawal::Ask lets the save put its warning through ask; passing mustNotAsk turns any
        // warning into a test failure.
        return SaveFamilyRow(*db, party, row, Withdrawal::Ask, ask);
    }
};

// One scenario for the loop below: each toggle is clicked and saved in turn. The expected Primary
// follows the family's columns, not the click order: {2, 0} clicks Amy and then John, yet John
// ends as Primary.
struct PrimaryCase {
    const char* name;
    std::vector<int> toggles; // 0 John, 1 Mary, 2 Amy, in the order clicked
    std::vector<int> invited; // who stays invited, the first being Primary
};

const PrimaryCase primaryCases[] = {
    {"only a child", {2}, {2}},
    {"the primary person after a child", {2, 0}, {0, 2}},
    {"the partner after the primary person", {0, 1}, {0, 1}},
    {"the primary person withdrawn, the partner stays", {0, 1, 0}, {1}},
    {"the partner withdrawn, the child stays", {1, 2, 1}, {2}},
};

// After every save the family has one PartyDetails row and exactly one Primary invitation, that of
// its first invited member; un-inviting one of several invited members never asks.
TEST_F(SmithFamily, PrimaryIsTheFirstInvitedMemberAfterEverySave)
{
    // Both tables are cleared at the start of each case, so one case's invitations never carry
    // into the next.
    for (const PrimaryCase& c : primaryCases) {
        SCOPED_TRACE(c.name);
        run(QStringLiteral("DELETE FROM PartyDetails"));
        run(QStringLiteral("DELETE FROM Invitees"));
        // Maps a case's indices 0, 1 and 2 to the fixture's GuestIDs.
        const qint64 persons[] = {john, mary, amy};
        for (int t : c.toggles) {
            const SaveResult saved = toggleAndSave(persons[t], mustNotAsk());
            ASSERT_EQ(saved.outcome, SaveOutcome::Saved) << saved.result.message().toStdString();
            EXPECT_EQ(familyRows(smiths), 1);
            // filter("*") keeps only the Primary entries, and exactly one must exist after every
            // intermediate save, not just after the last.
            EXPECT_EQ(invitations(smiths).filter(QStringLiteral("*")).size(), 1);
        }
        QStringList expected;
        for (std::size_t i = 0; i < c.invited.size(); ++i)
            expected << (i == 0 ? primary(persons[c.invited[i]]) : invited(persons[c.invited[i]]));
        // invitations() lists its entries by GuestID, so the expectation is sorted before the two
        // lists are compared, whichever member was put first as Primary.
        expected.sort();
        EXPECT_EQ(invitations(smiths), expected);
    }
}

// The family holds an RSVP, a received gift and a description, yet withdrawing John leaves Mary
// invited and the family keeps its PartyDetails row. No warning is expected, and RSVPd stays -1.
TEST_F(SmithFamily, WithdrawingOneOfTwoInvitedMembersNeverAsksWhateverTheFamilyHolds)
{
    // invite() makes John Primary and returns the PartyGroupID that the direct update below needs.
    const qint64 partyGroup = invite(smiths, {john, mary});
    run(QStringLiteral("UPDATE PartyDetails SET RSVPd = -1, GReceived = -1, GDescription = 'Vase' WHERE PartyGroupID = :pg"),
        {{QStringLiteral(":pg"), partyGroup}});

    const SaveResult saved = toggleAndSave(john, mustNotAsk());

    EXPECT_EQ(saved.outcome, SaveOutcome::Saved);
    // Mary takes over as Primary once John is withdrawn.
    EXPECT_EQ(invitations(smiths), QStringList{primary(mary)});
    EXPECT_EQ(number(QStringLiteral("SELECT RSVPd FROM PartyDetails WHERE PartyGroupID = :pg"),
                     {{QStringLiteral(":pg"), partyGroup}}),
              -1);
}

// Withdrawing the only invited member of an RSVPd family asks once; a no must leave the
// invitation, the RSVP and the hotel room exactly as stored.
TEST_F(SmithFamily, DecliningTheRsvpWarningKeepsEveryRow)
{
    const qint64 partyGroup = invite(smiths, {john});
    run(QStringLiteral("UPDATE PartyDetails SET RSVPd = -1 WHERE PartyGroupID = :pg"), {{QStringLiteral(":pg"), partyGroup}});
    run(QStringLiteral("INSERT INTO HotelRooms (PartyGroupID, RoomType, NumNights) VALUES (:pg, 'Double', 2)"),
        {{QStringLiteral(":pg"), partyGroup}});
    // false answers no to every question, and each question is still recorded in asked.
    ScriptedAnswer no{false};

    const SaveResult saved = toggleAndSave(john, no.ask());

    EXPECT_EQ(saved.outcome, SaveOutcome::Declined);
    // Only the RSVP clause appears because the family holds no gift data; NamesWhatTheFamilyLoses
    // shows the wordings for gifts and for both.
    EXPECT_EQ(no.asked,
              QStringList{QStringLiteral(
                  "The Smith party has already RSVPd for this event/party.  If you remove them from your invitation "
                  "list, you will lose their RSVP information for this event.  Do you want to continue? ")});
    EXPECT_EQ(invitations(smiths), QStringList{primary(john)});
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM PartyDetails WHERE PartyGroupID = :pg AND RSVPd = -1"),
                     {{QStringLiteral(":pg"), partyGroup}}),
              1);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM HotelRooms WHERE PartyGroupID = :pg"),
                     {{QStringLiteral(":pg"), partyGroup}}),
              1);
}

// With no RSVP and no gift data, withdrawing the last member goes ahead unasked, and the family's
// PartyDetails row and its hotel room go with it.
TEST_F(SmithFamily, WithdrawingAFamilyThatHoldsNothingAsksNothingAndDeletesItsRow)
{
    const qint64 partyGroup = invite(smiths, {amy});
    run(QStringLiteral("INSERT INTO HotelRooms (PartyGroupID, RoomType) VALUES (:pg, 'Single')"),
        {{QStringLiteral(":pg"), partyGroup}});

    EXPECT_EQ(toggleAndSave(amy, mustNotAsk()).outcome, SaveOutcome::Saved);

    EXPECT_TRUE(invitations(smiths).isEmpty());
    EXPECT_EQ(familyRows(smiths), 0);
    // Counts the whole table, because the only hotel room in it was this family's.
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM HotelRooms")), 0);
}

// The warning's wording follows what the family would lose.
TEST(WithdrawalWarning, NamesWhatTheFamilyLoses)
{
    // Judged by the texts, lost's first field stands for the RSVP and its second for gifts; {true,
    // true} joins both clauses with "and".
    struct Case {
        FamilyAnswers lost;
        const char* text;
    };
    const Case cases[] = {
        {{true, false},
         "The Gray party has already RSVPd for this event/party.  If you remove them from your invitation list, you "
         "will lose their RSVP information for this event.  Do you want to continue? "},
        {{false, true},
         "The Gray party has sent gifts for this event/party.  If you remove them from your invitation list, you will "
         "lose their gift information for this event.  Do you want to continue? "},
        {{true, true},
         "The Gray party has already RSVPd and sent gifts for this event/party.  If you remove them from your "
         "invitation list, you will lose their RSVP information and gift information for this event.  Do you want "
         "to continue? "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Comparing whole strings also checks the double spaces and the trailing space of each
        // wording.
        EXPECT_EQ(withdrawalWarning(QStringLiteral("Gray"), c.lost), QString::fromLatin1(c.text));
    }
}

// Family F gave two of a registry gift and returned one; family E gave one more. The gift's
// registry row holds their sums, 3 received and 1 returned.
class FamilyWithGifts : public InvitationDb {
protected:
    // Fields run in order, so both families are invited before addGift runs; addGift reads fGroup
    // and eGroup.
    qint64 f = addFamily();
    qint64 fPerson = addPerson(f, 0, QStringLiteral("Fay"), QStringLiteral("F"));
    qint64 fGroup = invite(f, {fPerson});
    qint64 e = addFamily();
    qint64 ePerson = addPerson(e, 0, QStringLiteral("Eve"), QStringLiteral("E"));
    qint64 eGroup = invite(e, {ePerson});
    qint64 gift = addGift();

    // Seeds a registry row whose Rcvd and ReturnQty equal the sums of the two GiftsGiven rows. F
    // gave 2 and returned 1, and E gave 1 and returned 0, giving 3 received and 1 returned.
    // Withdrawing F should leave 3-2 = 1 received and 1-1 = 0 returned. F also gets a hotel room,
    // so that its removal can be checked.
    qint64 addGift()
    {
        run(QStringLiteral("INSERT INTO Registry (Item, Rgstrd, Rcvd, ReturnQty) VALUES ('Toaster', 4, 3, 1)"));
        const qint64 id = db->lastInsertId();
        run(QStringLiteral("INSERT INTO GiftsGiven (PartyGroupID, GiftID, Qty, ReturnQty) VALUES (:pg, :g, 2, 1)"),
            {{QStringLiteral(":pg"), fGroup}, {QStringLiteral(":g"), id}});
        run(QStringLiteral("INSERT INTO GiftsGiven (PartyGroupID, GiftID, Qty, ReturnQty) VALUES (:pg, :g, 1, 0)"),
            {{QStringLiteral(":pg"), eGroup}, {QStringLiteral(":g"), id}});
        run(QStringLiteral("INSERT INTO HotelRooms (PartyGroupID, RoomType) VALUES (:pg, 'Suite')"),
            {{QStringLiteral(":pg"), fGroup}});
        return id;
    }
    // Returns both sums as "Rcvd/ReturnQty", so one string comparison checks both.
    QString registry() const
    {
        return db->value(QStringLiteral("SELECT Rcvd || '/' || ReturnQty FROM Registry WHERE GiftID = :g"),
                         {{QStringLiteral(":g"), gift}})
            .toString();
    }
    qint64 rowsOfF(const char* table) const
    {
        // The table name is pasted into the SQL text because a table cannot be a bound parameter;
        // only the literal names in these tests are passed.
        return number(QStringLiteral("SELECT count(*) FROM %1 WHERE PartyGroupID = :pg").arg(QLatin1String(table)),
                      {{QStringLiteral(":pg"), fGroup}});
    }
};

// Registry gifts count as sent gifts even with "Gift Received?" clear and no description: the
// family is asked, and the registry loses exactly F's quantities.
TEST_F(FamilyWithGifts, WithdrawingTheLastMemberAsksAndTakesTheGiftsOffTheRegistry)
{
    // Two versions of F's gift fields in PartyDetails. In both, F's GiftsGiven row alone must
    // raise the gifts warning.
    struct Case {
        const char* name;
        const char* giftFields;
    };
    const Case cases[] = {
        {"gift received with a description", "UPDATE PartyDetails SET GReceived = -1, GDescription = 'Toaster' "
                                              "WHERE PartyGroupID = :pg"},
        {"gift fields cleared", "UPDATE PartyDetails SET GReceived = 0, GDescription = NULL WHERE PartyGroupID = :pg"},
    };
    const QString warning = QStringLiteral(
        "The F party has sent gifts for this event/party.  If you remove them from your invitation list, you will "
        "lose their gift information for this event.  Do you want to continue? ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(QString::fromLatin1(c.giftFields), {{QStringLiteral(":pg"), fGroup}});
        FamilyRow row = rowOf(f);
        // The whole view counts 2 families and 2 invitees, Fay and Eve; withdrawing Fay removes
        // F's last invitee, so both counts drop to 1.
        InviteCounts counts = load().counts;
        ASSERT_EQ(counts, (InviteCounts{2, 2}));
        ASSERT_TRUE(toggleCell(row, cellOf(row, fPerson), counts));
        EXPECT_EQ(counts, (InviteCounts{1, 1}));
        ScriptedAnswer yes{true};

        // Answering yes lets the withdrawal go ahead after exactly one question.
        const SaveResult saved = SaveFamilyRow(*db, party, row, Withdrawal::Ask, yes.ask());

        EXPECT_EQ(saved.outcome, SaveOutcome::Saved) << saved.result.message().toStdString();
        EXPECT_EQ(yes.asked, QStringList{warning});
        // 3-2 = 1 received and 1-1 = 0 returned: only F's quantities come off, and E's gift still
        // counts.
        EXPECT_EQ(registry(), QStringLiteral("1/0"));
        EXPECT_EQ(rowsOfF("GiftsGiven"), 0);
        EXPECT_EQ(rowsOfF("HotelRooms"), 0);
        EXPECT_EQ(rowsOfF("PartyDetails"), 0);
        EXPECT_TRUE(invitations(f).isEmpty());

        // The next case starts from the same wedding again.
        run(QStringLiteral("INSERT INTO PartyDetails (PartyGroupID, PartyID, GroupID) VALUES (:pg, :p, :g)"),
            {{QStringLiteral(":pg"), fGroup}, {QStringLiteral(":p"), party}, {QStringLiteral(":g"), f}});
        // Fay is restored as Primary with -1, the form invite() uses, so the second case withdraws
        // the same invitation.
        run(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (:p, :g, -1)"),
            {{QStringLiteral(":p"), party}, {QStringLiteral(":g"), fPerson}});
        run(QStringLiteral("INSERT INTO GiftsGiven (PartyGroupID, GiftID, Qty, ReturnQty) VALUES (:pg, :g, 2, 1)"),
            {{QStringLiteral(":pg"), fGroup}, {QStringLiteral(":g"), gift}});
        run(QStringLiteral("INSERT INTO HotelRooms (PartyGroupID, RoomType) VALUES (:pg, 'Suite')"),
            {{QStringLiteral(":pg"), fGroup}});
        // Resets the sums to 3 and 1; without this reset, the second case would subtract F's
        // quantities from 1/0.
        run(QStringLiteral("UPDATE Registry SET Rcvd = 3, ReturnQty = 1"));
    }
}

// A no to the gifts warning must leave the registry at 3/1 and keep F's GiftsGiven row, so the
// registry changes only after a yes.
TEST_F(FamilyWithGifts, NoToTheGiftsWarningLeavesTheRegistryAlone)
{
    FamilyRow row = rowOf(f);
    InviteCounts counts;
    // The return value is not checked; Fay's cell holds a person, so the toggle withdraws her.
    toggleCell(row, cellOf(row, fPerson), counts);
    ScriptedAnswer no{false};

    EXPECT_EQ(SaveFamilyRow(*db, party, row, Withdrawal::Ask, no.ask()).outcome, SaveOutcome::Declined);

    EXPECT_EQ(no.asked.size(), 1);
    EXPECT_EQ(registry(), QStringLiteral("3/1"));
    EXPECT_EQ(rowsOfF("GiftsGiven"), 1);
    EXPECT_EQ(invitations(f), QStringList{primary(fPerson)});
}

// Adds a Work family that the Friends view does not show, and UnInviteAll must keep its
// invitation. E is marked RSVPd, but the bulk tool asks a single general question instead of a
// per-family warning.
TEST_F(FamilyWithGifts, UnInviteAllAsksOnceAndLeavesNoShownFamilyARow)
{
    const qint64 other = addFamily(QStringLiteral("Work"));
    const qint64 otherPerson = addPerson(other, 0, QStringLiteral("Olga"), QStringLiteral("Other"));
    invite(other, {otherPerson});
    run(QStringLiteral("UPDATE PartyDetails SET RSVPd = -1 WHERE PartyGroupID = :pg"), {{QStringLiteral(":pg"), eGroup}});
    InviteView view = load(QStringLiteral("Friends"));
    // Only F and E are in Friends; Olga's Work family is filtered out.
    ASSERT_EQ(view.rows.size(), 2U);
    ScriptedAnswer answer{false};

    // A no must leave the counts and all three PartyDetails rows, for F, E and the Work family, as
    // they were.
    BulkResult declined = UnInviteAll(*db, party, view.rows, view.counts, answer.ask());

    EXPECT_EQ(declined.outcome, SaveOutcome::Declined);
    EXPECT_EQ(view.counts, (InviteCounts{2, 2}));
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM PartyDetails")), 3);

    // The same ScriptedAnswer is reused, so asked still holds the question from the declined call;
    // that is why two identical texts are expected.
    answer.yes = true;
    const BulkResult done = UnInviteAll(*db, party, view.rows, view.counts, answer.ask());

    EXPECT_EQ(done.outcome, SaveOutcome::Saved) << done.result.message().toStdString();
    EXPECT_EQ(answer.asked, QStringList(2, QStringLiteral("If you un-invite all of your guests, you will lose any RSVP and "
                                                          "gift information for each family or couple.  Do you want to "
                                                          "continue?")));
    // Both shown families are withdrawn, so both counts reach zero, and each row's changed mark is
    // cleared once the row is stored.
    EXPECT_EQ(view.counts, (InviteCounts{0, 0}));
    for (const FamilyRow& row : view.rows) {
        EXPECT_FALSE(row.changed);
        EXPECT_EQ(familyRows(row.groupId), 0);
    }
    // Both givers are withdrawn: 3-2-1 = 0 received and 1-1-0 = 0 returned.
    EXPECT_EQ(registry(), QStringLiteral("0/0"));
    EXPECT_EQ(invitations(other), QStringList{primary(otherPerson)});
}

// Adds Fred as F's partner, and family G with a named child and a nameless one. The counts end at
// 3 families (F, E and G) and 4 invitees (Fay, Fred, Eve and Gus), because the nameless person
// gets no invitation.
TEST_F(FamilyWithGifts, InviteAllInvitesEveryShownPersonAndKeepsTheMarks)
{
    const qint64 fPartner = addPerson(f, 1, QStringLiteral("Fred"), QStringLiteral("F"));
    const qint64 g = addFamily();
    const qint64 gChild = addPerson(g, 2, QStringLiteral("Gus"), QStringLiteral("G"));
    addPerson(g, 2, QStringLiteral(""), QStringLiteral("")); // a child without a name stays as stored
    InviteView view = load();

    const BulkResult done = InviteAll(*db, party, view.rows, view.counts);

    EXPECT_EQ(done.outcome, SaveOutcome::Saved) << done.result.message().toStdString();
    EXPECT_EQ(view.counts, (InviteCounts{3, 4}));
    EXPECT_EQ(invitations(f), (QStringList{primary(fPerson), invited(fPartner)}));
    EXPECT_EQ(invitations(g), QStringList{primary(gChild)});
    EXPECT_EQ(familyRows(g), 1);
    // Three rows: F's and E's existing ones plus G's new one; F is not given a second row.
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM PartyDetails")), 3);
    // E was already fully invited, so it is the only row whose changed mark stays clear; the rows
    // InviteAll altered keep theirs set.
    for (const FamilyRow& row : view.rows)
        EXPECT_EQ(row.changed, row.groupId != e) << row.groupId;
}

// A bulk save writes its new family rows after the rows it was given: their PartyGroupIDs follow
// the rows' order (as row-by-row saves numbered them), not the families' ids.
TEST_F(SmithFamily, BulkSaveNumbersNewFamilyRowsInTheRowsOrder)
{
    // The Smiths were added first and Abe last, so the GroupIDs run Smiths, Zed, Abe, while the
    // rows run Zed, Smiths, Abe; the assertions below follow the rows.
    const qint64 zed = addFamily();
    addPerson(zed, 0, QStringLiteral("Zed"), QStringLiteral("Zimmer"));
    const qint64 abe = addFamily();
    addPerson(abe, 0, QStringLiteral("Abe"), QStringLiteral("Adams"));
    std::vector<FamilyRow> rows = {rowOf(zed), rowOf(smiths), rowOf(abe)};
    // changed points into rows, which is not resized afterwards, so the pointers stay valid for
    // the save.
    std::vector<const FamilyRow*> changed;
    for (FamilyRow& row : rows) {
        for (PersonCell& cell : row.cells)
            cell.invited = true;
        row.changed = true;
        changed.push_back(&row);
    }

    // No ask callback is passed; these rows only invite.
    ASSERT_EQ(SaveFamilyRows(*db, party, changed, Withdrawal::Ask, {}).outcome, SaveOutcome::Saved);

    const auto partyGroupOf = [&](qint64 groupId) {
        return number(QStringLiteral("SELECT PartyGroupID FROM PartyDetails WHERE GroupID = :g"),
                      {{QStringLiteral(":g"), groupId}});
    };
    EXPECT_LT(partyGroupOf(zed), partyGroupOf(smiths));
    EXPECT_LT(partyGroupOf(smiths), partyGroupOf(abe));
    // Every cell is invited, and John, the Type 0 person, becomes Primary.
    EXPECT_EQ(invitations(smiths), (QStringList{primary(john), invited(mary), invited(amy)}));
}

// A family met twice in one bulk save is read again after its first row's writes, the held ones
// included: the second row's plan sees them, and the family keeps one row at the party.
TEST_F(SmithFamily, BulkSaveMeetingAFamilyTwiceBuildsOnItsFirstSave)
{
    // Two rows for the same family, each loaded before any save. The second row still has John
    // uninvited, so after building on the first save it withdraws him, leaving only Mary, who
    // becomes Primary.
    FamilyRow first = rowOf(smiths);
    first.cells[cellOf(first, john)].invited = true;
    FamilyRow second = rowOf(smiths);
    second.cells[cellOf(second, mary)].invited = true;

    const SaveResult saved = SaveFamilyRows(*db, party, {&first, &second}, Withdrawal::Ask, {});

    ASSERT_EQ(saved.outcome, SaveOutcome::Saved) << saved.result.message().toStdString();
    EXPECT_EQ(familyRows(smiths), 1);
    EXPECT_EQ(invitations(smiths), QStringList{primary(mary)});
}

// One bulk save that withdraws and invites at once: the Smiths lose John and keep Mary as Primary,
// the Olsens lose their row, the Nguyens gain one. The same persons' invitations to another party
// stay as they are.
TEST_F(SmithFamily, BulkSaveWithdrawsAndInvitesAtThisPartyOnly)
{
    // The Smiths and the Olsens are also invited to Brunch below; those rows act as a control that
    // must not change.
    invite(smiths, {john, mary});
    const qint64 olsens = addFamily();
    const qint64 olga = addPerson(olsens, 0, QStringLiteral("Olga"), QStringLiteral("Olsen"));
    invite(olsens, {olga});
    const qint64 nguyens = addFamily();
    const qint64 nam = addPerson(nguyens, 0, QStringLiteral("Nam"), QStringLiteral("Nguyen"));
    const qint64 brunch = addParty(eventId, QStringLiteral("Brunch"));
    invite(smiths, {john, mary}, brunch);
    invite(olsens, {olga}, brunch);
    std::vector<FamilyRow> rows = {rowOf(smiths), rowOf(olsens), rowOf(nguyens)};
    // The cells are edited directly instead of through toggleCell, because counts are not under
    // test here.
    rows[0].cells[cellOf(rows[0], john)].invited = false;
    rows[1].cells[cellOf(rows[1], olga)].invited = false;
    rows[2].cells[cellOf(rows[2], nam)].invited = true;
    for (FamilyRow& row : rows)
        row.changed = true;

    const SaveResult saved = SaveFamilyRows(*db, party, {&rows[0], &rows[1], &rows[2]}, Withdrawal::Ask, mustNotAsk());

    ASSERT_EQ(saved.outcome, SaveOutcome::Saved) << saved.result.message().toStdString();
    EXPECT_EQ(invitations(smiths), QStringList{primary(mary)});
    EXPECT_EQ(familyRows(smiths), 1);
    EXPECT_TRUE(invitations(olsens).isEmpty());
    EXPECT_EQ(familyRows(olsens), 0);
    EXPECT_EQ(invitations(nguyens), QStringList{primary(nam)});
    EXPECT_EQ(familyRows(nguyens), 1);
    // Brunch keeps John, Mary and Olga as its 3 invitees, and the Smiths' and Olsens' 2
    // PartyDetails rows.
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Invitees WHERE PartyID = :p"), {{QStringLiteral(":p"), brunch}}), 3);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM PartyDetails WHERE PartyID = :p"), {{QStringLiteral(":p"), brunch}}),
              2);
}

// A bulk tool that fails part-way stores nothing, says why, and leaves the rows as stored.
TEST_F(FamilyWithGifts, InviteAllThatFailsStoresNothing)
{
    // Together with the fixture's F and E, the view shows four Friends families; only F and E are
    // invited, so the counts start at {2, 2}.
    const qint64 g = addFamily();
    const qint64 gPerson = addPerson(g, 0, QStringLiteral("Gus"), QStringLiteral("G"));
    // The Adamses sort first, so their save is stored before Gus's fails.
    const qint64 h = addFamily();
    addPerson(h, 0, QStringLiteral("Hal"), QStringLiteral("Adams"));
    InviteView view = load();
    // A copy of the rows as loaded, used to check that the failed bulk save leaves each row's
    // first cell unchanged.
    const std::vector<FamilyRow> before = view.rows;
    // Gus is deleted from the families window after the grid was filled.
    run(QStringLiteral("DELETE FROM GuestNames WHERE GuestID = :g"), {{QStringLiteral(":g"), gPerson}});

    const BulkResult done = InviteAll(*db, party, view.rows, view.counts);

    EXPECT_EQ(done.outcome, SaveOutcome::Failed);
    EXPECT_FALSE(done.result.message().isEmpty());
    // Hal's write came first, yet it must not remain: the whole bulk save is undone, not just the
    // failing family.
    EXPECT_EQ(familyRows(h), 0);
    EXPECT_EQ(familyRows(g), 0);
    EXPECT_EQ(view.counts, (InviteCounts{2, 2}));
    ASSERT_EQ(view.rows.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(view.rows[i].cells.front().invited, before[i].cells.front().invited);
    // A failed save must not leave a transaction open on the connection.
    EXPECT_FALSE(db->inTransaction());
}

// Mary is deleted after her cell was toggled, so the save of an invitation for a missing person
// fails, and the family must not gain a PartyDetails row.
TEST_F(SmithFamily, ASaveThatFailsLeavesTheFamilyAsStored)
{
    FamilyRow row = rowOf(smiths);
    InviteCounts counts;
    toggleCell(row, cellOf(row, mary), counts);
    run(QStringLiteral("DELETE FROM GuestNames WHERE GuestID = :g"), {{QStringLiteral(":g"), mary}});

    const SaveResult saved = SaveFamilyRow(*db, party, row, Withdrawal::Ask, mustNotAsk());

    EXPECT_EQ(saved.outcome, SaveOutcome::Failed);
    EXPECT_FALSE(saved.result.message().isEmpty());
    EXPECT_EQ(familyRows(smiths), 0);
    EXPECT_FALSE(db->inTransaction());
}

// Leaving a party whose rows changed rewrites its family names; leaving an unchanged one does not.
TEST_F(SmithFamily, MergedNamesAreRefreshedOnlyForAChangedParty)
{
    // invite() stores sentinel labels, so a refresh that leaves them unchanged can be seen.
    const qint64 partyGroup = invite(smiths, {john, mary});
    const auto labels = [&] {
        return db->value(QStringLiteral("SELECT FormalLabel || '|' || CasualLabel FROM PartyDetails WHERE PartyGroupID = :pg"),
                         {{QStringLiteral(":pg"), partyGroup}})
            .toString();
    };
    InviteView view = load();

    // Nothing has changed since the load, so the sentinel labels must stay.
    ASSERT_TRUE(RefreshMergeNames(*db, party, view.rows).ok());
    EXPECT_EQ(labels(), QStringLiteral("sentinel formal|sentinel casual"));

    // A reference into view.rows, so the changed mark set by the toggle is what RefreshMergeNames
    // sees.
    FamilyRow& row = view.rows.front();
    toggleCell(row, cellOf(row, amy), view.counts);
    ASSERT_EQ(SaveFamilyRow(*db, party, row, Withdrawal::Ask, mustNotAsk()).outcome, SaveOutcome::Saved);
    const DbResult refreshed = RefreshMergeNames(*db, party, view.rows);

    ASSERT_TRUE(refreshed.ok()) << refreshed.message().toStdString();
    const QStringList written = labels().split(QLatin1Char('|'));
    ASSERT_EQ(written.size(), 2);
    // Only the surname is checked in the formal label; its exact wording is left to the merge-name
    // code.
    EXPECT_TRUE(written[0].contains(QStringLiteral("Smith"))) << written[0].toStdString();
    // The party shows invited children as "Family", and Amy is now invited.
    EXPECT_TRUE(written[1].endsWith(QStringLiteral("and Family"))) << written[1].toStdString();
}

} // namespace
