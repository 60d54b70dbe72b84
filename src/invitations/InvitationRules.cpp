#include "invitations/InvitationRules.h"

#include "gifts/RegistryRecount.h"
#include "names/COrvFunctions.h"
#include "names/NameConfig.h"
#include "platform/DbValues.h"

#include <QObject>
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace invitations {

namespace {

struct StoredInvitation {
    qint64 guestId = 0;
    bool primary = false;
};

// The family's row at the party, with what withdrawing it would lose.
struct StoredFamily {
    qint64 partyGroupId = 0;
    FamilyAnswers answers;
};

// What is stored of one family at the party.
struct StoredState {
    std::vector<StoredInvitation> invitations;
    std::optional<StoredFamily> family;
};

// `items` as a JSON array, each element as `element` writes it.
template <typename Item, typename Element>
QString jsonArray(const std::vector<Item>& items, Element element)
{
    QString json(QLatin1Char('['));
    for (const Item& item : items) {
        if (json.size() > 1)
            json += QLatin1Char(',');
        json += element(item);
    }
    return json + QLatin1Char(']');
}

StoredInvitation invitationOf(const QSqlQuery& row, int first)
{
    return StoredInvitation{row.value(first).toLongLong(), db::toBool(row.value(first + 1))};
}

// Registry gifts and other gifts count as sent gifts even with "Gift Received?" clear and no
// description: they go with the row as well.
const QString FamilyColumns = QStringLiteral(
    "PartyGroupID, RSVPd, GReceived, GDescription, "
    "EXISTS (SELECT 1 FROM GiftsGiven WHERE GiftsGiven.PartyGroupID = PartyDetails.PartyGroupID), "
    "EXISTS (SELECT 1 FROM OtherGifts WHERE OtherGifts.PartyGroupID = PartyDetails.PartyGroupID)");

StoredFamily familyOf(const QSqlQuery& row, int first)
{
    StoredFamily family;
    family.partyGroupId = row.value(first).toLongLong();
    family.answers.answered = db::toBool(row.value(first + 1));
    family.answers.sentGifts = db::toBool(row.value(first + 2)) || !db::toText(row.value(first + 3)).trimmed().isEmpty()
        || row.value(first + 4).toInt() != 0 || row.value(first + 5).toInt() != 0;
    return family;
}

// One family's stored state, read for a single save.
DbResult readStored(const CDBConnection& db, qint64 partyId, qint64 groupId, StoredState& state)
{
    const SqlParams params{{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":groupId"), groupId}};
    DbRows<StoredInvitation> invitations =
        db.readRows(QStringLiteral("SELECT Invitees.GuestID, Invitees.\"Primary\" FROM Invitees "
                                   "INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                                   "WHERE Invitees.PartyID = :partyId AND GuestNames.GroupID = :groupId "
                                   "ORDER BY Invitees.GuestID"),
                    params, [](const QSqlQuery& row) { return invitationOf(row, 0); });
    if (!invitations.result)
        return invitations.result;
    state.invitations = std::move(invitations.rows);
    DbRow<StoredFamily> family =
        db.readRow(QStringLiteral("SELECT %1 FROM PartyDetails WHERE PartyID = :partyId AND GroupID = :groupId")
                       .arg(FamilyColumns),
                   params, [](const QSqlQuery& row) { return familyOf(row, 0); });
    state.family = std::move(family.row);
    return family.result;
}

// Every family's stored state at the party, in two passes, for the bulk saves.
DbResult readAllStored(const CDBConnection& db, qint64 partyId, std::unordered_map<qint64, StoredState>& states)
{
    const SqlParams params{{QStringLiteral(":partyId"), partyId}};
    DbResult read = db.forEachRow(QStringLiteral("SELECT GuestNames.GroupID, Invitees.GuestID, Invitees.\"Primary\" "
                                                 "FROM Invitees INNER JOIN GuestNames "
                                                 "ON GuestNames.GuestID = Invitees.GuestID "
                                                 "WHERE Invitees.PartyID = :partyId ORDER BY Invitees.GuestID"),
                                  params, [&](const QSqlQuery& row) {
                                      states[row.value(0).toLongLong()].invitations.push_back(invitationOf(row, 1));
                                  });
    if (!read)
        return read;
    return db.forEachRow(QStringLiteral("SELECT GroupID, %1 FROM PartyDetails WHERE PartyID = :partyId").arg(FamilyColumns),
                         params, [&](const QSqlQuery& row) {
                             StoredState& state = states[row.value(0).toLongLong()];
                             if (!state.family)
                                 state.family = familyOf(row, 1);
                         });
}

// What a save of one row changes, worked out from the row and what is stored.
struct RowPlan {
    std::vector<qint64> staying; // in the family's order; the first is Primary
    std::vector<qint64> toInvite;
    std::vector<qint64> toWithdraw;
    bool losesFamilyRow = false;
};

const StoredInvitation* storedOf(const StoredState& state, qint64 guestId)
{
    const auto found = std::find_if(state.invitations.begin(), state.invitations.end(),
                                    [&](const StoredInvitation& s) { return s.guestId == guestId; });
    return found == state.invitations.end() ? nullptr : &*found;
}

// Who stays invited, in the family's order: a named cell as it shows, an unnamed one as stored,
// and anyone stored but not in the row (added to the family since the grid was filled) last.
RowPlan planRow(const FamilyRow& row, const StoredState& state)
{
    RowPlan plan;
    std::vector<qint64> inRow;
    for (const PersonCell& cell : row.cells) {
        if (cell.guestId == 0)
            continue;
        inRow.push_back(cell.guestId);
        const bool isStored = storedOf(state, cell.guestId) != nullptr;
        const bool wanted = cell.name.trimmed().isEmpty() ? isStored : cell.invited;
        if (wanted)
            plan.staying.push_back(cell.guestId);
        if (wanted && !isStored)
            plan.toInvite.push_back(cell.guestId);
        else if (!wanted && isStored)
            plan.toWithdraw.push_back(cell.guestId);
    }
    for (const StoredInvitation& s : state.invitations) {
        if (std::find(inRow.begin(), inRow.end(), s.guestId) == inRow.end())
            plan.staying.push_back(s.guestId);
    }
    plan.losesFamilyRow = plan.staying.empty() && state.family.has_value();
    return plan;
}

// Whether the save may go ahead: a withdrawal that loses an answer or gifts asks first.
bool mayWithdraw(const FamilyRow& row, const RowPlan& plan, const StoredState& state, Withdrawal withdrawal,
                 const AskQuestion& ask)
{
    if (!plan.losesFamilyRow || withdrawal != Withdrawal::Ask)
        return true;
    const FamilyAnswers& lost = state.family->answers;
    return !(lost.answered || lost.sentGifts) || (ask && ask(withdrawalWarning(row.lastName, lost)));
}

// The writes of family-row saves at one party. Each statement is prepared at its first use and
// re-bound for every row after it, so a bulk save of thousands of families prepares a handful.
class RowWriter {
public:
    RowWriter(CDBConnection& db, qint64 partyId) : m_db(db), m_party(partyId) {}

    // Writes the plan of one row. A withdrawn family's gifts are added to `gifts`, to be recounted
    // by the caller once its deletes are done.
    DbResult write(qint64 groupId, const RowPlan& plan, const StoredState& state, std::vector<qint64>& gifts)
    {
        for (qint64 guestId : plan.toWithdraw) {
            if (DbResult r = run(m_deleteInvitee, "DELETE FROM Invitees WHERE PartyID = :partyId AND GuestID = :guestId",
                                 {{QStringLiteral(":partyId"), m_party}, {QStringLiteral(":guestId"), guestId}});
                !r)
                return r;
        }
        if (plan.staying.empty())
            return plan.losesFamilyRow ? withdrawFamily(state.family->partyGroupId, gifts) : DbResult{};
        if (!state.family && m_holdInserts) {
            m_heldFamilies.push_back(groupId);
        } else if (!state.family) {
            if (DbResult r = run(m_insertFamily, "INSERT INTO PartyDetails (PartyID, GroupID) VALUES (:partyId, :groupId)",
                                 {{QStringLiteral(":partyId"), m_party}, {QStringLiteral(":groupId"), groupId}});
                !r)
                return r;
        }
        const qint64 primary = plan.staying.front();
        for (qint64 guestId : plan.toInvite) {
            if (m_holdInserts) {
                m_heldInvitees.push_back({guestId, guestId == primary});
                continue;
            }
            if (DbResult r = insertInvitee(guestId, guestId == primary); !r)
                return r;
        }
        for (qint64 guestId : plan.staying) {
            const StoredInvitation* s = storedOf(state, guestId);
            if (!s || s->primary == (guestId == primary))
                continue;
            if (DbResult r = run(m_setPrimary,
                                 "UPDATE Invitees SET \"Primary\" = :primary WHERE PartyID = :partyId AND GuestID = :guestId",
                                 {{QStringLiteral(":primary"), db::yesNo(guestId == primary)},
                                  {QStringLiteral(":partyId"), m_party}, {QStringLiteral(":guestId"), guestId}});
                !r)
                return r;
        }
        return {};
    }

    // For a bulk save: the registry gifts of every family row at the party, read in one pass
    // before anything is deleted, instead of one read per withdrawn family.
    DbResult readGiftsOfParty()
    {
        m_giftsByFamily.emplace();
        return m_db.forEachRow(QStringLiteral("SELECT DISTINCT GiftsGiven.PartyGroupID, GiftsGiven.GiftID FROM GiftsGiven "
                                              "INNER JOIN PartyDetails ON PartyDetails.PartyGroupID = GiftsGiven.PartyGroupID "
                                              "WHERE PartyDetails.PartyID = :partyId"),
                               {{QStringLiteral(":partyId"), m_party}}, [this](const QSqlQuery& row) {
                                   (*m_giftsByFamily)[row.value(0).toLongLong()].push_back(row.value(1).toLongLong());
                               });
    }

    // For a bulk save: the new family rows and invitations are held and written by writeHeld() in
    // two statements, the families in the order met (their PartyGroupIDs as row by row), the
    // persons by GuestID so that the indexes on Invitees grow at one end. Thousands of statements
    // run one by one cost more than the rows they add.
    void holdInserts() { m_holdInserts = true; }
    DbResult writeHeld()
    {
        if (DbResult r = insertHeld(m_heldFamilies,
                                    QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) "
                                                   "SELECT :partyId, value FROM json_each(:rows) ORDER BY key"),
                                    [](qint64 groupId) { return QString::number(groupId); });
            !r)
            return r;
        std::sort(m_heldInvitees.begin(), m_heldInvitees.end(),
                  [](const StoredInvitation& a, const StoredInvitation& b) { return a.guestId < b.guestId; });
        return insertHeld(m_heldInvitees,
                          QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") "
                                         "SELECT :partyId, value ->> 0, value ->> 1 FROM json_each(:rows)"),
                          [](const StoredInvitation& held) -> QString {
                              return QStringLiteral("[") + QString::number(held.guestId)
                                  + (held.primary ? QLatin1String(",-1]") : QLatin1String(",0]"));
                          });
    }

