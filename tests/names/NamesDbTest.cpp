/*
 * Checks the database-backed name composers against a seeded fixture: group labels, per-party
 * formal and casual names, invited-person lists and the configuration readers that feed them. Each
 * test seeds families, persons, events and parties through the fixture helpers, calls the
 * functions object or a free function, and reads the stored texts back. Batch calls are compared
 * text for text with repeated single calls on the same data. A family that cannot be composed must
 * leave every stored text as it was, and the failure must reach the user as a numbered sentence,
 * or as the database-in-use sentence when another connection holds the write lock.
 */
#include "names/NameErrorMessage.h"
#include "names/NamesFixture.h"
#include "platform/DialogSeam.h"

#include <gtest/gtest.h>

using namespace namestest;

namespace {

TEST_F(NamesDb, CreateLabelForGroupStoresTheFamilyLabelAndAgainTheSame)
{
    // The fixture seeds a new family with the label "old label", so a test can tell whether the
    // call wrote anything.
    const qint64 family = addFamily();
    addPerson(family, 0, John);
    addPerson(family, 1, Mary);
    // Ben is added before Amy, yet the expected label names Amy first, so the order of adding does
    // not decide the children's order.
    addPerson(family, 2, {QString(), QStringLiteral("Ben"), QStringLiteral("Smith"), QString(), QString()}, 7);
    addPerson(family, 2, {QString(), QStringLiteral("Amy"), QStringLiteral("Smith"), QString(), QString()}, 9);

    ASSERT_TRUE(succeeded(functions.CreateLabelForGroup(family, FamilyWindowLabelOptions, QStringLiteral("and"),
                                              QStringLiteral("Family"), *db)));
    const QString expected = QStringLiteral("Johnny and Mary Smith\r\nand Amy and Ben") + Address;
    EXPECT_EQ(label(family), expected);
    // The second call over the same data must yield the identical text, so the composer replaces
    // the label rather than adding to it.
    ASSERT_TRUE(succeeded(functions.CreateLabelForGroup(family, FamilyWindowLabelOptions, QStringLiteral("and"),
                                              QStringLiteral("Family"), *db)));
    EXPECT_EQ(label(family), expected);

    // Only the number of children entered: the children text stands for them.
    run(QStringLiteral("UPDATE GroupIDs SET ChildFlag = 0 WHERE GroupID = :g"), {{QStringLiteral(":g"), family}});
    ASSERT_TRUE(succeeded(functions.CreateLabelForGroup(family, FamilyWindowLabelOptions, QStringLiteral("and"),
                                              QStringLiteral("Family"), *db)));
    EXPECT_EQ(label(family), QStringLiteral("Johnny and Mary Smith\r\nand Family") + Address);
}

TEST_F(NamesDb, CreateLabelForGroupLeavesTheLabelWhenNobodyIsLeftOrANameHasNoValue)
{
    // A family holding only a child has nobody for the label's first line; the call still succeeds
    // but writes nothing.
    const qint64 kidsOnly = addFamily();
    addPerson(kidsOnly, 2, {QString(), QStringLiteral("Amy"), QStringLiteral("Smith"), QString(), QString()});
    ASSERT_TRUE(succeeded(functions.CreateLabelForGroup(kidsOnly, FormalPartyOptions, QStringLiteral("and"),
                                              QStringLiteral("Family"), *db)));
    EXPECT_EQ(label(kidsOnly), QStringLiteral("old label"));

    const qint64 family = addFamily();
    const qint64 john = addPerson(family, 0, John);
    // Nulling one field of an invited adult makes the composer fail instead of printing a blank
    // title.
    run(QStringLiteral("UPDATE GuestNames SET GTitle = NULL WHERE GuestID = :g"), {{QStringLiteral(":g"), john}});
    const DbResult result = functions.CreateLabelForGroup(family, FormalPartyOptions, QStringLiteral("and"),
                                                          QStringLiteral("Family"), *db);
    EXPECT_FALSE(result.ok());
    // A failed composition leaves the label untouched, so no partial text is ever stored.
    EXPECT_EQ(label(family), QStringLiteral("old label"));

    // ScriptedDialogs records the dialogs that would have been shown, so the test can read text,
    // icon and title without a window.
    platform::ScriptedDialogs dialogs;
    reportComposerError(nullptr, result);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The message names the field, the person by name and by id, and carries the code 94 before
    // the sentence.
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("94 : The title of John Smith (person %1) holds no value.").arg(john));
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Orvelle"));
}

