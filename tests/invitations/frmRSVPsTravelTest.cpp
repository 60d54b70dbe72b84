/*
 * Tests the travel and accommodation tabs of the frmRSVPs window by driving its named controls as
 * a user would, then reading back the PartyDetails and HotelRooms rows and the boxes' drop-down
 * lists. TravelWindowTest seeds two families, each with one invited person. Its open() must run
 * before any control lookup, because every helper goes through the window it creates. typeInto
 * followed by leave stands for typing into a box and then clicking away to the family list, and
 * the tests expect the value to be stored at that moment. Message boxes go to ScriptedDialogs, so
 * tests check their text and icon instead of showing them.
 */
#include "invitations/InvitationsFixture.h"
#include "invitations/TravelRules.h"
#include "invitations/frmRSVPs.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelper.h"
#include "platform/NullableDateTimeEdit.h"
#include "support/ActiveWindow.h"
#include "support/RecordingHost.h"
#include "support/WindowControls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace invitationstest;

namespace {

// Two invited families at the Reception: the Ables and the Bakers.
class TravelWindowTest : public InvitationDb {
protected:
    // Fields initialise in declaration order, so each person joins its family before invite makes
    // that family's party group. The Ables' group is created first, and open() expects the window
    // to select it first.
    qint64 a = addFamily();
    qint64 al = addPerson(a, 0, QStringLiteral("Al"), QStringLiteral("Able"));
    qint64 aGroup = invite(a, {al});
    qint64 b = addFamily();
    qint64 bo = addPerson(b, 0, QStringLiteral("Bo"), QStringLiteral("Baker"));
    qint64 bGroup = invite(b, {bo});

    RecordingHost host;
    // Records every message box the window raises; tests clear it between cases and check that it
    // stays empty when nothing should have been reported.
    platform::ScriptedDialogs dialogs;
    // Owned by the fixture and null until open() runs; control() dereferences it.
    std::unique_ptr<frmRSVPs> window;

