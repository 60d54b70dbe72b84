/*
 * Counts how many attending guests of the party in m_partyId chose each of its menu items, one
 * line per item with its name and a right-aligned count. The SQLWhere and SQLOrderBy properties
 * are stored, but reportStart reads neither.
 */
#include "reportlib/srptMenuSelectionsSummary.h"

#include "platform/DbValues.h"

namespace reportlib {

srptMenuSelectionsSummary::srptMenuSelectionsSummary(QObject* parent) : ReportBase(parent)
{
    setObjectName(QStringLiteral("srptMenuSelectionsSummary"));
    PageSettings& p = page();
    p.leftMargin = p.topMargin = p.rightMargin = p.bottomMargin = Length::twips(1440);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(270));
    detail.addField(QStringLiteral("txtMeal"), {Length::twips(180), Length(), Length::twips(1980), Length::twips(270)},
                    QStringLiteral("MenuItem"));
    Field& count = detail.addField(QStringLiteral("txtCount"), {Length::twips(2340), Length(), Length::twips(810), Length::twips(270)},
                                   QStringLiteral("CountOfMenu"));
    count.setKind(ValueKind::Number);
    // Runs after both fields are added, so each takes Arial 9.
    for (const auto& control : detail.controls())
        control->setFont(font);
    count.setAlignment(HAlign::Right);
}

// The counts group by MenuItem, so two menu rows of this party with the same name give a single
// row with their combined count. A guest whose MenuID matches no item of the party is not counted.
void srptMenuSelectionsSummary::reportStart()
{
    // Only a choice that names a menu item of the party counts, as in the party's guest lines.
    setSource(QStringLiteral("SELECT Menu.MenuItem AS MenuItem, Count(Invitees.MenuID) AS CountOfMenu "
                             "FROM Invitees INNER JOIN Menu ON Invitees.PartyID = Menu.PartyID AND Invitees.MenuID = Menu.MenuID "
                             "WHERE Invitees.PartyID = :partyId AND Invitees.Attending = :attending "
                             "GROUP BY Menu.MenuItem ORDER BY Menu.MenuItem"),
              {{QStringLiteral(":partyId"), m_partyId}, {QStringLiteral(":attending"), db::yesNo(true)}});
}

} // namespace reportlib
