#include "invitations/InvitationRules.h"

#include "gifts/RegistryRecount.h"
#include "names/COrvFunctions.h"
#include "names/NameConfig.h"
#include "platform/DbValues.h"

#include <QObject>
#include <algorithm>
#include <optional>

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

DbRows<StoredInvitation> readInvitations(const CDBConnection& db, qint64 partyId, qint64 groupId)
{
    return db.readRows(QStringLiteral("SELECT Invitees.GuestID, Invitees.\"Primary\" FROM Invitees "
                                      "INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                                      "WHERE Invitees.PartyID = :partyId AND GuestNames.GroupID = :groupId"),
                       {{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":groupId"), groupId}},
                       [](const QSqlQuery& row) {
                           return StoredInvitation{row.value(0).toLongLong(), db::toBool(row.value(1))};
                       });
}

// Registry gifts and other gifts count as sent gifts even with "Gift Received?" clear and no
// description: they go with the row as well.
DbRow<StoredFamily> readFamily(const CDBConnection& db, qint64 partyId, qint64 groupId)
{
    return db.readRow(
        QStringLiteral("SELECT PartyGroupID, RSVPd, GReceived, GDescription, "
                       "EXISTS (SELECT 1 FROM GiftsGiven WHERE GiftsGiven.PartyGroupID = PartyDetails.PartyGroupID), "
                       "EXISTS (SELECT 1 FROM OtherGifts WHERE OtherGifts.PartyGroupID = PartyDetails.PartyGroupID) "
                       "FROM PartyDetails WHERE PartyID = :partyId AND GroupID = :groupId"),
        {{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":groupId"), groupId}}, [](const QSqlQuery& row) {
            StoredFamily family;
            family.partyGroupId = row.value(0).toLongLong();
            family.answers.answered = db::toBool(row.value(1));
            family.answers.sentGifts = db::toBool(row.value(2)) || !db::toText(row.value(3)).trimmed().isEmpty()
                || row.value(4).toInt() != 0 || row.value(5).toInt() != 0;
            return family;
        });
}

// Deletes the family's row at the party (its gifts, other gifts, hotel rooms and name rows go by
// cascade) and brings the registry back to the gifts that remain.
DbResult withdrawFamily(CDBConnection& db, qint64 partyGroupId)
{
    const SqlParams params{{QStringLiteral(":partyGroupId"), partyGroupId}};
    const DbRows<qint64> gifts =
        db.readRows(QStringLiteral("SELECT DISTINCT GiftID FROM GiftsGiven WHERE PartyGroupID = :partyGroupId"), params,
                    [](const QSqlQuery& row) { return row.value(0).toLongLong(); });
    if (!gifts.result)
        return gifts.result;
    if (DbResult r = db.exec(QStringLiteral("DELETE FROM PartyDetails WHERE PartyGroupID = :partyGroupId"), params); !r)
        return r;
    return ::gifts::recountRegistry(db, gifts.rows);
}

SaveResult failed(const DbResult& result) { return {SaveOutcome::Failed, result}; }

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
    const DbRows<StoredInvitation> stored = readInvitations(db, partyId, row.groupId);
    if (!stored.result)
        return failed(stored.result);
    const DbRow<StoredFamily> family = readFamily(db, partyId, row.groupId);
    if (!family.result)
        return failed(family.result);

    const auto storedOf = [&](qint64 guestId) -> const StoredInvitation* {
        const auto found = std::find_if(stored.rows.begin(), stored.rows.end(),
                                        [&](const StoredInvitation& s) { return s.guestId == guestId; });
        return found == stored.rows.end() ? nullptr : &*found;
    };

    // Who stays invited, in the family's order: a named cell as it shows, an unnamed one as stored,
    // and anyone stored but not in the row (added to the family since the grid was filled) last.
    std::vector<qint64> staying;
    std::vector<qint64> toInvite;
    std::vector<qint64> toWithdraw;
    std::vector<qint64> inRow;
    for (const PersonCell& cell : row.cells) {
        if (cell.guestId == 0)
            continue;
        inRow.push_back(cell.guestId);
        const bool isStored = storedOf(cell.guestId) != nullptr;
        const bool wanted = cell.name.trimmed().isEmpty() ? isStored : cell.invited;
        if (wanted)
            staying.push_back(cell.guestId);
        if (wanted && !isStored)
            toInvite.push_back(cell.guestId);
        else if (!wanted && isStored)
            toWithdraw.push_back(cell.guestId);
    }
    for (const StoredInvitation& s : stored.rows) {
        if (std::find(inRow.begin(), inRow.end(), s.guestId) == inRow.end())
            staying.push_back(s.guestId);
    }

    const bool losesFamilyRow = staying.empty() && family.row.has_value();
    if (losesFamilyRow && withdrawal == Withdrawal::Ask) {
        const FamilyAnswers& lost = family.row->answers;
        // Asked before the transaction begins, so no write waits on the user.
        if ((lost.answered || lost.sentGifts) && !(ask && ask(withdrawalWarning(row.lastName, lost))))
            return {SaveOutcome::Declined, {}};
    }

    DbTransaction transaction(db);
    if (!transaction.active())
        return failed(transaction.result());

    for (qint64 guestId : toWithdraw) {
        if (DbResult r = db.exec(QStringLiteral("DELETE FROM Invitees WHERE PartyID = :partyId AND GuestID = :guestId"),
                                 {{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":guestId"), guestId}});
            !r)
            return failed(r);
    }

    if (staying.empty()) {
        if (losesFamilyRow) {
            if (DbResult r = withdrawFamily(db, family.row->partyGroupId); !r)
                return failed(r);
        }
    } else {
        if (!family.row) {
            if (DbResult r = db.exec(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (:partyId, :groupId)"),
                                     {{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":groupId"), row.groupId}});
                !r)
                return failed(r);
        }
        const qint64 primary = staying.front();
        for (qint64 guestId : toInvite) {
            if (DbResult r = db.exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") "
                                                    "VALUES (:partyId, :guestId, :primary)"),
                                     {{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":guestId"), guestId},
                                      {QStringLiteral(":primary"), db::yesNo(guestId == primary)}});
                !r)
                return failed(r);
        }
        for (qint64 guestId : staying) {
            const StoredInvitation* s = storedOf(guestId);
            if (!s || s->primary == (guestId == primary))
                continue;
            if (DbResult r = db.exec(QStringLiteral("UPDATE Invitees SET \"Primary\" = :primary "
                                                    "WHERE PartyID = :partyId AND GuestID = :guestId"),
                                     {{QStringLiteral(":primary"), db::yesNo(guestId == primary)},
                                      {QStringLiteral(":partyId"), partyId}, {QStringLiteral(":guestId"), guestId}});
                !r)
                return failed(r);
        }
    }

    if (DbResult r = transaction.commit(); !r)
        return failed(r);
    return {};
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
