#pragma once
#include "platform/CDBConnection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>

// How an invited family travels to and from a party, where it stays, the rooms it booked and two
// notes: the travel fields of its PartyDetails row and its HotelRooms rows. Each field is stored on
// its own, as the user leaves its control.
namespace invitations {

// Texts of the family row. Locations, carriers and the hotel are stored trimmed; carrier numbers
// and notes exactly as typed.
enum class TravelText { ALocation, ACarrier, DLocation, DCarrier, Hotel, ACarrierNo, DCarrierNo, AccNote, RSVPNote };
enum class TravelDate { ADate, DDate, CheckInDate, CheckOutDate };
enum class TravelTime { ATime, DTime };
enum class TravelFlag { Pickup, DropOff };

struct TravelDetails {
    std::optional<QDate> aDate, dDate, checkInDate, checkOutDate;
    std::optional<QTime> aTime, dTime;
    QString aLocation, aCarrier, aCarrierNo, dLocation, dCarrier, dCarrierNo, hotel, accNote, rsvpNote;
    bool pickup = false;
    bool dropOff = false;
};

DbRow<TravelDetails> loadTravel(const CDBConnection& db, qint64 partyGroupId);

// What is stored for `text` in its field: trimmed or as typed.
QString storedText(TravelText field, const QString& text);
// The PartyDetails column that stores `field`.
QString travelColumn(TravelText field);

DbResult saveTravelText(CDBConnection& db, qint64 partyGroupId, TravelText field, const QString& text);
DbResult saveTravelDate(CDBConnection& db, qint64 partyGroupId, TravelDate field, const std::optional<QDate>& date);
DbResult saveTravelTime(CDBConnection& db, qint64 partyGroupId, TravelTime field, const std::optional<QTime>& time);
DbResult saveTravelFlag(CDBConnection& db, qint64 partyGroupId, TravelFlag field, bool value);

// Every location, carrier and hotel stored for any family at any party, each once, Null as the empty
// text, for the pick lists of the travel boxes.
struct TravelPickLists {
    QStringList locations;
    QStringList carriers;
    QStringList hotels;
    DbResult result;
};
TravelPickLists travelPickLists(const CDBConnection& db);

// The room types offered; any other text may be typed.
QStringList roomTypeList();

// One booked room. HotelRooms has no key of its own: a room is addressed by SQLite's rowid, and
// always together with its family.
struct HotelRoom {
    qint64 rowId = 0;
    QString roomType;
    std::optional<qint64> nights;
    bool nonSmoking = false;
};

// The family's rooms in the order they were added.
DbRows<HotelRoom> hotelRooms(const CDBConnection& db, qint64 partyGroupId);
// Adds a "King" room for one night, non-smoking; the new room's rowid.
DbRow<qint64> addRoom(CDBConnection& db, qint64 partyGroupId);
DbResult deleteRoom(CDBConnection& db, qint64 partyGroupId, qint64 rowId);
DbResult saveRoomType(CDBConnection& db, qint64 partyGroupId, qint64 rowId, const QString& roomType);
DbResult saveRoomNights(CDBConnection& db, qint64 partyGroupId, qint64 rowId, std::optional<qint64> nights);
DbResult saveRoomNonSmoking(CDBConnection& db, qint64 partyGroupId, qint64 rowId, bool nonSmoking);

} // namespace invitations
