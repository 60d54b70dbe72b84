/*
 * Writes a complete new wedding into the database inside one transaction and hands the new keys
 * back. seedWedding runs the steps in a fixed order: the event row, its pick lists, the parties,
 * the registry, the couple, the music, the budget, the checklists and the couple's names. Later
 * steps read keys that earlier ones stored in the shared SeededWedding, such as party and group
 * ids. Each step reports a database failure by throwing seed::Failure through seed::check.
 * seedWedding catches it, so the transaction is never committed and the failing result is
 * returned. A family name that cannot be composed goes to a hook instead, and seeding goes on.
 */
#include "events/WeddingSeed.h"

#include "events/PartySetups.h"
#include "events/SeedSteps.h"
#include "names/COrvFunctions.h"
#include "names/PersonName.h"
#include "platform/DbValues.h"
#include "platform/TextValues.h"

#include <QCoreApplication>
#include <array>

namespace events {

namespace seed {

// Turns a failed result into a seed::Failure exception, so each step can chain its writes without
// checking every return; seedWedding catches it and returns the result it carries.
void check(const DbResult& result)
{
    if (!result)
        throw Failure{result};
}

void exec(CDBConnection& db, const QString& sql, const SqlParams& params)
{
    check(db.exec(sql, params));
}

// The key is read only after the checked exec, so a failed insert throws before lastInsertId is
// consulted.
qint64 insert(CDBConnection& db, const QString& sql, const SqlParams& params)
{
    check(db.exec(sql, params));
    return db.lastInsertId();
}

} // namespace seed

namespace {

using seed::exec;
using seed::insert;

// The event type id written with every Events and Picklists row of a wedding.
constexpr int WeddingEventType = 1;

// An empty box is stored as the empty text, never as Null.
QVariant text(const QString& value)
{
    return value.isNull() ? QVariant(QString::fromLatin1("")) : QVariant(value);
}

// EventFlag records the tracking choice: 0 for one combined ceremony and reception, 1 for two
// separate events.
qint64 writeEvent(CDBConnection& db, const WeddingSetup& setup)
{
    return insert(db,
                  QStringLiteral("INSERT INTO Events (EventTypeID, EventType, EventName, EventFlag) "
                                 "VALUES (:eventTypeId, 'Wedding', :eventName, :eventFlag)"),
                  {{QStringLiteral(":eventTypeId"), WeddingEventType},
                   {QStringLiteral(":eventName"), weddingEventName(setup)},
                   {QStringLiteral(":eventFlag"), setup.tracking == Tracking::OneEvent ? 0 : 1}});
}

void writePickLists(CDBConnection& db, const WeddingSetup& setup)
{
    // Categories get no sort order, report column or value id, and are inserted in the order
    // guestCategories returns them.
    for (const QString& category : guestCategories(setup)) {
        exec(db,
             QStringLiteral("INSERT INTO Picklists (EventTypeID, ListType, \"Value\") VALUES (:eventTypeId, 'Category', :value)"),
             {{QStringLiteral(":eventTypeId"), WeddingEventType}, {QStringLiteral(":value"), category}});
    }

    struct Role {
        const char* value;
        int reportCol;
        int valueId;
    };
    // In the order of their sort numbers; report column 1 is the bride's side, 2 the groom's; the
    // value ids mark the two roles one person each holds.
    static const Role roles[] = {
        {"Officiant", 1, 0},          {"Soloist", 2, 0},           {"Lector", 1, 0},
        {"Grandmother of Groom", 2, 0}, {"Grandmother of Bride", 1, 0}, {"Grandfather of Groom", 2, 0},
        {"Grandfather of Bride", 1, 0}, {"Mother of Groom", 2, 0},   {"Mother of Bride", 1, 0},
        {"Father of Groom", 2, 0},    {"Father of Bride", 1, 0},   {"Ring Bearer", 2, 0},
        {"Flower Girl", 1, 0},        {"Usher", 2, 0},             {"Assistant", 1, 0},
        {"Groomsman", 2, 0},          {"Bridesmaid", 1, 0},        {"Best Man", 2, 0},
        {"Maid of Honor", 1, 0},      {"Groom", 2, 2},             {"Bride", 1, 1},
    };
    // Sort orders are stored as two-digit text, so text order matches numeric order: the first
    // role, Officiant, gets "01", the tenth "10", and Bride, the twenty-first, "21".
    int sortOrder = 0;
    for (const Role& role : roles) {
        exec(db,
             QStringLiteral("INSERT INTO Picklists (EventTypeID, ListType, \"Value\", SortOrder, ReportCol, ValueID) "
                            "VALUES (:eventTypeId, 'Role', :value, :sortOrder, :reportCol, :valueId)"),
             {{QStringLiteral(":eventTypeId"), WeddingEventType},
              {QStringLiteral(":value"), QString::fromLatin1(role.value)},
              {QStringLiteral(":sortOrder"), QStringLiteral("%1").arg(++sortOrder, 2, 10, QLatin1Char('0'))},
              {QStringLiteral(":reportCol"), role.reportCol},
              {QStringLiteral(":valueId"), role.valueId}});
    }
}

// Adds one Parties row and returns its key; a default QVariant passed as date or notes binds Null
// there.
qint64 addParty(CDBConnection& db, qint64 eventId, const QString& name, const QVariant& date, int primaryFlag,
                const QVariant& notes)
{
    return insert(db,
                  QStringLiteral("INSERT INTO Parties (EventID, PartyName, \"Date\", PrimaryFlag, Notes) "
                                 "VALUES (:eventId, :name, :date, :primaryFlag, :notes)"),
                  {{QStringLiteral(":eventId"), eventId},
                   {QStringLiteral(":name"), name},
                   {QStringLiteral(":date"), date},
                   {QStringLiteral(":primaryFlag"), primaryFlag},
                   {QStringLiteral(":notes"), notes}});
}

// The wedding's own parties first, then the ticked further parties in the order offered.
void writeParties(CDBConnection& db, const WeddingSetup& setup, SeededWedding& seeded)
{
    // Only the wedding's first party receives the wizard's date; a separate reception starts
    // without one.
    const QVariant weddingDate = db::date(setup.weddingDate);
    const QVariant none{};
    // One event gives a single party flagged 1 carrying ceremony and reception. Two events give a
    // ceremony flagged 1 and a reception flagged 2. receptionPartyId stays 0 in the single case,
    // and later steps use that 0 to tell the two layouts apart.
    if (setup.tracking == Tracking::OneEvent) {
        seeded.primaryPartyId = addParty(db, seeded.eventId, QStringLiteral("Ceremony and Reception"), weddingDate, 1,
                                         QStringLiteral("Reception to follow:"));
    } else {
        seeded.primaryPartyId = addParty(db, seeded.eventId, QStringLiteral("Ceremony"), weddingDate, 1, none);
        seeded.receptionPartyId = addParty(db, seeded.eventId, QStringLiteral("Reception"), none, 2, none);
        // Setups hang on the party's key, so they are written only after the party row exists; the
        // primary party gets the Primary defaults, every other party the Other ones.
        seed::check(writeDefaultSetups(db, seeded.receptionPartyId, PartyKind::Other));
    }
    seed::check(writeDefaultSetups(db, seeded.primaryPartyId, PartyKind::Primary));

    const QStringList names = extraPartyNames();
    // extraParties is indexed in step with extraPartyNames, so box i names party i: ticking only
    // the third box adds one party, "Bachelorette Party". These rows carry only event and name,
    // with no date, flag or notes.
    for (int i = 0; i < ExtraPartyCount; ++i) {
        if (!setup.extraParties[static_cast<size_t>(i)])
            continue;
        const qint64 partyId = insert(db, QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (:eventId, :name)"),
                                      {{QStringLiteral(":eventId"), seeded.eventId}, {QStringLiteral(":name"), names[i]}});
        seed::check(writeDefaultSetups(db, partyId, PartyKind::Other));
    }
}

// The first person of a new family; the casual name starts as the first name.
qint64 insertSpouse(CDBConnection& db, qint64 groupId, const QString& title, const QString& firstName,
                    const QString& lastName, const QString& suffix)
{
    return insert(db,
                  QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GTitle, GFName, GLName, GCName, GSuffix) "
                                 "VALUES (:groupId, 0, :title, :firstName, :lastName, :casualName, :suffix)"),
                  {{QStringLiteral(":groupId"), groupId},
                   {QStringLiteral(":title"), text(title)},
                   {QStringLiteral(":firstName"), text(firstName)},
                   {QStringLiteral(":lastName"), text(lastName)},
                   {QStringLiteral(":casualName"), text(firstName)},
                   {QStringLiteral(":suffix"), text(suffix)}});
}