    void open()
    {
        window = std::make_unique<frmRSVPs>();
        // The formats match what the tests type and read back: "06/10/2027" for dates and "2:30
        // PM" for times.
        window->setEventID(static_cast<qint32>(eventId));
        window->setDateFormat(QStringLiteral("MM/dd/yyyy"));
        window->setTimeFormat(QStringLiteral("h:mm AP"));
        window->Load();
        // Qt sends focus changes only within an active window, and the saves under test happen on
        // focus-out, so the window must be shown and active.
        testsupport::showActive(*window);
        // The tests that follow assume the Ables are the family being edited when they start.
        ASSERT_EQ(window->selectedFamily(), aGroup);
    }
    template <typename T>
    T* control(const QString& name)
    {
        // Finds a control by object name; indexed names such as "cboTravel(1)" pick one member of
        // a set of like controls.
        return testsupport::control<T>(*window, name);
    }
    // From the cases below: 0 is the arrival location, 1 the arrival carrier, 2 the departure
    // location, 3 the departure carrier, and 4 the hotel, which sits on tab 1.
    QComboBox* travel(int i) { return control<QComboBox>(QStringLiteral("cboTravel(%1)").arg(i)); }
    QListWidget* list() { return control<QListWidget>(QStringLiteral("lstInvitees")); }
    // Tab 0 holds arrival and departure, tab 1 the hotel, rooms and check-in/out dates with the
    // accommodation note, and tab 2 the RSVP note.
    void showTab(int index) { control<QTabWidget>(QStringLiteral("tabRSVPInfo"))->setCurrentIndex(index); }
    // Types into the control, as the user does, then leaves it for the family list.
    void typeInto(QWidget* field, const QString& text)
    {
        // Focus is given first so that the later leave() produces a focus-out on this control.
        field->setFocus(Qt::MouseFocusReason);
        if (auto* combo = qobject_cast<QComboBox*>(field)) {
            combo->lineEdit()->clear();
            // Key events go to the embedded line edit, so the window's completion and length
            // handling react as they would to the user.
            QTest::keyClicks(combo->lineEdit(), text);
            combo->setEditText(text); // what completion made of it is another test's business
        } else if (auto* edit = qobject_cast<QLineEdit*>(field)) {
            edit->clear();
            QTest::keyClicks(edit, text);
        } else if (auto* note = qobject_cast<QPlainTextEdit*>(field)) {
            // Notes are set whole rather than typed key by key.
            note->setPlainText(text);
        }
    }
    // Moving focus to the family list is what ends an edit here; the field's value is expected in
    // the database right after this call.
    void leave() { list()->setFocus(Qt::MouseFocusReason); }
    // The column name is spliced into the SQL because a column cannot be a bound parameter; only
    // the tests' own literal names are passed. The QVariant keeps a NULL apart from an empty
    // string.
    QVariant stored(const char* column, qint64 partyGroupId)
    {
        return db->value(QStringLiteral("SELECT %1 FROM PartyDetails WHERE PartyGroupID = :g").arg(QLatin1String(column)),
                         {{QStringLiteral(":g"), partyGroupId}});
    }
    // Items are returned in list order, so tests can check both sorting and how many times a
    // spelling appears.
    QStringList entries(QComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    // Matches each item's UserRole value to the party group ID. setCurrentRow changes the family
    // without moving focus, and an ID that is not listed changes nothing.
    void selectFamily(qint64 partyGroupId)
    {
        for (int i = 0; i < list()->count(); ++i)
            if (list()->item(i)->data(Qt::UserRole).toLongLong() == partyGroupId)
                list()->setCurrentRow(i);
    }
};

TEST_F(TravelWindowTest, ACarrierIsStoredTrimmedAndJoinsBothCarrierListsOncePerSpelling)
{
    open();
    // The surrounding blanks must be trimmed before storing, and "Blue Line" must then appear once
    // in each carrier list (1 and 3) but not in the location list 0.
    typeInto(travel(1), QStringLiteral("  Blue Line  "));
    leave();
    EXPECT_EQ(stored("ACarrier", aGroup).toString(), QStringLiteral("Blue Line"));
    EXPECT_EQ(entries(travel(1)).count(QStringLiteral("Blue Line")), 1);
    EXPECT_EQ(entries(travel(3)).count(QStringLiteral("Blue Line")), 1);
    EXPECT_FALSE(entries(travel(0)).contains(QStringLiteral("Blue Line")));

    // Typing the same spelling into the departure carrier must not add a second entry to the
    // shared carrier list.
    typeInto(travel(3), QStringLiteral("Blue Line"));
    leave();
    EXPECT_EQ(entries(travel(1)).count(QStringLiteral("Blue Line")), 1);

    // A spelling that differs only in case is stored as typed and kept beside the first one, so a
    // case-insensitive filter finds two entries in each carrier list.
    typeInto(travel(1), QStringLiteral("blue line"));
    leave();
    EXPECT_EQ(stored("ACarrier", aGroup).toString(), QStringLiteral("blue line"));
    EXPECT_EQ(entries(travel(1)).filter(QStringLiteral("blue line"), Qt::CaseInsensitive).size(), 2);
    EXPECT_EQ(entries(travel(3)).filter(QStringLiteral("blue line"), Qt::CaseInsensitive).size(), 2);
    EXPECT_TRUE(dialogs.messages.empty());
}

// The travel lists are shown sorted: an arrival location typed for one family joins both location
// lists at its place in the user's alphabetical order, accented or not, not at their ends.
TEST_F(TravelWindowTest, ATypedLocationJoinsBothLocationListsAtItsSortedPlace)
{
    // The Bakers get accented places before the window opens. Both land in the arrival location
    // list, which shows that arrival and departure locations share one list.
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE PartyDetails SET ALocation = 'Zürich HB', DLocation = 'Åre Station' "
                                        "WHERE PartyGroupID = :g"),
                         {{QStringLiteral(":g"), bGroup}}));
    open();
    ASSERT_EQ(entries(travel(0)), (QStringList{"Åre Station", "Zürich HB"}));
    typeInto(travel(0), QStringLiteral("Boston Logan"));
    leave();
    typeInto(travel(2), QStringLiteral("Albany Airport"));
    leave();
    // "Albany Airport" comes before "Åre Station" because the user's order puts Å with A and then
    // compares the following letters, l before r; a plain code-point sort would put both accented
    // names after "Zürich HB".
    const QStringList sorted{"Albany Airport", "Åre Station", "Boston Logan", "Zürich HB"};
    EXPECT_EQ(entries(travel(0)), sorted);
    EXPECT_EQ(entries(travel(2)), sorted);
    EXPECT_EQ(travel(0)->currentText(), QStringLiteral("Boston Logan"));
    EXPECT_EQ(travel(2)->currentText(), QStringLiteral("Albany Airport"));
}

