#include "seating/SeatingModel.h"

#include "guests/GuestRules.h"
#include "names/PersonName.h"
#include "platform/DbRawRows.h"
#include "platform/DbValues.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <tuple>

namespace seating {

namespace {

// A key written on the stack. Keys are made and looked up for every seat and guest of a party as
// it opens, so they are written directly rather than through the formatting functions, and a
// lookup reads them where they lie.
class KeyText {
public:
    KeyText& operator<<(QLatin1StringView prefix)
    {
        for (const char c : prefix)
            m_chars[m_size++] = QLatin1Char(c);
        return *this;
    }
    KeyText& operator<<(qint64 number)
    {
        char digits[24];
        const char* end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
        return *this << QLatin1StringView(digits, end - digits);
    }
    // A table or seat number: two digits with a leading zero; beyond 0 to 99 as many as it needs.
    KeyText& twoDigits(qint32 number)
    {
        if (number >= 0 && number <= 9)
            m_chars[m_size++] = QLatin1Char('0');
        return *this << qint64{number};
    }
    QStringView view() const { return QStringView(m_chars, m_size); }
    QString toString() const { return view().toString(); }
    // The key over these characters, without a copy: only to find a member, never to be kept.
    QString lookup() const { return QString::fromRawData(m_chars, m_size); }

private:
    QChar m_chars[48]; // "TBL", "SET" and two numbers of 20 characters at most
    qsizetype m_size = 0;
};

KeyText tableKeyText(qint32 tableId)
{
    KeyText key;
    key << QLatin1StringView("TBL");
    key.twoDigits(tableId);
    return key;
}

KeyText seatKeyText(qint32 tableId, qint32 seat)
{
    KeyText key = tableKeyText(tableId);
    key << QLatin1StringView("SET");
    key.twoDigits(seat);
    return key;
}

KeyText guestKeyText(qint64 guestId)
{
    KeyText key;
    key << QLatin1StringView("GST") << guestId;
    return key;
}

// The seat, when the table exists and has it.
Seat* seatAt(const CTables& tables, qint32 tableId, qint32 seat)
{
    const CTable* table = tables.byId(tableId);
    if (!table || seat < 1 || seat > table->NumSeats)
        return nullptr;
    // Seat n is the n-th member; the key settles it should that ever not hold.
    if (Seat* inPlace = table->Seats.Item(seat); inPlace && inPlace->SeatID == seat && table->TableID == tableId)
        return inPlace;
    return table->Seats.Item(seatKeyText(tableId, seat).lookup());
}

} // namespace

void appendTwoDigits(QString& text, qint32 number)
{
    KeyText digits;
    digits.twoDigits(number);
    text += digits.view();
}

QString tableKey(qint32 tableId) { return tableKeyText(tableId).toString(); }

QString seatKey(qint32 tableId, qint32 seat) { return seatKeyText(tableId, seat).toString(); }

QString guestKey(qint64 guestId) { return guestKeyText(guestId).toString(); }

QString familyKey(qint64 groupId) { return (KeyText() << QLatin1StringView("GRP") << groupId).toString(); }

CTable* CTables::byId(qint32 tableId) const { return Item(tableKeyText(tableId).lookup()); }

CGuest* CGuests::byId(qint64 guestId) const { return Item(guestKeyText(guestId).lookup()); }

Seat* Seats::Add(qint16 SeatID, qint64 GuestID, const QString& sKey)
{
    auto seat = std::make_unique<Seat>();
    seat->SeatID = SeatID;
    seat->GuestID = GuestID;
    return insert(std::move(seat), sKey);
}

CTable* CTables::Add(qint32 TableID, const QString& TableName, qint16 NumSeats, const QString& sKey)
{
    auto table = std::make_unique<CTable>();
    table->TableID = TableID;
    table->TableName = TableName;
    table->NumSeats = NumSeats;
    table->Seats.reserve(NumSeats);
    for (int s = 1; s <= NumSeats; ++s)
        table->Seats.Add(static_cast<qint16>(s), 0, seatKey(TableID, s));
    return insert(std::move(table), sKey);
}

DbResult CTables::Load(const CDBConnection& db, qint64 PartyID)
{
    clear();
    return db::forEachRawRow(db,
                             QStringLiteral("SELECT TableID, TableName, NumSeats FROM Tables WHERE PartyID = :partyId"),
                             {{QStringLiteral(":partyId"), PartyID}}, [this](const db::RawRow& row) {
                                 const qint32 tableId = row.int32(0);
                                 Add(tableId, row.text(1), static_cast<qint16>(row.int32(2)), tableKey(tableId));
                             });
}

DbResult CTables::Unload(CDBConnection& db, qint64 PartyID) const
{
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    const QVariant party = PartyID;
    if (DbResult r = db.exec(QStringLiteral("DELETE FROM Tables WHERE PartyID = :partyId"),
                             {{QStringLiteral(":partyId"), party}});
        !r)
        return r;
    // Prepared once for all the party's tables.
    DbStatement insert = db.statement(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) "
                                                     "VALUES (:partyId, :tableId, :tableName, :numSeats)"));
    for (const CTable& table : *this) {
        if (DbResult r = insert.run({{QStringLiteral(":partyId"), party},
                                     {QStringLiteral(":tableId"), table.TableID},
                                     {QStringLiteral(":tableName"), table.TableName},
                                     {QStringLiteral(":numSeats"), table.NumSeats}});
            !r)
            return r;
    }
    return transaction.commit();
}