void writeCouple(CDBConnection& db, const WeddingSetup& setup, SeededWedding& seeded)
{
    // One family per spouse, each a GroupIDs row of default values; their keys are needed before
    // the guests that belong to them can be written.
    const QString newFamily = QStringLiteral("INSERT INTO GroupIDs DEFAULT VALUES");
    seeded.brideGroupId = insert(db, newFamily);
    seeded.groomGroupId = insert(db, newFamily);

    // The bride has no suffix: hers is stored empty, as the column's default.
    seeded.brideGuestId = insertSpouse(db, seeded.brideGroupId, setup.brideTitle, setup.brideFirstName,
                                       setup.brideLastName, {});
    seeded.groomGuestId = insertSpouse(db, seeded.groomGroupId, setup.groomTitle, setup.groomFirstName,
                                       setup.groomLastName, setup.groomSuffix);

    // Each spouse holds the role of the same name, matching the Bride and Groom entries of the
    // role pick list written earlier.
    const QString role = QStringLiteral("INSERT INTO Roles (EventID, GuestID, Role) VALUES (:eventId, :guestId, :role)");
    exec(db, role, {{QStringLiteral(":eventId"), seeded.eventId}, {QStringLiteral(":guestId"), seeded.brideGuestId},
                    {QStringLiteral(":role"), QStringLiteral("Bride")}});
    exec(db, role, {{QStringLiteral(":eventId"), seeded.eventId}, {QStringLiteral(":guestId"), seeded.groomGuestId},
                    {QStringLiteral(":role"), QStringLiteral("Groom")}});

    // Invitations go only to the wedding's own parties, the combined one or ceremony and
    // reception; extra parties get none. With two events this writes four Invitees rows and four
    // PartyDetails rows.
    std::vector<qint64> weddingParties{seeded.primaryPartyId};
    if (seeded.receptionPartyId > 0)
        weddingParties.push_back(seeded.receptionPartyId);

    const QVariant yes = db::yesNo(true);
    // Each is the one person of a family, so each is the family's primary invitee.
    for (const qint64 partyId : weddingParties) {
        for (const qint64 guestId : {seeded.brideGuestId, seeded.groomGuestId}) {
            exec(db,
                 QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending) "
                                "VALUES (:partyId, :guestId, :primary, :attending)"),
                 {{QStringLiteral(":partyId"), partyId},
                  {QStringLiteral(":guestId"), guestId},
                  {QStringLiteral(":primary"), yes},
                  {QStringLiteral(":attending"), yes}});
        }
    }
    // PartyDetails is kept per family and party, marking each spouse's family as having answered.
    for (const qint64 partyId : weddingParties) {
        for (const qint64 groupId : {seeded.brideGroupId, seeded.groomGroupId}) {
            exec(db,
                 QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, RSVPd) VALUES (:partyId, :groupId, :rsvpd)"),
                 {{QStringLiteral(":partyId"), partyId},
                  {QStringLiteral(":groupId"), groupId},
                  {QStringLiteral(":rsvpd"), yes}});
        }
    }
}

