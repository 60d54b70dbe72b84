#include "reportlib/layouts/rptTravelSummary.h"

#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"
#include "reportlib/ReportMessages.h"
#include "reportlib/layouts/FamilyCounts.h"
#include "reportlib/layouts/srptRooms.h"

namespace reportlib {

using kit::captioned;
using kit::twips;

rptTravelSummary::rptTravelSummary(QObject* parent) : RsvpReport(QStringLiteral("rptTravelSummary"), Length::twips(1545), parent)
{
    // One block per family, its heading repeated where the block continues on a new page.
    auto [family, familyEnd] = addGroup(QStringLiteral("ghDetail"), Length::twips(990), QStringLiteral("gfDetail"), Length());
    family->setGroupField(QStringLiteral("GroupID"));
    family->setRepeat(Repeat::OnPage);
    family->addLine(QStringLiteral("linFamily"), Length(), Length::twips(30), Length::twips(10800), Length::twips(30));
    captioned(*family, "lblGuest", tr("Guest"), 90, 90, 720, "txtNames", 5040, QStringLiteral("FormalLabel")).setCanGrow(true);
    captioned(*family, "lblNumber", tr("# in Party:"), 7560, 90, 1080, "txtNumber", 720, QStringLiteral("NumAttending"));
    Field& note = family->addField(QStringLiteral("txtRSVPNote"), twips(90, 360, 10620, 255), QStringLiteral("RSVPNote"));
    note.setFont(kit::arial(9));
    note.setCanGrow(true);
    const struct { const char* name; const char* caption; double left; } blocks[] = {
        {"lblArrival", "Arrival", 90}, {"lblAccomodations", "Accomodations", 3690}, {"lblDeparture", "Departure", 7290}};
    for (const auto& b : blocks)
        family->addLabel(QString::fromLatin1(b.name), twips(b.left, 675, 3420, 270), tr(b.caption)).setFont(kit::arial(10, true));

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(1440));
    // Captions and values of the three blocks, row by row (tops in twips).
    const struct { const char* label; const char* caption; double left; double top; double labelWidth; const char* field; double width; const char* column; } rows[] = {
        {"lblADate", "Date:", 90, 0, 990, "txtADate", 1080, "ADate"},
        {"lblATime", "Time:", 2160, 0, 540, "txtATime", 900, "ATime"},
        {"lblALocation", "Location:", 90, 270, 990, "txtALocation", 2520, "ALocation"},
        {"lblACarrier", "Carrier:", 90, 540, 990, "txtACarrier", 2520, "ACarrier"},
        {"lblACarrierNo", "Carrier No.:", 90, 810, 990, "txtACarrierNo", 2520, "ACarrierNo"},
        {"lblHotelName", "Hotel:", 3690, 0, 990, "txtHotel", 2520, "Hotel"},
        {"lblCheckIn", "Check-in:", 3690, 270, 990, "txtCheckInDate", 630, "CheckInDate"},
        {"lblCheckOut", "Check-out:", 5400, 270, 900, "txtCheckOutDate", 900, "CheckOutDate"},
        {"lblDDate", "Date:", 7290, 0, 990, "txtDDate", 1080, "DDate"},
        {"lblDTime", "Time:", 9360, 0, 540, "txtDTime", 900, "DTime"},
        {"lblDLocation", "Location:", 7290, 270, 990, "txtDLocation", 2520, "DLocation"},
        {"lblDCarrier", "Carrier:", 7290, 540, 990, "txtDCarrier", 2520, "DCarrier"},
        {"lblDCarrierNo", "Carrier No.:", 7290, 810, 990, "txtDCarrierNo", 2520, "DCarrierNo"},
    };
    for (const auto& r : rows)
        captioned(detail, r.label, tr(r.caption), r.left, r.top, r.labelWidth, r.field, r.width, QString::fromLatin1(r.column));
    // Each heading over its column of the rooms, ending before the next (and before the departure).
    const struct { const char* name; const char* caption; double left; double width; } roomHeadings[] = {
        {"lblRoomType", "Room Type", 3690, 1800}, {"lblNumNights", "# Nights", 5580, 720}, {"lblNonSmoking", "Non-Smoking?", 6390, 900}};
    for (const auto& h : roomHeadings)
        detail.addLabel(QString::fromLatin1(h.name), twips(h.left, 540, h.width, 270), tr(h.caption)).setFont(kit::arial(9, true));
    SubReport& rooms = detail.addSubReport(QStringLiteral("srptRooms"), twips(3690, 810, 3510, 255));
    auto owned = std::make_unique<srptRooms>();
    m_rooms = owned.get();
    rooms.setReport(std::move(owned));
    Field& accNote = detail.addField(QStringLiteral("txtAccNote"), twips(3690, 1110, 3510, 255), QStringLiteral("AccNote"));
    accNote.setFont(kit::arial(9));
    accNote.setCanGrow(true);
    detail.addCheckBox(QStringLiteral("chkPickup"), twips(90, 1110, 3420, 255), QStringLiteral("Pickup"), tr("Requires Pickup")).setFont(kit::arial(9));
    detail.addCheckBox(QStringLiteral("chkDropOff"), twips(7290, 1110, 3420, 255), QStringLiteral("DropOff"), tr("Requires Dropp-off")).setFont(kit::arial(9));
    detail.onFormat([this] {
        if (!hasRow())
            return;
        m_rooms->setPartyId(value(QStringLiteral("PartyID")).toLongLong());
        m_rooms->setGroupId(value(QStringLiteral("GroupID")).toLongLong());
    });
    family->onFormat([this, &note] {
        if (hasRow())
            note.setVisible(!value(QStringLiteral("RSVPNote")).toString().isEmpty());
    });
    (void)familyEnd;
}