// The arrival location's list, opened on each family in turn, highlights the place the box shows,
// not the entry chosen before, and Enter keeps it.
TEST_F(TravelWindowTest, TheOpenLocationListHighlightsTheFamilysPlace)
{
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE PartyDetails SET ALocation = 'Albany Airport' WHERE PartyGroupID = :g"),
                         {{QStringLiteral(":g"), aGroup}}));
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE PartyDetails SET ALocation = 'Zürich HB', DLocation = 'Åre Station' "
                                        "WHERE PartyGroupID = :g"),
                         {{QStringLiteral(":g"), bGroup}}));
    open();
    // A, then B, then A again, so the highlight has to move back to the Ables' place rather than
    // stay on the Bakers' entry chosen just before.
    for (const qint64 family : {aGroup, bGroup, aGroup}) {
        selectFamily(family);
        const QString place = stored("ALocation", family).toString();
        SCOPED_TRACE(qPrintable(place));
        QComboBox* location = travel(0);
        ASSERT_EQ(location->currentText(), place);
        location->showPopup();
        QAbstractItemView* opened = location->view();
        ASSERT_TRUE(opened->isVisible());
        EXPECT_EQ(opened->currentIndex().data().toString(), place);
        // Return in the open view closes it and must leave the box text as it was.
        QTest::keyClick(opened, Qt::Key_Return);
        EXPECT_FALSE(opened->isVisible());
        EXPECT_EQ(location->currentText(), place);
    }
    // Going through the list three times must not have changed what is stored for the Ables.
    EXPECT_EQ(stored("ALocation", aGroup).toString(), QStringLiteral("Albany Airport"));
    EXPECT_TRUE(dialogs.messages.empty());
}

// The boxes' lists hold what other families travel by; a family without travel shows none of it.
TEST_F(TravelWindowTest, NullTravelTextsShowEmptyBoxesAndLeavingThemStoresNoListEntry)
{
    // Every family's travel texts are set to NULL, and then only the Bakers get values, so their
    // entries fill the lists while the Ables' boxes should stay empty.
    run(QStringLiteral("UPDATE PartyDetails SET ALocation = NULL, ACarrier = NULL, DLocation = NULL, "
                       "DCarrier = NULL, Hotel = NULL"));
    run(QStringLiteral("UPDATE PartyDetails SET ALocation = 'Denver International', ACarrier = 'Aer Lingus', "
                            "DLocation = 'Denver International', DCarrier = 'Aer Lingus', Hotel = 'Harborview Inn' "
                            "WHERE PartyGroupID = :g"),
             {{QStringLiteral(":g"), bGroup}});
    open();
    const char* columns[] = {"ALocation", "ACarrier", "DLocation", "DCarrier", "Hotel"};
    // The second pass runs after switching to the Bakers and back, to check that a family with
    // NULL texts clears the boxes instead of keeping the previous family's text.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as the window opens" : "after another family");
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(columns[i]);
            ASSERT_GT(travel(i)->count(), 0) << "the list holds the other family's entry";
            EXPECT_EQ(travel(i)->currentText(), QString());
        }
        selectFamily(bGroup);
        EXPECT_EQ(travel(0)->currentText(), QStringLiteral("Denver International"));
        selectFamily(aGroup);
    }
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(columns[i]);
        // The hotel box (i == 4) is on tab 1, and its tab must be shown before it can take focus.
        showTab(i < 4 ? 0 : 1);
        // Focus goes in and straight out with nothing typed; this must store nothing and must not
        // put an empty entry in the box.
        travel(i)->setFocus(Qt::TabFocusReason);
        leave();
        EXPECT_EQ(stored(columns[i], aGroup).toString(), QString());
        EXPECT_EQ(travel(i)->currentText(), QString());
    }
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
}

