/*
 * Drives the invitation window through its widgets against a test database: opening on an event,
 * clicking or pressing Space in a person's cell, the bulk invite and un-invite commands, switching
 * party or category, and closing. The fixture adds a second party and two families, a recording
 * host that keeps the chosen party, and scripted dialogs that answer each question with the next
 * queued answer and record what was asked. The checks read both what the grid shows (cell texts,
 * the invited picture, the two counters) and what the database holds. Together they show that each
 * action is saved at once and that the warnings protect stored RSVP, gift and room data.
 */
#include "invitations/InvitationsFixture.h"
#include "invitations/frmInvite.h"
#include "platform/DialogSeam.h"
#include "platform/GridTestSupport.h"
#include "support/RecordingHost.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>

using namespace invitationstest;
using platform::MsgAnswer;

namespace {

// The Reception and a Shower; the Smiths (John, Mary, Amy) and the Lees (Ann and her son Ben, no
// partner).
class InviteWindowTest : public InvitationDb {
protected:
    // A second party of the fixture's event, so the window has two parties to choose from.
    qint64 shower = addParty(eventId, QStringLiteral("Shower"));
    qint64 smiths = addFamily();
    // Positions 0, 1 and 2 place a person in the Primary Guest, Accompanied By and Child columns;
    // the Lees have no one at 1.
    qint64 john = addPerson(smiths, 0, QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("Mr."));
    qint64 mary = addPerson(smiths, 1, QStringLiteral("Mary"), QStringLiteral("Smith"), QStringLiteral("Mrs."));
    qint64 amy = addPerson(smiths, 2, QStringLiteral("Amy"), QStringLiteral("Smith"));
    qint64 lees = addFamily(QStringLiteral("Family"));
    qint64 ann = addPerson(lees, 0, QStringLiteral("Ann"), QStringLiteral("Lee"));
    qint64 ben = addPerson(lees, 2, QStringLiteral("Ben"), QStringLiteral("Lee"));

    // Keeps the party the window remembers; tests set it before open() to choose the starting
    // party.
    RecordingHost host;
    // Answers each message box with the next queued answer and keeps the text, buttons and icon of
    // every box shown.
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<frmInvite> window;

