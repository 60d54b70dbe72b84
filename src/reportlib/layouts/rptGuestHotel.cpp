#include "reportlib/layouts/rptGuestHotel.h"

#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"
#include "reportlib/layouts/FamilyCounts.h"
#include "reportlib/layouts/srptRooms.h"

namespace reportlib {

using kit::captioned;
using kit::twips;

namespace {

const SqlCriteria::ColumnMap& criteriaColumns()
{
    static const SqlCriteria::ColumnMap columns = CatalogueReport::partyCriteria({"GroupIDs.Category"});
    return columns;
}

const SqlCriteria::ColumnMap& sortColumns()
{
    static const SqlCriteria::ColumnMap columns = {
        {QStringLiteral("GuestNames.GLName"), QStringLiteral("trim(GuestNames.GLName) COLLATE NOCASE")},
        {QStringLiteral("PartyDetails.FormalLabel"), QStringLiteral("PartyDetails.FormalLabel")},
        {QStringLiteral("PartyDetails.CheckInDate"), QStringLiteral("PartyDetails.CheckInDate")},
    };
    return columns;
}

} // namespace

rptGuestHotel::rptGuestHotel(QObject* parent) : CatalogueReport(QStringLiteral("rptGuestHotel"), parent)
{
    addSection(SectionKind::ReportHeader, QStringLiteral("ReportTitle"), Length());
    auto [party, partyEnd] = addGroup(QStringLiteral("ghPartyName"), Length::twips(990), QStringLiteral("gfPartyName"), Length());
    // One heading per party: two parties of the same name stay apart.
    party->setGroupField(QStringLiteral("PartyID"));
    // The date and time end before the notes beside them.
    addPartyParticulars(*party, 3150, 4590, 1170, true);
    Field& notes = captioned(*party, "lblNotes", tr("Notes:"), 6660, 90, 720, "txtNotes", 3420, QStringLiteral("Notes"));
    notes.setHeight(Length::twips(540));
    notes.setCanGrow(true);

    // One heading per hotel of the party, the families staying there under it.
    auto [hotel, hotelEnd] = addGroup(QStringLiteral("ghDetail"), Length::twips(900), QStringLiteral("gfDetail"), Length::twips(90));
    hotel->setGroupField(QStringLiteral("HotelKey"));
    hotel->setRepeat(Repeat::OnPage);
    captioned(*hotel, "lblHotel", tr("Hotel:"), 90, 90, 720, "txtHotel", 6300, QStringLiteral("Hotel"));
    const struct { const char* name; const char* caption; double left; double width; } headings[] = {
        {"lblGuest", "Guest", 90, 3150},         {"lblRSVPTtl", "# in Party", 3420, 480}, {"lblCheckIn", "Check-in Date", 4050, 990},
        {"lblRoomType", "Room Type", 5130, 1800}, {"lblNumNights", "# Nights", 7020, 720},  {"lblNonSmoking", "Non Smoking?", 8100, 1080},
        {"lblRide", "Check-out Date", 9270, 1080},
    };
    for (const auto& h : headings) {
        Label& label = hotel->addLabel(QString::fromLatin1(h.name), twips(h.left, 360, h.width, 495), tr(h.caption));
        label.setFont(kit::arial(9, true));
        label.setVerticalAlignment(VAlign::Bottom);
    }
    hotelEnd->addLine(QStringLiteral("linHotelEnd"), Length(), Length::twips(45), Length::twips(10800), Length::twips(45));

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(555));
    const struct { const char* name; const char* column; double left; double width; ValueKind kind; } fields[] = {
        {"txtNames", "FormalLabel", 90, 3150, ValueKind::Auto},
        {"txtNumber", "NumAttending", 3420, 480, ValueKind::Auto},
        {"txtTDate", "CheckInDate", 4050, 990, ValueKind::Date},
        {"txtCheckOutDate", "CheckOutDate", 9270, 1080, ValueKind::Date},
    };
    for (const auto& f : fields) {
        Field& field = detail.addField(QString::fromLatin1(f.name), twips(f.left, 0, f.width, 255), QString::fromLatin1(f.column));
        field.setFont(kit::arial(9));
        field.setKind(f.kind);
        field.setCanGrow(f.kind == ValueKind::Auto);
    }
    SubReport& rooms = detail.addSubReport(QStringLiteral("srptRooms"), twips(5130, 0, 4050, 255));
    auto owned = std::make_unique<srptRooms>();
    m_rooms = owned.get();
    rooms.setReport(std::move(owned));
    Field& note = detail.addField(QStringLiteral("txtRSVPNote"), twips(3420, 285, 6930, 255), QStringLiteral("RSVPNote"));
    note.setFont(kit::arial(9));
    note.setCanGrow(true);
    detail.onFormat([this, &note] {
        if (!hasRow())
            return;
        m_rooms->setPartyId(value(QStringLiteral("PartyID")).toLongLong());
        m_rooms->setGroupId(value(QStringLiteral("GroupID")).toLongLong());
        note.setVisible(!value(QStringLiteral("RSVPNote")).toString().isEmpty());
    });
    (void)partyEnd;
}

void rptGuestHotel::startReport()
{
    // The rooms are read on the report's own database.
    m_rooms->setConnectionString(connectionString());
    SqlParams params;
    const QString where = this->where().whereOn(
        criteriaColumns(), QStringLiteral("Invitees.\"Primary\" = :primary AND Coalesce(PartyDetails.Hotel, '') <> ''"), params);
    params.emplace_back(QStringLiteral(":primary"), db::yesNo(true));
    params.emplace_back(QStringLiteral(":attending"), db::yesNo(true));
    // Party and hotel first, so that each comes under one heading whatever the sort.
    const QString order = sort().orderByOn(sortColumns(), QStringLiteral("Parties.PartyID, HotelKey"),
                                           QStringLiteral("trim(GuestNames.GLName) COLLATE NOCASE"));
    setSource(QStringLiteral("SELECT ") + partyColumns()
                  + QStringLiteral(", Parties.Country AS Country, Parties.Notes AS Notes, PartyDetails.Hotel AS Hotel, "
                                   "lower(trim(PartyDetails.Hotel)) AS HotelKey, PartyDetails.FormalLabel AS FormalLabel, "
                                   "PartyDetails.CheckInDate AS CheckInDate, PartyDetails.CheckOutDate AS CheckOutDate, "
                                   "PartyDetails.RSVPNote AS RSVPNote, PartyDetails.GroupID AS GroupID, ")
                  + attendingMembersColumn()
                  + QStringLiteral(" FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID "
                                   "INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID "
                                   "INNER JOIN GuestNames ON GuestNames.GroupID = GroupIDs.GroupID "
                                   "INNER JOIN Invitees ON Invitees.GuestID = GuestNames.GuestID AND Invitees.PartyID = Parties.PartyID")
                  + where + QStringLiteral(" GROUP BY Parties.PartyID, PartyDetails.GroupID") + order,
              params);
}

} // namespace reportlib