TEST_F(TravelWindowTest, ABadDateOrTimeIsRefusedWithItsMessageAndStoresNothing)
{
    // Every family gets a departure date and an arrival time, so "before" holds a real value that
    // a refused entry must leave untouched.
    run(QStringLiteral("UPDATE PartyDetails SET DDate = '2027-06-01', ATime = '10:00:00'"));
    open();
    const struct {
        const char* box;
        const char* typed;
        const char* column;
        QString message;
    } cases[] = {
        {"dtmDDate", "abc", "DDate", QStringLiteral("You did not enter a valid date.  Please re-enter a valid date.")},
        {"dtmATime", "25:99", "ATime", QStringLiteral("You did not enter a valid time.  Please re-enter a valid time.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        dialogs.messages.clear();
        auto* box = control<QLineEdit>(QString::fromLatin1(c.box));
        const QVariant before = stored(c.column, aGroup);
        typeInto(box, QString::fromLatin1(c.typed));
        leave();
        // Exactly one message per refused entry: an exclamation box with the fixed wording, while
        // focus stays in the box.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, c.message);
        EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Exclamation);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(stored(c.column, aGroup), before);
        box->clear(); // emptied, the box may be left and stores Null
        leave();
        EXPECT_TRUE(stored(c.column, aGroup).isNull());
    }
}

// A date the box accepts but the database refuses is reported with its number; the focus moves on.
TEST_F(TravelWindowTest, AStoredDateThatFailsReportsTheErrorAndLetsTheFocusGo)
{
    // The trigger aborts any update of ADate, so a date the box accepts still fails when it is
    // saved.
    run(QStringLiteral("CREATE TRIGGER refuseArrival BEFORE UPDATE OF ADate ON PartyDetails "
                       "BEGIN SELECT RAISE(ABORT, 'arrivals are closed'); END"));
    open();
    typeInto(control<QLineEdit>(QStringLiteral("dtmADate")), QStringLiteral("06/10/2027"));
    leave();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The database error is reported as "Error: " followed by a number, " - " and the text, with
    // no icon. Unlike a refused entry, focus is allowed to move to the list.
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Error: ")));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("arrivals are closed")));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral(" - ")));
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::None);
    EXPECT_TRUE(list()->hasFocus());
    // The update was aborted, so ADate keeps its NULL.
    EXPECT_TRUE(stored("ADate", aGroup).isNull());
}

TEST_F(TravelWindowTest, ATabSwitchSavesTheFocusedFieldFirst)
{
    open();
    showTab(2);
    auto* note = control<QPlainTextEdit>(QStringLiteral("txtRSVPInfo(1)"));
    // The note is typed without leaving it, so only the tab switch can trigger its save.
    typeInto(note, QStringLiteral("Arriving by boat"));
    auto* tabs = control<QTabWidget>(QStringLiteral("tabRSVPInfo"));
    QTabBar* bar = tabs->tabBar();
    // A real click on tab 0's rectangle goes through the tab bar rather than setCurrentIndex; the
    // note must be stored by the time the tab has changed.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(stored("RSVPNote", aGroup).toString(), QStringLiteral("Arriving by boat"));
}

