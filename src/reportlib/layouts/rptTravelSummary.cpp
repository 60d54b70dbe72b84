/*
 * Builds the guest travel summary: the constructor lays out a family heading (names, party count,
 * RSVP note and the three block captions) and a detail section with the arrival, accommodation and
 * departure fields, a rooms subreport and two check boxes. startReport() sets an SQL source with
 * one row per party and family group, and its column aliases are the names the fields bind to, so
 * the layout and the query must change together. The family heading's format handler hides the
 * RSVP note when the current row has none. noData() reports an empty result once and cancels the
 * print.
 */
#include "reportlib/layouts/rptTravelSummary.h"

#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"
#include "reportlib/ReportMessages.h"
#include "reportlib/layouts/FamilyCounts.h"
#include "reportlib/layouts/srptRooms.h"

namespace reportlib {

using kit::captioned;
using kit::twips;
using namespace kit::literals;

rptTravelSummary::rptTravelSummary(QObject* parent) : RsvpReport(QStringLiteral("rptTravelSummary"), Length::twips(1545), parent)
{
    // One block per family, its heading repeated where the block continues on a new page.
    auto [family, familyEnd] = addGroup(QStringLiteral("ghDetail"), Length::twips(990), QStringLiteral("gfDetail"), Length());
    // Breaks on the GroupID that startReport() selects; the query groups by party and GroupID, so
    // each family gets exactly one detail row under its own heading.
    family->setGroupField(QStringLiteral("GroupID"));
    family->setRepeat(Repeat::OnPage);
    family->addLine(QStringLiteral("linFamily"), Length(), Length::twips(30), Length::twips(10800), Length::twips(30));
    // captioned() returns the value field, so the formal label can grow past its 255-twip line
    // when it names several guests.
    Field& names = captioned(*family, "lblGuest", tr("Guest"), 90, 90, 720, "txtNames", 5040, QStringLiteral("FormalLabel"));
    names.setCanGrow(true);
    names.setKind(ValueKind::NameBlock);
    captioned(*family, "lblNumber", tr("# in Party:"), 7560, 90, 1080, "txtNumber", 720, QStringLiteral("NumAttending"));
    // The note spans the full block width, 90 to 10710 twips, under the names, and grows for a
    // long note.
    Field& note = family->addField(QStringLiteral("txtRSVPNote"), twips(90, 360, 10620, 255), QStringLiteral("RSVPNote"));
    note.setFont(kit::arial(9));
    note.setCanGrow(true);
    static const kit::Caption blocks[] = {
        {"lblArrival", "Arrival", 90_tw, 3420_tw}, {"lblAccomodations", "Accomodations", 3690_tw, 3420_tw}, {"lblDeparture", "Departure", 7290_tw, 3420_tw}};
    kit::addCaptions(*family, {.top = 675_tw, .font = kit::arial(10, true)}, blocks);

    // 1440 twips is one inch: enough for the five caption rows at tops 0 to 810 and the note and
    // check boxes at 1110, which end at 1365.
    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(1440));
    // Captions and values of the three blocks, row by row.
    static const kit::CaptionedField rows[] = {
        {"lblADate", "Date:", 90_tw, 0_tw, 990_tw, "txtADate", 1080_tw, "ADate"},
        {"lblATime", "Time:", 2160_tw, 0_tw, 540_tw, "txtATime", 900_tw, "ATime"},
        {"lblALocation", "Location:", 90_tw, 270_tw, 990_tw, "txtALocation", 2520_tw, "ALocation"},
        {"lblACarrier", "Carrier:", 90_tw, 540_tw, 990_tw, "txtACarrier", 2520_tw, "ACarrier"},
        {"lblACarrierNo", "Carrier No.:", 90_tw, 810_tw, 990_tw, "txtACarrierNo", 2520_tw, "ACarrierNo"},
        {"lblHotelName", "Hotel:", 3690_tw, 0_tw, 990_tw, "txtHotel", 2520_tw, "Hotel"},
        // Both dates and their captions share one line of the block, a blank's width apart; a
        // date a little wider than its box prints condensed.
        {"lblCheckIn", "Check-in:", 3690_tw, 270_tw, 840_tw, "txtCheckInDate", 780_tw, "CheckInDate"},
        {"lblCheckOut", "Check-out:", 5460_tw, 270_tw, 960_tw, "txtCheckOutDate", 720_tw, "CheckOutDate"},
        {"lblDDate", "Date:", 7290_tw, 0_tw, 990_tw, "txtDDate", 1080_tw, "DDate"},
        {"lblDTime", "Time:", 9360_tw, 0_tw, 540_tw, "txtDTime", 900_tw, "DTime"},
        {"lblDLocation", "Location:", 7290_tw, 270_tw, 990_tw, "txtDLocation", 2520_tw, "DLocation"},
        {"lblDCarrier", "Carrier:", 7290_tw, 540_tw, 990_tw, "txtDCarrier", 2520_tw, "DCarrier"},
        {"lblDCarrierNo", "Carrier No.:", 7290_tw, 810_tw, 990_tw, "txtDCarrierNo", 2520_tw, "DCarrierNo"},
    };
    // Each entry adds a caption label and its value field at the same top, the field starting
    // where the caption's width ends.
    kit::addCaptioned(detail, rows);
    // Each heading over its column of the rooms, ending before the next (and before the departure).
    static const kit::Caption roomHeadings[] = {
        {"lblRoomType", "Room Type", 3690_tw, 1620_tw}, {"lblNumNights", "# Nights", 5400_tw, 720_tw}, {"lblNonSmoking", "Non-Smoking?", 6180_tw, 1050_tw}};
    // The room headings sit at top 540, the line above the subreport at 810, in the accommodation
    // column only; the arrival and departure rows at 540 lie in other columns.
    kit::addCaptions(detail, {.top = 540_tw}, roomHeadings);
    // The rooms subreport runs from 3690 to 7200 twips, stopping short of the departure block,
    // which starts at 7290.
    FamilySubReport::placeOn<srptRooms>(detail, QStringLiteral("srptRooms"), twips(3690, 810, 3510, 255), *this);
    // The accommodation note goes under the rooms at 1110, level with the two check boxes.
    Field& accNote = detail.addField(QStringLiteral("txtAccNote"), twips(3690, 1110, 3510, 255), QStringLiteral("AccNote"));
    accNote.setFont(kit::arial(9));
    accNote.setCanGrow(true);
    detail.addCheckBox(QStringLiteral("chkPickup"), twips(90, 1110, 3420, 255), QStringLiteral("Pickup"), tr("Requires Pickup")).setFont(kit::arial(9));
    detail.addCheckBox(QStringLiteral("chkDropOff"), twips(7290, 1110, 3420, 255), QStringLiteral("DropOff"), tr("Requires Dropp-off")).setFont(kit::arial(9));
    // Runs as each family heading is formatted. A null or empty RSVPNote gives an empty string and
    // hides the note. Without a current row, the visibility set for the previous family stays.
    family->onFormat([this, &note] {
        if (hasRow())
            note.setVisible(!value(QStringLiteral("RSVPNote")).toString().isEmpty());
    });
    (void)familyEnd;
}

