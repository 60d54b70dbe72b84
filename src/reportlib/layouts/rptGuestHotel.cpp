/*
 * Builds and feeds the "Guest Hotel Information" report. Its layout has a party heading with
 * particulars and notes, and a hotel heading, repeated on each page, that carries the column
 * captions. Each family's detail line holds names, attending count, check-in and check-out dates
 * with a rooms subreport between them, and an RSVP note below. startReport() keeps only primary
 * invitees' families whose Hotel is filled, counts attending members per family and party, and
 * orders by party and HotelKey ahead of any caller sort, so each party and hotel form one unbroken
 * run that the hotel group splits on HotelKey.
 */
#include "reportlib/layouts/rptGuestHotel.h"

#include "platform/Collation.h"
#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"
#include "reportlib/layouts/FamilyCounts.h"
#include "reportlib/layouts/srptRooms.h"

namespace reportlib {

using kit::captioned;
using kit::twips;
using namespace kit::literals;

rptGuestHotel::rptGuestHotel(QObject* parent) : CatalogueReport(QStringLiteral("rptGuestHotel"), parent)
{
    auto [party, partyEnd] = addPartyGroup(Length::twips(990));
    // The date and time end before the notes beside them.
    addPartyParticulars(*party, 3150, 4590, 1170, true);
    Field& notes = captioned(*party, "lblNotes", tr("Notes:"), 6660, 90, 720, "txtNotes", 3420, QStringLiteral("Notes"));
    // The notes field starts two lines tall at 540 twips and can grow further for longer notes.
    notes.setHeight(Length::twips(540));
    notes.setCanGrow(true);

    // One heading per hotel of the party, the families staying there under it.
    auto [hotel, hotelEnd] = addGroup(QStringLiteral("ghDetail"), Length::twips(900), QStringLiteral("gfDetail"), Length::twips(90));
    // Breaking on HotelKey, the trimmed lower-case name, rather than on Hotel keeps "Grand" and
    // "grand " under one heading.
    hotel->setGroupField(QStringLiteral("HotelKey"));
    // Repeating the heading on each page keeps the hotel name and captions above a list of
    // families that runs onto the next page.
    hotel->setRepeat(Repeat::OnPage);
    captioned(*hotel, "lblHotel", tr("Hotel:"), 90, 90, 720, "txtHotel", 6300, QStringLiteral("Hotel"));
    static const kit::Caption headings[] = {
        {"lblGuest", "Guest", 90_tw, 3150_tw},         {"lblRSVPTtl", "# in Party", 3420_tw, 480_tw}, {"lblCheckIn", "Check-in Date", 4050_tw, 990_tw},
        {"lblRoomType", "Room Type", 5130_tw, 1620_tw}, {"lblNumNights", "# Nights", 6840_tw, 720_tw},  {"lblNonSmoking", "Non Smoking?", 7920_tw, 1080_tw},
        {"lblRide", "Check-out Date", 9270_tw, 1080_tw},
    };
    kit::addCaptions(*hotel, {.top = 360_tw, .height = 495_tw, .vertical = VAlign::Bottom}, headings);
    hotelEnd->addLine(QStringLiteral("linHotelEnd"), Length(), Length::twips(45), Length::twips(10800), Length::twips(45));

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(555));
    static const kit::FieldColumn family[] = {
        {"txtNames", "FormalLabel", 90_tw, 3150_tw, kit::NameBlock},
        {"txtNumber", "NumAttending", 3420_tw, 480_tw},
    };
    kit::addFields(detail, {.top = 0_tw, .height = 255_tw}, family);
    static const kit::FieldColumn dates[] = {
        {"txtTDate", "CheckInDate", 4050_tw, 990_tw, {ValueKind::Date}},
        {"txtCheckOutDate", "CheckOutDate", 9270_tw, 1080_tw, {ValueKind::Date}},
    };
    kit::addFields(detail, {.top = 0_tw, .height = 255_tw, .growth = kit::Growth::Fixed}, dates);
    // The rooms subreport spans from 5130 to 9180 twips, under the Room Type, # Nights and Non
    // Smoking? captions, and ends before the check-out date at 9270.
    FamilySubReport::placeOn<srptRooms>(detail, QStringLiteral("srptRooms"), twips(5130, 0, 4050, 255), *this);
    // The note starts at 285 twips, just below the 255-twip first line, and sits under all the
    // columns from # in Party onward.
    Field& note = detail.addField(QStringLiteral("txtRSVPNote"), twips(3420, 285, 6930, 255), QStringLiteral("RSVPNote"));
    note.setFont(kit::arial(9));
    note.setCanGrow(true);
    // The note is hidden when RSVPNote is empty or Null, so a family without one takes no extra
    // line.
    detail.onFormat([this, &note] {
        if (hasRow())
            note.setVisible(!value(QStringLiteral("RSVPNote")).toString().isEmpty());
    });
    (void)partyEnd;
}

void rptGuestHotel::startReport()
{
    static const SqlCriteria::ColumnMap criteria = partyCriteria({"GroupIDs.Category"});
    static const SqlCriteria::ColumnMap sortColumns = familySort({}, SqlCriteria::sameColumns({"PartyDetails.CheckInDate"}));
    SqlParams params;
    // Coalesce makes a Null Hotel compare as empty, so families with no hotel, Null or empty, are
    // left out.
    const QString where = this->where().whereOn(
        criteria, QStringLiteral("Invitees.\"Primary\" = :primary AND Coalesce(PartyDetails.Hotel, '') <> ''"), params);
    params.emplace_back(QStringLiteral(":primary"), db::yesNo(true));
    params.emplace_back(QStringLiteral(":attending"), db::yesNo(true));
    // Party and hotel first, so that each comes under one heading whatever the sort.
    const QString order = sort().orderByOn(sortColumns, QStringLiteral("Parties.PartyID, HotelKey"),
                                           platform::listedFamilyOrderBy(QStringLiteral("GuestNames")));
    // Grouping by party and GroupID reduces each family to one row per party, so the attending
    // count is per family and party.
    setSource(QStringLiteral("SELECT ") + partyColumns()
                  + QStringLiteral(", Parties.Country AS Country, Parties.Notes AS Notes, PartyDetails.Hotel AS Hotel, "
                                   "lower(trim(PartyDetails.Hotel)) AS HotelKey, PartyDetails.FormalLabel AS FormalLabel, "
                                   "PartyDetails.CheckInDate AS CheckInDate, PartyDetails.CheckOutDate AS CheckOutDate, "
                                   "PartyDetails.RSVPNote AS RSVPNote, PartyDetails.GroupID AS GroupID, ")
                  + attendingMembersColumn()
                  + invitedFamilyTables()
                  + where + QStringLiteral(" GROUP BY Parties.PartyID, PartyDetails.GroupID") + order,
              params);
}

} // namespace reportlib

#include "moc_rptGuestHotel.cpp"