TEST_F(TravelWindowTest, EveryFieldSurvivesAnotherFamilyAndComingBack)
{
    open();
    const QString arrival = QStringLiteral("06/10/2027");
    typeInto(control<QLineEdit>(QStringLiteral("dtmADate")), arrival);
    typeInto(control<QLineEdit>(QStringLiteral("dtmATime")), QStringLiteral("2:30 PM"));
    typeInto(travel(0), QStringLiteral("Airport"));
    typeInto(travel(1), QStringLiteral("Blue Line"));
    // The blanks around the carrier number are kept as typed and shown again later, unlike the
    // carriers, which are trimmed.
    typeInto(control<QLineEdit>(QStringLiteral("txtCarrierNo(0)")), QStringLiteral(" BL 12 "));
    // Focus comes before the tick so that the later move away stores the box.
    control<QCheckBox>(QStringLiteral("chkTravel(0)"))->setFocus();
    control<QCheckBox>(QStringLiteral("chkTravel(0)"))->setChecked(true);
    // An emptied departure date must store NULL, as checked further down.
    typeInto(control<QLineEdit>(QStringLiteral("dtmDDate")), QString());
    typeInto(control<QLineEdit>(QStringLiteral("dtmDTime")), QStringLiteral("9:05 AM"));
    typeInto(travel(2), QStringLiteral("Station"));
    typeInto(travel(3), QStringLiteral("Rail Co"));
    typeInto(control<QLineEdit>(QStringLiteral("txtCarrierNo(1)")), QStringLiteral("R 7"));
    control<QCheckBox>(QStringLiteral("chkTravel(1)"))->setFocus();
    control<QCheckBox>(QStringLiteral("chkTravel(1)"))->setChecked(true);
    showTab(1);
    typeInto(travel(4), QStringLiteral("Grand Hotel"));
    // A check-out before the check-in is stored as entered.
    typeInto(control<QLineEdit>(QStringLiteral("dtmCheckInOut(0)")), QStringLiteral("06/12/2027"));
    typeInto(control<QLineEdit>(QStringLiteral("dtmCheckInOut(1)")), QStringLiteral("06/11/2027"));
    typeInto(control<QPlainTextEdit>(QStringLiteral("txtRSVPInfo(0)")), QStringLiteral(" late check-in "));
    showTab(2);
    typeInto(control<QPlainTextEdit>(QStringLiteral("txtRSVPInfo(1)")), QStringLiteral("  vegetarian\n"));
    // The Bakers' empty carrier number shows that the window cleared the Ables' values on
    // switching; switching back must reload every one of them.
    selectFamily(bGroup);
    EXPECT_TRUE(control<QLineEdit>(QStringLiteral("txtCarrierNo(0)"))->text().isEmpty());
    selectFamily(aGroup);

    // With the MM/dd/yyyy format, "06/11/2027" is stored as 2027-06-11 even though it falls before
    // the check-in date.
    EXPECT_EQ(stored("CheckOutDate", aGroup).toString(), QStringLiteral("2027-06-11"));
    EXPECT_TRUE(stored("DDate", aGroup).isNull());
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("dtmADate"))->text(), arrival);
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("dtmATime"))->text(), QStringLiteral("2:30 PM"));
    EXPECT_EQ(travel(0)->currentText(), QStringLiteral("Airport"));
    EXPECT_EQ(travel(1)->currentText(), QStringLiteral("Blue Line"));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtCarrierNo(0)"))->text(), QStringLiteral(" BL 12 "));
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("chkTravel(0)"))->isChecked());
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("dtmDDate"))->text(), QString());
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("dtmDTime"))->text(), QStringLiteral("9:05 AM"));
    EXPECT_EQ(travel(2)->currentText(), QStringLiteral("Station"));
    EXPECT_EQ(travel(3)->currentText(), QStringLiteral("Rail Co"));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtCarrierNo(1)"))->text(), QStringLiteral("R 7"));
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("chkTravel(1)"))->isChecked());
    EXPECT_EQ(travel(4)->currentText(), QStringLiteral("Grand Hotel"));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("dtmCheckInOut(0)"))->text(), QStringLiteral("06/12/2027"));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("dtmCheckInOut(1)"))->text(), QStringLiteral("06/11/2027"));
    EXPECT_EQ(control<QPlainTextEdit>(QStringLiteral("txtRSVPInfo(0)"))->toPlainText(), QStringLiteral(" late check-in "));
    EXPECT_EQ(control<QPlainTextEdit>(QStringLiteral("txtRSVPInfo(1)"))->toPlainText(), QStringLiteral("  vegetarian\n"));
    // Pickup was ticked for the Ables only, so the Bakers' row must still hold 0.
    EXPECT_EQ(stored("Pickup", bGroup).toInt(), 0) << "nothing went to the other family";
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
}

TEST_F(TravelWindowTest, TypingCompletesFromTheListInItsCase)
{
    open();
    QComboBox* carrier = travel(1);
    // "Blue Sky Air" is added before "Blue Line", so it is the first match for "Blue".
    carrier->addItem(QStringLiteral("Blue Sky Air"));
    carrier->addItem(QStringLiteral("Blue Line"));
    carrier->setFocus();
    carrier->lineEdit()->clear();
    QTest::keyClicks(carrier->lineEdit(), QStringLiteral("Blue"));
    // Completion fills in the rest of the first matching entry, while the cursor stays after the 4
    // typed characters.
    EXPECT_EQ(carrier->currentText(), QStringLiteral("Blue Sky Air"));
    EXPECT_EQ(carrier->lineEdit()->cursorPosition(), 4);

    carrier->lineEdit()->clear();
    QTest::keyClicks(carrier->lineEdit(), QStringLiteral("blue"));
    // Lower-case "blue" matches nothing, because completion respects case and the text stays as
    // typed.
    EXPECT_EQ(carrier->currentText(), QStringLiteral("blue"));
}

