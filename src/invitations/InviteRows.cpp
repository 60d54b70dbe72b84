#include "invitations/InviteRows.h"

#include "names/PersonName.h"
#include "platform/DbRawRows.h"
#include "platform/DbValues.h"

#include <QObject>
#include <algorithm>
#include <numeric>
#include <utility>

namespace invitations {

namespace {

// Type of a person in GuestNames.
constexpr int ChildType = 2;
// Cell index of the partner or "Guest Of" placeholder; a child never goes there.
constexpr std::size_t PartnerCell = 1;

struct ViewPerson {
    qint64 groupId = 0;
    qint64 guestId = 0;
    QString name;
    QString lastName;
    int type = 0;
    bool invited = false;
};

// Nobody the window shows is ever withdrawn by InviteAll; a question would be a fault, so it keeps.
bool keepInvitation(const QString&) { return false; }

BulkResult bulkFailure(const DbResult& result) { return {SaveOutcome::Failed, result}; }

} // namespace

QString allFamiliesAndFriends() { return QStringLiteral("All Family and Friends"); }
QString weddingPartyCategory() { return QStringLiteral("Wedding Party"); }

DbRows<PartyChoice> partyChoices(const CDBConnection& db, qint64 eventId)
{
    return db.readRows(QStringLiteral("SELECT PartyID, PartyName FROM Parties WHERE EventID = :eventId ORDER BY PartyName COLLATE LOCALE"),
                       {{QStringLiteral(":eventId"), eventId}}, [](const QSqlQuery& row) {
                           return PartyChoice{row.value(0).toLongLong(), db::toText(row.value(1))};
                       });
}

DbRows<QString> categoryChoices(const CDBConnection& db, qint64 eventTypeId)
{
    // The program stores an emptied category as empty text where a Null was once kept: both are
    // no category to offer. Categories differing only in capitals are one, as everywhere else.
    DbRows<QString> read = db.readRows(
        QStringLiteral("SELECT min(Category) FROM ("
                       "SELECT \"Value\" AS Category FROM Picklists WHERE ListType = 'Category' "
                       "AND EventTypeID = :eventTypeId AND coalesce(\"Value\", '') <> '' "
                       "UNION ALL SELECT Category FROM GroupIDs WHERE coalesce(Category, '') <> '') "
                       "GROUP BY Category COLLATE NOCASE ORDER BY 1 COLLATE LOCALE"),
        {{QStringLiteral(":eventTypeId"), eventTypeId}}, [](const QSqlQuery& row) { return db::toText(row.value(0)); });
    if (read.result)
        read.rows.push_back(allFamiliesAndFriends());
    return read;
}

InviteCounts countInvitations(const std::vector<FamilyRow>& rows)
{
    InviteCounts counts;
    for (const FamilyRow& row : rows) {
        const auto invited = std::count_if(row.cells.begin(), row.cells.end(), [](const PersonCell& c) { return c.invited; });
        counts.invitees += static_cast<qint32>(invited);
        if (invited > 0)
            ++counts.invitations;
    }
    return counts;
}

InviteView loadInviteRows(const CDBConnection& db, qint64 partyId, const QString& category)
{
    // One left join gives the invited and the not invited persons together; a family's persons
    // come together, its primary person first, then the partner, then the children by name.
    QString sql = QStringLiteral(
        "SELECT GuestNames.GroupID, GuestNames.GuestID, GuestNames.GTitle, GuestNames.GFName, GuestNames.GLName, "
        "GuestNames.GSuffix, GuestNames.\"Type\", Invitees.GuestID AS Invited, GuestNames.GCName "
        "FROM GuestNames INNER JOIN GroupIDs ON GroupIDs.GroupID = GuestNames.GroupID "
        "LEFT JOIN Invitees ON Invitees.GuestID = GuestNames.GuestID AND Invitees.PartyID = :partyId ");
    SqlParams params{{QStringLiteral(":partyId"), partyId}};
    if (category == weddingPartyCategory()) {
        sql += QStringLiteral(
            "WHERE EXISTS (SELECT 1 FROM GuestNames AS Member INNER JOIN Roles ON Roles.GuestID = Member.GuestID "
            "WHERE Member.GroupID = GroupIDs.GroupID AND trim(coalesce(Roles.Role, '')) <> '' "
            "AND Roles.EventID = (SELECT EventID FROM Parties WHERE PartyID = :roleParty)) ");
        params.emplace_back(QStringLiteral(":roleParty"), partyId);
    } else if (category != allFamiliesAndFriends()) {
        sql += QStringLiteral("WHERE GroupIDs.Category = :category ");
        params.emplace_back(QStringLiteral(":category"), category);
    }
    sql += QStringLiteral("ORDER BY GuestNames.GroupID, GuestNames.\"Type\", ") + platform::nameOrderBy(QStringLiteral("GuestNames"))
           + QStringLiteral(", GuestNames.GuestID");

    InviteView view;
    std::size_t nextCell = 0;
    // Thousands of persons: read straight from SQLite, each column in its own type.
    view.result = db::forEachRawRow(db, sql, params, [&](const db::RawRow& q) {
        const qint64 groupId = q.int64(0);
        if (view.rows.empty() || view.rows.back().groupId != groupId) {
            view.rows.push_back(FamilyRow{groupId, {}, {}, false});
            nextCell = 0;
        }
        FamilyRow& row = view.rows.back();
        const auto type = q.int64(6);
        const QString lastName = q.text(4);
        if (type == 0 && row.lastName.isEmpty())
            row.lastName = lastName;
        if (type == ChildType && nextCell == PartnerCell)
            ++nextCell;
        if (row.cells.size() <= nextCell)
            row.cells.resize(nextCell + 1);
        PersonCell& cell = row.cells[nextCell++];
        cell.guestId = q.int64(1);
        const QString title = q.text(2);
        const QString first = q.text(3);
        // The casual name is read only where it may stand: thousands of persons.
        cell.name = names::personName(title, first, names::firstNameUnknown(title, first) ? q.text(8) : QString(), lastName,
                                      q.text(5));
        cell.invited = !q.isNull(7);
    });
    if (!view.result) {
        view.rows.clear();
        return view;
    }
    view.counts = countInvitations(view.rows);
    sortFamilyRows(view.rows);
    return view;
}

int gridColumnCount(const std::vector<FamilyRow>& rows)
{
    std::size_t cells = 0;
    for (const FamilyRow& row : rows)
        cells = std::max(cells, row.cells.size());
    return std::max(4, FirstPersonColumn + static_cast<int>(cells));
}

QString columnHeader(int column)
{
    switch (column) {
    case 0: return {};
    case LastNameColumn: return QObject::tr("Last Name");
    case FirstPersonColumn: return QObject::tr("Primary Guest");
    case FirstPersonColumn + 1: return QObject::tr("Accompanied By");
    default: return QObject::tr("Child");
    }
}

bool mayReadAsNumber(QStringView text)
{
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        if (!c.isLetter())
            return true;
        // Of the letters only those of "inf" and "nan" can begin a number; lower-cased as ASCII.
        const char16_t lower = c.unicode() | 0x20;
        return lower == u'i' || lower == u'n';
    }
    return false;
}

