/*
 * Prints one block per party: a heading with the party's particulars, a counts heading with
 * invitations and RSVPs received, a detail of three summary subreports side by side, and a totals
 * footer. startReport selects the parties. As each party prints, its heading stores the PartyID in
 * m_partyId. The counts heading, the detail and the totals footer all read that member, so they
 * rely on the party heading having formatted first for the same party. Invitation and RSVP counts
 * come from AttendanceSummary, each detail gets fresh summary objects, and the totals come from
 * one aggregate query over the party's guests.
 */
#include "reportlib/layouts/rptPartyStats.h"

#include "invitations/AttendanceSummary.h"
#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"
#include "reportlib/layouts/srptGuestCtgrySummary.h"
#include "reportlib/layouts/srptMenuSelectionsSummary.h"

namespace reportlib {

using kit::captioned;
using kit::twips;

rptPartyStats::rptPartyStats(QObject* parent) : CatalogueReport(QStringLiteral("rptPartyStats"), Frame::withHeights(1230, 675), parent)
{
    auto [party, partyEnd] = addPartyGroup(Length::twips(1515));
    addPartyParticulars(*party, 3600, 5040, 1530, true);
    // Spans the full width below the right-hand captions, which end at 900 + 270 = 1170 twips.
    captioned(*party, "lblNotes", tr("Notes:"), 90, 1170, 1080, "txtPNotes", 9450, QStringLiteral("Notes")).setCanGrow(true);
    captioned(*party, "lblStyle", tr("Style:"), 7380, 90, 1710, "txtStyle", 1530, QStringLiteral("Style"));
    captioned(*party, "lblTheme", tr("Theme:"), 7380, 360, 1710, "txtTheme", 1530, QStringLiteral("Theme"));
    captioned(*party, "lblColors", tr("Colors:"), 7380, 630, 1710, "txtColors", 1530, QStringLiteral("Colors"));
    captioned(*party, "lblFoodService", tr("Food Service Style:"), 7380, 900, 1710, "txtFoodService", 1530, QStringLiteral("FoodService"));
    // A party's block stays on one page where it fits.
    party->setKeepTogether(KeepTogether::All);
    // Without a row the member keeps the previous party's ID.
    party->onFormat([this] {
        if (hasRow())
            m_partyId = value(QStringLiteral("PartyID")).toLongLong();
    });

    // The counts group's heading holds the invitation and RSVP figures; its footer, 1170 twips
    // tall, holds the totals.
    auto [counts, totals] = addGroup(QStringLiteral("ghDetail"), Length::twips(1176), QStringLiteral("gfDetail"), Length::twips(1170));
    // Left edges of the three columns: invited, attending and meals, 3600 and then 3780 twips
    // apart.
    const double columns[] = {180, 3780, 7560};
    const char* titles[] = {"Invitations", "RSVPs", "Meals"};
    const char* titleNames[] = {"lblInvitations", "lblRSVPs", "lblMeals"};
    const char* summaryTitles[] = {"Invited Guests' Category Summary", "Attending Guests' Category Summary", "Meal Selection Summary"};
    const char* summaryNames[] = {"lblInvitedSummary", "lblAttendingSummary", "lblMealSummary"};
    // The three arrays run in parallel, indexed by column. Each column gets a title at top 90 and
    // a summary caption at top 720.
    for (int i = 0; i < 3; ++i) {
        counts->addLabel(QString::fromLatin1(titleNames[i]), twips(columns[i], 90, 3240, 270), tr(titles[i])).setFont(kit::arial(10, true));
        Label& summary = counts->addLabel(QString::fromLatin1(summaryNames[i]), twips(columns[i], 720, 3420, 270), tr(summaryTitles[i]));
        summary.setFont(kit::arial(9, true));
        summary.setBorders(false, true);
    }
    captioned(*counts, "lblNumInvitations", tr("# Invitations Sent:"), 180, 405, 1800, "txtNumInvitations", 900);
    captioned(*counts, "lblNumRSVPs", tr("# RSVPs Received:"), 3780, 405, 1800, "txtNumRSVPs", 900);
    // Bound to the party's MenuSelectionRequired column and shown with the caption "Menu Selection
    // Required".
    counts->addCheckBox(QStringLiteral("chkMenuSelectionRqd"), twips(7560, 405, 3000, 270), QStringLiteral("MenuSelectionRequired"),
                        tr("Menu Selection Required"))
        .setFont(kit::arial(9));
    counts->onFormat([this] { countAnswers(); });

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(330));
    detail.addSubReport(QStringLiteral("srptInvitedSummary"), twips(165, 0, 3450, 330));
    detail.addSubReport(QStringLiteral("srptAttendingSummary"), twips(3780, 0, 3588, 330));
    detail.addSubReport(QStringLiteral("srptMealSummary"), twips(7665, 0, 2970, 330));
    detail.onFormat([this] { placeSummaries(); });