TEST_F(TravelWindowTest, PickupTickedIsStoredWhenAnotherFamilyIsSelected)
{
    open();
    QCheckBox* pickup = control<QCheckBox>(QStringLiteral("chkTravel(0)"));
    // The click at x = 6 lands on the check indicator rather than the label.
    QTest::mouseClick(pickup, Qt::LeftButton, {}, QPoint(6, pickup->height() / 2));
    EXPECT_EQ(stored("Pickup", aGroup).toInt(), 0) << "stored on leaving, not at the click";
    // Clicking the second row selects the Bakers, and that move away is what stores the Ables'
    // pickup.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(1)).center());
    EXPECT_EQ(window->selectedFamily(), bGroup);
    // A ticked box is stored as -1 and an unticked one as 0.
    EXPECT_EQ(stored("Pickup", aGroup).toInt(), -1);
    EXPECT_EQ(stored("Pickup", bGroup).toInt(), 0);
}

TEST_F(TravelWindowTest, RoomsAreAddedAndDeletedAndDeleteRoomFollows)
{
    open();
    showTab(1);
    auto* rooms = control<QTableWidget>(QStringLiteral("vsfRooms"));
    auto* add = control<QPushButton>(QStringLiteral("cmdRooms(0)"));
    auto* remove = control<QPushButton>(QStringLiteral("cmdRooms(1)"));
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    const auto count = [&] {
        // Each new room starts as a non-smoking King for one night, so two clicks must give two
        // rows matching every one of those values.
        return number(QStringLiteral("SELECT count(*) FROM HotelRooms WHERE PartyGroupID = :g AND RoomType = 'King' "
                                     "AND NumNights = 1 AND NonSmoking = -1"),
                      {{QStringLiteral(":g"), aGroup}});
    };
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(rooms->rowCount(), 2);
    // The newest row becomes current. Column 2 holds the room type, 3 the nights and 4 the
    // non-smoking check.
    EXPECT_EQ(rooms->currentRow(), 1);
    EXPECT_EQ(rooms->item(1, 2)->text(), QStringLiteral("King"));
    EXPECT_TRUE(grid::isChecked(*rooms, 1, 4));

    // "# Nights" takes whole numbers only.
    rooms->setCurrentCell(0, 3);
    rooms->editItem(rooms->item(0, 3));
    auto* nights = qobject_cast<QLineEdit*>(grid::openEditor(*rooms));
    ASSERT_NE(nights, nullptr);
    nights->setText(QStringLiteral("two"));
    // "two" is refused: the edit does not finish and one message is shown, while the editor stays
    // open for the next try.
    EXPECT_FALSE(grid::finishEdit(*rooms));
    EXPECT_EQ(dialogs.messages.size(), 1u);
    nights->setText(QStringLiteral("3"));
    EXPECT_TRUE(grid::finishEdit(*rooms));
    // Only row 0 was edited, so the highest NumNights is the 3 just entered.
    EXPECT_EQ(number(QStringLiteral("SELECT max(NumNights) FROM HotelRooms")), 3);

    // Two clicks delete both rows. With none left Delete Room is disabled, and adding a room
    // enables it again.
    QTest::mouseClick(remove, Qt::LeftButton);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM HotelRooms")), 0);
    EXPECT_FALSE(remove->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_TRUE(remove->isEnabled());
}

TEST_F(TravelWindowTest, ARoomTypeIsPickedFromItsListAndARefusedOneShowsWhatIsStored)
{
    open();
    showTab(1);
    auto* rooms = control<QTableWidget>(QStringLiteral("vsfRooms"));
    QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdRooms(0)")), Qt::LeftButton);
    ASSERT_EQ(rooms->rowCount(), 1);
    const auto roomType = [&] {
        return db->value(QStringLiteral("SELECT RoomType FROM HotelRooms WHERE PartyGroupID = :g"),
                         {{QStringLiteral(":g"), aGroup}})
            .toString();
    };
    const auto openRoomType = [&] {
        rooms->setCurrentCell(0, 2);
        rooms->editItem(rooms->item(0, 2));
        return qobject_cast<QComboBox*>(grid::openEditor(*rooms));
    };

    // Picked with the mouse from the drop-down, then left with Tab.
    QComboBox* type = openRoomType();
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->isEditable());
    // The editor offers exactly the list from roomTypeList, in the same order.
    EXPECT_EQ(entries(type), invitations::roomTypeList());
    type->showPopup();
    QAbstractItemView* view = type->view();
    const QModelIndex suite = view->model()->index(type->findText(QStringLiteral("Jr. Suite")), 0);
    // The entry is scrolled into view so that its rectangle is on screen for the click.
    view->scrollTo(suite);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(suite).center());
    EXPECT_EQ(type->currentText(), QStringLiteral("Jr. Suite"));
    // Tab commits the pick, stores it and moves the cell to the nights column.
    QTest::keyClick(type, Qt::Key_Tab);
    EXPECT_EQ(rooms->currentColumn(), 3) << "Tab moves on to the nights";
    EXPECT_EQ(roomType(), QStringLiteral("Jr. Suite"));
    EXPECT_EQ(rooms->item(0, 2)->text(), QStringLiteral("Jr. Suite"));

    // Typed free text stops at what the column holds and is stored so, with no message.
    type = openRoomType();
    ASSERT_NE(type, nullptr);
    type->lineEdit()->selectAll();
    // 300 characters are typed over the selected text; only the first 255, the column's width, are
    // kept and stored, with no message.
    QTest::keyClicks(type->lineEdit(), QString(300, QLatin1Char('R')));
    QTest::keyClick(type, Qt::Key_Tab);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messageTexts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(roomType(), QString(255, QLatin1Char('R')));
    EXPECT_EQ(rooms->item(0, 2)->text(), QString(255, QLatin1Char('R')));
}