RowSortKey sortKey(const FamilyRow& row, const platform::ListCollator& collator)
{
    RowSortKey key;
    key.reserve(row.cells.size() + 1);
    const auto part = [](const QString& text, platform::ListSortKey collated) {
        // Names are read as numbers only where one could begin: the parse is the cost of the sort.
        bool isNumber = false;
        const double number = mayReadAsNumber(text) ? text.toDouble(&isNumber) : 0.0;
        return SortKeyPart{text, isNumber ? std::optional<double>(number) : std::nullopt, std::move(collated)};
    };
    // A person's name is read word by word, so that "Ann Smith" comes before "Anna Smith".
    key.push_back(part(row.lastName, collator.sortKey(row.lastName)));
    for (const PersonCell& cell : row.cells)
        key.push_back(part(cell.name, collator.wordsSortKey(cell.name)));
    return key;
}

bool sortsBefore(const RowSortKey& a, const RowSortKey& b)
{
    // A missing cell sorts as an empty text, before every name.
    const std::size_t columns = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < columns; ++i) {
        if (i >= a.size() || i >= b.size()) {
            const SortKeyPart& present = i < a.size() ? a[i] : b[i];
            if (present.text.isEmpty())
                continue;
            return i >= a.size();
        }
        const SortKeyPart& x = a[i];
        const SortKeyPart& y = b[i];
        if (x.number && y.number) {
            if (*x.number != *y.number)
                return *x.number < *y.number;
            continue;
        }
        if (const int c = x.collated->compare(*y.collated); c != 0)
            return c < 0;
    }
    return false;
}

