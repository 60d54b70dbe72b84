/*
 * Lays out a per-party report of attending guests and their meal choices and feeds it from one
 * joined query. The constructor builds a party heading, a column-heading group that repeats, and a
 * two-column detail. startReport sets a source ordered by party, so each party's guests fall under
 * its own heading. Each time a party heading formats, formatPartyHeading fills the attending
 * counts and points the single meal summary subreport at that party.
 */
#include "reportlib/layouts/rptMenuSelections.h"

#include "platform/Collation.h"
#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"
#include "reportlib/layouts/PersonNameColumns.h"
#include "reportlib/layouts/srptMenuSelectionsSummary.h"

namespace reportlib {

using kit::captioned;
using kit::twips;

rptMenuSelections::rptMenuSelections(QObject* parent) : CatalogueReport(QStringLiteral("rptMenuSelections"), parent)
{
    auto [party, partyEnd] = addPartyGroup(Length::twips(1620), Length::twips(180));
    party->setColumnLayout(false);
    addPartyParticulars(*party, 3060, 4500, 1800, true);
    captioned(*party, "lblAdults", tr("# Adults:"), 7740, 90, 1260, "txtAdults", 900);
    captioned(*party, "lblChildren", tr("# Children:"), 7740, 360, 1260, "txtChildren", 900);
    captioned(*party, "lblNumInvitees", tr("# Invitees:"), 7740, 630, 1260, "txtNumInvitees", 900);
    party->addLabel(QStringLiteral("lblMealSummary"), twips(90, 990, 3240, 270), tr("Meal Selection Summary:")).setFont(kit::arial(9, true));
    captioned(*party, "lblFoodService", tr("Food Service Style:"), 4500, 990, 1710, "txtFoodService", 4410, QStringLiteral("FoodService"));
    // The subreport gets its report a few lines below, once the summary object exists.
    SubReport& summary = party->addSubReport(QStringLiteral("srptSummary"), twips(90, 1260, 3600, 270));
    captioned(*party, "lblNotes", tr("Notes:"), 4500, 1260, 720, "txtPNotes", 5400, QStringLiteral("Notes")).setCanGrow(true);
    party->onFormat([this] { formatPartyHeading(); });
    auto owned = std::make_unique<srptMenuSelectionsSummary>();
    // The raw pointer must be taken before the move: after it, owned is empty and the subreport
    // owns the summary for the report's life.
    m_summary = owned.get();
    summary.setReport(std::move(owned));

    // Column headings over each column of guests, kept with them.
    auto [headings, headingsEnd] = addGroup(QStringLiteral("ghDetail"), Length::twips(360), QStringLiteral("gfDetail"), Length());
    headings->setRepeat(Repeat::All);
    // Keeps the headings on the same page as the first guest under them.
    headings->setKeepTogether(KeepTogether::FirstDetail);
    Label& guest = headings->addLabel(QStringLiteral("lblGuest"), twips(90, 45, 2790, 270), tr("Guest"));
    Label& menu = headings->addLabel(QStringLiteral("lblMenuSelection"), twips(2955, 45, 2085, 270), tr("Menu Selection"));
    for (Label* heading : {&guest, &menu}) {
        heading->setFont(kit::arial(9, true));
        heading->setBorders(false, true);
    }

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(270));
    detail.setColumnCount(2);
    detail.setColumnWidth(Length::twips(5040));
    // Two 5040-twip columns leave 10800 - 10080 = 720 twips between them, so columns and gap
    // together span 10800 twips.
    detail.setColumnSpacing(Length::twips(10800 - 2 * 5040));
    Field& name = detail.addField(QStringLiteral("txtName"), twips(90, 0, 2790, 270));
    name.setFont(kit::arial(9));
    name.setCanGrow(true);
    Field& meal = detail.addField(QStringLiteral("txtMenuSelections"), twips(2955, 0, 2085, 270), QStringLiteral("MenuItem"));
    meal.setFont(kit::arial(9));
    meal.setCanGrow(true);
    // txtName has no bound column, so its text is set on every detail row. The Field reference
    // stays valid because the section holds the field.
    detail.onFormat([this, &name] { name.setText(personNameOf(*this)); });
    (void)partyEnd;
    (void)headingsEnd;
}

void rptMenuSelections::startReport()
{
    // Built once and shared by every instance and run of this report.
    static const SqlCriteria::ColumnMap columns = partyCriteria();
    SqlParams params;
    // The user's criteria are joined with the fixed attending condition. The :attending value is
    // appended after whereOn has added its own parameters.
    const QString where = this->where().whereOn(columns, QStringLiteral("Invitees.Attending = :attending"), params);
    params.emplace_back(QStringLiteral(":attending"), db::yesNo(true));
    // Parties first, so that each party's guests come together under one heading.
    setSource(QStringLiteral("SELECT ") + partyColumns()
                  + QStringLiteral(", Parties.Style AS Style, Parties.FoodService AS FoodService, Parties.Notes AS Notes, "
                                   "Menu.MenuItem AS MenuItem, ")
                  + personNameColumns()
                  + QStringLiteral(" FROM Parties INNER JOIN Invitees ON Parties.PartyID = Invitees.PartyID "
                                   "INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                                   "INNER JOIN Menu ON Invitees.MenuID = Menu.MenuID AND Invitees.PartyID = Menu.PartyID")
                  + where
                  + QStringLiteral(" ORDER BY Parties.PartyID, ") + platform::listedOrderBy(QStringLiteral("GuestNames"))
                  + QStringLiteral(", GuestNames.GuestID"),
              params);
}

void rptMenuSelections::formatPartyHeading()
{
    // Read before the hasRow test, so the summary below is pointed at whatever this yields even
    // when there is no row.
    const qint64 partyId = value(QStringLiteral("PartyID")).toLongLong();
    if (hasRow()) {
        // Each Sum adds up comparisons that give 0 or 1. The counts use neither the report's
        // criteria nor the Menu join, so # Invitees can be larger than the number of guests
        // listed: for example, 5 when one of the 5 attending has no meal choice and only 4 are
        // listed.
        const QStringList counts = countsOf(
            QStringLiteral("SELECT Count(1), Sum(GuestNames.\"Type\" < 2), Sum(GuestNames.\"Type\" = 2) "
                           "FROM GuestNames INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                           "WHERE Invitees.PartyID = :partyId AND Invitees.Attending = :attending"),
            {{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":attending"), db::yesNo(true)}});
        field(QStringLiteral("txtNumInvitees"))->setText(counts.value(0));
        field(QStringLiteral("txtAdults"))->setText(counts.value(1));
        field(QStringLiteral("txtChildren"))->setText(counts.value(2));
    }
    // Re-pointed at every party heading, so the one summary object always reads the party that is
    // printing.
    m_summary->setConnectionString(connectionString());
    m_summary->setPartyId(partyId);
}

} // namespace reportlib

#include "moc_rptMenuSelections.cpp"