// Every text box of the travel tabs takes at most what its column holds while it is typed into;
// 300 characters typed store the first of them and no message is shown. The notes have no width.
TEST_F(TravelWindowTest, EveryTravelTextTakesAtMostItsColumnAndSaysNothingOfConstraints)
{
    // ACarrier and AccNote are given for every family, so the Bakers' row can show it was not
    // overwritten.
    run(QStringLiteral("UPDATE PartyDetails SET ACarrier = 'Blue Line', AccNote = 'keep'"));
    open();
    const struct {
        const char* box;
        int tab;
        const char* column;
        int length;
    } cases[] = {
        {"cboTravel(0)", 0, "ALocation", 255},    {"cboTravel(1)", 0, "ACarrier", 255},
        {"txtCarrierNo(0)", 0, "ACarrierNo", 15}, {"cboTravel(2)", 0, "DLocation", 255},
        {"cboTravel(3)", 0, "DCarrier", 255},     {"txtCarrierNo(1)", 0, "DCarrierNo", 15},
        {"cboTravel(4)", 1, "Hotel", 255},        {"txtRSVPInfo(0)", 1, "AccNote", 300},
        {"txtRSVPInfo(1)", 2, "RSVPNote", 300},
    };
    // 200 H's followed by 100 J's let each cut be checked: 15 characters are all H, 255 are 200
    // H's and 55 J's, and 300 keep everything.
    const QString typed = QString(200, QLatin1Char('H')) + QString(100, QLatin1Char('J'));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        showTab(c.tab);
        typeInto(control<QWidget>(QString::fromLatin1(c.box)), typed);
        leave();
        // Each box must store exactly the first "length" characters typed, the notes the whole
        // 300.
        EXPECT_EQ(stored(c.column, aGroup).toString(), typed.left(c.length));
    }
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messageTexts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(stored("ACarrier", bGroup).toString(), QStringLiteral("Blue Line")) << "the other family is untouched";
}

