/*
 * Counts a party's invited persons by their family's category, or with m_attending set only the
 * attending ones. The constructor lays out a category and a right-aligned count on one line, and
 * reportStart builds the query from m_partyId.
 */
#include "reportlib/srptGuestCtgrySummary.h"

#include "platform/DbValues.h"

namespace reportlib {

srptGuestCtgrySummary::srptGuestCtgrySummary(QObject* parent) : ReportBase(parent)
{
    setObjectName(QStringLiteral("srptGuestCtgrySummary"));
    PageSettings& p = page();
    // Margins of one inch (1440 twips) on every side.
    p.leftMargin = p.topMargin = p.rightMargin = p.bottomMargin = Length::twips(1440);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(390));
    Field& category = detail.addField(QStringLiteral("txtGCategory"), {Length::twips(60), Length(), Length::twips(2280), Length::twips(270)},
                                      QStringLiteral("Category"));
    Field& count = detail.addField(QStringLiteral("txtGCount"), {Length::twips(2460), Length(), Length::twips(900), Length::twips(270)},
                                   QStringLiteral("CountOfCategory"));
    count.setKind(ValueKind::Number);
    // Runs after both fields exist, so each control of the detail gets Arial 9.
    for (const auto& control : detail.controls())
        control->setFont(font);
    count.setAlignment(HAlign::Right);
    // The query turns a Null category into an empty text, so a blank field here means a family
    // without a category.
    detail.onFormat([&category] {
        if (category.text().trimmed().isEmpty())
            category.setText(QStringLiteral("(Not Categorized)"));
    });
}

void srptGuestCtgrySummary::reportStart()
{
    // Persons are counted, whatever their family's category holds: a family without a category
    // (Null or empty) falls in one "(Not Categorized)" row.
    QString sql = QStringLiteral(
        "SELECT coalesce(trim(GroupIDs.Category), '') AS Category, Count(1) AS CountOfCategory "
        "FROM (GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID) "
        "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
        "WHERE Invitees.PartyID = :partyId ");
    SqlParams params{{QStringLiteral(":partyId"), m_partyId}};
    if (m_attending) {
        sql += QStringLiteral("AND Invitees.Attending = :attending ");
        params.emplace_back(QStringLiteral(":attending"), db::yesNo(true));
    }
    // SQLite's NOCASE folds only ASCII letters, so "family" and "Family" share a row. The category
    // is trimmed first, so "Family " joins them too.
    sql += QStringLiteral("GROUP BY coalesce(trim(GroupIDs.Category), '') COLLATE NOCASE ORDER BY 1 COLLATE NOCASE");
    setSource(sql, params);
}

} // namespace reportlib
