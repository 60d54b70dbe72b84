/*
 * Drives the events window through its widgets against a seeded test database, and checks what it
 * lists, selects and writes back. EventsWindowTest seeds a wedding with seed() and then builds the
 * window for that event with open(). Its helpers read the party list and query Parties rows, so
 * each test can compare what the window shows with what was stored. Edits are committed by calling
 * platform::validateField on a control, and dialog answers are queued in dialogs.answers before
 * the action that asks. AttendanceTest checks invitations::AttendanceSummary on its own, using
 * hand-built families, and the last test measures caption placement at two window sizes.
 */
#include "events/frmAddEvent.h"
#include "events/frmEvents.h"
#include "events/PartyRules.h"
#include "events/PartySetups.h"
#include "events/SeedTestSupport.h"
#include "events/WeddingSeed.h"
#include "invitations/AttendanceSummary.h"
#include "platform/DbValues.h"
#include "platform/DialogSeam.h"
#include "platform/NullableDateTimeEdit.h"
#include "platform/SaveOnLeave.h"
#include "support/RecordingHost.h"
#include "support/TestDatabase.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

using platform::MsgAnswer;
using seedtest::count;
using seedtest::rows;

using testsupport::control;

namespace {


// Fixture for the window tests. A test calls seed() first, because open(), idOf(), column() and
// n() all use the connection and the event that seed() creates.
class EventsWindowTest : public ::testing::Test {
protected:
    // The host gets the same date and time formats that open() gives the window, so typed text
    // such as "6/5/2031" or "6:30 PM" is read month first and in 12-hour form on both sides.
    EventsWindowTest()
    {
        host.dateFormat = QStringLiteral("MM/dd/yyyy");
        host.timeFormat = QStringLiteral("h:nn AP");
    }

    // Connects to a fresh database in the test folder and seeds one wedding. extras picks which
    // extra parties are created; with the default, the lists checked below hold Bridal Shower and
    // Rehearsal Dinner besides the ceremony parties. A failed ASSERT here only returns from seed,
    // not from the calling test.
    void seed(events::Tracking tracking, std::array<bool, events::ExtraPartyCount> extras = {true, false, false, false, true})
    {
        db = folder.connect();
        events::WeddingSetup setup;
        setup.brideFirstName = QStringLiteral("Jane");
        setup.brideLastName = QStringLiteral("Smith");
        setup.groomFirstName = QStringLiteral("John");
        setup.groomLastName = QStringLiteral("Jones");
        // The wedding is a year ahead, so the stored date is in the future and the test that sets
        // a past date sees a change being refused.
        setup.weddingDate = QDate::currentDate().addYears(1);
        setup.tracking = tracking;
        setup.extraParties = extras;
        events::SeedHooks hooks;
        ASSERT_TRUE(events::seedWedding(*db, setup, hooks, &seeded).ok());
    }

    // Each call builds a new window and replaces the old one. Load runs after the event id is set,
    // and the formats are set after Load.
    void open()
    {
        window = std::make_unique<frmEvents>();
        window->setEventID(qint32(seeded.eventId));
        window->Load();
        window->setDateFormat(QStringLiteral("MM/dd/yyyy"));
        window->setTimeFormat(QStringLiteral("h:nn AP"));
        window->show();
    }

    QListWidget* list() { return control<QListWidget>(*window, QStringLiteral("lstParties")); }
    QLineEdit* name() { return control<QLineEdit>(*window, QStringLiteral("txtParty")); }
    // Returns the entries in display order, so comparing against a literal list also checks the
    // sort order.
    QStringList listed()
    {
        QStringList names;
        for (int i = 0; i < list()->count(); ++i)
            names << list()->item(i)->text();
        return names;
    }
    // Returns an empty string when nothing is selected, so a missing selection fails the
    // comparison instead of crashing.
    QString selected() { return list()->currentItem() ? list()->currentItem()->text() : QString(); }
    // Requires exactly one exact match before selecting it; on a failed ASSERT this helper returns
    // and the test goes on.
    void select(const QString& party)
    {
        const auto found = list()->findItems(party, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << party.toStdString();
        list()->setCurrentItem(found.first());
    }
    // Looks a party up by its stored name. The tests treat a result above 0 as found.
    qint64 idOf(const QString& party)
    {
        return db->value(QStringLiteral("SELECT PartyID FROM Parties WHERE PartyName = :n"), {{QStringLiteral(":n"), party}})
            .toLongLong();
    }
    // col is pasted into the SQL text, so reserved column names are passed already quoted, for
    // example "\"Date\"". A NULL is returned as "<null>", which keeps an empty string apart from a
    // missing value.
    QString column(qint64 partyId, const QString& col)
    {
        const QVariant v = db->value(QStringLiteral("SELECT %1 FROM Parties WHERE PartyID = :p").arg(col),
                                     {{QStringLiteral(":p"), partyId}});
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    qint64 n(const QString& sql) { return count(*db, sql); }

    // Owns the database files that every connection in the fixture opens.
    TestProgramFolder folder;
    // Records what the window reports to its host, such as the current party and the states of its
    // tools.
    RecordingHost host;
    // Answers message boxes from the queued answers and records each message shown; lastText() is
    // the most recent one.
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<CDBConnection> db;
    events::SeededWedding seeded;
    // Declared last, so it is destroyed before the connection and the folder.
    std::unique_ptr<frmEvents> window;
};

// Checks that the list sorts without regard to letter case, that the party picked last is found
// from the start of its name, and that the name box and the counts follow the selection.
TEST_F(EventsWindowTest, ListsPartiesWithoutRegardToCaseAndPreselectsThePartyPickedLast)
{
    seed(events::Tracking::TwoEvents);
    // A lower-case name is added so the sort order can show that case is ignored: "after party"
    // comes before "Bridal Shower".
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (:e, 'after party')"),
                         {{QStringLiteral(":e"), seeded.eventId}}).ok());
    // "rec" is only the start of a name; the window must select Reception and write the full name
    // back to the host.
    host.currentParty = QStringLiteral("rec");
    open();