    totals->addLine(QStringLiteral("linTotals"), Length::twips(180), Length::twips(45), Length::twips(10620), Length::twips(45));
    captioned(*totals, "lblIAdults", tr("# Adults:"), 180, 135, 1440, "txtIAdults", 900);
    captioned(*totals, "lblIChildren", tr("# Children:"), 180, 405, 1440, "txtIChildren", 900);
    captioned(*totals, "lblITtl", tr("Total:"), 180, 675, 1440, "txtITtl", 900);
    captioned(*totals, "lblAAdults", tr("# Adults:"), 3780, 135, 1440, "txtAAdults", 900);
    captioned(*totals, "lblAChildren", tr("# Children:"), 3780, 405, 1440, "txtAChildren", 900);
    captioned(*totals, "lblATtl", tr("Total:"), 3780, 675, 1440, "txtATtl", 900);
    captioned(*totals, "lblMTtl", tr("Total:"), 7560, 675, 1440, "txtMTtl", 900);
    totals->onFormat([this] { countTotals(); });
    (void)partyEnd;
}

void rptPartyStats::startReport()
{
    // Criteria choose parties; every count and summary covers the whole party.
    static const SqlCriteria::ColumnMap columns = partyCriteria();
    SqlParams params;
    const QString where = this->where().whereOn(columns, {}, params);
    setSource(QStringLiteral("SELECT ") + partyColumns()
                  + QStringLiteral(", Parties.Style AS Style, Parties.Theme AS Theme, Parties.Colors AS Colors, "
                                   "Parties.FoodService AS FoodService, Parties.MenuSelectionRequired AS MenuSelectionRequired, "
                                   "Parties.Notes AS Notes FROM Parties")
                  + where + QStringLiteral(" ORDER BY Parties.PartyID"),
              params);
}

void rptPartyStats::countAnswers()
{
    // Without a row the figures keep their earlier text.
    if (!hasRow())
        return;
    // Zero-initialised so that every index starts at 0. A failed read throws ReportError and stops
    // the run.
    invitations::AttendanceCounts counts{};
    if (const DbResult result = invitations::AttendanceSummary(m_partyId, counts, lookupConnection()); !result)
        throw ReportError(result.message());
    field(QStringLiteral("txtNumInvitations"))->setText(QString::number(counts[invitations::Invitations]));
    field(QStringLiteral("txtNumRSVPs"))->setText(QString::number(counts[invitations::Received]));
}

void rptPartyStats::placeSummaries()
{
    // Fresh summaries are made on each detail format: false gives the invited summary, true the
    // attending one. Giving a subreport a new report replaces the previous party's.
    for (bool attending : {false, true}) {
        auto summary = std::make_unique<srptGuestCtgrySummary>();
        summary->setPartyId(m_partyId);
        summary->setAttending(attending);
        summary->setConnectionString(connectionString());
        controlAs<SubReport>(attending ? QStringLiteral("srptAttendingSummary") : QStringLiteral("srptInvitedSummary"))
            ->setReport(std::move(summary));
    }
    // Same pattern for meals. It reads m_partyId, so it follows the most recent party heading.
    auto meals = std::make_unique<srptMenuSelectionsSummary>();
    meals->setPartyId(m_partyId);
    meals->setConnectionString(connectionString());
    controlAs<SubReport>(QStringLiteral("srptMealSummary"))->setReport(std::move(meals));
}

// The five sums come in the order of the fields below. The first two count every invitee of the
// party, whether attending or not. Example: 3 adults (2 attending) and 1 attending child give 3,
// 1, 2, 1.
void rptPartyStats::countTotals()
{
    // Adults are persons of type 0 and 1, children type 2; meals count the attending persons whose
    // choice names a menu item of the party, as the meal summary does.
    const QStringList counts = countsOf(
        QStringLiteral("SELECT Sum(GuestNames.\"Type\" < 2), Sum(GuestNames.\"Type\" = 2), "
                       "Sum(GuestNames.\"Type\" < 2 AND Invitees.Attending = :yes), "
                       "Sum(GuestNames.\"Type\" = 2 AND Invitees.Attending = :yes), "
                       "Sum(Invitees.Attending = :yes AND EXISTS (SELECT 1 FROM Menu WHERE Menu.MenuID = Invitees.MenuID "
                       "AND Menu.PartyID = Invitees.PartyID)) "
                       "FROM GuestNames INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                       "WHERE Invitees.PartyID = :partyId"),
        {{QStringLiteral(":yes"), db::yesNo(true)}, {QStringLiteral(":partyId"), m_partyId}});
    const char* fields[] = {"txtIAdults", "txtIChildren", "txtAAdults", "txtAChildren", "txtMTtl"};
    for (int i = 0; i < 5; ++i)
        field(QString::fromLatin1(fields[i]))->setText(counts.value(i));
    // The totals come from the texts just shown: 3 + 1 = 4 invited, 2 + 1 = 3 attending. An empty
    // text converts to 0.
    field(QStringLiteral("txtITtl"))->setText(QString::number(counts.value(0).toLongLong() + counts.value(1).toLongLong()));
    field(QStringLiteral("txtATtl"))->setText(QString::number(counts.value(2).toLongLong() + counts.value(3).toLongLong()));
}

} // namespace reportlib

#include "moc_rptPartyStats.cpp"
