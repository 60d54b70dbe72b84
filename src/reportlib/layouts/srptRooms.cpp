/*
 * Lists the hotel rooms booked for one family at one party, one 255-twip line per room. The rooms
 * are read through the PartyDetails row that links the family to the party.
 */
#include "reportlib/layouts/srptRooms.h"

#include "reportlib/LayoutKit.h"

namespace reportlib {

srptRooms::srptRooms(QObject* parent) : FamilySubReport(QStringLiteral("srptRooms"), Length::twips(255), parent)
{
    detailLine().addField(QStringLiteral("txtRoomType"), kit::twips(0, 0, 1620, 255), QStringLiteral("RoomType")).setFont(kit::arial(9));
    Field& nights = detailLine().addField(QStringLiteral("txtNumRooms"), kit::twips(1710, 0, 720, 255), QStringLiteral("NumNights"));
    nights.setFont(kit::arial(9));
    nights.setKind(ValueKind::Number);
    // Nights print as a number with thousands separators, so 1200 prints as 1,200.
    nights.setOutputFormat(QStringLiteral("#,##0"));
    detailLine().addCheckBox(QStringLiteral("chkSmoking"), kit::twips(2880, 0, 390, 255), QStringLiteral("NonSmoking"));
}

void srptRooms::reportStart()
{
    // Rooms hang off PartyDetails.PartyGroupID, so a family's rooms for another party never show.
    // Ordering by rowid keeps the rooms in a fixed order.
    setSource(QStringLiteral("SELECT HotelRooms.RoomType AS RoomType, HotelRooms.NumNights AS NumNights, HotelRooms.NonSmoking AS NonSmoking "
                             "FROM PartyDetails INNER JOIN HotelRooms ON PartyDetails.PartyGroupID = HotelRooms.PartyGroupID "
                             "WHERE PartyDetails.PartyID = :partyId AND PartyDetails.GroupID = :groupId ORDER BY HotelRooms.rowid"),
              {{QStringLiteral(":partyId"), partyId()}, {QStringLiteral(":groupId"), groupId()}});
}

} // namespace reportlib

#include "moc_srptRooms.cpp"
