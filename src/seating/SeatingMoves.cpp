/*
 * Turns drags between the unseated and seated trees into changes of the in-memory guests and
 * tables, and reports what the window must redraw as a DropResult: seat texts to rewrite, guests
 * seated or unseated, or a refusal with its reason. Node keys have a fixed layout ("TBL07SET03"),
 * so the key tests and parsers here read them by position, and a seat key's first five characters
 * find its table. drop() sorts a request by source tree, target tree and key kind, and hands it to
 * the single-guest, family or seated-move path. Adding and removing tables, resizing them, reading
 * a typed seat count and listing an event's parties round out the editing.
 */
#include "seating/SeatingMoves.h"

#include "platform/DbValues.h"
#include "seating/SeatingTotals.h"

#include <algorithm>
#include <cmath>

namespace seating {

namespace {

// True only when at least one character follows `from` and every one of them is a digit, so "TBL"
// with `from` 3 is false.
bool hasDigitsFrom(const QString& key, qsizetype from)
{
    if (key.size() <= from)
        return false;
    for (qsizetype i = from; i < key.size(); ++i)
        if (!key.at(i).isDigit())
            return false;
    return true;
}

CGuest* guestById(const CGuests& guests, qint64 guestId) { return guests.byId(guestId); }

// Null when the table or the seat is not held, so a stale key from the tree changes nothing.
Seat* seatByKey(const CTables& tables, const QString& key)
{
    const CTable* table = tables.Item(key.left(5));
    return table ? table->Seats.Item(key) : nullptr;
}

// Recording the id lets the window move the guest back into the unseated tree.
void unseatInto(CTables& tables, CGuest& guest, TreeUpdate& update)
{
    unseatGuest(tables, guest);
    update.unseated.push_back(guest.GuestID);
}

// The table a drop on a table or seat node means.
CTable* tableOfDrop(const CTables& tables, const QString& onto)
{
    if (isTableKey(onto) || isSeatKey(onto))
        return tables.Item(onto.left(5));
    return nullptr;
}

DropResult refused(Refusal why)
{
    DropResult result;
    result.outcome = DropOutcome::Refused;
    result.refusal = why;
    return result;
}

// A seat node must name a free seat. A table node gives the lowest-numbered free seat, since
// firstFreeSeat walks the seats in number order. With seats 1 and 2 of table 7 held, a drop on
// "TBL07" seats the guest on 3 and rewrites "TBL07SET03" as "03: Jamie Taylor".
DropResult seatSingleGuest(CTables& tables, CGuest& guest, const QString& onto)
{
    CTable* table = tableOfDrop(tables, onto);
    if (!table)
        return {};
    qint32 seat = 0;
    if (isSeatKey(onto)) {
        const Seat* target = table->Seats.Item(onto);
        if (!target)
            return {};
        if (target->GuestID != 0)
            return refused(Refusal::SeatTaken);
        seat = target->SeatID;
    } else {
        seat = firstFreeSeat(*table);
        if (seat == 0)
            return refused(Refusal::NoSeats);
    }
    if (!seatGuest(tables, guest, table->TableID, seat))
        return {};
    DropResult result;
    result.outcome = DropOutcome::Changed;
    result.clearDropHighlight = true;
    result.update.seatTexts.emplace_back(seatKey(table->TableID, seat),
                                         seatText(seat, guest.GuestName, NameSpacing::Blank));
    result.update.seated.push_back(guest.GuestID);
    return result;
}

// Only the table of the drop counts. A seat node does not choose the seat: each waiting member, in
// collection order, takes the next free seat. The count is checked before anyone moves, so a
// family that does not fit is refused whole, with nobody seated.
DropResult seatFamily(CGuests& guests, CTables& tables, qint64 groupId, const QString& onto)
{
    CTable* table = tableOfDrop(tables, onto);
    if (!table)
        return {};
    std::vector<CGuest*> waiting;
    for (CGuest& guest : guests)
        if (guest.GroupID == groupId && !guest.seated())
            waiting.push_back(&guest);
    if (waiting.empty())
        return {};
    if (static_cast<int>(waiting.size()) > seatsAvailable(*table))
        return refused(Refusal::NoSeats);
    DropResult result;
    result.outcome = DropOutcome::Changed;
    result.clearDropHighlight = true;
    for (CGuest* guest : waiting) {
        const qint32 seat = firstFreeSeat(*table);
        seatGuest(tables, *guest, table->TableID, seat);
        result.update.seatTexts.emplace_back(seatKey(table->TableID, seat), seatText(seat, guest->GuestName));
        result.update.seated.push_back(guest->GuestID);
    }
    return result;
}

// If the target seat is held, the two guests swap. A guest on "TBL01SET02" dropped on
// "TBL03SET05", held by B, ends on table 3 seat 5, and B on table 1 seat 2. Both seat texts are
// rewritten.
DropResult moveSeatedGuest(CGuests& guests, CTables& tables, const QString& from, const QString& onto)
{
    Seat* old = seatByKey(tables, from);
    CGuest* guest = old ? guestById(guests, old->GuestID) : nullptr;
    CTable* table = tableOfDrop(tables, onto);
    if (!guest || !table)
        return {};
    Seat* target = nullptr;
    if (isSeatKey(onto)) {
        target = table->Seats.Item(onto);
    } else {
        const qint32 free = firstFreeSeat(*table);
        if (free == 0)
            return refused(Refusal::NoSeats);
        // Seats keeps seat n as its n-th member, so the seat number doubles as the index.
        target = table->Seats.Item(free);
    }
    if (!target)
        return {};
    DropResult result;
    result.outcome = DropOutcome::Changed;
    const qint32 oldTable = guest->TableID;
    const qint32 oldSeat = guest->Seat;
    // Dropping a guest on its own seat changes nothing, but its text is still sent below.
    if (target != old) {
        if (CGuest* occupant = target->GuestID != 0 ? guestById(guests, target->GuestID) : nullptr) {
            occupant->TableID = oldTable;
            occupant->Seat = oldSeat;
            old->GuestID = occupant->GuestID;
            result.update.seatTexts.emplace_back(from, seatText(oldSeat, occupant->GuestName));
        } else {
            old->GuestID = 0;
            result.update.seatTexts.emplace_back(from, seatText(oldSeat));
        }
        target->GuestID = guest->GuestID;
        guest->TableID = table->TableID;
        guest->Seat = target->SeatID;
    }
    result.update.seatTexts.emplace_back(seatKey(table->TableID, target->SeatID),
                                         seatText(target->SeatID, guest->GuestName));
    return result;
}

} // namespace

// Exactly "TBL" and two digits.
bool isTableKey(const QString& key) { return key.size() == 5 && key.startsWith(QLatin1String("TBL")) && hasDigitsFrom(key, 3); }

bool isSeatKey(const QString& key)
{
    // A table key, then "SET", then two digits.
    return key.size() == 10 && isTableKey(key.left(5)) && key.mid(5, 3) == QLatin1String("SET") && hasDigitsFrom(key, 8);
}

// Any number of digits follows the prefix, at least one.
bool isGuestKey(const QString& key) { return key.startsWith(QLatin1String("GST")) && hasDigitsFrom(key, 3); }

bool isFamilyKey(const QString& key) { return key.startsWith(QLatin1String("GRP")) && hasDigitsFrom(key, 3); }

// Characters 3 and 4 hold the table number, so this serves both table and seat keys. It does not
// check the key; non-digits there read as 0.
qint32 tableIdOf(const QString& tableOrSeatKey) { return tableOrSeatKey.mid(3, 2).toInt(); }

qint32 seatNumberOf(const QString& seatKey) { return seatKey.mid(8, 2).toInt(); }

// Everything after the three-letter prefix: "GST245" gives 245.
qint64 idOf(const QString& guestOrFamilyKey) { return guestOrFamilyKey.mid(3).toLongLong(); }

// Seats 0 to 99 are written directly as two digits; other numbers go through appendTwoDigits. The
// blank goes in only when a name follows: seat 3 with "Jamie Taylor" and Blank gives "03: Jamie
// Taylor", and with no name, "03:".
QString seatText(qint32 seat, const QString& guestName, NameSpacing spacing)
{
    // Written in place at its length: a text for every seat of a party as it opens.
    QString number;
    if (seat < 0 || seat > 99)
        appendTwoDigits(number, seat);
    const qsizetype digits = number.isNull() ? 2 : number.size();
    const bool blank = spacing == NameSpacing::Blank && !guestName.isEmpty();
    QString text(digits + 1 + (blank ? 1 : 0) + guestName.size(), Qt::Uninitialized);
    QChar* out = text.data();
    if (number.isNull()) {
        *out++ = QLatin1Char(static_cast<char>('0' + seat / 10));
        *out++ = QLatin1Char(static_cast<char>('0' + seat % 10));
    } else {
        out = std::copy(number.cbegin(), number.cend(), out);
    }
    *out++ = QLatin1Char(':');
    if (blank)
        *out++ = QLatin1Char(' ');
    std::copy(guestName.cbegin(), guestName.cend(), out);
    return text;
}

// Seat numbers start at 1, so 0 unambiguously means a full table or one with no seats.
qint32 firstFreeSeat(const CTable& table)
{
    for (const Seat& seat : table.Seats)
        if (seat.GuestID == 0)
            return seat.SeatID;
    return 0;
}

// In the unseated tree any family or person can be dragged. In the seated tree only an occupied
// seat can be dragged; tables and free seats cannot.
bool startsDrag(Tree tree, const QString& key, const CTables& tables)
{
    if (tree == Tree::Unseated)
        return isFamilyKey(key) || isGuestKey(key);
    if (!isSeatKey(key))
        return false;
    const Seat* seat = seatByKey(tables, key);
    return seat && seat->GuestID != 0;
}

DropResult drop(CGuests& guests, CTables& tables, const DropRequest& request)
{
    // A seated guest dropped anywhere on the unseated tree, its empty space included, leaves its seat.
    if (request.source == Tree::Seated && request.target == Tree::Unseated) {
        Seat* seat = isSeatKey(request.dragged) ? seatByKey(tables, request.dragged) : nullptr;
        CGuest* guest = seat ? guestById(guests, seat->GuestID) : nullptr;
        if (!guest)
            return {};
        DropResult result;
        result.outcome = DropOutcome::Changed;
        result.update.seatTexts.emplace_back(request.dragged, seatText(seat->SeatID));
        unseatInto(tables, *guest, result.update);
        return result;
    }
    // This comes after the unseat case, which accepts an empty target. Any other drop on empty
    // space only clears the highlight.
    if (request.onto.isEmpty()) {
        DropResult result;
        result.clearDropHighlight = true;
        return result;
    }
    if (request.source == Tree::Unseated && request.target == Tree::Unseated) {
        DropResult result;
        result.outcome = DropOutcome::Reselect;
        return result;
    }
    // The seated tree's root is no table, so it is refused rather than ignored.
    if (request.onto == RootKey)
        return refused(Refusal::NotHere);
    if (request.source == Tree::Unseated) {
        if (isGuestKey(request.dragged)) {
            CGuest* guest = guests.Item(request.dragged);
            if (!guest || guest->seated())
                return {};
            return seatSingleGuest(tables, *guest, request.onto);
        }
        if (isFamilyKey(request.dragged))
            return seatFamily(guests, tables, idOf(request.dragged), request.onto);
        return {};
    }
    // From the seated tree only seat nodes are dragged; startsDrag admits nothing else.
    if (!isSeatKey(request.dragged))
        return {};
    return moveSeatedGuest(guests, tables, request.dragged, request.onto);
}

// Gaps are filled first: with tables 1, 2 and 4 this gives 3. When all 99 numbers are used, it
// gives 0.
qint32 nextTableNumber(const CTables& tables)
{
    for (qint32 n = 1; n <= MaxNumber; ++n)
        if (!tables.contains(tableKey(n)))
            return n;
    return 0;
}

CTable* addTable(CTables& tables)
{
    const qint32 n = nextTableNumber(tables);
    if (n == 0)
        return nullptr;
    // The new table is named with two digits, as in "Table 03", and starts with one free seat.
    return tables.Add(n, QStringLiteral("Table %1").arg(n, 2, 10, QLatin1Char('0')), 1, tableKey(n));
}

// Guests are cleared directly rather than through unseatGuest, because their seats go with the
// table. The ids returned tell the window whom to move back to the unseated tree.
std::vector<qint64> removeTable(CGuests& guests, CTables& tables, qint32 tableId)
{
    std::vector<qint64> unseated;
    const QString key = tableKey(tableId);
    CTable* table = tables.Item(key);
    if (!table)
        return unseated;
    for (const Seat& seat : table->Seats) {
        if (CGuest* guest = seat.GuestID != 0 ? guestById(guests, seat.GuestID) : nullptr) {
            guest->TableID = 0;
            guest->Seat = 0;
            unseated.push_back(guest->GuestID);
        }
    }
    tables.Remove(key);
    return unseated;
}

// A missing table, or a count outside 0 to 99, returns an empty change with nothing altered.
SeatCountChange setSeatCount(CGuests& guests, CTables& tables, qint32 tableId, int count)
{
    SeatCountChange change;
    CTable* table = tables.Item(tableKey(tableId));
    if (!table || count < 0 || count > MaxNumber)
        return change;
    const int old = table->Seats.Count();
    // Seats go from the highest down, so the n-th member stays seat n. Going from 6 to 4 removes
    // seat 6, then seat 5, and unseats anyone on them.
    for (int s = old; s > count; --s) {
        const Seat* seat = table->Seats.Item(s);
        if (CGuest* guest = seat && seat->GuestID != 0 ? guestById(guests, seat->GuestID) : nullptr) {
            guest->TableID = 0;
            guest->Seat = 0;
            change.unseated.push_back(guest->GuestID);
        }
        change.removedSeats.push_back(seatKey(tableId, s));
        table->Seats.Remove(s);
    }
    for (int s = old + 1; s <= count; ++s) {
        table->Seats.Add(static_cast<qint16>(s), 0, seatKey(tableId, s));
        change.addedSeats.push_back(s);
    }
    table->NumSeats = static_cast<qint16>(count);
    return change;
}

// Only ASCII digits and at most one point are accepted, so a sign, a blank or a second point gives
// nullopt. "2." reads as 2 and ".5" as 0.5.
std::optional<int> seatCountFromText(const QString& text)
{
    QString whole;
    QString fraction;
    bool point = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            if (point)
                return std::nullopt;
            point = true;
        } else if (c.isDigit() && c.unicode() < 128) {
            (point ? fraction : whole) += c;
        } else {
            return std::nullopt;
        }
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    const double value = (whole.isEmpty() ? 0.0 : whole.toDouble())
                         + (fraction.isEmpty() ? 0.0 : (QStringLiteral("0.") + fraction).toDouble());
    // Half to even, the way the number was always rounded.
    const double rounded = value - std::floor(value) == 0.5 ? 2.0 * std::round(value / 2.0) : std::round(value);
    return static_cast<int>(rounded);
}

DbRows<PartyEntry> listParties(const CDBConnection& db, qint64 eventId)
{
    // The parties of one event, ordered by name under the LOCALE collation, each as its id and its
    // name as text.
    return db.readRows(QStringLiteral("SELECT PartyID, PartyName FROM Parties WHERE EventID = :eventId ORDER BY PartyName COLLATE LOCALE"),
                       {{QStringLiteral(":eventId"), eventId}}, [](const QSqlQuery& row) {
                           return PartyEntry{row.value(0).toLongLong(), db::toText(row.value(1))};
                       });
}

} // namespace seating