private:
    // Runs the INSERT `sql` for the party over `held` as the JSON array `:rows` (each element as
    // `element` writes it) and empties `held` once it is stored.
    template <typename Item, typename Element>
    DbResult insertHeld(std::vector<Item>& held, const QString& sql, Element element)
    {
        if (held.empty())
            return {};
        const DbResult inserted =
            m_db.exec(sql, {{QStringLiteral(":partyId"), m_party}, {QStringLiteral(":rows"), jsonArray(held, element)}});
        if (inserted)
            held.clear();
        return inserted;
    }

    DbResult insertInvitee(qint64 guestId, bool primary)
    {
        return run(m_insertInvitee, "INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (:partyId, :guestId, :primary)",
                   {{QStringLiteral(":partyId"), m_party}, {QStringLiteral(":guestId"), guestId},
                    {QStringLiteral(":primary"), db::yesNo(primary)}});
    }

    DbResult run(std::optional<DbStatement>& statement, const char* sql, const SqlParams& params)
    {
        if (!statement)
            statement.emplace(m_db.statement(QString::fromLatin1(sql)));
        return statement->run(params);
    }

    // Deletes the family's row at the party (its gifts, other gifts, hotel rooms and name rows go
    // by cascade), noting the registry gifts it held.
    DbResult withdrawFamily(qint64 partyGroupId, std::vector<qint64>& gifts)
    {
        const SqlParams params{{QStringLiteral(":partyGroupId"), partyGroupId}};
        if (m_giftsByFamily) {
            const auto given = m_giftsByFamily->find(partyGroupId);
            if (given != m_giftsByFamily->end())
                gifts.insert(gifts.end(), given->second.begin(), given->second.end());
        } else {
            const DbResult read = m_db.forEachRow(
                QStringLiteral("SELECT DISTINCT GiftID FROM GiftsGiven WHERE PartyGroupID = :partyGroupId"), params,
                [&](const QSqlQuery& row) { gifts.push_back(row.value(0).toLongLong()); });
            if (!read)
                return read;
        }
        return run(m_deleteFamily, "DELETE FROM PartyDetails WHERE PartyGroupID = :partyGroupId", params);
    }

    CDBConnection& m_db;
    qint64 m_party;
    std::optional<DbStatement> m_deleteInvitee;
    std::optional<DbStatement> m_insertFamily;
    std::optional<DbStatement> m_insertInvitee;
    std::optional<DbStatement> m_setPrimary;
    std::optional<DbStatement> m_deleteFamily;
    std::optional<std::unordered_map<qint64, std::vector<qint64>>> m_giftsByFamily;
    bool m_holdInserts = false;
    std::vector<qint64> m_heldFamilies;
    std::vector<StoredInvitation> m_heldInvitees;
};

