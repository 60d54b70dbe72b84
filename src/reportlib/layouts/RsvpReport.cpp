/*
 * Sets up the party heading shared by the RSVP reports and fills its four counts each time a
 * heading is formatted. Invitations, answers and invitees come from invitations::AttendanceSummary
 * on the lookup connection. Attendees come from a separate count that joins groups, guests and
 * invitations. Both counts take the category criterion when the report's conditions hold one, so
 * they match the filtered listing.
 */
#include "reportlib/layouts/RsvpReport.h"

#include "invitations/AttendanceSummary.h"
#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"

namespace reportlib {

using kit::captioned;

RsvpReport::RsvpReport(const QString& name, Length headingHeight, QObject* parent) : CatalogueReport(name, parent)
{
    auto [party, partyEnd] = addPartyGroup(headingHeight);
    addPartyParticulars(*party, 3150, 4590, 1800, true);
    // The notes end before the counts beside them, whose last line they share.
    captioned(*party, "lblPNotes", tr("Notes:"), 90, 990, 1080, "txtPNotes", 6210, QStringLiteral("Notes")).setCanGrow(true);
    addPartyCounts(*party, "lblNumInvitations", "txtNumInvitations");
    party->onFormat([this] { formatPartyHeading(); });
    (void)partyEnd;
}

const SqlCriteria::ColumnMap& RsvpReport::criteriaColumns()
{
    // Built once, on the first call, and shared by both reports.
    static const SqlCriteria::ColumnMap columns = partyCriteria({"PartyDetails.PartyID", "GroupIDs.Category", "PartyDetails.RSVPd"});
    return columns;
}

void RsvpReport::formatPartyHeading()
{
    if (!hasRow())
        return;
    const qint64 partyId = value(QStringLiteral("PartyID")).toLongLong();
    // The counts follow a category criterion, its value bound on its own.
    const QString category = where().equalTo(QStringLiteral("GroupIDs.Category")).toString();
    invitations::AttendanceCounts counts{};
    // A failed summary stops the report with its message instead of printing wrong counts.
    if (const DbResult result = invitations::AttendanceSummary(partyId, counts, lookupConnection(), category); !result)
        throw ReportError(result.message());
    // Attendees are every attending person, answered or not.
    QString sql = QStringLiteral("SELECT Count(1) FROM (GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID) "
                                 "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                                 "WHERE Invitees.PartyID = :partyId AND Invitees.Attending = :attending");
    // The truth value is bound through db::yesNo rather than written into the text, so it matches
    // the stored form.
    SqlParams params{{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":attending"), db::yesNo(true)}};
    // Without a category the count covers the whole party.
    if (!category.isEmpty()) {
        // Compared under the connection's LOCALE collation rather than by bytes.
        sql += QStringLiteral(" AND GroupIDs.Category = :category COLLATE LOCALE");
        params.emplace_back(QStringLiteral(":category"), category);
    }
    field(QStringLiteral("txtNumInvitations"))->setText(QString::number(counts[invitations::Invitations]));
    field(QStringLiteral("txtRSVPs"))->setText(QString::number(counts[invitations::Received]));
    field(QStringLiteral("txtInvitees"))->setText(QString::number(counts[invitations::Invitees]));
    // value(0) gives an empty text when the count returns no row.
    field(QStringLiteral("txtAttendees"))->setText(countsOf(sql, params).value(0));
}

} // namespace reportlib

#include "moc_RsvpReport.cpp"