    EXPECT_EQ(listed(), (QStringList{"after party", "Bridal Shower", "Ceremony", "Reception", "Rehearsal Dinner"}));
    EXPECT_EQ(selected(), QStringLiteral("Reception"));
    EXPECT_EQ(host.currentParty, QStringLiteral("Reception"));
    // With Reception selected the name box is locked, while the Delete tool stays available.
    EXPECT_FALSE(name()->isEnabled());
    EXPECT_TRUE(host.tools[QStringLiteral("btnDelete")]);

    // The ceremony shows the wedding date and the couple's invitations.
    select(QStringLiteral("Ceremony"));
    EXPECT_EQ(name()->text(), QStringLiteral("Ceremony"));
    EXPECT_EQ(control<platform::NullableDateEdit>(*window, QStringLiteral("dtmEventDate"))->date(),
              std::optional<QDate>(QDate::currentDate().addYears(1)));
    // The expected counts come from the same summary for the primary party, so label lblValue<i>
    // is compared with slot i.
    invitations::AttendanceCounts counts{};
    ASSERT_TRUE(invitations::AttendanceSummary(seeded.primaryPartyId, counts, *db).ok());
    for (int i = 0; i < invitations::AttendanceCountSize; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(control<QLabel>(*window, QStringLiteral("lblValue%1").arg(i))->text(), QString::number(counts[i]));
    }
    // Without this check, a party with no invitees would pass with all labels at 0.
    EXPECT_GT(counts[invitations::Invitees], 0);

    select(QStringLiteral("Rehearsal Dinner"));
    EXPECT_TRUE(name()->isEnabled());
    EXPECT_EQ(host.currentParty, QStringLiteral("Rehearsal Dinner"));

    // A name no entry begins with selects the first entry.
    host.currentParty = QStringLiteral("zzz");
    open();
    EXPECT_EQ(selected(), QStringLiteral("after party"));
}

// Parties an earlier build stored with a tab, a wide or a zero-width space are listed and named in
// the name box as names show, the one picked last still found; the stored names are as they were after the window closes.
TEST_F(EventsWindowTest, PartiesStoredWithOddBlanksAreListedSingleBlankedAndStayAsStored)
{
    // Each stored name has a tab, two ideographic spaces, a zero-width space or a tab between
    // spaces. In the list and in the name box, each of these runs must read as one plain space.
    seed(events::Tracking::TwoEvents);
    const struct {
        QString stored, shown;
    } cases[] = {
        {QStringLiteral("after\tparty"), QStringLiteral("after party")},
        {QStringLiteral("Garden\u3000\u3000Brunch"), QStringLiteral("Garden Brunch")},
        {QStringLiteral("Jane\u200BSmith's \t friends"), QStringLiteral("Jane Smith's friends")},
    };
    for (const auto& c : cases)
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (:e, :n)"),
                             {{QStringLiteral(":e"), seeded.eventId}, {QStringLiteral(":n"), c.stored}}).ok());
    // The remembered party is given in its stored form with the wide spaces, so the window must
    // match stored text to the shown entry.
    host.currentParty = cases[1].stored;
    open();
    EXPECT_EQ(listed(), (QStringList{"after party", "Bridal Shower", "Ceremony", "Garden Brunch", "Jane Smith's friends",
                                     "Reception", "Rehearsal Dinner"}));
    EXPECT_EQ(selected(), cases[1].shown) << "the party picked last";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        select(c.shown);
        // The host is told the stored name, not the one shown, so a later lookup by name still
        // finds the row.
        EXPECT_EQ(host.currentParty, c.stored);
        // The name box too shows the name as it reads; left as shown, it stores nothing.
        EXPECT_EQ(name()->text(), c.shown);
        // Focus moves into the unchanged name box and out again. The final count shows that this
        // stored nothing.
        name()->setFocus();
        list()->setFocus();
    }
    // Closing and destroying the window runs any save that is left, before the rows are counted.
    window->close();
    window.reset();
    // Each odd stored name still exists exactly once, so nothing was rewritten in its single-space
    // form.
    for (const auto& c : cases)
        EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM Parties WHERE PartyName = :n"), {{QStringLiteral(":n"), c.stored}})
                      .toInt(),
                  1)
            << c.shown.toStdString();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messageTexts().join(QLatin1Char('/')).toStdString();
}