SaveResult failed(const DbResult& result) { return {SaveOutcome::Failed, result}; }

// Brings the registry back to the gifts that remain, each gift once, and commits.
SaveResult finishSave(CDBConnection& db, DbTransaction& transaction, std::vector<qint64>& gifts)
{
    std::sort(gifts.begin(), gifts.end());
    gifts.erase(std::unique(gifts.begin(), gifts.end()), gifts.end());
    if (DbResult r = ::gifts::recountRegistry(db, gifts); !r)
        return failed(r);
    if (DbResult r = transaction.commit(); !r)
        return failed(r);
    return {};
}

} // namespace

QString withdrawalWarning(const QString& lastName, const FamilyAnswers& lost)
{
    QString what;
    QString loses;
    if (lost.answered && lost.sentGifts) {
        what = QStringLiteral("already RSVPd and sent gifts ");
        loses = QStringLiteral("RSVP information and gift information ");
    } else if (lost.answered) {
        what = QStringLiteral("already RSVPd ");
        loses = QStringLiteral("RSVP information ");
    } else if (lost.sentGifts) {
        what = QStringLiteral("sent gifts ");
        loses = QStringLiteral("gift information ");
    }
    return QObject::tr("The %1 party has %2for this event/party.  If you remove them from your invitation list, "
                       "you will lose their %3for this event.  Do you want to continue? ")
        .arg(lastName, what, loses);
}