    // The event must be set before Load, which fills the party and category lists and the grid
    // from it; the window is sized and shown so clicks land on visible cells.
    void open()
    {
        window = std::make_unique<frmInvite>();
        window->setEventID(static_cast<qint32>(eventId));
        window->Load();
        window->resize(1024, 720);
        window->show();
    }
    template <typename T>
    T* control(const QString& name)
    {
        return testsupport::control<T>(*window, name);
    }
    QTableView* grid() { return control<QTableView>(QStringLiteral("vsfInvite")); }
    QComboBox* parties() { return control<QComboBox>(QStringLiteral("cboParty")); }
    QComboBox* categories() { return control<QComboBox>(QStringLiteral("cboShow")); }
    // The two statistics labels: invited families first, invited persons second, as the bulk
    // test's 5 and 14 show.
    QStringList counters()
    {
        return {control<QLabel>(QStringLiteral("lblStatValue(0)"))->text(),
                control<QLabel>(QStringLiteral("lblStatValue(1)"))->text()};
    }
    // The last-name cell keeps the family's GroupID as user data; a family not found records a
    // failure and returns -1.
    int rowOfFamily(qint64 groupId)
    {
        for (int r = 0; r < gridtest::rowCount(*grid()); ++r)
            if (gridtest::cell(*grid(), r, invitations::LastNameColumn).data(Qt::UserRole).toLongLong() == groupId)
                return r;
        ADD_FAILURE() << "family " << groupId << " is not in the grid";
        return -1;
    }
    // The grid column of the person, found by the GuestID the cell keeps.
    std::pair<int, int> cellOfPerson(qint64 groupId, qint64 guestId)
    {
        const int r = rowOfFamily(groupId);
        // Cells without a person hold no user data and are skipped.
        for (int c = invitations::FirstPersonColumn; c < grid()->model()->columnCount(); ++c)
            if (const QVariant id = gridtest::cell(*grid(), r, c).data(Qt::UserRole); id.isValid() && id.toLongLong() == guestId)
                return {r, c};
        ADD_FAILURE() << "person " << guestId << " has no cell";
        return {r, -1};
    }
    void click(int row, int column)
    {
        // Clicks the centre of the drawn cell, so the click goes through the grid's own mouse
        // handling.
        const QRect cell = grid()->visualRect(grid()->model()->index(row, column));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void clickPerson(qint64 groupId, qint64 guestId)
    {
        const auto [r, c] = cellOfPerson(groupId, guestId);
        click(r, c);
    }
    // Whether the cell shows the invited picture, compared with the window's own two pictures.
    bool showsInvited(qint64 groupId, qint64 guestId)
    {
        const auto [r, c] = cellOfPerson(groupId, guestId);
        // The icon is drawn at 16 by 15 so its image can be compared with the two picture labels'
        // pixmaps.
        const QImage shown = qvariant_cast<QIcon>(gridtest::cell(*grid(), r, c).data(Qt::DecorationRole)).pixmap(16, 15).toImage();
        const QImage ticked = control<QLabel>(QStringLiteral("imgBtnDn"))->pixmap().toImage();
        const QImage empty = control<QLabel>(QStringLiteral("imgBtnUp"))->pixmap().toImage();
        EXPECT_TRUE(shown == ticked || shown == empty) << "the cell shows neither picture";
        return shown == ticked;
    }
    QString label(qint64 atParty, qint64 groupId, const char* column)
    {
        // The column name is set into the query text with arg, since a column name cannot be a
        // bound parameter.
        return db->value(QStringLiteral("SELECT %1 FROM PartyDetails WHERE PartyID = :p AND GroupID = :g")
                             .arg(QLatin1String(column)),
                         {{QStringLiteral(":p"), atParty}, {QStringLiteral(":g"), groupId}})
            .toString();
    }
};

TEST_F(InviteWindowTest, OpensOnThePartyPickedLastAndPlacesEachPersonInItsColumn)
{
    // The window opens on the party the host last held.
    host.currentParty = QStringLiteral("Shower");
    open();
    EXPECT_EQ(parties()->currentText(), QStringLiteral("Shower"));
    EXPECT_EQ(window->shownParty(), shower);
    EXPECT_EQ(categories()->currentText(), invitations::allFamiliesAndFriends());
    EXPECT_EQ(categories()->count(), 3); // "Family", "Friends", then every family

    QStringList headers;
    // Column 0 is left out of the header check.
    for (int c = 1; c < grid()->model()->columnCount(); ++c)
        headers << grid()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"Last Name", "Primary Guest", "Accompanied By", "Child"}));
    EXPECT_EQ(gridtest::cellText(*grid(), 0, 1), QStringLiteral("Lee"));
    EXPECT_EQ(gridtest::cellText(*grid(), 1, 2), QStringLiteral("Mr. John Smith"));
    // No partner: Ben stays out of "Accompanied By", whose empty cell is nobody to invite.
    EXPECT_EQ(cellOfPerson(lees, ben).second, 4);
    // Clicking the empty Accompanied By cell and the last-name cell invites no one: both counters
    // stay at 0 and no Invitees row is written.
    click(rowOfFamily(lees), 3);
    click(rowOfFamily(lees), invitations::LastNameColumn);
    EXPECT_EQ(counters(), (QStringList{"0", "0"}));
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Invitees")), 0);

    // A name that matches no party picks the first; choosing a party is remembered.
    window.reset();
    // The match is case-sensitive, so "shower" finds nothing and the window shows the Reception.
    host.currentParty = QStringLiteral("shower");
    open();
    EXPECT_EQ(parties()->currentText(), QStringLiteral("Reception"));
    // Choosing a party writes it back to the host and shows that party.
    parties()->setCurrentIndex(parties()->findText(QStringLiteral("Shower")));
    EXPECT_EQ(host.currentParty, QStringLiteral("Shower"));
    EXPECT_EQ(window->shownParty(), shower);
}

