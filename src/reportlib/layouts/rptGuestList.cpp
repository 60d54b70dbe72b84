#include "reportlib/layouts/rptGuestList.h"

#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"

namespace reportlib {

using kit::captioned;
using kit::twips;
using namespace kit::literals;

namespace {

// The catalogue fields the report can be narrowed by, on the columns of both its queries (the
// families and the head counts join the same tables).
const SqlCriteria::ColumnMap& guestListCriteria()
{
    static const SqlCriteria::ColumnMap columns = CatalogueReport::partyCriteria({"GroupIDs.Category"});
    return columns;
}

} // namespace

rptGuestList::rptGuestList(QObject* parent) : CatalogueReport(QStringLiteral("rptGuestList"), Frame::withHeights(1140, 675), parent)
{
    page().bottomMargin = Length::twips(720);
    auto [party, partyEnd] = addPartyGroup(Length::twips(1725));
    // The location prints all its lines, the city line below them.
    addPartyParticulars(*party, 3150, 4590, 1800, false).setCanGrow(true);
    party->addField(QStringLiteral("txtCityStateZip"), twips(1260, 630, 3150, 270)).setFont(kit::arial(9));
    captioned(*party, "lblNumInvitees", tr("Total # Invitees:"), 7380, 90, 1710, "txtNumInvitees", 900);
    captioned(*party, "lblAdults", tr("# Adults:"), 7380, 360, 1710, "txtAdults", 900);
    captioned(*party, "lblChildren", tr("# Children:"), 7380, 630, 1710, "txtChildren", 900);
    captioned(*party, "lblPNotes", tr("Notes:"), 90, 1035, 1080, "txtPNotes", 9540, QStringLiteral("PartyNotes")).setCanGrow(true);
    party->onFormat([this] { formatPartyHeading(); });

    // Column captions after every party heading.
    Section& captions = addCaptionsGroup(Length::twips(1005));
    static const kit::Caption headings[] = {
        {"lblGuest", "Guest", 0_tw, 3240_tw},
        {"lblInParty", "# in Party", 3330_tw, 840_tw},
        {"lblCasualNames", "Casual Names", 4230_tw, 2700_tw},
        {"lblContact", "Home Phone\nWork Phone\nE-Mail", 7020_tw, 1440_tw},
        {"lblCategory", "Category", 9180_tw, 1620_tw},
    };
    kit::addCaptions(captions, {.top = 630_tw, .vertical = VAlign::Bottom}, headings);
    // The contact caption names its three lines, ending with the others.
    label(QStringLiteral("lblContact"))->setRect(twips(7020, 90, 1440, 810));
    captions.addLine(QStringLiteral("linCaptions"), Length(), Length::twips(945), Length::twips(10800), Length::twips(945));

    // The notes line sits under the name block, which pushes it down as it grows, and beside the
    // three-line contact block.
    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(810));
    static const kit::FieldColumn fields[] = {
        {"txtGAddress", "FormalLabel", 0_tw, 3240_tw, kit::NameBlock},
        {"txtNumber", "NumInParty", 3330_tw, 540_tw},
        {"txtCasualNames", "CasualLabel", 4230_tw, 2700_tw, kit::NameBlock},
        {"txtContact", "", 7020_tw, 2070_tw},
        {"txtCategory", "Category", 9180_tw, 1620_tw},
    };
    kit::addFields(detail, {.top = 90_tw}, fields);
    field(QStringLiteral("txtNumber"))->setCanGrow(false);
    field(QStringLiteral("txtContact"))->setHeight(Length::twips(630));
    Field& notes = detail.addField(QStringLiteral("txtGNote"), twips(810, 360, 6120, 270), QStringLiteral("FamilyNotes"));
    notes.setFont(kit::arial(9));
    notes.setCanGrow(true);
    detail.onFormat([this] { formatFamily(); });
    (void)partyEnd;
}

void rptGuestList::startReport()
{
    // One row per family and party, the family's primary invitee standing for it.
    SqlParams params;
    const QString where
        = this->where().whereOn(guestListCriteria(), QStringLiteral("Invitees.\"Primary\" = :primary"), params);
    params.emplace_back(QStringLiteral(":primary"), db::yesNo(true));
    // Party first, so that each party's families come together under one heading.
    const QString order = sort().orderByOn(familySort({"GroupIDs.Category"}), QStringLiteral("Parties.PartyID"), {});
    setSource(QStringLiteral("SELECT ") + partyColumns()
                  + QStringLiteral(", Parties.Country AS Country, Parties.Notes AS PartyNotes, "
                                   "PartyDetails.FormalLabel AS FormalLabel, PartyDetails.CasualLabel AS CasualLabel, "
                                   "GroupIDs.HPhone AS HPhone, GroupIDs.WPhone AS WPhone, GroupIDs.\"E-Mail\" AS EMail, "
                                   "GroupIDs.Notes AS FamilyNotes, GroupIDs.Category AS Category, PartyDetails.GroupID AS GroupID, "
                                   "(SELECT Count(1) FROM GuestNames AS Members INNER JOIN Invitees AS Invited ON Members.GuestID = Invited.GuestID "
                                   "WHERE Members.GroupID = PartyDetails.GroupID AND Invited.PartyID = Parties.PartyID) AS NumInParty")
                  + invitedFamilyTables()
                  + where + QStringLiteral(" GROUP BY Parties.PartyID, PartyDetails.GroupID") + order,
              params);

    // A heading counts its own party's invited persons, of the families the criteria admit.
    m_countParams.clear();
    m_countSql = QStringLiteral("SELECT Count(1), Sum(GuestNames.\"Type\" < 2), Sum(GuestNames.\"Type\" = 2) "
                                "FROM Parties INNER JOIN Invitees ON Parties.PartyID = Invitees.PartyID "
                                "INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                                "INNER JOIN GroupIDs ON GroupIDs.GroupID = GuestNames.GroupID")
                 + this->where().whereOn(guestListCriteria(), QStringLiteral("Invitees.PartyID = :partyId"), m_countParams);
}

void rptGuestList::formatPartyHeading()
{
    field(QStringLiteral("txtCityStateZip"))->setText(cityLine());
    SqlParams params = m_countParams;
    params.emplace_back(QStringLiteral(":partyId"), value(QStringLiteral("PartyID")));
    const QStringList counts = countsOf(m_countSql, params);
    field(QStringLiteral("txtNumInvitees"))->setText(counts.value(0));
    field(QStringLiteral("txtAdults"))->setText(counts.value(1));
    field(QStringLiteral("txtChildren"))->setText(counts.value(2));
}

void rptGuestList::formatFamily()
{
    const QStringList contact = {value(QStringLiteral("HPhone")).toString(), value(QStringLiteral("WPhone")).toString(),
                                 value(QStringLiteral("EMail")).toString()};
    field(QStringLiteral("txtContact"))->setText(contact.join(QLatin1Char('\n')));
    field(QStringLiteral("txtGNote"))->setVisible(m_displayNotes);
}

} // namespace reportlib

#include "moc_rptGuestList.cpp"
