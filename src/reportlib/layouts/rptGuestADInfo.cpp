#include "reportlib/layouts/rptGuestADInfo.h"

#include "platform/Collation.h"
#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"
#include "reportlib/layouts/FamilyCounts.h"

namespace reportlib {

using kit::captioned;
using kit::twips;
using namespace kit::literals;

rptGuestADInfo::rptGuestADInfo(QObject* parent) : ModeReport(QStringLiteral("rptGuestADInfo"), parent)
{
    auto [party, partyEnd] = addPartyGroup(Length::twips(1260));
    addPartyParticulars(*party, 3150, 4590, 1800, true);
    captioned(*party, "lblNotes", tr("Notes:"), 90, 945, 1080, "txtNotes", 9540, QStringLiteral("Notes")).setCanGrow(true);

    auto [captions, totals] = addGroup(QStringLiteral("ghDetail"), Length::twips(720), QStringLiteral("gfDetail"), Length::twips(360));
    captions->setRepeat(Repeat::OnPage);
    static const kit::Column columns[] = {
        // A blank's width or more between neighbours; "# in Party" wraps to two lines and a time
        // such as "10:30 AM" fits on one.
        {"lblGuest", "Guest", "txtNames", "FormalLabel", 0_tw, 2340_tw, kit::NameBlock},
        {"lblRSVPTtl", "# in Party", "txtNumber", "NumAttending", 2400_tw, 480_tw},
        {"lblTDate", "Date", "txtTDate", "TDate", 2940_tw, 1020_tw, kit::Date},
        {"lblTTime", "Time", "txtTTime", "TTime", 4020_tw, 840_tw, {ValueKind::Time, formats::MediumTime}},
        {"lblLocation", "Location", "txtTLocation", "TLocation", 4920_tw, 1350_tw},
        {"lblCarrier", "Carrier", "txtTCarrier", "TCarrier", 6330_tw, 1050_tw},
        {"lblCarrierNo", "Carrier No.", "txtCarrierNo", "TCarrierNo", 7380_tw, 900_tw},
        {"lblHotel", "Hotel", "txtHotel", "Hotel", 8280_tw, 1800_tw},
        // The caption follows the variant: see startReport().
        {"lblRide", "Pickup?", nullptr, nullptr, 10080_tw, 720_tw},
    };
    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(270));
    kit::addColumns(*captions, {.top = 90_tw, .height = 540_tw, .vertical = VAlign::Bottom}, detail, {.top = 0_tw}, columns);
    captions->addLine(QStringLiteral("linCaptions"), Length(), Length::twips(675), Length::twips(10800), Length::twips(675));
    detail.addCheckBox(QStringLiteral("chkRide"), twips(10170, 0, 390, 270), QStringLiteral("Ride"));

    // The total restarts with each party: it sums the attending persons of the party's families.
    Field& total = captioned(*totals, "lblTotal", tr("Total:"), 1440, 45, 960, "txtTotal", 480, QStringLiteral("NumAttending"));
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
    static const SqlCriteria::ColumnMap criteria = partyCriteria({"GroupIDs.Category"});
    // Either direction's date sorts by the travel date and time the report shows.
    static const SqlCriteria::ColumnMap sortColumns = familySort({"PartyDetails.Hotel"}, {
        {QStringLiteral("PartyDetails.ADate"), QStringLiteral("TDate, TTime")},
        {QStringLiteral("PartyDetails.DDate"), QStringLiteral("TDate, TTime")},
    });
    SqlParams params;
    const QString where = this->where().whereOn(criteria, QStringLiteral("Invitees.\"Primary\" = :primary AND ") + travel, params);
    params.emplace_back(QStringLiteral(":primary"), db::yesNo(true));
    params.emplace_back(QStringLiteral(":attending"), db::yesNo(true));
    // Party first, so that each party's families come together under one heading.
    const QString order = sort().orderByOn(sortColumns, QStringLiteral("Parties.PartyID"), platform::listedFamilyOrderBy(QStringLiteral("GuestNames")));
    setSource(QStringLiteral("SELECT ") + partyColumns()
                  + QStringLiteral(", Parties.Country AS Country, Parties.Notes AS Notes, PartyDetails.FormalLabel AS FormalLabel, "
                                   "%1 AS TDate, %2 AS TTime, %3 AS TLocation, %4 AS TCarrier, %5 AS TCarrierNo, "
                                   "PartyDetails.Hotel AS Hotel, PartyDetails.%6 AS Ride, PartyDetails.GroupID AS GroupID, ")
                        .arg(column("Date"), column("Time"), column("Location"), column("Carrier"), column("CarrierNo"),
                             arrival ? QStringLiteral("Pickup") : QStringLiteral("DropOff"))
                  + attendingMembersColumn()
                  + invitedFamilyTables()
                  + where + QStringLiteral(" GROUP BY Parties.PartyID, PartyDetails.GroupID") + order,
              params);
}

} // namespace reportlib