// Last names an import brought in with a tab or a wide space (U+3000) inside: the family's column
// shows each with one space, as the person's own cell and every printed piece name it.
TEST_F(InviteWindowTest, ATabOrAWideSpaceInsideALastNameShowsAsOneSpace)
{
    const qint64 vanDykes = addFamily();
    addPerson(vanDykes, 0, QStringLiteral("Piet"), QStringLiteral("Van\tDyke"));
    const qint64 yamadas = addFamily();
    addPerson(yamadas, 0, QStringLiteral("Hana"), QStringLiteral("Yamada\u3000Mori"));
    open();
    const struct {
        qint64 family;
        const char* lastName;
        const char* primary;
    } shown[] = {{vanDykes, "Van Dyke", "Piet Van Dyke"}, {yamadas, "Yamada Mori", "Hana Yamada Mori"}};
    for (const auto& c : shown) {
        SCOPED_TRACE(c.lastName);
        const int row = rowOfFamily(c.family);
        ASSERT_GE(row, 0);
        // Both the family's column and the primary guest's cell show the single-space form.
        EXPECT_EQ(gridtest::cellText(*grid(), row, invitations::LastNameColumn), QString::fromUtf8(c.lastName));
        EXPECT_EQ(gridtest::cellText(*grid(), row, invitations::FirstPersonColumn), QString::fromUtf8(c.primary));
    }
}

// Every person's name shows whole in its column, the last column too, at a wide and at a narrow
// window: a grid wider than the window scrolls to it, nothing is cut at the right edge.
TEST_F(InviteWindowTest, EveryNameIsWholeInItsColumnAtAnyWidth)
{
    const qint64 long1 = addFamily();
    addPerson(long1, 0, QStringLiteral("Maximiliana-Josefina"), QStringLiteral("Ferrer de la Torre y Alcántara"));
    addPerson(long1, 1, QStringLiteral("Bartholomew-Alexander"), QStringLiteral("Featherstonehaugh-Montgomery"),
              QStringLiteral("Mr."));
    open();
    // Three widths, the last the narrowest; processEvents lets the grid lay itself out again
    // before the widths are read.
    for (const int width : {1024, 760, 600}) {
        SCOPED_TRACE(width);
        window->resize(width, 720);
        QApplication::processEvents();
        for (int c = invitations::LastNameColumn; c < grid()->model()->columnCount(); ++c)
            for (int r = 0; r < gridtest::rowCount(*grid()); ++r) {
                const QModelIndex cell = grid()->model()->index(r, c);
                // An empty cell needs no width.
                if (cell.data().toString().isEmpty())
                    continue;
                // A column at least as wide as the cell's size hint shows the text whole.
                EXPECT_GE(grid()->columnWidth(c), grid()->sizeHintForIndex(cell).width())
                    << qPrintable(grid()->model()->headerData(c, Qt::Horizontal).toString()) << ": " << qPrintable(cell.data().toString());
            }
    }
}

TEST_F(InviteWindowTest, ClickAndSpaceBarInviteAndSaveAtOnce)
{
    open();
    // A single click invites Amy and saves at once: the family gets one PartyDetails row and both
    // counters read 1.
    clickPerson(smiths, amy);
    EXPECT_TRUE(showsInvited(smiths, amy));
    EXPECT_EQ(counters(), (QStringList{"1", "1"}));
    EXPECT_EQ(invitations(smiths), QStringList{primary(amy)});
    EXPECT_EQ(familyRows(smiths), 1);

    const auto [r, c] = cellOfPerson(smiths, john);
    // Space acts on the current cell, so the cell is made current first.
    gridtest::setCurrentCell(*grid(), r, c);
    QTest::keyClick(grid(), Qt::Key_Space);
    EXPECT_TRUE(showsInvited(smiths, john));
    EXPECT_EQ(counters(), (QStringList{"1", "2"}));
    // With John invited he is listed as primary and Amy as invited.
    QStringList expected{primary(john), invited(amy)};
    expected.sort();
    EXPECT_EQ(invitations(smiths), expected);

    // A right click is left to the grid.
    const QRect cell = grid()->visualRect(grid()->model()->index(r, c));
    QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, cell.center());
    EXPECT_EQ(invitations(smiths), expected);
}

