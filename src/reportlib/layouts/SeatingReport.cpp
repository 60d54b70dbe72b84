/*
 * Holds the parts that the table-assignment reports build their queries and headings from. These
 * are the party heading with particulars and four counts, and the SELECT start with party columns
 * plus style and food service. Next come the join of invitations to guests (optionally to tables)
 * and to meal choices, and the criteria on Parties columns joined to a branch's fixed condition.
 * Last is the per-row composing of the guest's name. The heading's counts are recomputed each time
 * a party heading is formatted.
 */
#include "reportlib/layouts/SeatingReport.h"

#include "invitations/AttendanceSummary.h"
#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"
#include "reportlib/layouts/PersonNameColumns.h"

namespace reportlib {

using kit::captioned;

// The common frame, but for the name these reports give their footer rule.
SeatingReport::SeatingReport(const QString& name, double headingHeight, QObject* parent)
    : CatalogueReport(name, Frame{.ruleName = QStringLiteral("Line1")}, parent)
{
    auto [party, partyEnd] = addPartyGroup(Length::twips(headingHeight));
    // Kept so that subclasses can reach the heading through partyHeading().
    m_party = party;
    addPartyParticulars(*party, 3150, 4590, 1800, true);
    addPartyCounts(*party, "lblInvitations", "txtInvitations");
    party->onFormat([this] { formatPartyHeading(); });
    (void)partyEnd;
}

const SqlCriteria::ColumnMap& SeatingReport::criteriaColumns()
{
    // No extra columns: only party fields. Built once.
    static const SqlCriteria::ColumnMap columns = partyCriteria();
    return columns;
}

QString SeatingReport::selectParty()
{
    // Ends in a comma and a space, so the caller must add at least one more column before the FROM
    // of guestJoin.
    return QStringLiteral("SELECT ") + partyColumns() + QStringLiteral(", Parties.Style AS Style, Parties.FoodService AS FoodService, ");
}

QString SeatingReport::guestJoin(bool withTables)
{
    QString join = QStringLiteral(" FROM Parties INNER JOIN Invitees ON Parties.PartyID = Invitees.PartyID "
                                  "INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID ");
    // The inner join drops invitations whose table id matches no table of their party.
    if (withTables)
        join += QStringLiteral("INNER JOIN Tables ON Invitees.PartyID = Tables.PartyID AND Invitees.TableID = Tables.TableID ");
    // The left join keeps guests without a meal choice, with their Menu columns Null.
    return join + QStringLiteral("LEFT JOIN Menu ON Invitees.MenuID = Menu.MenuID");
}

QString SeatingReport::branchWhere(const QString& fixed, SqlParams& params) const
{
    // The same column map for every branch, so every branch filters alike.
    return where().whereOn(criteriaColumns(), fixed, params);
}

void SeatingReport::bindAttending(SqlParams& params)
{
    // Appends one :attending entry; call it once for each parameter list that uses it.
    params.emplace_back(QStringLiteral(":attending"), db::yesNo(true));
}

QString SeatingReport::guestNameColumns() { return personNameColumns(); }

void SeatingReport::composeNameOn(Section& line)
{
    line.onFormat([this] {
        // personNameOf reads the five name columns, so the line's query must select
        // guestNameColumns().
        if (hasRow())
            field(QStringLiteral("txtName"))->setText(personNameOf(*this));
    });
}

void SeatingReport::formatPartyHeading()
{
    if (!hasRow())
        return;
    const qint64 partyId = value(QStringLiteral("PartyID")).toLongLong();
    invitations::AttendanceCounts counts{};
    // No category is passed here, so the counts cover the whole party.
    if (const DbResult result = invitations::AttendanceSummary(partyId, counts, lookupConnection()); !result)
        throw ReportError(result.message());
    // Attendees are every attending person, answered or not.
    const QStringList attendees = countsOf(QStringLiteral("SELECT Count(1) FROM Invitees WHERE PartyID = :partyId AND Attending = :attending"),
                                           {{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":attending"), db::yesNo(true)}});
    field(QStringLiteral("txtInvitations"))->setText(QString::number(counts[invitations::Invitations]));
    field(QStringLiteral("txtRSVPs"))->setText(QString::number(counts[invitations::Received]));
    field(QStringLiteral("txtInvitees"))->setText(QString::number(counts[invitations::Invitees]));
    field(QStringLiteral("txtAttendees"))->setText(attendees.value(0));
}

} // namespace reportlib

#include "moc_SeatingReport.cpp"