SaveResult SaveFamilyRow(CDBConnection& db, qint64 partyId, const FamilyRow& row, Withdrawal withdrawal,
                         const AskQuestion& ask)
{
    StoredState state;
    if (DbResult r = readStored(db, partyId, row.groupId, state); !r)
        return failed(r);
    const RowPlan plan = planRow(row, state);
    // Asked before the transaction begins, so no write waits on the user.
    if (!mayWithdraw(row, plan, state, withdrawal, ask))
        return {SaveOutcome::Declined, {}};

    DbTransaction transaction(db);
    if (!transaction.active())
        return failed(transaction.result());
    RowWriter writer(db, partyId);
    std::vector<qint64> gifts;
    if (DbResult r = writer.write(row.groupId, plan, state, gifts); !r)
        return failed(r);
    return finishSave(db, transaction, gifts);
}

SaveResult SaveFamilyRows(CDBConnection& db, qint64 partyId, const std::vector<const FamilyRow*>& rows,
                          Withdrawal withdrawal, const AskQuestion& ask)
{
    DbTransaction transaction(db);
    if (!transaction.active())
        return failed(transaction.result());
    std::unordered_map<qint64, StoredState> states;
    if (DbResult r = readAllStored(db, partyId, states); !r)
        return failed(r);
    RowWriter writer(db, partyId);
    writer.holdInserts();
    if (withdrawal == Withdrawal::Suppressed) {
        if (DbResult r = writer.readGiftsOfParty(); !r)
            return failed(r);
    }
    std::vector<qint64> gifts;
    std::unordered_set<qint64> written;
    const StoredState nothing;
    for (const FamilyRow* row : rows) {
        // A family met a second time is read again: its first save changed what is stored.
        const bool again = !written.insert(row->groupId).second;
        StoredState reread;
        if (again) {
            if (DbResult r = writer.writeHeld(); !r)
                return failed(r);
            if (DbResult r = readStored(db, partyId, row->groupId, reread); !r)
                return failed(r);
        }
        const auto found = states.find(row->groupId);
        const StoredState& state = again ? reread : (found == states.end() ? nothing : found->second);
        const RowPlan plan = planRow(*row, state);
        if (!mayWithdraw(*row, plan, state, withdrawal, ask))
            continue;
        if (DbResult r = writer.write(row->groupId, plan, state, gifts); !r)
            return failed(r);
    }
    if (DbResult r = writer.writeHeld(); !r)
        return failed(r);
    return finishSave(db, transaction, gifts);
}

DbResult RefreshMergeNames(CDBConnection& db, qint64 partyId, const std::vector<FamilyRow>& rows)
{
    if (std::none_of(rows.begin(), rows.end(), [](const FamilyRow& row) { return row.changed; }))
        return {};
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    const names::COrvFunctions functions;
    const qint32 party = static_cast<qint32>(names::PaperKind::Party);
    if (DbResult r = functions.GetMergeNames(partyId, names::FormalPaperId, party, db); !r)
        return r;
    if (DbResult r = functions.GetMergeNames(partyId, names::CasualPaperId, party, db); !r)
        return r;
    return transaction.commit();
}

} // namespace invitations
