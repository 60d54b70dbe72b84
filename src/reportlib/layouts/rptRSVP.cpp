#include "reportlib/layouts/rptRSVP.h"

#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"

namespace reportlib {

using kit::twips;

rptRSVP::rptRSVP(QObject* parent) : RsvpReport(QStringLiteral("rptRSVP"), Length::twips(1635), parent)
{
    const QFont plain = kit::arial(9);
    const QFont bold = kit::arial(9, true);
    auto [captions, captionsEnd] = addGroup(QStringLiteral("ghDetail"), Length::twips(720), QStringLiteral("gfDetail"), Length());
    captions->setRepeat(Repeat::OnPage);
    const struct { const char* name; const char* caption; double left; double width; } columns[] = {
        {"lblGuest", "Guest", 0, 3240}, {"lblRSVPd", "RSVPd", 3510, 720}, {"lblAttending", "# Attending", 4500, 1080},
        {"lblRSVPNote", "RSVP Note", 5685, 2700}, {"lblCategory", "Category", 8550, 2145}};
    for (const auto& c : columns) {
        Label& caption = captions->addLabel(QString::fromLatin1(c.name), twips(c.left, 360, c.width, 270), tr(c.caption));
        caption.setFont(bold);
        caption.setBorders(false, true);
    }

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(390));
    Field& family = detail.addField(QStringLiteral("txtGAddress"), twips(0, 90, 3240, 270), QStringLiteral("FormalLabel"));
    family.setCanGrow(true);
    detail.addCheckBox(QStringLiteral("chkRSVP"), twips(3675, 90, 375, 270), QStringLiteral("RSVPd"));
    Field& number = detail.addField(QStringLiteral("txtNumber"), twips(4680, 90, 810, 270), QStringLiteral("NumAttending"));
    number.setKind(ValueKind::Number);
    detail.addField(QStringLiteral("txtRSVPNote"), twips(5685, 90, 2700, 270), QStringLiteral("RSVPNote")).setCanGrow(true);
    detail.addField(QStringLiteral("txtCategory"), twips(8550, 90, 2145, 270), QStringLiteral("Category")).setCanGrow(true);
    for (const auto& control : detail.controls())
        control->setFont(plain);
    (void)captionsEnd;
}

void rptRSVP::startReport()
{
    SqlParams params;
    const QString where = this->where().whereOn(criteriaColumns(), {}, params);
    params.emplace_back(QStringLiteral(":attending"), db::yesNo(true));
    params.emplace_back(QStringLiteral(":primary"), db::yesNo(true));
    // One row per family and party; families come party by party, each in the order of its
    // primary invitee's last name, suffix and first name.
    auto primaryName = [](const char* column) {
        return QStringLiteral("max(CASE WHEN Invitees.\"Primary\" = :primary THEN trim(GuestNames.%1) END) COLLATE NOCASE")
            .arg(QString::fromLatin1(column));
    };
    setSource(QStringLiteral("SELECT ") + partyColumns()
                  + QStringLiteral(", Parties.Notes AS Notes, "
                                   "PartyDetails.GroupID AS GroupID, PartyDetails.FormalLabel AS FormalLabel, PartyDetails.RSVPd AS RSVPd, "
                                   "PartyDetails.RSVPNote AS RSVPNote, GroupIDs.Category AS Category, "
                                   "Sum(Invitees.Attending = :attending) AS NumAttending "
                                   "FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID "
                                   "INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID "
                                   "INNER JOIN GuestNames ON GuestNames.GroupID = GroupIDs.GroupID "
                                   "INNER JOIN Invitees ON Invitees.GuestID = GuestNames.GuestID AND Invitees.PartyID = Parties.PartyID")
                  + where + QStringLiteral(" GROUP BY Parties.PartyID, PartyDetails.GroupID ORDER BY Parties.PartyID, ")
                  + primaryName("GLName") + QStringLiteral(", ") + primaryName("GSuffix") + QStringLiteral(", ") + primaryName("GFName")
                  + QStringLiteral(", PartyDetails.GroupID"),
              params);
}

} // namespace reportlib
