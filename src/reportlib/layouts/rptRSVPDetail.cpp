#include "reportlib/layouts/rptRSVPDetail.h"

#include "names/PersonName.h"
#include "platform/Collation.h"
#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"
#include "reportlib/layouts/PartnerOrder.h"
#include "reportlib/layouts/PersonNameColumns.h"
#include "reportlib/layouts/srptRSVPDetail.h"

#include <set>
#include <utility>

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
            primary.setCaption(formats::shownText(value(QStringLiteral("PersonName")).toString()));
    });
    (void)gap;
    (void)familyEnd;
}

namespace {

// A family prints once a party: one marked with more than one primary invitee (never by the
// program) through the first of them in the report's order. Not a GROUP BY, which sorts every
// row with all its columns a second time.
void keepFirstOfEachFamily(DbTable& table)
{
    const int party = int(table.columns.indexOf(QStringLiteral("PartyID")));
    const int group = int(table.columns.indexOf(QStringLiteral("GroupID")));
    std::set<std::pair<qint64, qint64>> seen;
    size_t kept = 0;
    for (size_t row = 0; row < table.rows.size(); ++row)
        if (seen.emplace(table.rows[row].at(party).toLongLong(), table.rows[row].at(group).toLongLong()).second)
            table.rows[kept++] = std::move(table.rows[row]);
    table.rows.resize(kept);
}

} // namespace

void rptRSVPDetail::startReport()
{
    m_members->setSqlWhere(sqlWhere());
    addPersonNameFunction(lookupConnection());
    SqlParams params;
    const QString where = this->where().whereOn(criteriaColumns(), QStringLiteral("Invitees.\"Primary\" = :primary"), params);
    params.emplace_back(QStringLiteral(":primary"), db::yesNo(true));
    // One row per family and party, that of its primary invitee; party first, then the sort given,
    // families alike in it in the families list's order. That order weighs the significant other
    // only between families alike in all else, so the query orders by the primary person's key and
    // those few are put in order here, found by the sort's values too.
    static const SqlCriteria::ColumnMap sortColumns = familySort(
        {"GroupIDs.Category"}, {{QStringLiteral("GuestNames.GFName"), QStringLiteral("trim(GuestNames.GFName) COLLATE LOCALE")},
                                {QStringLiteral("PartyDetails.RSVPd"), QStringLiteral("PartyDetails.RSVPd")}});
    QStringList terms = sort().termsOn(sortColumns);
    // The families list's order given last is the order that follows the sort anyway.
    if (!terms.isEmpty() && terms.back() == platform::listedFamilyOrderBy(QStringLiteral("GuestNames")))
        terms.removeLast();
    QString sorted;
    QStringList order{QStringLiteral("Parties.PartyID")};
    QStringList alike{QStringLiteral("NameKey"), QStringLiteral("PartyID")};
    for (const QString& term : std::as_const(terms)) {
        alike << QStringLiteral("Sort%1").arg(alike.size() - 1);
        sorted += QStringLiteral(", ") + term + QStringLiteral(" AS ") + alike.back();
        order << alike.back();
    }
    order << QStringLiteral("NameKey") << QStringLiteral("GroupIDs.GroupID");
    DbTable table = readLookup(
        QStringLiteral("SELECT ") + partyColumns()
            + QStringLiteral(", Parties.Notes AS Notes, "
                             "GroupIDs.GroupID AS GroupID, GroupIDs.Category AS Category, "
                             "GuestNames.GLName AS GLName, GuestNames.GSuffix AS GSuffix, PartyDetails.RSVPd AS RSVPd, "
                             "PartyDetails.RSVPNote AS RSVPNote, ")
            + personNameColumn() + QStringLiteral(", Invitees.Attending AS Attending") + sorted + QStringLiteral(", ")
            + platform::listedOrderBy(QStringLiteral("GuestNames"))
            + QStringLiteral(" AS NameKey "
                             "FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID "
                             "INNER JOIN GroupIDs ON PartyDetails.GroupID = GroupIDs.GroupID "
                             "INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                             "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID AND Parties.PartyID = Invitees.PartyID")
            + where + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")),
        params);
    keepFirstOfEachFamily(table);
    orderAlikeByPartner(*this, table, alike);
    setRows(std::move(table));
}

} // namespace reportlib

#include "moc_rptRSVPDetail.cpp"
