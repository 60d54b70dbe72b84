#pragma once
#include "platform/CDBConnection.h"
#include "platform/Collation.h"
#include "seating/KeyedCollection.h"

#include <QString>
#include <QVariant>

// The seating of one party held in memory: its tables with their numbered seats and its attending
// guests with the table and seat each holds. Nothing here knows the window; the window builds its
// grid and trees from these collections and changes them, and the party is written back as a whole.
namespace seating {

// Table and seat numbers run from 1 to this, so a table key has five characters and a seat key
// ten, the first five being its table's key.
inline constexpr int MaxNumber = 99;

// The keys of members and tree nodes: table 7 is "TBL07", its seat 3 "TBL07SET03", person 245
// "GST245", family 31 "GRP31"; both trees' roots are "Root".
QString tableKey(qint32 tableId);
QString seatKey(qint32 tableId, qint32 seat);
QString guestKey(qint64 guestId);
QString familyKey(qint64 groupId);
// Appends a table or seat number as the keys and seat texts write it: two digits with a leading
// zero ("07"); a number beyond 0 to 99 as many characters as it needs.
void appendTwoDigits(QString& text, qint32 number);
inline const QString RootKey = QStringLiteral("Root");

// One seat of a table; GuestID 0 means the seat is free.
struct Seat {
    qint16 SeatID = 0;
    qint64 GuestID = 0;
};

// The seats of one table in seat-number order: the n-th member is seat n.
class Seats : public KeyedCollection<Seat> {
public:
    // Null when `sKey` is already taken.
    Seat* Add(qint16 SeatID, qint64 GuestID, const QString& sKey);
};

struct CTable {
    qint32 TableID = 0; // the table's number within its party, 1 to 99
    QString TableName;
    qint16 NumSeats = 0;
    seating::Seats Seats;
};

// A party's tables, each under its table key, in the order they were read or added.
class CTables : public KeyedCollection<CTable> {
public:
    // The table with `NumSeats` free seats, keyed from `TableID` whatever `sKey` says; null when
    // `sKey` is already taken.
    CTable* Add(qint32 TableID, const QString& TableName, qint16 NumSeats, const QString& sKey);
    // The table of that number (the one under its table key), or null.
    CTable* byId(qint32 tableId) const;
    // Replaces the collection with the party's stored tables, all seats free.
    DbResult Load(const CDBConnection& db, qint64 PartyID);
    // Rewrites the party's table rows from the collection: the stored rows go, the tables held
    // here are inserted. One transaction (a savepoint inside the caller's); the collection stays
    // as it is, so a failed save loses nothing held in memory.
    DbResult Unload(CDBConnection& db, qint64 PartyID) const;
};

// One attending person of the party. Seat 0 means not seated, and then TableID is 0 as well.
struct CGuest {
    qint64 GuestID = 0;
    QString GuestName; // names::personName: "Dr. Smith", "Jamie Taylor"
    qint64 GroupID = 0;
    QString GroupName; // the family's entry in the families list: "Smith, Dr. and Mrs. Smith"
    QString Category; // the family's guest category, exact letter case; empty when none
    platform::PersonName Name; // the family's, as lists order it
    qint32 TableID = 0;
    qint32 Seat = 0;

    bool seated() const { return Seat != 0; }
};

// A party's attending persons, each under its guest key: by person type (primary, partner or
// placeholder, child), then by age, then by GuestID, so that the order never depends on how the
// database happens to return ties. The trees and family seating follow this order; the unseated
// tree puts its families in the one order of names (`Name`).
class CGuests : public KeyedCollection<CGuest> {
public:
    // Null when `sKey` is already taken.
    CGuest* Add(qint64 GroupID, const QString& GroupName, qint64 GuestID, const QString& GuestName,
                qint32 TableID, qint32 Seat, const QString& Category, const QString& sKey);
    // The person of that id (the one under its guest key), or null.
    CGuest* byId(qint64 guestId) const;
    // Replaces the collection with the party's attending persons and the seats stored for them.
    // A Null table or seat reads as 0, and a person at table 0 is not seated. Whether the table
    // and seat still exist is settled by placeGuests().
    DbResult Load(const CDBConnection& db, qint64 PartyID);
    // Writes every person's table and seat, seated or not, and 0 and 0 for the party's invitees
    // who do not attend: a seat kept by someone who stopped attending would otherwise come back
    // doubled when that person attends again. One transaction (a savepoint inside the caller's).
    DbResult Unload(CDBConnection& db, qint64 PartyID) const;
};

// Seats the loaded guests, in collection order, on the seats they hold. A guest is unseated
// (table and seat 0, written so at the next save) when its table is not among `tables`, when its
// seat lies beyond the table's seats, or when a guest placed earlier already holds the seat: two
// attending persons never share one. Returns how many guests were unseated that way.
int placeGuests(CGuests& guests, CTables& tables);

// Frees the guest's seat, if it holds one, and sets its table and seat to 0.
void unseatGuest(CTables& tables, CGuest& guest);
// Moves the guest onto seat `seat` of table `tableId`, freeing the seat it held. False, with
// nothing changed, when that seat does not exist or another guest holds it.
bool seatGuest(CTables& tables, CGuest& guest, qint32 tableId, qint32 seat);

} // namespace seating