TEST_F(EventsWindowTest, EachFieldIsSavedWhenLeft)
{
    // The cases run in order, and some depend on earlier ones: GivenBy is set and then cleared,
    // and Time is cleared before Date.
    seed(events::Tracking::TwoEvents);
    host.currentParty = QStringLiteral("Rehearsal");
    open();
    const qint64 party = idOf(QStringLiteral("Rehearsal Dinner"));

    struct Case {
        const char* control;
        const char* column;
        const char* typed;
        const char* stored;
    };
    // Outer blanks are trimmed and an inner newline is kept. "6/5/2031" read as MM/dd/yyyy is
    // stored as 2031-06-05, "6:30 PM" as 18:30:00, a cleared text box stores "" and a cleared date
    // or time stores NULL.
    const Case cases[] = {
        {"txtPInfo0", "GivenBy", "  The Smiths  ", "The Smiths"},
        {"txtPInfo1", "Theme", "Autumn", "Autumn"},
        {"txtPInfo2", "Address", " 1 Main St\nSuite 2 ", "1 Main St\nSuite 2"},
        {"txtPInfo3", "PostalCode", "12345", "12345"},
        {"txtPInfo4", "Country", "USA", "USA"},
        {"txtPInfo5", "Colors", "Blue", "Blue"},
        {"txtPInfo6", "Notes", "Bring cake", "Bring cake"},
        {"cboPInfo0", "City", "  Springfield ", "Springfield"},
        {"cboPInfo1", "State", "IL", "IL"},
        {"cboPInfo2", "Style", "Black Tie", "Black Tie"},
        {"cboPInfo3", "FoodService", "Buffet", "Buffet"},
        {"txtPInfo0", "GivenBy", "", ""},
        {"dtmEventDate", "\"Date\"", "6/5/2031", "2031-06-05"},
        {"dtmEventTime", "\"Time\"", "6:30 PM", "18:30:00"},
        {"dtmEventTime", "\"Time\"", "", "<null>"},
        {"dtmEventDate", "\"Date\"", "", "<null>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control + std::string(" ") + c.typed);
        QWidget* field = control<QWidget>(*window, QString::fromLatin1(c.control));
        const QString typed = QString::fromUtf8(c.typed);
        // Text is set by widget type. The date and time boxes are reached through the QLineEdit
        // branch, as the casts further down show.
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->setText(typed);
        else if (auto* text = qobject_cast<QPlainTextEdit*>(field))
            text->setPlainText(typed);
        else if (auto* box = qobject_cast<QComboBox*>(field))
            box->setEditText(typed);
        // Each field must be accepted before its column is read back.
        EXPECT_TRUE(platform::validateField(*field));
        EXPECT_EQ(column(party, QString::fromLatin1(c.column)), QString::fromUtf8(c.stored));
    }
    // A typed style stays on offer for the rest of the window's life.
    EXPECT_GE(control<QComboBox>(*window, QStringLiteral("cboPInfo2"))->findText(QStringLiteral("Black Tie")), 0);

    // The spin box is stored on the change itself, without a validateField call.
    control<QSpinBox>(*window, QStringLiteral("lngEstNumGuests"))->setValue(120);
    EXPECT_EQ(column(party, QStringLiteral("EstGuests")), QStringLiteral("120"));

    // Bad dates and times are refused with their messages and nothing is stored.
    EXPECT_TRUE(dialogs.messages.empty());
    auto* date = control<QLineEdit>(*window, QStringLiteral("dtmEventDate"));
    // Month 13 cannot be read as MM/dd/yyyy.
    date->setText(QStringLiteral("13/45/2031"));
    EXPECT_FALSE(platform::validateField(*date));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("You did not enter a valid date.  Please re-enter a valid date."));
    auto* time = control<QLineEdit>(*window, QStringLiteral("dtmEventTime"));
    time->setText(QStringLiteral("25:99"));
    EXPECT_FALSE(platform::validateField(*time));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("You did not enter a valid time.  Please re-enter a valid time."));
    // Both columns are still NULL from the clearing cases above, which shows the refused input
    // wrote nothing.
    EXPECT_EQ(column(party, QStringLiteral("\"Date\"")), QStringLiteral("<null>"));
    EXPECT_EQ(column(party, QStringLiteral("\"Time\"")), QStringLiteral("<null>"));
}