void sortFamilyRows(std::vector<FamilyRow>& rows)
{
    const platform::ListCollator collator = platform::listCollator();
    std::vector<RowSortKey> keys;
    keys.reserve(rows.size());
    for (const FamilyRow& row : rows)
        keys.push_back(sortKey(row, collator));
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return sortsBefore(keys[a], keys[b]); });
    std::vector<FamilyRow> sorted;
    sorted.reserve(rows.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

bool toggleCell(FamilyRow& row, std::size_t cell, InviteCounts& counts)
{
    if (cell >= row.cells.size() || row.cells[cell].name.trimmed().isEmpty())
        return false;
    PersonCell& person = row.cells[cell];
    person.invited = !person.invited;
    row.changed = true;
    // A person without a name who is invited keeps the family invited, as the fill counted it.
    const bool othersInvited = std::any_of(row.cells.begin(), row.cells.end(),
                                           [&](const PersonCell& c) { return &c != &person && c.invited; });
    counts.invitees += person.invited ? 1 : -1;
    if (!othersInvited)
        counts.invitations += person.invited ? 1 : -1;
    return true;
}

BulkResult InviteAll(CDBConnection& db, qint64 partyId, std::vector<FamilyRow>& rows, InviteCounts& counts)
{
    std::vector<FamilyRow> next = rows;
    std::vector<const FamilyRow*> changed;
    for (FamilyRow& row : next) {
        for (PersonCell& cell : row.cells) {
            if (!cell.name.trimmed().isEmpty() && !cell.invited) {
                cell.invited = true;
                row.changed = true;
            }
        }
        if (row.changed)
            changed.push_back(&row);
    }
    const SaveResult saved = SaveFamilyRows(db, partyId, changed, Withdrawal::Ask, keepInvitation);
    if (saved.outcome == SaveOutcome::Failed)
        return bulkFailure(saved.result);
    rows = std::move(next);
    counts = countInvitations(rows);
    return {};
}

QString unInviteAllQuestion()
{
    return QObject::tr("If you un-invite all of your guests, you will lose any RSVP and gift information for each "
                       "family or couple.  Do you want to continue?");
}

BulkResult UnInviteAll(CDBConnection& db, qint64 partyId, std::vector<FamilyRow>& rows, InviteCounts& counts,
                       const AskQuestion& ask)
{
    if (!ask || !ask(unInviteAllQuestion()))
        return {SaveOutcome::Declined, {}};
    std::vector<FamilyRow> next = rows;
    std::vector<const FamilyRow*> changed;
    for (FamilyRow& row : next) {
        for (PersonCell& cell : row.cells) {
            if (!cell.name.trimmed().isEmpty() && cell.invited) {
                cell.invited = false;
                row.changed = true;
            }
        }
        if (row.changed)
            changed.push_back(&row);
    }
    const SaveResult saved = SaveFamilyRows(db, partyId, changed, Withdrawal::Suppressed, {});
    if (saved.outcome == SaveOutcome::Failed)
        return bulkFailure(saved.result);
    for (FamilyRow& row : next)
        row.changed = false;
    rows = std::move(next);
    counts = countInvitations(rows);
    return {};
}

} // namespace invitations