void rptTravelSummary::startReport()
{
    // Collects the criteria's named parameters from whereOn() and then the attending flag.
    SqlParams params;
    // Only families with an arrival date or a check-in date, and only attending invitees, pass,
    // whatever else the criteria add.
    const QString where = this->where().whereOn(
        criteriaColumns(), QStringLiteral("(PartyDetails.ADate IS NOT NULL OR PartyDetails.CheckInDate IS NOT NULL) AND Invitees.Attending = :attending"),
        params);
    // The fixed condition above refers to :attending, which gets the database's yes value here.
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
                  + invitedFamilyTables()
                  + where
                  + QStringLiteral(" GROUP BY Parties.PartyID, PartyDetails.GroupID ORDER BY Parties.PartyID, "
                                   "Min(trim(GuestNames.GLName) COLLATE LOCALE), Min(GuestNames.GSuffix COLLATE LOCALE), PartyDetails.GroupID"),
              params);
}

// An empty result raises a message box for the user and prints nothing.
void rptTravelSummary::noData()
{
    showMessage({tr("Nothing to print!"), QString(), platform::MsgIcon::None, platform::MsgButtons::Ok});
    // Said once; an empty frame of headings would only repeat it on paper.
    cancel();
}

} // namespace reportlib

#include "moc_rptTravelSummary.cpp"
