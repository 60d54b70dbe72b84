#include "reportlib/layouts/rptRSVPDetail.h"

#include "names/PersonName.h"
#include "platform/Collation.h"
#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"
#include "reportlib/layouts/PersonNameColumns.h"
#include "reportlib/layouts/srptRSVPDetail.h"

namespace reportlib {

using kit::twips;
using namespace kit::literals;

rptRSVPDetail::rptRSVPDetail(QObject* parent) : RsvpReport(QStringLiteral("rptRSVPDetail"), Length::twips(1590), parent)
{
    const QFont plain = kit::arial(9);
    const QFont bold = kit::arial(9, true);
    auto [captions, gap] = addGroup(QStringLiteral("GroupHeader1"), Length::twips(450), QStringLiteral("GroupFooter1"), Length::twips(360));
    captions->setRepeat(Repeat::OnPage);
    static const kit::Caption columns[] = {
        {"lblLastName", "Last Name", 90_tw, 2115_tw}, {"lblRSVPd", "RSVPd", 2565_tw, 720_tw},
        {"lblNoteAttendance", "RSVP Note / Attendance", 3420_tw, 4680_tw}, {"lblCategory", "Category", 8190_tw, 2430_tw}};
    kit::addCaptions(*captions, {.top = 90_tw, .rule = kit::Rule::Below}, columns);

    auto [family, familyEnd] = addGroup(QStringLiteral("ghDetail"), Length::twips(285), QStringLiteral("gfDetail"), Length());
    family->setGroupField(QStringLiteral("GroupID"));
    family->setKeepTogether(KeepTogether::All);
    Field& name = family->addField(QStringLiteral("txtLName"), twips(90, 0, 2115, 270));
    name.setFont(bold);
    name.setCanGrow(true);
    // The primary invitee's last name and suffix by the name rule: trimmed, single blanks.
    family->onFormat([this, &name] {
        if (hasRow())
            name.setText(names::formalName({}, {}, value(QStringLiteral("GLName")).toString(),
                                           value(QStringLiteral("GSuffix")).toString()));
    });
    family->addCheckBox(QStringLiteral("chkRSVP"), twips(2745, 0, 375, 270), QStringLiteral("RSVPd"));
    Field& note = family->addField(QStringLiteral("txtGNote"), twips(3420, 0, 4680, 270), QStringLiteral("RSVPNote"));
    note.setFont(plain);
    note.setCanGrow(true);
    Field& category = family->addField(QStringLiteral("txtCategory"), twips(8190, 0, 2430, 270), QStringLiteral("Category"));
    category.setFont(plain);
    category.setCanGrow(true);

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(588));
    CheckBox& primary = detail.addCheckBox(QStringLiteral("chkAttendeesName"), twips(3420, 0, 4680, 252), QStringLiteral("Attending"));
    primary.setFont(plain);
    primary.setCanGrow(true);
    m_members = &FamilySubReport::placeOn<srptRSVPDetail>(detail, QStringLiteral("srptMembers"), twips(3360, 252, 4704, 336), *this);
    detail.onFormat([this, &primary] {
        if (hasRow())
            primary.setCaption(value(QStringLiteral("PersonName")).toString());
    });
    (void)gap;
    (void)familyEnd;
}

void rptRSVPDetail::startReport()
{
    m_members->setSqlWhere(sqlWhere());
    addPersonNameFunction(lookupConnection());
    SqlParams params;
    const QString where = this->where().whereOn(criteriaColumns(), QStringLiteral("Invitees.\"Primary\" = :primary"), params);
    params.emplace_back(QStringLiteral(":primary"), db::yesNo(true));
    // One row per family and party, that of its primary invitee; party first, then the sort given,
    // families alike in it in the one order of names.
    static const SqlCriteria::ColumnMap sortColumns = familySort(
        {"GroupIDs.Category"}, {{QStringLiteral("GuestNames.GFName"), QStringLiteral("trim(GuestNames.GFName) COLLATE LOCALE")},
                                {QStringLiteral("PartyDetails.RSVPd"), QStringLiteral("PartyDetails.RSVPd")}});
    const QString names = platform::listedFamilyOrderBy(QStringLiteral("GuestNames"));
    const QString order = sort().orderByOn(sortColumns, QStringLiteral("Parties.PartyID"), {}) + QStringLiteral(", ") + names
                          + QStringLiteral(", GroupIDs.GroupID");
    setSource(QStringLiteral("SELECT ") + partyColumns()
                  + QStringLiteral(", Parties.Notes AS Notes, "
                                   "GroupIDs.GroupID AS GroupID, GroupIDs.Category AS Category, "
                                   "GuestNames.GLName AS GLName, GuestNames.GSuffix AS GSuffix, PartyDetails.RSVPd AS RSVPd, "
                                   "PartyDetails.RSVPNote AS RSVPNote, ")
                  + personNameColumn()
                  + QStringLiteral(", Invitees.Attending AS Attending "
                                   "FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID "
                                   "INNER JOIN GroupIDs ON PartyDetails.GroupID = GroupIDs.GroupID "
                                   "INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                                   "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID AND Parties.PartyID = Invitees.PartyID")
                  + where + QStringLiteral(" GROUP BY Parties.PartyID, GroupIDs.GroupID") + order,
              params);
}

} // namespace reportlib

#include "moc_rptRSVPDetail.cpp"