TEST_F(NamesDb, CreateLabelsForGroupsStoresWhatTheSingleCallStores)
{
    std::vector<qint64> families;
    for (int i = 0; i < 4; ++i) {
        // Families alternate the flag given to addFamily, so the batch sees both settings of it.
        const qint64 family = addFamily(i % 2 == 0);
        families.push_back(family);
        addPerson(family, 0, John);
        // Family 0 has no partner; family 2's partner is added with the placeholder flag and
        // family 3's partner has another last name, so each family takes a different path through
        // the composer.
        if (i > 0)
            addPerson(family, 1, i == 3 ? MaryJones : Mary, 0, i == 2);
        for (int k = 0; k < i; ++k)
            addPerson(family, 2, {QString(), QStringLiteral("Kid %1").arg(k), QStringLiteral("Smith"), QString(), QString()}, 10 - k);
    }
    const qint64 untouched = addFamily();
    addPerson(untouched, 0, John);
    // 9999 matches no group; the batch must skip it and still succeed, and label() for it reads
    // back an empty string.
    families.push_back(9999); // no such family: passed over

    // Titles and formal names are added to the family-window options so the batch also exercises
    // the titled, one-line-per-last-name layout checked for family 3 below.
    const qint32 options = FamilyWindowLabelOptions | option::Titles | option::FormalNames;
    ASSERT_TRUE(succeeded(functions.CreateLabelsForGroups(families, options, QStringLiteral("and"), QStringLiteral("Family"), *db)));
    std::vector<QString> batch;
    for (const qint64 family : families)
        batch.push_back(label(family));
    EXPECT_EQ(label(untouched), QStringLiteral("old label"));
    // Resetting every label lets the single calls below start from the same state the batch saw.
    run(QStringLiteral("UPDATE GroupIDs SET Label = 'old label'"));
    for (const qint64 family : families)
        ASSERT_TRUE(succeeded(functions.CreateLabelForGroup(family, options, QStringLiteral("and"), QStringLiteral("Family"), *db)));
    // Each family's batch text must equal its single-call text; the index in the failure message
    // points to the differing family.
    for (std::size_t i = 0; i < families.size(); ++i)
        EXPECT_EQ(label(families[i]), batch[i]) << i;
    EXPECT_EQ(batch[3], QStringLiteral("Mr. John Smith\r\nMs. Mary Jones\r\nand Family") + Address);

    // One family that cannot be composed stores none of the labels.
    run(QStringLiteral("UPDATE GroupIDs SET Label = 'old label'"));
    // Removing the last name of family 3's partner makes that one family fail to compose.
    run(QStringLiteral("UPDATE GuestNames SET GLName = NULL WHERE GroupID = :g AND \"Type\" = 1"), {{QStringLiteral(":g"), families[3]}});
    EXPECT_FALSE(functions.CreateLabelsForGroups(families, options, QStringLiteral("and"), QStringLiteral("Family"), *db).ok());
    // Because the batch writes all labels or none, the three families that could be composed also
    // keep "old label".
    for (const qint64 family : families)
        EXPECT_EQ(label(family), family == 9999 ? QString() : QStringLiteral("old label"));
}