TEST_F(InviteWindowTest, NoToTheRsvpWarningKeepsTheBoxTickedAndBothCounters)
{
    // John is invited and the Smiths' answer is stored as received (-1), so removing him would
    // lose an answer.
    invite(smiths, {john});
    run(QStringLiteral("UPDATE PartyDetails SET RSVPd = -1 WHERE GroupID = :g"), {{QStringLiteral(":g"), smiths}});
    open();
    ASSERT_EQ(counters(), (QStringList{"1", "1"}));
    // The single question is answered No.
    dialogs.answers = {MsgAnswer::No};

    clickPerson(smiths, john);

    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The warning names the family by its last name.
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("The Smith party has already RSVPd for this event/party.  If you remove them from your "
                             "invitation list, you will lose their RSVP information for this event.  Do you want to "
                             "continue? "));
    EXPECT_EQ(dialogs.messages[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Question);
    // After No, the tick, the counters and the stored rows are as before.
    EXPECT_TRUE(showsInvited(smiths, john));
    EXPECT_EQ(counters(), (QStringList{"1", "1"}));
    EXPECT_EQ(invitations(smiths), QStringList{primary(john)});
    EXPECT_EQ(familyRows(smiths), 1);
}

// Registry gifts count as sent gifts even with the gift fields clear: Yes takes F's gifts off the
// registry (the Smiths' stay counted) and F's gifts and rooms go.
TEST_F(InviteWindowTest, YesToTheGiftsWarningTakesTheFamilysGiftsOffTheRegistry)
{
    const qint64 fFamily = addFamily();
    const qint64 fay = addPerson(fFamily, 0, QStringLiteral("Fay"), QStringLiteral("F"));
    struct Case {
        const char* name;
        const char* giftFields;
    };
    const Case cases[] = {
        {"gift received with a description", "UPDATE PartyDetails SET GReceived = -1, GDescription = 'Toaster'"},
        {"gift fields cleared", "UPDATE PartyDetails SET GReceived = 0, GDescription = NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass empties these tables first, so the second case does not see the first case's
        // rows.
        run(QStringLiteral("DELETE FROM Registry"));
        run(QStringLiteral("DELETE FROM PartyDetails"));
        run(QStringLiteral("DELETE FROM Invitees"));
        const qint64 smithGroup = invite(smiths, {john});
        const qint64 fGroup = invite(fFamily, {fay});
        run(QString::fromLatin1(c.giftFields) + QStringLiteral(" WHERE PartyGroupID = :pg"),
            {{QStringLiteral(":pg"), fGroup}});
        // The registry toaster stands at 3 received and 1 returned; F's gift line is 2 given with
        // 1 returned, and the Smiths' is 1 given with none returned.
        run(QStringLiteral("INSERT INTO Registry (Item, Rgstrd, Rcvd, ReturnQty) VALUES ('Toaster', 4, 3, 1)"));
        const qint64 gift = db->lastInsertId();
        run(QStringLiteral("INSERT INTO GiftsGiven (PartyGroupID, GiftID, Qty, ReturnQty) VALUES (:pg, :g, 2, 1)"),
            {{QStringLiteral(":pg"), fGroup}, {QStringLiteral(":g"), gift}});
        run(QStringLiteral("INSERT INTO GiftsGiven (PartyGroupID, GiftID, Qty, ReturnQty) VALUES (:pg, :g, 1, 0)"),
            {{QStringLiteral(":pg"), smithGroup}, {QStringLiteral(":g"), gift}});
        run(QStringLiteral("INSERT INTO HotelRooms (PartyGroupID, RoomType) VALUES (:pg, 'Suite')"),
            {{QStringLiteral(":pg"), fGroup}});
        open();
        // Messages from opening are dropped, and one Yes is queued for the gifts question.
        dialogs.messages.clear();
        dialogs.answers = {MsgAnswer::Yes};

        clickPerson(fFamily, fay);

        EXPECT_EQ(dialogs.messageTexts(),
                  QStringList{QStringLiteral("The F party has sent gifts for this event/party.  If you remove them "
                                             "from your invitation list, you will lose their gift information for "
                                             "this event.  Do you want to continue? ")});
        // F's share comes off the registry: 3 - 2 = 1 received and 1 - 1 = 0 returned, leaving the
        // Smiths' one toaster.
        EXPECT_EQ(db->value(QStringLiteral("SELECT Rcvd || '/' || ReturnQty FROM Registry")).toString(),
                  QStringLiteral("1/0"));
        const SqlParams group{{QStringLiteral(":pg"), fGroup}};
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM GiftsGiven WHERE PartyGroupID = :pg"), group), 0);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM HotelRooms WHERE PartyGroupID = :pg"), group), 0);
        EXPECT_FALSE(showsInvited(fFamily, fay));
        // Only the Smiths remain: one family, one person.
        EXPECT_EQ(counters(), (QStringList{"1", "1"}));
        // Closed so that the next case opens a fresh window on the rebuilt data.
        window.reset();
    }
}