// A date the box refuses keeps the focus and what was typed: the click that left the box does
// nothing (no other family, no room added, no other tab). The message box runs its own loop.
TEST_F(TravelWindowTest, ARefusedDateKeepsTheFocusAndTheClickThatLeftItDoesNothing)
{
    // The message box here runs its own event loop, as a modal box does, so the click that caused
    // the focus-out is still pending while it shows.
    testsupport::NestedLoopDialogs nested;
    open();
    auto* tabs = control<QTabWidget>(QStringLiteral("tabRSVPInfo"));
    auto* arrival = control<QLineEdit>(QStringLiteral("dtmADate"));
    showTab(0);
    typeInto(arrival, QStringLiteral("32 Jan 2027"));
    // The arrival date holds an invalid text when the Bakers' row is clicked; the refused date
    // must stop the switch.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(1)).center());
    // Lets the queued click and the focus handling finish before the state is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->selectedFamily(), aGroup);
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_TRUE(arrival->hasFocus());
    EXPECT_EQ(arrival->text(), QStringLiteral("32 Jan 2027"));
    arrival->clear(); // an empty date may be left
    leave();

    showTab(1);
    auto* checkIn = control<QLineEdit>(QStringLiteral("dtmCheckInOut(0)"));
    typeInto(checkIn, QStringLiteral("abc"));
    // With a bad check-in date typed, neither the add button nor the tab click may act; each
    // attempt to leave is refused again.
    QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdRooms(0)")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM HotelRooms")), 0);
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(checkIn->hasFocus());
    EXPECT_EQ(checkIn->text(), QStringLiteral("abc"));

    const QString refused = QStringLiteral("You did not enter a valid date.  Please re-enter a valid date.");
    // One message for each of the three clicks that tried to leave a bad date: the family row, Add
    // Room and the tab.
    EXPECT_EQ(nested.messageTexts(), (QStringList{refused, refused, refused}));
    EXPECT_TRUE(stored("ADate", aGroup).isNull());
    EXPECT_TRUE(stored("CheckInDate", aGroup).isNull());
}

// The width a one-line box has for its text, inside its frame and Qt's own margins.
int textRoom(const QLineEdit& edit)
{
    // The style option is built the way a line edit describes itself, so that subElementRect gives
    // the same contents rectangle the box paints into.
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    // Subtracts the text margins and then a 2-pixel margin on each side of the contents rectangle.
    return contents.width() - edit.textMargins().left() - edit.textMargins().right() - 2 * 2;
}

// A hotel stored wider than every entry widens the hotel box, at its least width, to show it whole,
// up to a limit that full-length entries in every list stop at, the window still fitting beside the
// page bar; carrier numbers show all their 15 characters.
TEST_F(TravelWindowTest, TheHotelBoxWidensForALongerHotelAndCarrierNumbersShowAllTheirCharacters)
{
    // The Bakers' hotel "Inn" is short, so the Ables' longer name is wider than every entry
    // already in the list.
    run(QStringLiteral("UPDATE PartyDetails SET Hotel = 'Inn' WHERE PartyGroupID = :g"), {{QStringLiteral(":g"), bGroup}});
    open();
    showTab(1);
    QComboBox* hotel = travel(4);
    const int before = hotel->minimumWidth();
    const QString name = QStringLiteral("Hotel Le Saint-Sulpice");
    typeInto(hotel, name);
    leave();
    ASSERT_EQ(stored("Hotel", aGroup).toString(), name);
    EXPECT_GT(hotel->minimumWidth(), before);
    // The box is sized to its new minimum and laid out, so the check measures what the user would
    // see at that width.
    hotel->resize(hotel->minimumWidth(), hotel->height());
    QCoreApplication::processEvents();
    // At its least width the box must show the whole name.
    EXPECT_GE(textRoom(*hotel->lineEdit()), hotel->fontMetrics().horizontalAdvance(name));

    typeInto(hotel, QString(255, QLatin1Char('W')));
    leave();
    // A 255-character hotel may widen the box only up to less than 40 average characters.
    EXPECT_LT(hotel->minimumWidth(), hotel->fontMetrics().averageCharWidth() * 40) << "no entry widens it without end";
    showTab(0);
    // Each of the four travel lists gets a full-length entry, the case that would push the window
    // widest.
    for (int box = 0; box < 4; ++box) {
        typeInto(travel(box), QString(255, QLatin1Char('W')));
        leave();
    }
    // Inside the main window at 1024x768 the window has about 840 pixels.
    EXPECT_LE(window->minimumSizeHint().width(), 820) << "long entries push the window past the screen";

    showTab(0);
    // Fifteen zeros, as wide as the carrier-number column's 15 characters; at its least width each
    // box must show all of them.
    const QString number(15, QLatin1Char('0'));
    for (const char* name : {"txtCarrierNo(0)", "txtCarrierNo(1)"}) {
        SCOPED_TRACE(name);
        auto* box = control<QLineEdit>(QString::fromLatin1(name));
        box->resize(box->minimumWidth(), box->height());
        box->setText(number);
        EXPECT_GE(textRoom(*box), box->fontMetrics().horizontalAdvance(number));
    }
}

} // namespace