// CreateLabelForGroup must work inside a transaction the caller already opened, and its write must
// belong to that transaction.
TEST_F(NamesDb, CreateLabelForGroupJoinsTheCallersTransaction)
{
    const qint64 family = addFamily();
    addPerson(family, 0, John);
    {
        DbTransaction wizard(*db);
        ASSERT_TRUE(wizard.active());
        ASSERT_TRUE(succeeded(functions.CreateLabelForGroup(family, FormalPartyOptions, QStringLiteral("and"),
                                                  QStringLiteral("Family"), *db)));
        // The new label is visible inside the open transaction before it ends.
        EXPECT_EQ(label(family), QStringLiteral("Mr. John Smith") + Address);
        // Rolling back the caller's transaction also removes the label, which shows the call did
        // not commit on its own.
        wizard.rollback();
    }
    EXPECT_EQ(label(family), QStringLiteral("old label"));
    {
        DbTransaction wizard(*db);
        ASSERT_TRUE(succeeded(functions.CreateLabelForGroup(family, FormalPartyOptions, QStringLiteral("and"),
                                                  QStringLiteral("Family"), *db)));
        // Only the caller's commit makes the label outlast the transaction.
        ASSERT_TRUE(wizard.commit().ok());
    }
    EXPECT_EQ(label(family), QStringLiteral("Mr. John Smith") + Address);
}

TEST_F(NamesDb, UpdateFamilyNamesRewritesOnlyTheEventsPartiesWhereTheFamilyIsInvited)
{
    const qint64 wedding = addEvent();
    const qint64 otherEvent = addEvent();
    const qint64 ceremony = addParty(wedding, QStringLiteral("Ceremony"));
    // The shower and the brunch are both parties of the wedding; the family is invited to the
    // shower but not to the brunch, and "elsewhere" belongs to another event.
    const qint64 shower = addShower(wedding);
    const qint64 brunch = addParty(wedding, QStringLiteral("Brunch"));
    const qint64 elsewhere = addParty(otherEvent, QStringLiteral("Elsewhere"));

    const qint64 family = addFamily();
    const qint64 john = addPerson(family, 0, John);
    const qint64 mary = addPerson(family, 1, Mary);
    const qint64 amy = addPerson(family, 2, {QString(), QStringLiteral("Amy"), QStringLiteral("Smith"), QString(), QStringLiteral("Amy")}, 9);
    const qint64 ben = addPerson(family, 2, {QString(), QStringLiteral("Ben"), QStringLiteral("Smith"), QString(), QStringLiteral("Ben")}, 7);
    const qint64 atCeremony = invite(ceremony, family, {john, mary, amy, ben});
    const qint64 atShower = invite(shower, family, {mary, amy, ben});
    const qint64 atElsewhere = invite(elsewhere, family, {john, mary});
    const qint64 other = addFamily();
    const qint64 otherJohn = addPerson(other, 0, MaryJones);
    // A second family is invited to the same ceremony, so the test can check that one family's
    // update never touches another family's row.
    const qint64 otherAtCeremony = invite(ceremony, other, {otherJohn});

    ASSERT_TRUE(succeeded(functions.UpdateFamilyNames(family, FormalPaperId, wedding, *db)));
    // The formal text at the ceremony names both adults on one line with a shared last name, then
    // the address and the country.
    EXPECT_EQ(formal(atCeremony), QStringLiteral("Mr. and Mrs. John Smith") + Address + QStringLiteral("\r\nUSA"));
    // At the shower only Mary and the children are invited; the formal text names Mary alone, so
    // the children are left out of it.
    EXPECT_EQ(formal(atShower), QStringLiteral("Mrs. Mary Smith") + Address + QStringLiteral("\r\nUSA"));
    // Writing formal names leaves the casual column as it was, and vice versa in the loop below.
    EXPECT_EQ(casual(atCeremony), QStringLiteral("old casual"));
    EXPECT_EQ(formal(atElsewhere), QStringLiteral("old formal"));
    EXPECT_EQ(formal(otherAtCeremony), QStringLiteral("old formal"));
    // The brunch, where the family is not invited, gains no PartyDetails row: the update only
    // rewrites existing invitations.
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM PartyDetails WHERE PartyID = :p"), {{QStringLiteral(":p"), brunch}}).toInt(), 0);

    // The casual names follow each party's own configuration; callers pass 2, and any value but 1 means casual.
    for (const qint64 paperId : {qint64{2}, qint64{0}, qint64{3}}) {
        // SCOPED_TRACE puts the paper id into any failure message, since the same checks run three
        // times.
        SCOPED_TRACE(paperId);
        // Resetting the casual column before each pass shows that every paper id other than the
        // formal one writes it anew.
        run(QStringLiteral("UPDATE PartyDetails SET CasualLabel = 'old casual'"));
        ASSERT_TRUE(succeeded(functions.UpdateFamilyNames(family, paperId, wedding, *db)));
        // 10665: per family, casual first names, first and last names, children by name on the same line.
        EXPECT_EQ(casual(atCeremony), QStringLiteral("Johnny and Mary Smith and Amy and Ben"));
        // The shower's casual text differs from the ceremony's in layout and separator, so each
        // party's own configuration is read rather than one shared setting.
        EXPECT_EQ(casual(atShower), QStringLiteral("Mary Smith\r\nAmy & Ben"));
        EXPECT_EQ(casual(atElsewhere), QStringLiteral("old casual"));
        EXPECT_EQ(formal(atCeremony), QStringLiteral("Mr. and Mrs. John Smith") + Address + QStringLiteral("\r\nUSA"));
    }

    // Not invited to any party of the event: nothing is written.
    const qint64 uninvited = addFamily();
    addPerson(uninvited, 0, John);
    // A family invited nowhere in the event yields success, not an error.
    EXPECT_TRUE(succeeded(functions.UpdateFamilyNames(uninvited, FormalPaperId, wedding, *db)));
}