// Must run after the event row exists, since the generated checklists belong to eventId; the
// hooks' prompts and today's date are passed through unchanged.
void writeCheckLists(CDBConnection& db, const WeddingSetup& setup, const SeedHooks& hooks, qint64 eventId)
{
    // The answer does not matter here; only a failure stops the seeding.
    const checklists::Outcome outcome =
        checklists::CreateCheckLists(setup.weddingDate, eventId, db, hooks.prompts, hooks.today);
    seed::check(outcome.error);
}

// The couple's family labels, composed with the event's name configuration, and their formal and
// casual names at the wedding's parties, composed as every later change of a family composes them,
// so the guest list and the RSVP window name the couple from the first day. Names that cannot be
// composed are reported and the family keeps none; the wedding is still set up.
void writeFamilyNames(CDBConnection& db, const SeedHooks& hooks, const SeededWedding& seeded)
{
    // Reads back the event's three name settings; the Events insert above sets none of these
    // columns, so they hold whatever the new row was given.
    const DbRow<std::array<QVariant, 3>> read =
        db.readRow(QStringLiteral("SELECT DefaultLabelConfiguration, Separator, ShowChildNamesAs "
                                  "FROM Events WHERE EventID = :eventId"),
                   {{QStringLiteral(":eventId"), seeded.eventId}},
                   [](const QSqlQuery& row) { return std::array{row.value(0), row.value(1), row.value(2)}; });
    // A read error, a missing row or any Null setting stops the whole seeding, unlike the
    // composing failures further down.
    seed::check(read.result);
    if (!read.row)
        seed::check(DbResult::failure(QCoreApplication::translate("events", "The new wedding event could not be read back.")));
    const std::array<QVariant, 3>& settings = *read.row;
    for (const QVariant& setting : settings) {
        if (setting.isNull())
            seed::check(DbResult::failure(
                QCoreApplication::translate("events", "The wedding's name settings are empty.")));
    }
    // The label configuration is read as a 64-bit number and narrowed to the 32-bit options value
    // CreateLabelForGroup takes.
    const auto options = static_cast<qint32>(settings[0].toLongLong());
    const QString separator = settings[1].toString();
    const QString showChildNamesAs = settings[2].toString();

    const names::COrvFunctions functions;
    // Labels first, then formal and casual names, each for both families. A failed composition is
    // passed to labelFailed when it is set, otherwise dropped, and the loop goes on either way.
    for (const qint64 groupId : {seeded.brideGroupId, seeded.groomGroupId}) {
        const DbResult composed = functions.CreateLabelForGroup(groupId, options, separator, showChildNamesAs, db);
        if (!composed && hooks.labelFailed)
            hooks.labelFailed(composed);
    }
    const std::vector<qint64> couple{seeded.brideGroupId, seeded.groomGroupId};
    // Both families are composed in one call, once for the formal paper and once for the casual
    // one.
    for (const qint64 paperId : {names::FormalPaperId, names::CasualPaperId}) {
        const DbResult composed = functions.UpdateFamilyNamesForGroups(couple, paperId, seeded.eventId, db);
        if (!composed && hooks.labelFailed)
            hooks.labelFailed(composed);
    }
}

} // namespace

