/*
 * Counts one party's invited persons by their family's category, one row per category. With
 * Attending set, it counts only those attending. The party comes from the PartySubReport base
 * through partyId(), and reportStart builds the query from it.
 */
#include "reportlib/layouts/srptGuestCtgrySummary.h"

#include "platform/DbValues.h"

namespace reportlib {

srptGuestCtgrySummary::srptGuestCtgrySummary(QObject* parent)
    : PartySubReport(QStringLiteral("srptGuestCtgrySummary"), Length::twips(390), parent)
{
    // addCount lays out the category and count pair. Only the category field is kept, for the
    // blank test below.
    Field* category = addCount(QStringLiteral("txtGCategory"), 60, 2280, QStringLiteral("Category"), QStringLiteral("txtGCount"), 2460, 900,
                               QStringLiteral("CountOfCategory"))
                          .first;
    detailLine().onFormat([category] {
        if (category->text().trimmed().isEmpty())
            category->setText(QStringLiteral("(Not Categorized)"));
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
    SqlParams params{{QStringLiteral(":partyId"), partyId()}};
    // The Attending property adds the filter and its parameter together, so the SQL never names a
    // parameter that is left unbound.
    if (m_attending) {
        sql += QStringLiteral("AND Invitees.Attending = :attending ");
        params.emplace_back(QStringLiteral(":attending"), db::yesNo(true));
    }
    sql += QStringLiteral("GROUP BY coalesce(trim(GroupIDs.Category), '') COLLATE LOCALE ORDER BY 1 COLLATE LOCALE");
    setSource(sql, params);
}

} // namespace reportlib

#include "moc_srptGuestCtgrySummary.cpp"
