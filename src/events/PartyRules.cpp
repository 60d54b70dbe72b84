/*
 * Reads and writes the Parties table for the events window, one statement per detail column. The
 * structural changes (adding, deleting, splitting or merging the ceremony and reception, and
 * changing the wedding date) each run in their own transaction through `commitOrFail`. Deleting a
 * party first collects the registry gifts its families gave, then deletes the party and recounts
 * those gifts. New parties get their setup rows from `writeDefaultSetups` inside the same
 * transaction.
 */
#include "events/PartyRules.h"

#include "events/PartySetups.h"
#include "gifts/RegistryRecount.h"
#include "platform/DbValues.h"
#include <QSqlQuery>
#include <QSqlRecord>

namespace events {

namespace {

// The column order here must match the order in which `partyOf` reads values by index; adding or
// moving a column means changing both.
const QString partyColumns = QStringLiteral(
    "PartyID, EventID, PartyName, PrimaryFlag, GivenBy, \"Date\", \"Time\", Theme, Address, City, State, "
    "PostalCode, Country, EstGuests, Style, Colors, FoodService, Notes");

// Column names come from this fixed table only, never from input.
QString columnOf(PartyText column)
{
    switch (column) {
    case PartyText::GivenBy: return QStringLiteral("GivenBy");
    case PartyText::Theme: return QStringLiteral("Theme");
    case PartyText::Address: return QStringLiteral("Address");
    case PartyText::PostalCode: return QStringLiteral("PostalCode");
    case PartyText::Country: return QStringLiteral("Country");
    case PartyText::Colors: return QStringLiteral("Colors");
    case PartyText::City: return QStringLiteral("City");
    case PartyText::State: return QStringLiteral("State");
    case PartyText::Style: return QStringLiteral("Style");
    case PartyText::FoodService: return QStringLiteral("FoodService");
    case PartyText::Notes: return QStringLiteral("Notes");
    }
    // Reached only for a value outside the enumeration, which yields an empty column name.
    return {};
}

DbResult updateColumn(CDBConnection& db, qint64 partyId, const QString& column, const QVariant& value)
{
    // Only the column name is placed into the text; the value and the key are bound parameters.
    // "Date" and "Time" arrive already quoted, as in `partyColumns`.
    return db.exec(QStringLiteral("UPDATE Parties SET %1 = :value WHERE PartyID = :partyId").arg(column),
                   {{QStringLiteral(":value"), value}, {QStringLiteral(":partyId"), partyId}});
}

// The registry items that a party's families gave, read before the party goes.
std::vector<qint64> giftsOfParties(const CDBConnection& db, const QString& partyCondition, const SqlParams& params,
                                   DbResult& result)
{
    // DISTINCT lists a gift once even when several of the party's family groups gave it.
    // `partyCondition` is appended after WHERE in this three-table join, so callers qualify their
    // columns with "Parties.", because PartyDetails also has a PartyID.
    DbRows<qint64> gifts = db.readRows(QStringLiteral("SELECT DISTINCT GiftsGiven.GiftID FROM GiftsGiven "
                                                      "INNER JOIN PartyDetails ON GiftsGiven.PartyGroupID = "
                                                      "PartyDetails.PartyGroupID "
                                                      "INNER JOIN Parties ON PartyDetails.PartyID = Parties.PartyID WHERE ")
                                           + partyCondition,
                                       params, [](const QSqlQuery& row) { return row.value(0).toLongLong(); });
    result = gifts.result;
    return std::move(gifts.rows);
}

using gifts::recountRegistry;

// Deletes the parties matching `condition` (everything recorded for them goes by cascade) and
// recounts the registry; inside the caller's transaction.
DbResult deletePartiesWhere(CDBConnection& db, const QString& condition, const SqlParams& params)
{
    DbResult result;
    // The gifts must be read before the delete: once the Parties rows are gone, the join through
    // Parties matches nothing and the recount would miss them.
    const std::vector<qint64> gifts = giftsOfParties(db, condition, params, result);
    if (!result)
        return result;
    if (DbResult r = db.exec(QStringLiteral("DELETE FROM Parties WHERE ") + condition, params); !r)
        return r;
    // Recounts only the gifts collected above, not the whole registry.
    return recountRegistry(db, gifts);
}

// One Parties row, its columns in the order of `partyColumns`.
PartyRecord partyOf(const QSqlQuery& row)
{
    PartyRecord p;
    int i = 0;
    p.partyId = row.value(i++).toLongLong();
    p.eventId = row.value(i++).toLongLong();
    p.name = db::toText(row.value(i++));
    p.primaryFlag = row.value(i++).toInt();
    p.givenBy = db::toText(row.value(i++));
    p.date = db::toDate(row.value(i++));
    p.time = db::toTime(row.value(i++));
    p.theme = db::toText(row.value(i++));
    p.address = db::toText(row.value(i++));
    p.city = db::toText(row.value(i++));
    p.state = db::toText(row.value(i++));
    p.postalCode = db::toText(row.value(i++));
    p.country = db::toText(row.value(i++));
    // A Null guest count stays an empty optional; `toLongLong` alone would turn it into 0.
    const QVariant guests = row.value(i++);
    if (!guests.isNull())
        p.estGuests = guests.toLongLong();
    p.style = db::toText(row.value(i++));
    p.colors = db::toText(row.value(i++));
    p.foodService = db::toText(row.value(i++));
    p.notes = db::toText(row.value(i++));
    return p;
}

// Rolls back and passes on the step's own error when a step failed. Otherwise the commit's result
// is returned, so a failed commit is reported too.
DbResult commitOrFail(DbTransaction& transaction, const DbResult& result)
{
    if (!result) {
        transaction.rollback();
        return result;
    }
    return transaction.commit();
}

} // namespace

QString ceremonyName() { return QStringLiteral("Ceremony"); }
QString receptionName() { return QStringLiteral("Reception"); }
QString ceremonyAndReceptionName() { return QStringLiteral("Ceremony and Reception"); }

std::vector<PartyEntry> listParties(const CDBConnection& db, qint64 eventId, DbResult* result)
{
    DbRows<PartyEntry> parties = db.readRows(
        QStringLiteral("SELECT PartyID, PartyName, PrimaryFlag FROM Parties WHERE EventID = :eventId"),
        {{QStringLiteral(":eventId"), eventId}}, [](const QSqlQuery& row) {
            // Uses the column order of the SELECT: key, name, flag.
            return PartyEntry{row.value(0).toLongLong(), db::toText(row.value(1)), row.value(2).toInt()};
        });
    if (result)
        *result = parties.result;
    return std::move(parties.rows);
}

std::optional<PartyRecord> loadParty(const CDBConnection& db, qint64 partyId, DbResult* result)
{
    DbRow<PartyRecord> party = db.readRow(QStringLiteral("SELECT ") + partyColumns
                                              + QStringLiteral(" FROM Parties WHERE PartyID = :partyId"),
                                          {{QStringLiteral(":partyId"), partyId}}, partyOf);
    if (result)
        *result = party.result;
    return party.row;
}

QStringList distinctPartyValues(const CDBConnection& db, PartyText column)
{
    QStringList values;
    // The column name appears three times through %1. A party whose column is Null is skipped,
    // while an empty text is kept as a value.
    db.forEachRow(QStringLiteral("SELECT DISTINCT %1 FROM Parties WHERE %1 IS NOT NULL ORDER BY %1 COLLATE LOCALE").arg(columnOf(column)), {},
                  [&](const QSqlQuery& row) { values << row.value(0).toString(); });
    return values;
}

DbResult saveText(CDBConnection& db, qint64 partyId, PartyText column, const QString& value)
{
    // Trimming means "  Paris " is stored as "Paris", and a text of blanks is stored as the empty
    // text.
    return updateColumn(db, partyId, columnOf(column), value.trimmed());
}

DbResult saveEstGuests(CDBConnection& db, qint64 partyId, qint64 guests)
{
    return updateColumn(db, partyId, QStringLiteral("EstGuests"), guests);
}

DbResult saveDate(CDBConnection& db, qint64 partyId, const std::optional<QDate>& date)
{
    return updateColumn(db, partyId, QStringLiteral("\"Date\""), db::date(date));
}

DbResult saveTime(CDBConnection& db, qint64 partyId, const std::optional<QTime>& time)
{
    return updateColumn(db, partyId, QStringLiteral("\"Time\""), db::time(time));
}

WeddingDateChange changeWeddingDate(CDBConnection& db, qint64 eventId, qint64 partyId,
                                    const std::optional<QDate>& date, const checklists::Prompts& prompts,
                                    const QDate& today)
{
    WeddingDateChange change;
    DbTransaction transaction(db);
    if (!transaction.active()) {
        change.result = transaction.result();
        return change;
    }
    // The checklists are regenerated before the date is stored, so a refusal or failure here rolls
    // back before anything about the date is written.
    const checklists::Outcome outcome = checklists::CreateCheckLists(date, eventId, db, prompts, today);
    if (!outcome.error) {
        transaction.rollback();
        change.result = outcome.error;
        return change;
    }
    // A refusal returns with `refused` set and leaves `result` at its default.
    if (outcome.refused()) {
        transaction.rollback();
        change.refused = true;
        return change;
    }
    // The date is written only after the checklists succeed, and a failure at this point rolls the
    // new checklists back with it.
    change.result = commitOrFail(transaction, saveDate(db, partyId, date));
    return change;
}

DbResult renameParty(CDBConnection& db, qint64 partyId, const QString& name)
{
    return updateColumn(db, partyId, QStringLiteral("PartyName"), name.trimmed());
}

bool isReservedPartyName(const QString& name)
{
    return name == ceremonyName() || name == receptionName() || name == ceremonyAndReceptionName();
}

AddedParty addParty(CDBConnection& db, qint64 eventId, const QString& name)
{
    AddedParty added;
    DbTransaction transaction(db);
    if (!transaction.active()) {
        added.result = transaction.result();
        return added;
    }
    DbResult r = db.exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (:eventId, :name)"),
                         {{QStringLiteral(":eventId"), eventId}, {QStringLiteral(":name"), name.trimmed()}});
    if (r) {
        // The new key must be read right after the INSERT, before the setup statements run on the
        // same connection.
        added.partyId = db.lastInsertId();
        r = writeDefaultSetups(db, added.partyId, PartyKind::Other);
    }
    added.result = commitOrFail(transaction, r);
    // After any failure the insert was rolled back, so the key is cleared rather than handed back
    // as a party that does not exist.
    if (!added.result)
        added.partyId = 0;
    return added;
}