// Five names, one per check box, in the index order of WeddingSetup::extraParties.
QStringList extraPartyNames()
{
    return {QStringLiteral("Rehearsal Dinner"), QStringLiteral("Bachelor Party"), QStringLiteral("Bachelorette Party"),
            QStringLiteral("Engagement Party"), QStringLiteral("Bridal Shower")};
}

QString weddingEventName(const WeddingSetup& setup)
{
    // From the last names as names print them (trimmed, one blank for a tab or a wide space typed
    // inside): every report title and the main window's caption show it.
    return text::singleBlanked(setup.brideLastName) + QStringLiteral(" \\ ") + text::singleBlanked(setup.groomLastName)
           + QStringLiteral(" Wedding");
}

QStringList guestCategories(const WeddingSetup& setup)
{
    return names::guestCategoryNames(setup.brideFirstName, setup.brideLastName, setup.groomFirstName, setup.groomLastName);
}

DbResult seedWedding(CDBConnection& db, const WeddingSetup& setup, const SeedHooks& hooks, SeededWedding* seeded)
{
    // The transaction opens before anything is written; if it cannot start, its result is returned
    // and no step runs.
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    // Keys collect in a local copy and reach the caller only after a successful commit, so the
    // caller's SeededWedding is never filled with keys of rows that were rolled back.
    SeededWedding keys;
    try {
        // The order matters: parties need the event key, the couple and the music need the party
        // keys, and the family names need the couple's group keys.
        keys.eventId = writeEvent(db, setup);
        writePickLists(db, setup);
        writeParties(db, setup, keys);
        seed::writeRegistry(db, keys.eventId);
        writeCouple(db, setup, keys);
        seed::writeMusic(db, keys.primaryPartyId, keys.receptionPartyId);
        seed::writeBudget(db, keys.eventId);
        writeCheckLists(db, setup, hooks, keys.eventId);
        writeFamilyNames(db, hooks, keys);
    } catch (const seed::Failure& failure) {
        return failure.result; // the transaction rolls back as it goes
    }
    // A failed commit is returned like a failed step, with seeded left untouched.
    const DbResult committed = transaction.commit();
    if (committed && seeded)
        *seeded = keys;
    return committed;
}

} // namespace events
