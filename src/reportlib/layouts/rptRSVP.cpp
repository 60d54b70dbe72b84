/*
 * Builds the one-line RSVP layout: a captions band over five columns and a detail band whose
 * fields and check box read the query's columns by name. The constructor places the controls once;
 * startReport then sets the source query from the current criteria, one grouped row per party and
 * invited family, with NumAttending counted per row.
 */
#include "reportlib/layouts/rptRSVP.h"

#include "platform/Collation.h"
#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"

namespace reportlib {

using kit::twips;
using namespace kit::literals;

rptRSVP::rptRSVP(QObject* parent) : RsvpReport(QStringLiteral("rptRSVP"), Length::twips(1635), parent)
{
    const QFont plain = kit::arial(9);
    Section& captions = addCaptionsGroup(Length::twips(720));
    static const kit::Caption columns[] = {
        {"lblGuest", "Guest", 0_tw, 3240_tw}, {"lblRSVPd", "RSVPd", 3510_tw, 720_tw}, {"lblAttending", "# Attending", 4500_tw, 1080_tw},
        {"lblRSVPNote", "RSVP Note", 5685_tw, 2700_tw}, {"lblCategory", "Category", 8550_tw, 2145_tw}};
    kit::addCaptions(captions, {.top = 360_tw, .rule = kit::Rule::Below}, columns);

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(390));
    Field& family = detail.addField(QStringLiteral("txtGAddress"), twips(0, 90, 3240, 270), QStringLiteral("FormalLabel"));
    family.setCanGrow(true);
    family.setKind(ValueKind::NameBlock);
    detail.addCheckBox(QStringLiteral("chkRSVP"), twips(3675, 90, 375, 270), QStringLiteral("RSVPd"));
    Field& number = detail.addField(QStringLiteral("txtNumber"), twips(4680, 90, 810, 270), QStringLiteral("NumAttending"));
    number.setKind(ValueKind::Number);
    detail.addField(QStringLiteral("txtRSVPNote"), twips(5685, 90, 2700, 270), QStringLiteral("RSVPNote")).setCanGrow(true);
    detail.addField(QStringLiteral("txtCategory"), twips(8550, 90, 2145, 270), QStringLiteral("Category")).setCanGrow(true);
    // Runs after every detail control is added, so each one, the check box included, gets the
    // 9-point font.
    for (const auto& control : detail.controls())
        control->setFont(plain);
}

void rptRSVP::startReport()
{
    SqlParams params;
    // whereOn may add its own parameters to params first; the two below are appended after them.
    const QString where = this->where().whereOn(criteriaColumns(), {}, params);
    // Attending is compared with the stored yes value, so the Sum counts attending members: three
    // members, two marked yes, gives NumAttending 2.
    params.emplace_back(QStringLiteral(":attending"), db::yesNo(true));
    params.emplace_back(QStringLiteral(":primary"), db::yesNo(true));
    // One row per family and party; families come party by party, each in the families list's
    // order of its primary invitee.
    const QString primaryName = QStringLiteral("max(CASE WHEN Invitees.\"Primary\" = :primary THEN %1 END)")
                                    .arg(platform::listedFamilyOrderBy(QStringLiteral("GuestNames")));
    // The grouping drops per-member rows, so the ordering uses max over the CASE: non-primary
    // members give NULL, which max ignores, leaving the primary invitee's name key. GroupID breaks
    // any tie last.
    setSource(QStringLiteral("SELECT ") + partyColumns()
                  + QStringLiteral(", Parties.Notes AS Notes, "
                                   "PartyDetails.GroupID AS GroupID, PartyDetails.FormalLabel AS FormalLabel, PartyDetails.RSVPd AS RSVPd, "
                                   "PartyDetails.RSVPNote AS RSVPNote, GroupIDs.Category AS Category, "
                                   "Sum(Invitees.Attending = :attending) AS NumAttending")
                  + invitedFamilyTables()
                  + where + QStringLiteral(" GROUP BY Parties.PartyID, PartyDetails.GroupID ORDER BY Parties.PartyID, ")
                  + primaryName
                  + QStringLiteral(", PartyDetails.GroupID"),
              params);
}

} // namespace reportlib

#include "moc_rptRSVP.cpp"
