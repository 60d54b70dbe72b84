#include "invitations/InviteRows.h"

#include "names/PersonName.h"
#include "platform/Collation.h"
#include "platform/DbRawRows.h"
#include "platform/DbValues.h"
#include "platform/TextValues.h"

#include <QObject>
#include <algorithm>
#include <numeric>
#include <unordered_map>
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
    // no category to offer, nor is one of blanks only. Categories differing only in capitals or
    // blanks are one, as everywhere else: the few the index gives are made one here, where
    // grouping the families' rows in the collation would compare every row.
    DbRows<QString> read = db.readRows(
        QStringLiteral("SELECT \"Value\" FROM Picklists WHERE ListType = 'Category' AND EventTypeID = :eventTypeId "
                       "UNION SELECT DISTINCT Category FROM GroupIDs"),
        {{QStringLiteral(":eventTypeId"), eventTypeId}}, [](const QSqlQuery& row) { return db::toText(row.value(0)); });
    if (!read.result)
        return read;
    QStringList texts;
    for (const QString& text : read.rows)
        if (!text::singleBlanked(text).isEmpty())
            texts << text;
    platform::sortDistinctTexts(texts);
    read.rows.assign(texts.begin(), texts.end());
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
        sql += QStringLiteral("WHERE GroupIDs.Category = :category COLLATE LOCALE ");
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
        // The family's column shows the last name as names print: a tab or a wide space inside it
        // one blank. No copy where it is so already.
        if (type == 0 && row.lastName.isEmpty())
            row.lastName = text::singleBlanked(lastName);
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

namespace {

// Names are read as numbers only where one could begin: the parse is the cost of the sort.
SortKeyPart keyPart(const QString& text, platform::ListSortKey collated)
{
    bool isNumber = false;
    const double number = mayReadAsNumber(text) ? text.toDouble(&isNumber) : 0.0;
    return SortKeyPart{text, isNumber ? std::optional<double>(number) : std::nullopt, std::move(collated)};
}

// Whether the row with `aColumns` columns goes before the one with `bColumns`, column `i` of each
// given by `aPart(i)` and `bPart(i)`; where their keys are equal, `tieBreak(i)` decides if it can.
template <typename PartOfA, typename PartOfB, typename TieBreak>
bool columnsSortBefore(std::size_t aColumns, std::size_t bColumns, PartOfA&& aPart, PartOfB&& bPart, TieBreak&& tieBreak)
{
    // A missing cell sorts as an empty text, before every name.
    const std::size_t columns = std::max(aColumns, bColumns);
    for (std::size_t i = 0; i < columns; ++i) {
        if (i >= aColumns || i >= bColumns) {
            const SortKeyPart& present = i < aColumns ? aPart(i) : bPart(i);
            if (present.text.isEmpty())
                continue;
            return i >= aColumns;
        }
        const SortKeyPart& x = aPart(i);
        const SortKeyPart& y = bPart(i);
        if (x.number && y.number) {
            if (*x.number != *y.number)
                return *x.number < *y.number;
            continue;
        }
        if (const int c = x.collated->compare(*y.collated); c != 0)
            return c < 0;
        if (const int c = tieBreak(i); c != 0)
            return c < 0;
    }
    return false;
}

// A text's key part as the sort first needs it. For a person's name that is the letters' half of
// its words' key; the marks' half is made only where two names' letters tie, which few do.
struct KnownText {
    SortKeyPart part;
    std::optional<platform::ListSortKey> marks;
};

// The rows' key parts, each made when the sort first compares it and each text's once: rows mostly
// part at their last names, which repeat, so most persons' names are never keyed at all.
class RowKeysAsNeeded {
public:
    RowKeysAsNeeded(const std::vector<FamilyRow>& rows, const platform::ListCollator& collator)
        : m_rows(rows), m_collator(collator), m_parts(rows.size())
    {
    }

    std::size_t columns(std::size_t row) const { return m_rows[row].cells.size() + 1; }

    const SortKeyPart& part(std::size_t row, std::size_t column) { return known(row, column).part; }

    // Rows `a` and `b` alike in `column` by its first key: their names' marks decide. A last
    // name's key holds its marks already.
    int tieBreak(std::size_t a, std::size_t b, std::size_t column)
    {
        if (column == 0)
            return 0;
        KnownText& x = known(a, column);
        KnownText& y = known(b, column);
        return &x == &y ? 0 : marksOf(x).compare(marksOf(y));
    }

private:
    using Keys = std::unordered_map<QString, KnownText>;

    KnownText& known(std::size_t row, std::size_t column)
    {
        std::vector<KnownText*>& parts = m_parts[row];
        if (parts.empty())
            parts.resize(columns(row), nullptr);
        KnownText*& made = parts[column];
        if (!made)
            made = column == 0 ? &keyOf(m_lastNames, m_rows[row].lastName, false)
                               : &keyOf(m_personNames, m_rows[row].cells[column - 1].name, true);
        return *made;
    }

    KnownText& keyOf(Keys& keys, const QString& text, bool wordByWord)
    {
        auto known = keys.find(text);
        if (known == keys.end())
            known = keys.emplace(text, KnownText{keyPart(text, wordByWord ? m_collator.wordsLettersKey(text)
                                                                          : m_collator.sortKey(text)),
                                                 std::nullopt})
                        .first;
        return known->second;
    }

    const platform::ListSortKey& marksOf(KnownText& text)
    {
        if (!text.marks)
            text.marks = m_collator.wordsMarksKey(text.part.text);
        return *text.marks;
    }

    const std::vector<FamilyRow>& m_rows;
    const platform::ListCollator& m_collator;
    std::vector<std::vector<KnownText*>> m_parts;
    Keys m_lastNames;
    Keys m_personNames;
};

} // namespace

RowSortKey sortKey(const FamilyRow& row, const platform::ListCollator& collator)
{
    RowSortKey key;
    key.reserve(row.cells.size() + 1);
    // A person's name is read word by word, so that "Ann Smith" comes before "Anna Smith".
    key.push_back(keyPart(row.lastName, collator.sortKey(row.lastName)));
    for (const PersonCell& cell : row.cells)
        key.push_back(keyPart(cell.name, collator.wordsSortKey(cell.name)));
    return key;
}

bool sortsBefore(const RowSortKey& a, const RowSortKey& b)
{
    return columnsSortBefore(
        a.size(), b.size(), [&a](std::size_t i) -> const SortKeyPart& { return a[i]; },
        [&b](std::size_t i) -> const SortKeyPart& { return b[i]; }, [](std::size_t) { return 0; });
}

void sortFamilyRows(std::vector<FamilyRow>& rows)
{
    const platform::ListCollator collator = platform::listCollator();
    RowKeysAsNeeded keys(rows, collator);
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
        return columnsSortBefore(
            keys.columns(a), keys.columns(b), [&](std::size_t i) -> const SortKeyPart& { return keys.part(a, i); },
            [&](std::size_t i) -> const SortKeyPart& { return keys.part(b, i); },
            [&](std::size_t i) { return keys.tieBreak(a, b, i); });
    });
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
