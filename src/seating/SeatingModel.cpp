#include "seating/SeatingModel.h"

#include "guests/GuestRules.h"
#include "names/PersonName.h"
#include "platform/DbRawRows.h"
#include "platform/DbValues.h"

#include <charconv>
#include <iterator>
#include <unordered_map>

namespace seating {

namespace {

// A key of `prefix` and the number in decimal, as QString::number writes it.
QString numberedKey(QLatin1StringView prefix, qint64 number)
{
    char digits[24];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    QString key;
    key.reserve(prefix.size() + (end - digits));
    key += prefix;
    key += QLatin1StringView(digits, end);
    return key;
}

// The seat, when the table exists and has it.
Seat* seatAt(const CTables& tables, qint32 tableId, qint32 seat)
{
    const CTable* table = tables.Item(tableKey(tableId));
    if (!table || seat < 1 || seat > table->NumSeats)
        return nullptr;
    // Seat n is the n-th member; the key settles it should that ever not hold.
    if (Seat* inPlace = table->Seats.Item(seat); inPlace && inPlace->SeatID == seat && table->TableID == tableId)
        return inPlace;
    return table->Seats.Item(seatKey(tableId, seat));
}

} // namespace

// Keys are made for every seat and guest of a party as it opens, so they are written directly
// rather than through the formatting functions.
void appendTwoDigits(QString& text, qint32 number)
{
    if (number >= 0 && number <= 99) {
        const QChar digits[2] = {QChar(static_cast<char16_t>(u'0' + number / 10)),
                                 QChar(static_cast<char16_t>(u'0' + number % 10))};
        text.append(digits, 2);
    } else {
        text += QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    }
}

QString tableKey(qint32 tableId)
{
    if (tableId >= 0 && tableId <= 99) {
        const QChar key[] = {u'T', u'B', u'L', QChar(static_cast<char16_t>(u'0' + tableId / 10)),
                             QChar(static_cast<char16_t>(u'0' + tableId % 10))};
        return QString(key, std::size(key));
    }
    QString key = QStringLiteral("TBL");
    appendTwoDigits(key, tableId);
    return key;
}

QString seatKey(qint32 tableId, qint32 seat)
{
    if (tableId >= 0 && tableId <= 99 && seat >= 0 && seat <= 99) {
        const QChar key[] = {u'T', u'B', u'L', QChar(static_cast<char16_t>(u'0' + tableId / 10)),
                             QChar(static_cast<char16_t>(u'0' + tableId % 10)), u'S', u'E', u'T',
                             QChar(static_cast<char16_t>(u'0' + seat / 10)), QChar(static_cast<char16_t>(u'0' + seat % 10))};
        return QString(key, std::size(key));
    }
    QString key = tableKey(tableId);
    key += QLatin1StringView("SET");
    appendTwoDigits(key, seat);
    return key;
}

QString guestKey(qint64 guestId) { return numberedKey(QLatin1StringView("GST"), guestId); }

QString familyKey(qint64 groupId) { return numberedKey(QLatin1StringView("GRP"), groupId); }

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

DbResult CGuests::Load(const CDBConnection& db, qint64 PartyID)
{
    clear();
    const SqlParams params{{QStringLiteral(":attending"), db::yesNo(true)}, {QStringLiteral(":partyId"), PartyID}};
    // A family is named by its entry in the families list, so that two families of one last name
    // stay apart and read as in every other list.
    guests::GuestList families = guests::familyEntries(
        db,
        QStringLiteral("AND GroupIDs.GroupID IN (SELECT Member.GroupID FROM GuestNames AS Member "
                       "INNER JOIN Invitees ON Member.GuestID = Invitees.GuestID "
                       "WHERE Invitees.Attending = :attending AND Invitees.PartyID = :partyId)"),
        params);
    if (!families.result)
        return families.result;
    std::unordered_map<qint64, const guests::GuestListEntry*> familyOf;
    familyOf.reserve(families.entries.size());
    for (const guests::GuestListEntry& entry : families.entries)
        familyOf.try_emplace(entry.groupId, &entry);
    // Read straight from SQLite: a large party has thousands of attending guests.
    return db::forEachRawRow(
        db,
        QStringLiteral("SELECT GroupIDs.GroupID, GroupIDs.Category, GuestNames.GuestID, GuestNames.GTitle, "
                       "GuestNames.GFName, GuestNames.GLName, GuestNames.GSuffix, Invitees.TableID, Invitees.Seat, "
                       "GuestNames.GCName "
                       "FROM (GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID) "
                       "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                       "WHERE Invitees.Attending = :attending AND Invitees.PartyID = :partyId "
                       "ORDER BY GuestNames.\"Type\", GuestNames.Age, GuestNames.GuestID"),
        params, [this, &familyOf](const db::RawRow& row) {
            const qint64 groupId = row.int64(0);
            const qint64 guestId = row.int64(2);
            qint32 tableId = row.int32(7);
            qint32 seat = row.int32(8);
            if (tableId == 0 || seat == 0)
                tableId = seat = 0;
            const QString title = row.text(3);
            const QString stored = row.text(4);
            // The casual name is read only where it may stand: thousands of guests.
            const QString first =
                names::firstNameUnknown(title, stored) ? names::formalFirstName(title, stored, row.text(9)) : stored;
            const QString last = row.text(5);
            const QString suffix = row.text(6);
            // A family without an adult the families list names is named by this person.
            const auto family = familyOf.find(groupId);
            const bool listed = family != familyOf.end();
            CGuest* guest = Add(groupId, listed ? family->second->text : names::listedName(title, first, last, suffix),
                                guestId, names::formalName(title, first, last, suffix), tableId, seat,
                                row.text(1), guestKey(guestId));
            if (guest)
                guest->Name = listed ? family->second->name : platform::PersonName{last, first, suffix};
        });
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