TEST_F(EventsWindowTest, WeddingDateRegeneratesChecklistsOrComesBackWhenRefused)
{
    // With one tracked event the primary party is "Ceremony and Reception", and its date is the
    // wedding date.
    seed(events::Tracking::OneEvent);
    open();
    ASSERT_EQ(selected(), QStringLiteral("Bridal Shower"));
    select(QStringLiteral("Ceremony and Reception"));
    auto* date = control<platform::NullableDateEdit>(*window, QStringLiteral("dtmEventDate"));
    // The stored text is kept so each refusal can be checked against the exact value that was
    // there before.
    const QString stored = column(seeded.primaryPartyId, QStringLiteral("\"Date\""));

    // A date in the past is refused: the stored date comes back and the focus stays.
    date->setDate(QDate::currentDate().addDays(-3));
    EXPECT_FALSE(platform::validateField(*date));
    EXPECT_EQ(date->date(), db::toDate(stored));
    EXPECT_EQ(column(seeded.primaryPartyId, QStringLiteral("\"Date\"")), stored);

    // Cancelling the recalculation question keeps the old date.
    const QDate later = QDate::currentDate().addYears(2);
    // Cancel answers the recalculation question. The field is refused and the column keeps its old
    // date.
    dialogs.answers = {MsgAnswer::Cancel};
    date->setDate(later);
    EXPECT_FALSE(platform::validateField(*date));
    EXPECT_EQ(column(seeded.primaryPartyId, QStringLiteral("\"Date\"")), stored);

    // Yes: the date is stored with the checklists recounted from it.
    dialogs.answers = {MsgAnswer::Yes};
    // The same date is set again because the refusal put the box back. Yes stores it in ISO form
    // and fills CheckLists.
    date->setDate(later);
    EXPECT_TRUE(platform::validateField(*date));
    EXPECT_EQ(column(seeded.primaryPartyId, QStringLiteral("\"Date\"")), later.toString(Qt::ISODate));
    EXPECT_GT(n(QStringLiteral("SELECT Count(1) FROM CheckLists")), 0);

    // Leaving again without a change asks nothing.
    const size_t asked = dialogs.messages.size();
    EXPECT_TRUE(platform::validateField(*date));
    EXPECT_EQ(dialogs.messages.size(), asked);
}

// The other party's name is typed in a different letter case and must still clash. On refusal both
// the name box and the row go back to "Bridal Shower".
TEST_F(EventsWindowTest, RenameRefusesAnotherPartysNameInAnyCaseAndTrimsTheNewName)
{
    seed(events::Tracking::TwoEvents);
    host.currentParty = QStringLiteral("Bridal");
    open();
    const qint64 shower = idOf(QStringLiteral("Bridal Shower"));
    const QStringList before = listed();

    name()->setText(QStringLiteral("REHEARSAL dinner"));
    EXPECT_FALSE(platform::validateField(*name()));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("You already have a party with this name.  "
                                                 "You cannot have two parties with the same name."));
    EXPECT_EQ(name()->text(), QStringLiteral("Bridal Shower"));
    EXPECT_EQ(column(shower, QStringLiteral("PartyName")), QStringLiteral("Bridal Shower"));
    EXPECT_EQ(listed(), before);

    // The padded name is stored trimmed. The list is sorted again, so "Brunch" takes the first
    // place that Bridal Shower held, and the host is told the new name.
    name()->setText(QStringLiteral("  Brunch  "));
    EXPECT_TRUE(platform::validateField(*name()));
    EXPECT_EQ(column(shower, QStringLiteral("PartyName")), QStringLiteral("Brunch"));
    EXPECT_EQ(listed(), (QStringList{"Brunch", "Ceremony", "Reception", "Rehearsal Dinner"}));
    EXPECT_EQ(selected(), QStringLiteral("Brunch"));
    EXPECT_EQ(host.currentParty, QStringLiteral("Brunch"));
}

// The default setups a new ordinary party gets, as the shared rule writes them.
QStringList setupsOf(const CDBConnection& db, qint64 partyId)
{
    QStringList out;
    for (const char* table : {"StationerySetup", "EnvelopeSetup", "LabelSetup"})
        out << QStringLiteral("%1:%2").arg(QLatin1String(table))
                   .arg(count(db, QStringLiteral("SELECT Count(1) FROM %1 WHERE PartyID = %2")
                                      .arg(QLatin1String(table))
                                      .arg(partyId)));
    return out;
}