DbResult deleteParty(CDBConnection& db, qint64 partyId)
{
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    // Qualified as "Parties.PartyID" because the condition also goes into the gift query's join,
    // where the name alone would be ambiguous.
    return commitOrFail(transaction, deletePartiesWhere(db, QStringLiteral("Parties.PartyID = :partyId"),
                                                        {{QStringLiteral(":partyId"), partyId}}));
}

qint64 primaryPartyCount(const CDBConnection& db, qint64 eventId)
{
    return db.value(QStringLiteral("SELECT Count(1) FROM Parties WHERE EventID = :eventId AND PrimaryFlag > 0"),
                    {{QStringLiteral(":eventId"), eventId}})
        .toLongLong();
}

DbResult separateCeremonyAndReception(CDBConnection& db, qint64 eventId)
{
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    // Each step runs only if the one before succeeded, so a failure at any step leaves `r` holding
    // its error for `commitOrFail` to roll back.
    DbResult r = db.exec(
        QStringLiteral("INSERT INTO Parties (EventID, PartyName, PrimaryFlag) VALUES (:eventId, :name, :flag)"),
        {{QStringLiteral(":eventId"), eventId}, {QStringLiteral(":name"), receptionName()},
         {QStringLiteral(":flag"), ReceptionFlag}});
    if (r)
        r = writeDefaultSetups(db, db.lastInsertId(), PartyKind::Other);
    if (r)
        r = db.exec(QStringLiteral("UPDATE Parties SET PartyName = :name WHERE EventID = :eventId AND PrimaryFlag = :flag"),
                    {{QStringLiteral(":name"), ceremonyName()}, {QStringLiteral(":eventId"), eventId},
                     {QStringLiteral(":flag"), CeremonyFlag}});
    return commitOrFail(transaction, r);
}

DbResult combineCeremonyAndReception(CDBConnection& db, qint64 eventId)
{
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    // Goes through `deletePartiesWhere` rather than a plain DELETE, so the registry is recounted
    // for the gifts the reception's families gave.
    DbResult r = deletePartiesWhere(db, QStringLiteral("Parties.EventID = :eventId AND Parties.PrimaryFlag = :flag"),
                                    {{QStringLiteral(":eventId"), eventId}, {QStringLiteral(":flag"), ReceptionFlag}});
    if (r)
        r = db.exec(QStringLiteral("UPDATE Parties SET PartyName = :name WHERE EventID = :eventId AND PrimaryFlag = :flag"),
                    {{QStringLiteral(":name"), ceremonyAndReceptionName()}, {QStringLiteral(":eventId"), eventId},
                     {QStringLiteral(":flag"), CeremonyFlag}});
    return commitOrFail(transaction, r);
}

} // namespace events
