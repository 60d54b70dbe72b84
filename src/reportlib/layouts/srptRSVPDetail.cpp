#include "reportlib/layouts/srptRSVPDetail.h"

#include "platform/Collation.h"
#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"
#include "reportlib/layouts/PersonNameColumns.h"

namespace reportlib {

srptRSVPDetail::srptRSVPDetail(QObject* parent) : FamilySubReport(QStringLiteral("srptRSVPDetail"), Length::twips(330), parent)
{
    CheckBox& member = detailLine().addCheckBox(QStringLiteral("chkAttending"), kit::twips(63, 0, 3864, 270), QStringLiteral("Attending"));
    member.setFont(kit::arial(9));
    member.setCanGrow(true);
    detailLine().onFormat([this, &member] {
        if (hasRow())
            member.setCaption(formats::shownText(value(QStringLiteral("PersonName")).toString()));
    });
}

void srptRSVPDetail::reportStart()
{
    // Joined on the party as well, so that a family invited to several parties lists each member once;
    // the partner before the children, each kind in the one order of names. The family's persons
    // lead the join, whatever the sort, so that the party's invitations are looked up, not read.
    // Made once: the sub-report runs once a family, and the same text finds the prepared statement
    // without comparing it character by character.
    static const QString source = QStringLiteral("SELECT PartyDetails.RSVPd AS RSVPd, ") + personNameColumn()
                             + QStringLiteral(", Invitees.Attending AS Attending "
                             "FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                             "CROSS JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                             "INNER JOIN PartyDetails ON PartyDetails.GroupID = GroupIDs.GroupID AND PartyDetails.PartyID = Invitees.PartyID "
                             "WHERE GuestNames.GroupID = :groupId AND Invitees.PartyID = :partyId AND Invitees.\"Primary\" = :notPrimary "
                             "ORDER BY GuestNames.\"Type\", ")
                  + platform::nameOrderBy(QStringLiteral("GuestNames")) + QStringLiteral(", GuestNames.GuestID");
    addPersonNameFunction(lookupConnection());
    setSource(source,
              {{QStringLiteral(":groupId"), groupId()}, {QStringLiteral(":partyId"), partyId()}, {QStringLiteral(":notPrimary"), db::yesNo(false)}});
}

} // namespace reportlib

#include "moc_srptRSVPDetail.cpp"