// Adds a party through the modal dialog that Add opens, then checks that it is trimmed, listed in
// order and given the same default setups as the shared rule writes.
TEST_F(EventsWindowTest, AddedPartyIsTrimmedListedAndGetsItsDefaultSetups)
{
    seed(events::Tracking::TwoEvents);
    seedtest::addStationeryTemplates(*db);
    open();

    // A zero-delay timer runs once the dialog's own event loop is running, so the lambda can find
    // the dialog as the active modal widget and fill it in. A failed ASSERT inside it only ends
    // the lambda.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<frmAddEvent*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("cmdButton0"));
        auto* text = dialog->findChild<QLineEdit*>(QStringLiteral("txtPartyName"));
        // A name made only of blanks keeps OK disabled.
        text->setText(QStringLiteral("   "));
        EXPECT_FALSE(ok->isEnabled());
        text->setText(QStringLiteral("  Brunch  "));
        ok->click();
    });
    window->Add();

    const qint64 brunch = idOf(QStringLiteral("Brunch"));
    ASSERT_GT(brunch, 0);
    EXPECT_EQ(selected(), QStringLiteral("Brunch"));
    // In the sorted list "Brunch" comes right after "after party"...
    EXPECT_EQ(listed().indexOf(QStringLiteral("Brunch")), 1);
    EXPECT_EQ(column(brunch, QStringLiteral("PrimaryFlag")), QStringLiteral("0"));

    // The same rows the shared rule writes for another ordinary party.
    const qint64 reference = 999999;
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Parties (PartyID, EventID, PartyName) VALUES (:p, :e, 'Ref')"),
                         {{QStringLiteral(":p"), reference}, {QStringLiteral(":e"), seeded.eventId}}).ok());
    ASSERT_TRUE(events::writeDefaultSetups(*db, reference, events::PartyKind::Other).ok());
    EXPECT_EQ(setupsOf(*db, brunch), setupsOf(*db, reference));
    // The new party gets one envelope row for each envelope type whose Default is -1.
    EXPECT_EQ(n(QStringLiteral("SELECT Count(1) FROM EnvelopeSetup WHERE PartyID = %1").arg(brunch)),
              n(QStringLiteral("SELECT Count(1) FROM EnvelopeTypes WHERE \"Default\" = -1")));
    EXPECT_GT(n(QStringLiteral("SELECT Count(1) FROM StationerySetup WHERE PartyID = %1").arg(brunch)), 0);
    // None of the party's stationery rows joins to a stationery type with EventTypeID 1.
    EXPECT_EQ(n(QStringLiteral("SELECT Count(1) FROM StationerySetup s JOIN StationeryTypes t ON "
                               "s.StationeryTypeID = t.StationeryTypeID WHERE s.PartyID = %1 AND t.EventTypeID = 1")
                    .arg(brunch)),
              0);
}

// Reserved names are compared exactly after trimming. The lower-case forms pass that check and are
// then refused because a party with the same name in another case already exists.
TEST_F(EventsWindowTest, AddDialogRefusesReservedAndDuplicateNames)
{
    seed(events::Tracking::OneEvent);
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"  Reception  ", "Reception is an illegal party name.  Please enter another name."},
        {"Ceremony", "Ceremony is an illegal party name.  Please enter another name."},
        {"Ceremony and Reception", "Ceremony and Reception is an illegal party name.  Please enter another name."},
        // Letter case counts for the reserved names; then the unique name decides.
        {"ceremony and reception",
         "You already have an event \\ party named ceremony and reception.  Please enter another name for this event \\ party."},
        {"bridal SHOWER",
         "You already have an event \\ party named bridal SHOWER.  Please enter another name for this event \\ party."},
    };
    const qint64 parties = n(QStringLiteral("SELECT Count(1) FROM Parties"));
    // The dialog is built directly and driven by clicks, without being shown, so each refusal can
    // be inspected in turn.
    frmAddEvent dialog(*db, seeded.eventId);
    auto* text = control<QLineEdit>(dialog, QStringLiteral("txtPartyName"));
    auto* ok = control<QPushButton>(dialog, QStringLiteral("cmdButton0"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        text->setText(QString::fromUtf8(c.typed));
        ok->click();
        EXPECT_EQ(dialogs.lastText(), QString::fromUtf8(c.message));
        // After a refusal the text is cleared, OK is disabled and no party id is set, ready for
        // the next name.
        EXPECT_TRUE(text->text().isEmpty());
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_EQ(dialog.addedPartyId(), 0);
    }
    EXPECT_EQ(n(QStringLiteral("SELECT Count(1) FROM Parties")), parties);

    // "reception" is no reserved name, and a fresh name after a refusal adds normally.
    text->setText(QStringLiteral("reception"));
    ok->click();
    EXPECT_GT(dialog.addedPartyId(), 0);
    EXPECT_EQ(n(QStringLiteral("SELECT Count(1) FROM Parties")), parties + 1);
    EXPECT_EQ(text->maxLength(), 100);
}

// Inserts into LabelSetup are made to fail. addParty must report the failure and leave neither the
// party row nor any envelope rows written before the failure; the envelope count is compared with
// the snapshot.
TEST_F(EventsWindowTest, AddedPartyWithAFailingSetupIsNotKept)
{
    seed(events::Tracking::OneEvent);
    const auto before = seedtest::snapshot(*db);
    seedtest::failInsertsInto(*db, QStringLiteral("LabelSetup"));
    const events::AddedParty added = events::addParty(*db, seeded.eventId, QStringLiteral("Brunch"));
    EXPECT_FALSE(added.result.ok());
    EXPECT_EQ(n(QStringLiteral("SELECT Count(1) FROM Parties WHERE PartyName = 'Brunch'")), 0);
    EXPECT_EQ(n(QStringLiteral("SELECT Count(1) FROM EnvelopeSetup")), before.at(QStringLiteral("EnvelopeSetup")));
}