TEST_F(NamesDb, UpdateFamilyNamesNamesBothAdultsWhenThePartnerIsThePrimaryInvitee)
{
    const qint64 wedding = addEvent();
    const qint64 ceremony = addParty(wedding, QStringLiteral("Ceremony"));
    // The empty string passed to addFamily shows the address is not required for the formal text,
    // as the expected text has no country line.
    const qint64 family = addFamily(true, QString());
    const qint64 john = addPerson(family, 0, John);
    const qint64 mary = addPerson(family, 1, MaryJones);
    // Mary is listed first in the invitation, and the formal text names her first and still names
    // John.
    const qint64 entry = invite(ceremony, family, {mary, john});
    ASSERT_TRUE(succeeded(functions.UpdateFamilyNames(family, FormalPaperId, wedding, *db)));
    // Different last names put each adult on their own line, each with a title.
    EXPECT_EQ(formal(entry), QStringLiteral("Ms. Mary Jones\r\nMr. John Smith") + Address);
}

TEST_F(NamesDb, UpdateFamilyNamesRewritesAllPartiesOrNone)
{
    const qint64 wedding = addEvent();
    const qint64 ceremony = addParty(wedding, QStringLiteral("Ceremony"));
    const qint64 shower = addParty(wedding, QStringLiteral("Shower"));
    const qint64 family = addFamily();
    const qint64 john = addPerson(family, 0, John);
    const qint64 mary = addPerson(family, 1, Mary);
    const qint64 atCeremony = invite(ceremony, family, {john});
    const qint64 atShower = invite(shower, family, {mary});
    // Mary is invited only to the shower, yet her null suffix must stop the ceremony's update as
    // well.
    run(QStringLiteral("UPDATE GuestNames SET GSuffix = NULL WHERE GuestID = :g"), {{QStringLiteral(":g"), mary}});

    const DbResult result = functions.UpdateFamilyNames(family, FormalPaperId, wedding, *db);
    EXPECT_FALSE(result.ok());
    // composerErrorText gives the same numbered sentence the dialog would show, so it can be
    // compared without ScriptedDialogs.
    EXPECT_EQ(composerErrorText(result).toStdString(),
              QStringLiteral("94 : The suffix of Mary Smith (person %1) holds no value.").arg(mary).toStdString());
    // Neither party is rewritten: the whole update for a family succeeds or fails as one.
    EXPECT_EQ(formal(atCeremony), QStringLiteral("old formal"));
    EXPECT_EQ(formal(atShower), QStringLiteral("old formal"));
}