TEST_F(InviteWindowTest, InviteAllAsksNothingAndUnInviteAllAsksOnce)
{
    // Five families with twelve named persons.
    for (int i = 0; i < 3; ++i) {
        const qint64 family = addFamily();
        addPerson(family, 0, QStringLiteral("P%1").arg(i), QStringLiteral("Other%1").arg(i));
        addPerson(family, 1, QStringLiteral("S%1").arg(i), QStringLiteral("Other%1").arg(i));
        addPerson(family, 2, QStringLiteral("C%1").arg(i), QStringLiteral("Other%1").arg(i));
    }
    open();
    // Three families of three persons join the Smiths and the Lees: 5 families and 3 + 2 + 9 = 14
    // persons, all invited without a question.
    window->InviteAll();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(counters(), (QStringList{"5", "14"}));
    EXPECT_TRUE(showsInvited(lees, ben));
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM PartyDetails")), 5);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Invitees")), 14);

    const QString question = QStringLiteral("If you un-invite all of your guests, you will lose any RSVP and gift "
                                            "information for each family or couple.  Do you want to continue?");
    // No leaves every invitation in place.
    dialogs.answers = {MsgAnswer::No};
    window->UnInviteAll();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{question});
    EXPECT_EQ(counters(), (QStringList{"5", "14"}));
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Invitees")), 14);

    // Every family now has an answer, yet un-inviting all asks one question again, with the same
    // text.
    run(QStringLiteral("UPDATE PartyDetails SET RSVPd = -1"));
    dialogs.answers = {MsgAnswer::Yes};
    window->UnInviteAll();
    EXPECT_EQ(dialogs.messageTexts(), (QStringList{question, question}));
    // Yes removes every family's party row and every invitee.
    EXPECT_EQ(counters(), (QStringList{"0", "0"}));
    EXPECT_FALSE(showsInvited(smiths, john));
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM PartyDetails")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Invitees")), 0);
}

TEST_F(InviteWindowTest, LeavingAChangedPartyRewritesItsNamesOnly)
{
    invite(smiths, {john});
    invite(lees, {ann}, shower);
    open();
    // The window opens on the fixture's party, the Reception.
    ASSERT_EQ(window->shownParty(), party);
    clickPerson(smiths, mary);
    // The click saved Mary but left the family's formal label as it was.
    EXPECT_EQ(label(party, smiths, "FormalLabel"), QStringLiteral("sentinel formal"));

    // Leaving the changed Reception rewrites both its formal and its casual label.
    parties()->setCurrentIndex(parties()->findText(QStringLiteral("Shower")));
    EXPECT_NE(label(party, smiths, "FormalLabel"), QStringLiteral("sentinel formal"));
    EXPECT_NE(label(party, smiths, "CasualLabel"), QStringLiteral("sentinel casual"));

    // The Shower was left unchanged: its names stay; closing after a change rewrites them.
    parties()->setCurrentIndex(parties()->findText(QStringLiteral("Reception")));
    EXPECT_EQ(label(shower, lees, "FormalLabel"), QStringLiteral("sentinel formal"));
    // The Reception's label is set back to the sentinel so that the rewrite on closing can be
    // seen.
    run(QStringLiteral("UPDATE PartyDetails SET FormalLabel = 'sentinel formal' WHERE PartyID = :p"),
        {{QStringLiteral(":p"), party}});
    clickPerson(smiths, amy);
    // Closing after Amy's click rewrites the Reception's names.
    window->close();
    EXPECT_NE(label(party, smiths, "FormalLabel"), QStringLiteral("sentinel formal"));
}