// Separating turns the primary party into Ceremony and adds a Reception; combining removes that
// Reception again. The primary row keeps its id and its invitees through both steps.
TEST_F(EventsWindowTest, SeparatingAndCombiningKeepTheCeremonysGuests)
{
    seed(events::Tracking::OneEvent);
    host.currentParty = QStringLiteral("Ceremony");
    open();
    ASSERT_EQ(selected(), QStringLiteral("Ceremony and Reception"));
    const qint64 primary = seeded.primaryPartyId;
    const qint64 invitees = n(QStringLiteral("SELECT Count(1) FROM Invitees WHERE PartyID = %1").arg(primary));
    ASSERT_GT(invitees, 0);
    // The event flag is read before the split, to show that a split followed by a combine leaves
    // it as it was.
    const QString eventFlag = db->value(QStringLiteral("SELECT EventFlag FROM Events")).toString();

    // No changes nothing.
    dialogs.answers = {MsgAnswer::No};
    window->Delete();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Deleting the Ceremony and Reception will cause Orvelle to track "
                                                 "your wedding as two seperate events.  Is this what you want to do?"));
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT PartyName FROM Parties WHERE PrimaryFlag > 0")),
              QStringList{"Ceremony and Reception"});

    dialogs.answers = {MsgAnswer::Yes};
    window->Delete();
    // After Yes the primary row keeps its id, is renamed Ceremony and gets PrimaryFlag 1.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT PartyID || '|' || PartyName || '|' || PrimaryFlag FROM Parties "
                                       "WHERE PrimaryFlag > 0 AND PartyID = %1").arg(primary)),
              QStringList{QStringLiteral("%1|Ceremony|1").arg(primary)});
    const qint64 reception = idOf(QStringLiteral("Reception"));
    // The new Reception gets flag 2, no date and no invitees, plus the default envelope and label
    // setups.
    EXPECT_EQ(column(reception, QStringLiteral("PrimaryFlag")), QStringLiteral("2"));
    EXPECT_EQ(column(reception, QStringLiteral("\"Date\"")), QStringLiteral("<null>"));
    EXPECT_EQ(n(QStringLiteral("SELECT Count(1) FROM Invitees WHERE PartyID = %1").arg(reception)), 0);
    EXPECT_EQ(n(QStringLiteral("SELECT Count(1) FROM Invitees WHERE PartyID = %1").arg(primary)), invitees);
    EXPECT_EQ(n(QStringLiteral("SELECT Count(1) FROM EnvelopeSetup WHERE PartyID = %1").arg(reception)),
              n(QStringLiteral("SELECT Count(1) FROM EnvelopeTypes WHERE \"Default\" = -1")));
    EXPECT_EQ(n(QStringLiteral("SELECT Count(1) FROM LabelSetup WHERE PartyID = %1").arg(reception)),
              n(QStringLiteral("SELECT Count(1) FROM LabelTypes WHERE \"Default\" = -1")));
    EXPECT_EQ(selected(), QStringLiteral("Ceremony"));
    EXPECT_FALSE(name()->isEnabled());

    // Combining from the reception removes it with its answers.
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (:p, :g)"),
                         {{QStringLiteral(":p"), reception}, {QStringLiteral(":g"), seeded.brideGroupId}}).ok());
    select(QStringLiteral("Reception"));
    dialogs.answers = {MsgAnswer::Yes};
    window->Delete();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Deleting the Reception will cause Orvelle to track your wedding as "
                                                 "one event.  Is this what you want to do?"));
    // Combining leaves one primary row, with the original id and name, and drops the reception's
    // answer rows.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT PartyID || '|' || PartyName FROM Parties WHERE PrimaryFlag > 0")),
              QStringList{QStringLiteral("%1|Ceremony and Reception").arg(primary)});
    EXPECT_EQ(n(QStringLiteral("SELECT Count(1) FROM PartyDetails WHERE PartyID = %1").arg(reception)), 0);
    EXPECT_EQ(n(QStringLiteral("SELECT Count(1) FROM Invitees WHERE PartyID = %1").arg(primary)), invitees);
    EXPECT_EQ(selected(), QStringLiteral("Ceremony and Reception"));
    EXPECT_EQ(db->value(QStringLiteral("SELECT EventFlag FROM Events")).toString(), eventFlag);
}