// The whole wedding's names in one pass store, family by family and party by party, what the call
// for one family stores; a family that cannot be composed stores nothing of anyone.
TEST_F(NamesDb, UpdateFamilyNamesForGroupsStoresWhatTheSingleCallStores)
{
    const qint64 wedding = addEvent();
    const qint64 otherEvent = addEvent();
    const qint64 ceremony = addParty(wedding, QStringLiteral("Ceremony"));
    const qint64 shower = addShower(wedding);
    const qint64 elsewhere = addParty(otherEvent, QStringLiteral("Elsewhere"));
    std::vector<qint64> families;
    for (int i = 0; i < 4; ++i) {
        const qint64 family = addFamily(i % 2 == 0);
        families.push_back(family);
        std::vector<qint64> persons{addPerson(family, 0, John)};
        if (i > 0)
            persons.push_back(addPerson(family, 1, i == 3 ? MaryJones : Mary, 0, i == 2));
        for (int k = 0; k < i; ++k)
            persons.push_back(addPerson(
                family, 2, {QString(), QStringLiteral("Kid %1").arg(k), QStringLiteral("Smith"), QString(), QStringLiteral("Kid")},
                10 - k));
        invite(ceremony, family, persons);
        // Odd families also invite their last person to the shower, so some families have two
        // parties in the wedding and some one.
        if (i % 2 == 1)
            invite(shower, family, {persons.back()});
        // Every family is also invited to a party of another event, whose rows must keep their old
        // texts.
        invite(elsewhere, family, {persons.front()});
    }
    const qint64 untouched = addFamily();
    // This family is invited to the ceremony but not asked for, so its row must stay unchanged by
    // the batch.
    invite(ceremony, untouched, {addPerson(untouched, 0, MaryJones)});
    const std::vector<qint64> asked{families[0], families[1], families[2], families[3], 9999};
    // One string holds every PartyDetails row as id:formal|casual, ordered by PartyGroupID so the
    // batch and the single calls compare in a stable order; nulls show as "-".
    const QString labels = QStringLiteral("SELECT group_concat(PartyGroupID || ':' || coalesce(FormalLabel, '-') || '|' "
                                          "|| coalesce(CasualLabel, '-'), ';') FROM "
                                          "(SELECT * FROM PartyDetails ORDER BY PartyGroupID)");
    const QString reset = QStringLiteral("UPDATE PartyDetails SET FormalLabel = 'old formal', CasualLabel = 'old casual'");

    // The comparison runs once for the formal paper and once for the casual one, as each writes
    // its own column.
    for (const qint64 paperId : {FormalPaperId, qint64{2}}) {
        SCOPED_TRACE(paperId);
        run(reset);
        ASSERT_TRUE(succeeded(functions.UpdateFamilyNamesForGroups(asked, paperId, wedding, *db)));
        const QString batch = db->value(labels).toString();
        run(reset);
        for (const qint64 family : asked)
            ASSERT_TRUE(succeeded(functions.UpdateFamilyNames(family, paperId, wedding, *db)));
        EXPECT_EQ(db->value(labels).toString().toStdString(), batch.toStdString());
        // Some rows must still read "old formal|old casual", proving the batch left the other
        // event's party and the family not asked for alone.
        EXPECT_TRUE(batch.contains(QStringLiteral("old formal|old casual")));
    }

    run(reset);
    // Removing the suffix of family 3's partner makes that family fail in the batch.
    run(QStringLiteral("UPDATE GuestNames SET GSuffix = NULL WHERE GroupID = :g AND \"Type\" = 1"),
        {{QStringLiteral(":g"), families[3]}});
    const QString before = db->value(labels).toString();
    EXPECT_FALSE(functions.UpdateFamilyNamesForGroups(asked, FormalPaperId, wedding, *db).ok());
    // After the failure every row matches the snapshot, so families composed earlier in the batch
    // were not stored either.
    EXPECT_EQ(db->value(labels).toString(), before);
}