TEST_F(InviteWindowTest, AFailedSaveShowsTheReasonAndWhatIsStored)
{
    // The trigger aborts every insert into Invitees with the given reason, so each save fails
    // inside the database.
    run(QStringLiteral("CREATE TRIGGER refuseInvitees BEFORE INSERT ON Invitees "
                       "BEGIN SELECT RAISE(ABORT, 'the guest list is locked'); END"));
    open();
    clickPerson(smiths, john);

    // One message, carrying the database's reason.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("the guest list is locked")))
        << dialogs.messages[0].text.toStdString();
    EXPECT_FALSE(showsInvited(smiths, john));
    EXPECT_EQ(counters(), (QStringList{"0", "0"}));
    // The failed save leaves no party row for the family either, so nothing of the invitation is
    // stored.
    EXPECT_EQ(familyRows(smiths), 0);

    // The bulk tool stores nothing either, says why and shows what is stored.
    dialogs.messages.clear();
    // The bulk command fails too: one message is shown and no family's party row is left.
    window->InviteAll();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("the guest list is locked")));
    EXPECT_FALSE(showsInvited(lees, ann));
    EXPECT_EQ(counters(), (QStringList{"0", "0"}));
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM PartyDetails")), 0);
}

TEST_F(InviteWindowTest, AnEventWithoutPartiesListsCategoriesAndLoadsNothing)
{
    // A new event with no parties replaces the fixture's event before the window opens.
    eventId = addEvent();
    open();
    EXPECT_EQ(parties()->count(), 0);
    EXPECT_EQ(categories()->currentText(), invitations::allFamiliesAndFriends());
    // With no party shown, the grid stays empty and InviteAll writes nothing.
    EXPECT_EQ(window->shownParty(), 0);
    EXPECT_EQ(gridtest::rowCount(*grid()), 0);
    window->InviteAll();
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Invitees")), 0);
}

TEST_F(InviteWindowTest, WeddingPartyShowsTheRoleHoldersFamilies)
{
    // Adds the category to the pick list of event type 1.
    run(QStringLiteral("INSERT INTO Picklists (EventTypeID, ListType, \"Value\") VALUES (1, 'Category', 'Wedding Party')"));
    // Ben holds a role in the event, so the Lees show under the Wedding Party entry even though
    // their own category is "Family".
    run(QStringLiteral("INSERT INTO Roles (EventID, GuestID, Role) VALUES (:e, :g, 'Ring Bearer')"),
        {{QStringLiteral(":e"), eventId}, {QStringLiteral(":g"), ben}});
    open();
    const int entry = categories()->findText(invitations::weddingPartyCategory());
    ASSERT_GE(entry, 0);
    categories()->setCurrentIndex(entry);

    ASSERT_EQ(gridtest::rowCount(*grid()), 1);
    EXPECT_EQ(gridtest::cellText(*grid(), 0, invitations::LastNameColumn), QStringLiteral("Lee"));
    // Inviting Ann, who holds no role, asks nothing.
    clickPerson(lees, ann);
    EXPECT_EQ(invitations(lees), QStringList{primary(ann)});
    EXPECT_TRUE(dialogs.messages.empty());
}

// A category an earlier build stored with a tab and a wide space shows with one blank in the list,
// and picking it shows its families, read by the stored text.
TEST_F(InviteWindowTest, ACategoryStoredWithOddBlanksShowsSingleBlankedAndStillFindsItsFamilies)
{
    // A category with a wide space and a tab inside.
    const QString stored = QStringLiteral("Bo\u3000Berg\tfamily");
    run(QStringLiteral("INSERT INTO Picklists (EventTypeID, ListType, \"Value\") VALUES (1, 'Category', :c)"),
        {{QStringLiteral(":c"), stored}});
    run(QStringLiteral("UPDATE GroupIDs SET Category = :c WHERE GroupID = :g"), {{QStringLiteral(":c"), stored}, {QStringLiteral(":g"), lees}});
    open();
    // The list shows it with single spaces.
    const int entry = categories()->findText(QStringLiteral("Bo Berg family"));
    ASSERT_GE(entry, 0);
    categories()->setCurrentIndex(entry);
    // Picking it filters by the stored text, so the Lees, stored with the odd blanks, are found.
    ASSERT_EQ(gridtest::rowCount(*grid()), 1);
    EXPECT_EQ(rowOfFamily(lees), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM GroupIDs WHERE Category = :c"), {{QStringLiteral(":c"), stored}}), 1)
        << "stored as it was";
}

} // namespace
