#include "reportlib/layouts/rptGuestADInfo.h"

#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"
#include "reportlib/layouts/FamilyCounts.h"

namespace reportlib {

using kit::captioned;
using kit::twips;

namespace {

const SqlCriteria::ColumnMap& criteriaColumns()
{
    static const SqlCriteria::ColumnMap columns = CatalogueReport::partyCriteria({"GroupIDs.Category"});
    return columns;
}

// Either direction's date sorts by the travel date and time the report shows.
const SqlCriteria::ColumnMap& sortColumns()
{
    static const SqlCriteria::ColumnMap columns = {
        {QStringLiteral("GuestNames.GLName"), QStringLiteral("trim(GuestNames.GLName) COLLATE NOCASE")},
        {QStringLiteral("PartyDetails.FormalLabel"), QStringLiteral("PartyDetails.FormalLabel")},
        {QStringLiteral("PartyDetails.ADate"), QStringLiteral("TDate, TTime")},
        {QStringLiteral("PartyDetails.DDate"), QStringLiteral("TDate, TTime")},
        {QStringLiteral("PartyDetails.Hotel"), QStringLiteral("PartyDetails.Hotel")},
    };
    return columns;
}

} // namespace

rptGuestADInfo::rptGuestADInfo(QObject* parent) : CatalogueReport(QStringLiteral("rptGuestADInfo"), parent)
{
    addSection(SectionKind::ReportHeader, QStringLiteral("ReportTitle"), Length());
    auto [party, partyEnd] = addGroup(QStringLiteral("ghPartyName"), Length::twips(1260), QStringLiteral("gfPartyName"), Length());
    // One heading per party: two parties of the same name stay apart.
    party->setGroupField(QStringLiteral("PartyID"));
    addPartyParticulars(*party, 3150, 4590, 1800, true);
    captioned(*party, "lblNotes", tr("Notes:"), 90, 945, 1080, "txtNotes", 9540, QStringLiteral("Notes")).setCanGrow(true);

    auto [captions, totals] = addGroup(QStringLiteral("ghDetail"), Length::twips(720), QStringLiteral("gfDetail"), Length::twips(360));
    captions->setRepeat(Repeat::OnPage);
    const struct { const char* label; const char* caption; const char* field; const char* column; double left; double width; } columns[] = {
        {"lblGuest", "Guest", "txtNames", "FormalLabel", 0, 2520},
        {"lblRSVPTtl", "# in Party", "txtNumber", "NumAttending", 2520, 420},
        {"lblTDate", "Date", "txtTDate", "TDate", 2940, 1092},
        {"lblTTime", "Time", "txtTTime", "TTime", 4032, 744},
        {"lblLocation", "Location", "txtTLocation", "TLocation", 4770, 1440},
        {"lblCarrier", "Carrier", "txtTCarrier", "TCarrier", 6210, 1170},
        {"lblCarrierNo", "Carrier No.", "txtCarrierNo", "TCarrierNo", 7380, 900},
        {"lblHotel", "Hotel", "txtHotel", "Hotel", 8280, 1800},
    };
    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(270));
    for (const auto& c : columns) {
        Label& caption = captions->addLabel(QString::fromLatin1(c.label), twips(c.left, 90, c.width, 540), tr(c.caption));
        caption.setFont(kit::arial(9, true));
        caption.setVerticalAlignment(VAlign::Bottom);
        Field& field = detail.addField(QString::fromLatin1(c.field), twips(c.left, 0, c.width, 270), QString::fromLatin1(c.column));
        field.setFont(kit::arial(9));
        field.setCanGrow(true);
    }
    Label& ride = captions->addLabel(QStringLiteral("lblRide"), twips(10080, 90, 720, 540), tr("Pickup?"));
    ride.setFont(kit::arial(9, true));
    ride.setVerticalAlignment(VAlign::Bottom);
    captions->addLine(QStringLiteral("linCaptions"), Length(), Length::twips(675), Length::twips(10800), Length::twips(675));
    field(QStringLiteral("txtTDate"))->setKind(ValueKind::Date);
    field(QStringLiteral("txtTDate"))->setOutputFormat(QString::fromLatin1(formats::GeneralDate));
    field(QStringLiteral("txtTTime"))->setKind(ValueKind::Time);
    field(QStringLiteral("txtTTime"))->setOutputFormat(QString::fromLatin1(formats::MediumTime));
    detail.addCheckBox(QStringLiteral("chkRide"), twips(10170, 0, 390, 270), QStringLiteral("Ride"));

    // The total restarts with each party: it sums the attending persons of the party's families.
    Field& total = captioned(*totals, "lblTotal", tr("Total:"), 1440, 45, 1080, "txtTotal", 420, QStringLiteral("NumAttending"));
    total.setSummary(Summary::Sum, QStringLiteral("ghPartyName"));
    (void)partyEnd;
}

void rptGuestADInfo::startReport()
{
    const bool arrival = m_mode == 0;
    // The heading over the ride column follows the variant.
    controlAs<Label>(QStringLiteral("lblRide"))->setCaption(m_mode == 1 ? tr("Dropoff?") : tr("Pickup?"));
    const QString way = arrival ? QStringLiteral("A") : QStringLiteral("D");
    const auto column = [&way](const char* name) { return QStringLiteral("PartyDetails.") + way + QString::fromLatin1(name); };

    // A family is listed for a party when its primary invitee is invited to it and one of the five
    // travel values of the direction is filled; a Null text counts as empty.
    const QString travel = QStringLiteral("(%1 IS NOT NULL OR %2 IS NOT NULL OR Coalesce(%3, '') <> '' OR Coalesce(%4, '') <> '' "
                                          "OR Coalesce(%5, '') <> '')")
                               .arg(column("Date"), column("Time"), column("Carrier"), column("CarrierNo"), column("Location"));
    SqlParams params;
    const QString where = this->where().whereOn(criteriaColumns(), QStringLiteral("Invitees.\"Primary\" = :primary AND ") + travel, params);
    params.emplace_back(QStringLiteral(":primary"), db::yesNo(true));
    params.emplace_back(QStringLiteral(":attending"), db::yesNo(true));
    // Party first, so that each party's families come together under one heading.
    const QString order = sort().orderByOn(sortColumns(), QStringLiteral("Parties.PartyID"), QStringLiteral("trim(GuestNames.GLName) COLLATE NOCASE"));
    setSource(QStringLiteral("SELECT ") + partyColumns()
                  + QStringLiteral(", Parties.Country AS Country, Parties.Notes AS Notes, PartyDetails.FormalLabel AS FormalLabel, "
                                   "%1 AS TDate, %2 AS TTime, %3 AS TLocation, %4 AS TCarrier, %5 AS TCarrierNo, "
                                   "PartyDetails.Hotel AS Hotel, PartyDetails.%6 AS Ride, PartyDetails.GroupID AS GroupID, ")
                        .arg(column("Date"), column("Time"), column("Location"), column("Carrier"), column("CarrierNo"),
                             arrival ? QStringLiteral("Pickup") : QStringLiteral("DropOff"))
                  + attendingMembersColumn()
                  + QStringLiteral(" FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID "
                                   "INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID "
                                   "INNER JOIN GuestNames ON GuestNames.GroupID = GroupIDs.GroupID "
                                   "INNER JOIN Invitees ON Invitees.GuestID = GuestNames.GuestID AND Invitees.PartyID = Parties.PartyID")
                  + where + QStringLiteral(" GROUP BY Parties.PartyID, PartyDetails.GroupID") + order,
              params);
}

} // namespace reportlib