TEST_F(EventsWindowTest, SeparatingStopsWholeWhenAnotherPartyIsNamedReception)
{
    seed(events::Tracking::OneEvent);
    // Bridal Shower is renamed Reception, so the Reception that separating would create clashes
    // with it.
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE Parties SET PartyName = 'Reception' WHERE PartyName = 'Bridal Shower'")).ok());
    host.currentParty = QStringLiteral("Ceremony");
    open();
    // Every party id and name is compared before and after, so any partial rename or insert would
    // show.
    const QStringList before = rows(*db, QStringLiteral("SELECT PartyID || '|' || PartyName FROM Parties ORDER BY PartyID"));
    dialogs.answers = {MsgAnswer::Yes};
    window->Delete();
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT PartyID || '|' || PartyName FROM Parties ORDER BY PartyID")), before);
    EXPECT_EQ(listed().size(), before.size());
}

// Builds an answer row, an invitee and a gift record for the party, then checks that deleting the
// party removes them all and recounts the registry.
TEST_F(EventsWindowTest, DeletingAPartyLeavesNoRowReferringToItAndRecountsTheRegistry)
{
    seed(events::Tracking::OneEvent);
    host.currentParty = QStringLiteral("Rehearsal");
    open();
    const qint64 dinner = idOf(QStringLiteral("Rehearsal Dinner"));
    // An invitation with a registry gift, a table and a menu for the party.
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (:p, :g)"),
                         {{QStringLiteral(":p"), dinner}, {QStringLiteral(":g"), seeded.brideGroupId}}).ok());
    // The id of the new PartyDetails row is used as the PartyGroupID of the gift record.
    const qint64 partyGroup = db->lastInsertId();
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID) VALUES (:p, :g)"),
                         {{QStringLiteral(":p"), dinner}, {QStringLiteral(":g"), seeded.brideGuestId}}).ok());
    const qint64 gift = db->value(QStringLiteral("SELECT Min(GiftID) FROM Registry")).toLongLong();
    ASSERT_GT(gift, 0);
    // Two given and one returned. The registry is set to match, so the expected 0|0 shows that its
    // totals are recomputed once the party's gifts are gone.
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO GiftsGiven (PartyGroupID, GiftID, Qty, ReturnQty) VALUES (:pg, :g, 2, 1)"),
                         {{QStringLiteral(":pg"), partyGroup}, {QStringLiteral(":g"), gift}}).ok());
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE Registry SET Rcvd = 2, ReturnQty = 1 WHERE GiftID = :g"),
                         {{QStringLiteral(":g"), gift}}).ok());
    // The entry above is noted because the selection must move to it after the delete. Rehearsal
    // Dinner is not first in this list, so row - 1 is valid.
    const int row = list()->currentRow();
    const QString above = list()->item(row - 1)->text();

    // No to the confirmation keeps the party.
    dialogs.answers = {MsgAnswer::No};
    window->Delete();
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("Are you sure that you want to delete Event \\ Party named Rehearsal Dinner?  Doing so will "
                             "also permanently delete all information (i.e. invited guests, gifts received)  about the "
                             "Rehearsal Dinner."));
    EXPECT_GT(idOf(QStringLiteral("Rehearsal Dinner")), 0);

    dialogs.answers = {MsgAnswer::Yes};
    window->Delete();
    EXPECT_EQ(selected(), above);
    EXPECT_FALSE(listed().contains(QStringLiteral("Rehearsal Dinner")));

    // No table keeps a row of the party.
    const QStringList tables = rows(*db, QStringLiteral("SELECT m.name FROM sqlite_master m, pragma_table_info(m.name) c "
                                                        "WHERE m.type = 'table' AND c.name = 'PartyID'"));
    ASSERT_FALSE(tables.isEmpty());
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(n(QStringLiteral("SELECT Count(1) FROM \"%1\" WHERE PartyID = %2").arg(table).arg(dinner)), 0);
    }
    // Gift records hang off the answer row, not the party, so they are checked on their own.
    EXPECT_EQ(n(QStringLiteral("SELECT Count(1) FROM GiftsGiven WHERE PartyGroupID = %1").arg(partyGroup)), 0);
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT Rcvd || '|' || ReturnQty FROM Registry WHERE GiftID = %1").arg(gift)),
              QStringList{"0|0"});
}

// A party with families of two categories, answered and not, with members attending and not.
class AttendanceTest : public ::testing::Test {
protected:
    // Two parties on event 1. Families placed on the other party must not count toward the first.
    void SetUp() override
    {
        db = folder.connect();
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (1, 'Dinner')")).ok());
        party = db->lastInsertId();
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (1, 'Other')")).ok());
        other = db->lastInsertId();
    }

    // A family of `attending.size()` invited persons; -1/0 per person.
    void family(const QString& category, bool answered, std::vector<bool> attending, qint64 atParty)
    {
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES (:c)"),
                             {{QStringLiteral(":c"), category}}).ok());
        const qint64 group = db->lastInsertId();
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, RSVPd) VALUES (:p, :g, :r)"),
                             {{QStringLiteral(":p"), atParty}, {QStringLiteral(":g"), group},
                              {QStringLiteral(":r"), answered ? -1 : 0}}).ok());
        for (bool attends : attending) {
            ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO GuestNames (GroupID) VALUES (:g)"),
                                 {{QStringLiteral(":g"), group}}).ok());
            const qint64 guest = db->lastInsertId();
            ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, Attending) VALUES (:p, :g, :a)"),
                                 {{QStringLiteral(":p"), atParty}, {QStringLiteral(":g"), guest},
                                  {QStringLiteral(":a"), attends ? -1 : 0}}).ok());
        }
    }

    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db;
    qint64 party = 0;
    qint64 other = 0;
};

