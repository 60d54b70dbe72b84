#include "GuestRules.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace guests {

namespace {

// Leading and trailing blanks only, as the names are trimmed everywhere in the families window.
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString rightTrimBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

PersonNames namesOf(const QSqlQuery& query, int titleColumn, int firstColumn, int lastColumn, int suffixColumn)
{
    PersonNames names;
    if (titleColumn >= 0)
        names.title = query.value(titleColumn).toString();
    names.firstName = query.value(firstColumn).toString();
    names.lastName = query.value(lastColumn).toString();
    names.suffix = query.value(suffixColumn).toString();
    return names;
}

struct PrimaryRead {
    DbResult result;
    std::optional<PersonNames> names;
};

PrimaryRead readPrimary(const CDBConnection& db, qint64 groupId)
{
    PrimaryRead read;
    QSqlQuery query = db.prepare(QStringLiteral("SELECT GTitle, GFName, GLName, GSuffix FROM GuestNames "
                                                "WHERE GroupID = :groupId AND \"Type\" = 0 ORDER BY GuestID"),
                                 {{QStringLiteral(":groupId"), groupId}});
    if (!query.exec()) {
        read.result = DbResult::fromError(query.lastError());
        return read;
    }
    if (query.next())
        read.names = namesOf(query, 0, 1, 2, 3);
    return read;
}

} // namespace

PlaceholderNames placeholderNames(const PersonNames& primary)
{
    return {trimBlanks(QStringLiteral("Guest Of ") + trimBlanks(primary.title) + u' ' + trimBlanks(primary.firstName)),
            trimBlanks(trimBlanks(primary.lastName) + u' ' + trimBlanks(primary.suffix))};
}

QString familyListEntry(const PersonNames& primary, const std::optional<PersonNames>& partner)
{
    QString entry = primary.lastName;
    const QString suffix = rightTrimBlanks(primary.suffix);
    if (!suffix.isEmpty())
        entry += u' ' + suffix;
    entry += u',';
    const QString first = rightTrimBlanks(primary.firstName);
    if (!first.isEmpty())
        entry += u' ' + first;
    if (partner) {
        entry += QStringLiteral(" and ") + partner->firstName;
        // Exact comparison: a last name differing only in case is written out.
        if (partner->lastName != primary.lastName)
            entry += u' ' + partner->lastName;
    }
    return entry;
}

void sortGuestList(std::vector<GuestListEntry>& entries)
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entries.begin(), entries.end(), [&collator](const GuestListEntry& a, const GuestListEntry& b) {
        return collator.compare(a.text, b.text) < 0;
    });
}

GuestList FillGuestList(const CDBConnection& db, const QString& category)
{
    GuestList list;
    const bool all = category == AllCategories;
    const QString sql = all
        ? QStringLiteral("SELECT GuestNames.GroupID AS ID, GuestNames.\"Type\", GuestNames.GLName, "
                         "GuestNames.GSuffix, GuestNames.GFName "
                         "FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                         "WHERE \"Type\" <= 1 AND GuestOf = 0 "
                         "ORDER BY GuestNames.GroupID, GuestNames.\"Type\", GuestNames.GuestID")
        : QStringLiteral("SELECT GuestNames.GroupID AS ID, GuestNames.\"Type\", GuestNames.GLName, "
                         "GuestNames.GSuffix, GuestNames.GFName "
                         "FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                         "WHERE \"Type\" <= 1 AND GuestOf = 0 AND Category = :category "
                         "ORDER BY GuestNames.GroupID, GuestNames.\"Type\", GuestNames.GuestID");
    QSqlQuery query = db.prepare(sql, all ? SqlParams{} : SqlParams{{QStringLiteral(":category"), category}});
    if (!query.exec()) {
        list.result = DbResult::fromError(query.lastError());
        return list;
    }
    struct Row {
        qint64 groupId;
        int type;
        PersonNames names;
    };
    std::vector<Row> rows;
    while (query.next())
        rows.push_back({query.value(0).toLongLong(), query.value(1).toInt(), namesOf(query, -1, 4, 2, 3)});
    if (query.lastError().isValid())
        list.result = DbResult::fromError(query.lastError());

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& primary = rows[i];
        std::optional<PersonNames> partner;
        // A significant other belongs to the entry only when it is of the same family.
        if (i + 1 < rows.size() && rows[i + 1].type == static_cast<int>(PersonType::Partner)
            && rows[i + 1].groupId == primary.groupId) {
            partner = rows[i + 1].names;
            ++i;
        }
        list.entries.push_back({primary.groupId, familyListEntry(primary.names, partner)});
    }
    sortGuestList(list.entries);
    return list;
}

DbResult ensurePlaceholder(const CDBConnection& db, qint64 groupId, bool* created)
{
    if (created)
        *created = false;
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    const QVariant partners = db.value(
        QStringLiteral("SELECT count(*) FROM GuestNames WHERE GroupID = :groupId AND \"Type\" = 1"),
        {{QStringLiteral(":groupId"), groupId}});
    if (!partners.isValid())
        return DbResult::failure(QObject::tr("The persons of family %1 could not be read.").arg(groupId));
    if (partners.toLongLong() > 0)
        return transaction.commit();
    const PrimaryRead primary = readPrimary(db, groupId);
    if (!primary.result)
        return primary.result;
    const PlaceholderNames names = placeholderNames(primary.names.value_or(PersonNames{}));
    const DbResult inserted = db.exec(
        QStringLiteral("INSERT INTO GuestNames (GroupID, GTitle, GFName, GLName, GSuffix, GCName, \"Type\", GuestOf) "
                       "VALUES (:groupId, '', :first, :last, '', 'Guest', 1, -1)"),
        {{QStringLiteral(":groupId"), groupId},
         {QStringLiteral(":first"), names.firstName},
         {QStringLiteral(":last"), names.lastName}});
    if (!inserted)
        return inserted;
    const DbResult committed = transaction.commit();
    if (committed && created)
        *created = true;
    return committed;
}

DbResult refreshPlaceholder(const CDBConnection& db, qint64 groupId)
{
    const PrimaryRead primary = readPrimary(db, groupId);
    if (!primary.result || !primary.names)
        return primary.result;
    const PlaceholderNames names = placeholderNames(*primary.names);
    return db.exec(QStringLiteral("UPDATE GuestNames SET GFName = :first, GLName = :last "
                                  "WHERE GroupID = :groupId AND \"Type\" = 1 AND GuestOf <> 0"),
                   {{QStringLiteral(":first"), names.firstName},
                    {QStringLiteral(":last"), names.lastName},
                    {QStringLiteral(":groupId"), groupId}});
}

} // namespace guests
