/*
 * Lays out a subreport of one detail band holding a check box, sets that box's caption to each
 * row's FullName as the band is formatted, and at report start sets its query for one family and
 * one party, leaving out the family's primary invitee. GroupID and PartyID are read only in
 * reportStart, so they must be set before the report starts. SQLWhere and SQLOrderBy are stored
 * but play no part in this query.
 */
#include "reportlib/srptRSVPDetail.h"

#include "platform/DbValues.h"

namespace reportlib {

srptRSVPDetail::srptRSVPDetail(QObject* parent) : ReportBase(parent)
{
    setObjectName(QStringLiteral("srptRSVPDetail"));
    PageSettings& p = page();
    // 1440 twips is one inch, so every margin is an inch.
    p.leftMargin = p.topMargin = p.rightMargin = p.bottomMargin = Length::twips(1440);
    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(330));
    CheckBox& member = detail.addCheckBox(QStringLiteral("chkAttending"), {Length::twips(63), Length(), Length::twips(3864), Length::twips(270)},
                                          QStringLiteral("Attending"));
    member.setFont(QFont(QStringLiteral("Arial"), 9));
    detail.onFormat([this, &member] {
        // Without a current row the caption keeps the text it was created with.
        if (hasRow())
            member.setCaption(value(QStringLiteral("FullName")).toString());
    });
}

// Binds the stored ids and the database's own form of false, so the rows are the invitees not
// marked Primary, in guest type then guest id order.
void srptRSVPDetail::reportStart()
{
    // Joined on the party as well, so that a family invited to several parties lists each member once.
    setSource(QStringLiteral("SELECT PartyDetails.RSVPd AS RSVPd, "
                             "trim(GuestNames.GTitle || ' ' || GuestNames.GFName || ' ' || GuestNames.GLName || ' ' || GuestNames.GSuffix) AS FullName, "
                             "Invitees.Attending AS Attending "
                             "FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                             "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                             "INNER JOIN PartyDetails ON PartyDetails.GroupID = GroupIDs.GroupID AND PartyDetails.PartyID = Invitees.PartyID "
                             "WHERE GuestNames.GroupID = :groupId AND Invitees.PartyID = :partyId AND Invitees.\"Primary\" = :notPrimary "
                             "ORDER BY GuestNames.\"Type\", GuestNames.GuestID"),
              {{QStringLiteral(":groupId"), m_groupId}, {QStringLiteral(":partyId"), m_partyId}, {QStringLiteral(":notPrimary"), db::yesNo(false)}});
}

} // namespace reportlib