// The double quotes in one category check that the category reaches the query as data.
TEST_F(AttendanceTest, CountsFamiliesOnceAndPersonsByAnswer)
{
    family(QStringLiteral("Bride's Family"), true, {true, true, false}, party);
    family(QStringLiteral("Bride's Family"), false, {true, false}, party);
    family(QStringLiteral("Groom's \"Friends\""), true, {false}, party);
    family(QStringLiteral("Groom's \"Friends\""), false, {false, false}, party);
    family(QStringLiteral("Bride's Family"), true, {true}, other);

    struct Case {
        const char* category;
        invitations::AttendanceCounts expected;
    };
    // For Bride's Family: families 2 (1 answered, 1 outstanding), persons 5, attending 2 from the
    // answered family, not attending 1, outstanding 1 from the unanswered family's absent member.
    // The family on the other party is not counted.
    const Case cases[] = {
        // Families 4, answered 2, outstanding 2; persons 8, attending 2, not 2, outstanding 3 (one
        // attending member of an unanswered family counts in no answer column).
        {"", {4, 2, 2, 8, 2, 2, 3}},
        {"Bride's Family", {2, 1, 1, 5, 2, 1, 1}},
        {"Groom's \"Friends\"", {2, 1, 1, 3, 0, 1, 2}},
        {"Nobody", {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        invitations::AttendanceCounts counts;
        // Every slot starts at -5, so a slot the summary leaves unwritten shows up in the
        // comparison.
        counts.fill(-5);
        ASSERT_TRUE(invitations::AttendanceSummary(party, counts, *db, QString::fromUtf8(c.category)).ok());
        EXPECT_EQ(counts, c.expected);
    }
    invitations::AttendanceCounts none;
    none.fill(-5);
    // A party id with no rows gives all zeros, not an error.
    ASSERT_TRUE(invitations::AttendanceSummary(987654, none, *db).ok());
    EXPECT_EQ(none, (invitations::AttendanceCounts{0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(AttendanceTest, AFailingStatementIsReported)
{
    // With the connection closed the statement fails, and the summary must report that failure.
    db->close();
    invitations::AttendanceCounts counts{};
    EXPECT_FALSE(invitations::AttendanceSummary(party, counts, *db).ok());
}

// Every caption stands beside its box (or directly above it), and the fields reach across the window,
// at the main window's smallest size and at full HD.
TEST_F(EventsWindowTest, CaptionsSitBesideTheirBoxesAndTheFormUsesTheWidth)
{
    seed(events::Tracking::OneEvent);
    open();
    // The first size is the main window's smallest; the second is full HD.
    for (const QSize size : {QSize(860, 560), QSize(1700, 900)}) {
        SCOPED_TRACE(qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        window->resize(size);
        // Lets the layout act on the resize before any geometry is read.
        QApplication::processEvents();
        int rightmost = 0;
        int captions = 0;
        for (const QLabel* caption : window->findChildren<QLabel*>()) {
            // Only labels with a buddy are captions; all other labels are skipped.
            QWidget* box = caption->buddy();
            if (!box)
                continue;
            ++captions;
            SCOPED_TRACE(qPrintable(caption->text()));
            const QRect label = caption->geometry();
            // Both rectangles are mapped into window coordinates, because a caption and its box
            // can have different parents.
            const QRect field(box->mapTo(window.get(), QPoint(0, 0)), box->size());
            const QRect labelInWindow(caption->mapTo(window.get(), QPoint(0, 0)), label.size());
            // Beside means a gap of at most 24 pixels with the caption's vertical centre inside
            // the box. Above means a gap of at most 12 pixels.
            const bool beside = labelInWindow.right() < field.left() && field.left() - labelInWindow.right() <= 24 &&
                                labelInWindow.center().y() >= field.top() && labelInWindow.center().y() <= field.bottom();
            const bool above = labelInWindow.bottom() < field.top() && field.top() - labelInWindow.bottom() <= 12;
            EXPECT_TRUE(beside || above) << "caption " << labelInWindow.x() << "," << labelInWindow.y() << " box "
                                         << field.x() << "," << field.y();
            EXPECT_GE(caption->width(), caption->sizeHint().width()) << "the caption is not cut";
            rightmost = std::max(rightmost, field.right());
        }
        // Fifteen captions are expected, so a lost buddy shows as a wrong count instead of a
        // skipped check.
        EXPECT_EQ(captions, 15);
        // The rightmost box must end within 30 pixels of the window's right edge.
        EXPECT_GE(rightmost, window->width() - 30) << "no empty band on the right";
    }
}

} // namespace