TEST_F(NamesDb, GetPartyGroupNamesNamesTheInvitedPersons)
{
    const qint64 wedding = addEvent();
    struct Case {
        const char* what;
        Names primary;
        Names partner;
        bool placeholder;
        // Indices into the five persons each case adds, not ids: 2 is " Amy ", 3 is Ben and 4 the
        // child whose first name is only spaces.
        std::vector<int> invited; // 0 primary person, 1 partner, 2.. children Amy, Ben, blank
        const char* expected;
    };
    const Names Jones = MaryJones;
    const Names smithLower{QString(), QStringLiteral("Mary"), QStringLiteral("smith"), QString(), QString()};
    const Names noLast{QString(), QStringLiteral("Mary"), QString(), QString(), QString()};
    const Names johnNoLast{QString(), QStringLiteral("John"), QString(), QString(), QString()};
    // The placeholder partner's first name already holds the whole "Guest Of" phrase, which the
    // names list repeats as given.
    const Names guestOf{QString(), QStringLiteral("Guest Of Mr. John"), QStringLiteral("Smith"), QString(), QStringLiteral("Guest")};
    const Names mrsNoFirst{QStringLiteral("Mrs."), QString(), QStringLiteral("Smith"), QString(), QString()};
    const Names drNoFirst{QStringLiteral("Dr."), QString(), QStringLiteral("Smith"), QString(), QString()};
    const Names msWong{QStringLiteral("Ms."), QString(), QStringLiteral("Wong"), QString(), QString()};
    const Names bareSmith{QString(), QString(), QStringLiteral("Smith"), QString(), QString()};
    const Case cases[] = {
        {"couple sharing a last name", John, Mary, false, {0, 1}, "John and Mary Smith"},
        {"couple with two last names and children", John, Jones, false, {0, 1, 2, 3}, "John Smith and Mary Jones and Amy, Ben"},
        {"only the primary person", John, Jones, false, {0}, "John Smith"},
        {"only the significant other", John, Jones, false, {1}, "Mary Jones"},
        {"only children", John, Jones, false, {2, 3}, "Amy, Ben"},
        {"last names differing in case", John, smithLower, false, {0, 1}, "John Smith and Mary smith"},
        {"significant other without a last name", John, noLast, false, {0, 1}, "John Smith and Mary"},
        {"significant other without a last name, alone", John, noLast, false, {1, 2}, "Mary and Amy"},
        {"primary person without a last name", johnNoLast, Jones, false, {0, 1}, "John and Mary Jones"},
        {"placeholder counts as the significant other", John, guestOf, true, {0, 1}, "John and Guest Of Mr. John Smith"},
        {"a person with a blank first name is left out", John, Jones, false, {0, 4}, "John Smith"},
        {"nobody invited", John, Jones, false, {}, ""},
        // Adults without a first name are named by what is stored, never left out while known.
        {"Mr. and Mrs.: the partner by title", John, mrsNoFirst, false, {0, 1}, "John and Mrs. Smith"},
        {"title and last name only", drNoFirst, Jones, false, {0}, "Dr. Smith"},
        {"partner by title and another last name", John, msWong, false, {0, 1}, "John Smith and Ms. Wong"},
        {"partner by the last name alone", John, bareSmith, false, {0, 1}, "John Smith and Smith"},
        {"both without first names", drNoFirst, mrsNoFirst, false, {0, 1, 2}, "Dr. and Mrs. Smith and Amy"},
        {"the primary person without a first name", mrsNoFirst, John, false, {0, 1}, "Mrs. Smith and John Smith"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own party and family, so no earlier case's invitation leaks into the
        // names of a later one.
        const qint64 party = addParty(wedding, QStringLiteral("Party %1").arg(++n));
        const qint64 family = addFamily();
        // " Amy " carries spaces around it and the fifth child's first name is blank; the expected
        // texts show the spaces trimmed and the blank child left out.
        std::vector<qint64> ids{addPerson(family, 0, c.primary), addPerson(family, 1, c.partner, 0, c.placeholder),
                                addPerson(family, 2, {QString(), QStringLiteral(" Amy "), QStringLiteral("Smith"), QString(), QString()}, 9),
                                addPerson(family, 2, {QString(), QStringLiteral("Ben"), QStringLiteral("Smith"), QString(), QString()}, 7),
                                addPerson(family, 2, {QString(), QStringLiteral("   "), QStringLiteral("Smith"), QString(), QString()}, 5)};
        std::vector<qint64> invited;
        for (const int who : c.invited)
            invited.push_back(ids[who]);
        // Only the persons the case lists are invited, so GetPartyGroupNames must name the
        // invitation's persons, not the whole family.
        qint64 entry = invite(party, family, invited);
        EXPECT_EQ(GetPartyGroupNames(entry, *db).toStdString(), c.expected);
    }
}

TEST_F(NamesDb, QuotesApostrophesAndNonAsciiLettersRoundTrip)
{
    const qint64 wedding = addEvent();
    const qint64 ceremony = addParty(wedding, QStringLiteral("Ceremony"));
    // The address holds double quotes and the city holds non-ASCII letters, so both pass through
    // SQL and the composers unchanged.
    run(QStringLiteral("INSERT INTO GroupIDs (Address, City, State, PostalCode, Country, ChildFlag) "
                       "VALUES ('1 \"Old\" Mill Rd', 'Søndre Ås', 'Vestfold', '3050', 'Norge', 1)"));
    const qint64 family = db->lastInsertId();
    // The nickname is quoted, and the label below uses it in place of the first name.
    const qint64 zoe = addPerson(family, 0, {QStringLiteral("Dr."), QStringLiteral("Zoë"), QStringLiteral("Ångström"), QString(), QStringLiteral("\"Bud\"")});
    const qint64 sean = addPerson(family, 1, {QStringLiteral("Mr."), QStringLiteral("Seán"), QStringLiteral("O'Brien"), QStringLiteral("Jr."), QString()});
    const qint64 entry = invite(ceremony, family, {zoe, sean});

    // The stored address puts city, state and postal code on one line with a comma and two spaces
    // between the parts.
    const QString address = QStringLiteral("\r\n1 \"Old\" Mill Rd\r\nSøndre Ås,  Vestfold  3050");
    ASSERT_TRUE(succeeded(functions.CreateLabelForGroup(family, FamilyWindowLabelOptions, QStringLiteral("and"), QStringLiteral("Family"), *db)));
    // Different last names give each adult their own line; Seán's apostrophe and suffix appear as
    // stored.
    EXPECT_EQ(label(family), QStringLiteral("\"Bud\" Ångström\r\nSeán O'Brien Jr.") + address);
    // Formal names: separate lines for different last names, with the country.
    ASSERT_TRUE(succeeded(functions.UpdateFamilyNames(family, FormalPaperId, wedding, *db)));
    EXPECT_EQ(formal(entry), QStringLiteral("Dr. Zoë Ångström\r\nMr. Seán O'Brien Jr.") + address + QStringLiteral("\r\nNorge"));
    EXPECT_EQ(GetPartyGroupNames(entry, *db), QStringLiteral("Zoë Ångström and Seán O'Brien"));

    // Read back on a fresh connection: the stored texts are exactly what was composed.
    auto again = folder.connect();
    EXPECT_EQ(again->value(QStringLiteral("SELECT Label FROM GroupIDs WHERE GroupID = :id"), {{QStringLiteral(":id"), family}}).toString(),
              QStringLiteral("\"Bud\" Ångström\r\nSeán O'Brien Jr.") + address);
}

TEST_F(NamesDb, ConfigurationReadersTakeTheRightRow)
{
    const qint64 wedding = addEvent();
    // The party is stored with the options 0x2 | 0x20, the separator "&" and the children text
    // "Kids".
    const qint64 party = addParty(wedding, QStringLiteral("Ceremony"), 0x2 | 0x20, QStringLiteral("&"), QStringLiteral("Kids"));
    NameConfigRead read = readPartyConfig(*db, party, FormalPaperId);
    ASSERT_TRUE(read.result.ok());
    EXPECT_EQ(read.config.options, FormalPartyOptions);
    EXPECT_EQ(read.config.separator, QStringLiteral("&"));
    // 0x22 is 0x2 | 0x20, the value given to addParty, so readPieceConfig with the casual paper
    // returns the party's stored options unchanged.
    read = readPieceConfig(*db, 16, CasualPaperId, party);
    ASSERT_TRUE(read.result.ok());
    EXPECT_EQ(read.config.options, 0x22);
    EXPECT_EQ(read.config.showChildNamesAs, QStringLiteral("Kids"));

    // readEventConfig reads a row for the event itself, whose separator "and" differs from the
    // party's "&".
    read = readEventConfig(*db, wedding);
    ASSERT_TRUE(read.result.ok());
    EXPECT_EQ(read.config.separator, QStringLiteral("and"));

    // A LabelSetup row for the party with label type 1 and its own options, separator and children
    // text.
    run(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID, LabelConfiguration, Separator, ShowChildNamesAs) "
                       "VALUES (:p, 1, 33, 'und', 'Kinder')"), {{QStringLiteral(":p"), party}});
    const qint64 label = db->lastInsertId();
    // Asking with kind 2 and the new row's id returns that row's values, not the party's.
    read = readPieceConfig(*db, 2, label, party);
    ASSERT_TRUE(read.result.ok());
    EXPECT_EQ(read.config.options, 33);
    EXPECT_EQ(read.config.separator, QStringLiteral("und"));
    EXPECT_EQ(read.config.showChildNamesAs, QStringLiteral("Kinder"));

    // The same row asked with kind 3, an unknown label id and an unknown party each give a failed
    // result, not a default configuration.
    EXPECT_FALSE(readPieceConfig(*db, 3, label, party).result.ok());
    EXPECT_FALSE(readPieceConfig(*db, 1, 999, party).result.ok());
    EXPECT_FALSE(readPartyConfig(*db, 999, CasualPaperId).result.ok());
}