void rptTravelSummary::startReport()
{
    // The rooms are read on the report's own database.
    m_rooms->setConnectionString(connectionString());
    SqlParams params;
    const QString where = this->where().whereOn(
        criteriaColumns(), QStringLiteral("(PartyDetails.ADate IS NOT NULL OR PartyDetails.CheckInDate IS NOT NULL) AND Invitees.Attending = :attending"),
        params);
    params.emplace_back(QStringLiteral(":attending"), db::yesNo(true));
    // A family once per party, by its members' last names; the party first so that its families
    // come under one heading.
    setSource(QStringLiteral("SELECT ") + partyColumns()
                  + QStringLiteral(", Parties.Notes AS Notes, PartyDetails.GroupID AS GroupID, PartyDetails.FormalLabel AS FormalLabel, "
                                   "PartyDetails.ADate AS ADate, PartyDetails.ATime AS ATime, PartyDetails.ALocation AS ALocation, "
                                   "PartyDetails.ACarrier AS ACarrier, PartyDetails.ACarrierNo AS ACarrierNo, PartyDetails.Pickup AS Pickup, "
                                   "PartyDetails.Hotel AS Hotel, PartyDetails.CheckInDate AS CheckInDate, PartyDetails.CheckOutDate AS CheckOutDate, "
                                   "PartyDetails.AccNote AS AccNote, PartyDetails.DDate AS DDate, PartyDetails.DTime AS DTime, "
                                   "PartyDetails.DLocation AS DLocation, PartyDetails.DCarrier AS DCarrier, PartyDetails.DCarrierNo AS DCarrierNo, "
                                   "PartyDetails.DropOff AS DropOff, PartyDetails.RSVPNote AS RSVPNote, ")
                  + attendingMembersColumn()
                  + QStringLiteral(" FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID "
                                   "INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID "
                                   "INNER JOIN GuestNames ON GuestNames.GroupID = GroupIDs.GroupID "
                                   "INNER JOIN Invitees ON Invitees.GuestID = GuestNames.GuestID AND Invitees.PartyID = Parties.PartyID")
                  + where
                  + QStringLiteral(" GROUP BY Parties.PartyID, PartyDetails.GroupID ORDER BY Parties.PartyID, "
                                   "Min(trim(GuestNames.GLName) COLLATE NOCASE), Min(GuestNames.GSuffix), PartyDetails.GroupID"),
              params);
}

void rptTravelSummary::noData()
{
    showMessage({tr("Nothing to print!"), QString(), platform::MsgIcon::None, platform::MsgButtons::Ok});
    // Said once; an empty frame of headings would only repeat it on paper.
    cancel();
}

} // namespace reportlib