CGuest* CGuests::Add(qint64 GroupID, const QString& GroupName, qint64 GuestID, const QString& GuestName,
                     qint32 TableID, qint32 Seat, const QString& Category, const QString& sKey)
{
    auto guest = std::make_unique<CGuest>();
    guest->GroupID = GroupID;
    guest->GroupName = GroupName;
    guest->GuestID = GuestID;
    guest->GuestName = GuestName;
    guest->TableID = TableID;
    guest->Seat = Seat;
    guest->Category = Category;
    return insert(std::move(guest), sKey);
}

namespace {

// An attending person of the party as read, before the collection takes it in its order.
struct AttendingRow {
    int type = 0;
    std::optional<qint64> age;
    qint64 guestId = 0;
    qint64 groupId = 0;
    QString category;
    QString title;
    QString first;
    QString last;
    QString suffix;
    qint32 tableId = 0;
    qint32 seat = 0;
};

// The party's attending persons and the list entries of their families, by the entries' ids.
struct AttendingRead {
    DbResult result;
    std::vector<AttendingRow> attending;
    qint64 invitations = 0; // the party's invitations reached
    std::vector<guests::GuestListEntry> entries; // by their ids (groupId), each once

    // The list entry of the family, or null when it has none.
    const guests::GuestListEntry* familyOf(qint64 groupId) const
    {
        const auto at = std::lower_bound(entries.begin(), entries.end(), groupId,
                                         [](const guests::GuestListEntry& entry, qint64 id) { return entry.groupId < id; });
        return at != entries.end() && at->groupId == groupId ? &*at : nullptr;
    }
};

// An attending person from the columns from `first` on: "Type", Age, GuestID, GroupID, Category,
// GTitle, GFName, GLName, GSuffix, TableID, Seat, GCName.
AttendingRow attendingRow(const db::RawRow& row, int first, QString category)
{
    AttendingRow person{row.int32(first), row.isNull(first + 1) ? std::nullopt : std::optional(row.int64(first + 1)),
                        row.int64(first + 2), row.int64(first + 3), std::move(category), row.text(first + 5),
                        row.text(first + 6), row.text(first + 7), row.text(first + 8), row.int32(first + 9),
                        row.int32(first + 10)};
    // The casual name is read only where it may stand: thousands of guests.
    if (names::firstNameUnknown(person.title, person.first))
        person.first = names::formalFirstName(person.title, person.first, row.text(first + 11));
    return person;
}

QString attendingColumns()
{
    return QStringLiteral("GuestNames.\"Type\", GuestNames.Age, GuestNames.GuestID, GroupIDs.GroupID, GroupIDs.Category, "
                          "GuestNames.GTitle, GuestNames.GFName, GuestNames.GLName, GuestNames.GSuffix, Invitees.TableID, "
                          "Invitees.Seat, GuestNames.GCName");
}

// Through the party's families, each with every person and that person's invitation beside it in
// one statement: no family is looked up twice. Only invitees whose family has its row of the party
// are read so (every invitation the program writes).
AttendingRead readThroughFamilies(const CDBConnection& db, qint64 partyId)
{
    static constexpr guests::ListedColumns columns{.title = 5, .first = 6, .casual = 11, .last = 7, .suffix = 8};
    struct PartyFamily {
        qint64 groupId = 0;
        guests::ListedAdults listed;
        bool attends = false;
        bool categoryRead = false;
        QString category;
    };
    // By their ids, as the rows bring them (the order is the index's: no sort), so a family is the
    // last one or a new one at the end.
    std::vector<PartyFamily> families;
    const auto familyOf = [&families](qint64 groupId) -> PartyFamily& {
        if (!families.empty() && families.back().groupId == groupId)
            return families.back();
        auto at = std::lower_bound(families.begin(), families.end(), groupId,
                                   [](const PartyFamily& family, qint64 id) { return family.groupId < id; });
        if (at == families.end() || at->groupId != groupId)
            at = families.insert(at, PartyFamily{groupId, {}, false, false, {}});
        return *at;
    };
    AttendingRead read;
    read.result = db::forEachRawRow(
        db,
        QStringLiteral("SELECT ") + attendingColumns()
            + QStringLiteral(", GuestNames.GuestOf, Invitees.Attending "
                             "FROM PartyDetails INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID "
                             "INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                             "LEFT JOIN Invitees ON Invitees.PartyID = PartyDetails.PartyID AND Invitees.GuestID = GuestNames.GuestID "
                             "WHERE PartyDetails.PartyID = :partyId ORDER BY PartyDetails.GroupID"),
        {{QStringLiteral(":partyId"), partyId}}, [&](const db::RawRow& row) {
            const int type = row.int32(0);
            PartyFamily& family = familyOf(row.int64(3));
            const bool listed = type <= static_cast<int>(guests::PersonType::Partner) && row.int64(12) == 0;
            const bool invited = !row.isNull(13);
            if (invited)
                ++read.invitations;
            if (!invited || row.int64(13) == 0) {
                if (listed)
                    family.listed.add(type, row.int64(2), [&] { return guests::listedPerson(row, columns, guests::ListedSuffix::Read); });
                return;
            }
            family.attends = true;
            // A family's persons come one after another: its category is read once.
            if (!family.categoryRead) {
                family.category = row.text(4);
                family.categoryRead = true;
            }
            AttendingRow& person = read.attending.emplace_back(attendingRow(row, 0, family.category));
            // An attending adult is named in the entry by the names just read.
            if (listed)
                family.listed.add(type, person.guestId, [&] { return guests::PersonNames{person.title, person.first, person.last, person.suffix}; });
        });
    for (PartyFamily& family : families)
        if (family.attends && !family.listed.empty())
            read.entries.push_back(family.listed.entry(family.groupId));
    return read;
}

// Through the party's invitations: every attending invitee, whether its family has its row of the
// party or not (as a file another program wrote may hold), and the entries of their families.
AttendingRead readThroughInvitations(const CDBConnection& db, qint64 partyId)
{
    const SqlParams params{{QStringLiteral(":attending"), db::yesNo(true)}, {QStringLiteral(":partyId"), partyId}};
    AttendingRead read;
    guests::GuestList families = guests::familyEntries(
        db,
        QStringLiteral("AND GroupIDs.GroupID IN (SELECT Member.GroupID FROM GuestNames AS Member "
                       "INNER JOIN Invitees ON Member.GuestID = Invitees.GuestID "
                       "WHERE Invitees.Attending = :attending AND Invitees.PartyID = :partyId)"),
        params);
    read.result = families.result;
    if (!read.result)
        return read;
    read.entries = std::move(families.entries);
    std::stable_sort(read.entries.begin(), read.entries.end(),
                     [](const guests::GuestListEntry& a, const guests::GuestListEntry& b) { return a.groupId < b.groupId; });
    // One entry a family, the first read.
    read.entries.erase(std::unique(read.entries.begin(), read.entries.end(),
                                   [](const guests::GuestListEntry& a, const guests::GuestListEntry& b) { return a.groupId == b.groupId; }),
                       read.entries.end());
    read.result = db::forEachRawRow(db,
                                    QStringLiteral("SELECT ") + attendingColumns()
                                        + QStringLiteral(" FROM (GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID) "
                                                         "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                                                         "WHERE Invitees.Attending = :attending AND Invitees.PartyID = :partyId"),
                                    params, [&](const db::RawRow& row) { read.attending.push_back(attendingRow(row, 0, row.text(4))); });
    return read;
}

} // namespace

DbResult CGuests::Load(const CDBConnection& db, qint64 PartyID)
{
    clear();
    AttendingRead read = readThroughFamilies(db, PartyID);
    if (!read.result)
        return read.result;
    // Every invitation of the party reached through its families (counted in the key's index alone)?
    const QVariant invitations = db.value(QStringLiteral("SELECT count(*) FROM Invitees WHERE PartyID = :partyId"),
                                          {{QStringLiteral(":partyId"), PartyID}});
    if (!invitations.isValid())
        return DbResult::failure(QObject::tr("The invitations of the party could not be counted."));
    if (invitations.toLongLong() != read.invitations) {
        read = readThroughInvitations(db, PartyID);
        if (!read.result)
            return read.result;
    }
    // The collection in the order of type, age (none first) and id, as seats are given out in it;
    // sorted as small keys, not as the rows.
    struct Place {
        int type;
        bool aged;
        qint64 age;
        qint64 guestId;
        std::size_t at;
        bool operator<(const Place& other) const
        {
            return std::tie(type, aged, age, guestId) < std::tie(other.type, other.aged, other.age, other.guestId);
        }
    };
    std::vector<Place> places;
    places.reserve(read.attending.size());
    for (std::size_t at = 0; at < read.attending.size(); ++at) {
        const AttendingRow& person = read.attending[at];
        places.push_back({person.type, person.age.has_value(), person.age.value_or(0), person.guestId, at});
    }
    std::sort(places.begin(), places.end());
    reserve(static_cast<int>(places.size()));
    for (const Place& place : places) {
        AttendingRow& person = read.attending[place.at];
        if (person.tableId == 0 || person.seat == 0)
            person.tableId = person.seat = 0;
        // A family is named by its entry in the families list, so that two families of one last name
        // stay apart and read as in every other list; one without an adult the list names, by this person.
        const guests::GuestListEntry* const family = read.familyOf(person.groupId);
        const bool listed = family != nullptr;
        CGuest* guest = Add(person.groupId,
                            listed ? family->text : names::listedName(person.title, person.first, person.last, person.suffix),
                            person.guestId, names::formalName(person.title, person.first, person.last, person.suffix),
                            person.tableId, person.seat, person.category, guestKey(person.guestId));
        if (guest)
            guest->Name = listed ? family->name
                                 : platform::listedOrderName(person.last, person.title, person.first, {}, person.suffix);
    }
    return {};
}

DbResult CGuests::Unload(CDBConnection& db, qint64 PartyID) const
{
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    const QVariant party = PartyID;
    // Prepared once: a large party writes thousands of seats.
    DbStatement seat = db.statement(QStringLiteral("UPDATE Invitees SET TableID = :tableId, Seat = :seat "
                                                   "WHERE PartyID = :partyId AND GuestID = :guestId"));
    for (const CGuest& guest : *this) {
        if (DbResult r = seat.run({{QStringLiteral(":tableId"), guest.TableID},
                                   {QStringLiteral(":seat"), guest.Seat},
                                   {QStringLiteral(":partyId"), party},
                                   {QStringLiteral(":guestId"), guest.GuestID}});
            !r)
            return r;
    }
    if (DbResult r = db.exec(QStringLiteral("UPDATE Invitees SET TableID = 0, Seat = 0 "
                                            "WHERE PartyID = :partyId AND Attending <> :attending "
                                            "AND (TableID IS NOT 0 OR Seat IS NOT 0)"),
                             {{QStringLiteral(":partyId"), party}, {QStringLiteral(":attending"), db::yesNo(true)}});
        !r)
        return r;
    return transaction.commit();
}

int placeGuests(CGuests& guests, CTables& tables)
{
    int unseated = 0;
    for (CGuest& guest : guests) {
        if (guest.Seat == 0) {
            guest.TableID = 0;
            continue;
        }
        Seat* seat = seatAt(tables, guest.TableID, guest.Seat);
        if (seat && seat->GuestID == 0) {
            seat->GuestID = guest.GuestID;
        } else {
            guest.TableID = 0;
            guest.Seat = 0;
            ++unseated;
        }
    }
    return unseated;
}

void unseatGuest(CTables& tables, CGuest& guest)
{
    if (Seat* held = seatAt(tables, guest.TableID, guest.Seat); held && held->GuestID == guest.GuestID)
        held->GuestID = 0;
    guest.TableID = 0;
    guest.Seat = 0;
}

bool seatGuest(CTables& tables, CGuest& guest, qint32 tableId, qint32 seat)
{
    Seat* target = seatAt(tables, tableId, seat);
    if (!target || (target->GuestID != 0 && target->GuestID != guest.GuestID))
        return false;
    unseatGuest(tables, guest);
    target->GuestID = guest.GuestID;
    guest.TableID = tableId;
    guest.Seat = seat;
    return true;
}

} // namespace seating