// A family's names cannot be composed while another program writes: the user reads the program's
// own sentence for a busy database, without a code before it; other failures keep their number.
TEST_F(NamesDb, ABusyDatabaseIsToldWithoutACodeBeforeTheSentence)
{
    const qint64 family = addFamily();
    addPerson(family, 0, John);
    // A second connection to the same database opens a write transaction with BEGIN IMMEDIATE and
    // holds the write lock until its ROLLBACK.
    CDBConnection other(db->connectionString());
    ASSERT_TRUE(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
    // The empty children text does not matter here: the call fails on the lock before any name is
    // composed.
    const DbResult busy = functions.CreateLabelForGroup(family, FamilyWindowLabelOptions, QStringLiteral("and"), QString(), *db);
    ASSERT_FALSE(busy.ok());
    // The busy failure maps to the program's database-in-use sentence exactly, with no "94 : "
    // before it.
    EXPECT_EQ(composerErrorText(busy), databaseInUseText());
    // Releasing the lock keeps the other connection from blocking the fixture's teardown.
    ASSERT_TRUE(other.exec(QStringLiteral("ROLLBACK")));
    // Other failures keep their code: a null-value error is shown with "94 : " before its
    // sentence.
    EXPECT_EQ(composerErrorText(nullValueError(QStringLiteral("The suffix holds no value."))),
              QStringLiteral("94 : The suffix holds no value."));
}

} // namespace
