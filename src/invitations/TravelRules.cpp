/*
 * Reads and writes one family's travel fields in its PartyDetails row and its booked rooms in
 * HotelRooms, one field per statement. Each public save picks a column through a private column()
 * overload, turns the value into its stored form and hands both to saveField or saveRoomField,
 * which run a single UPDATE. Every statement names the family's PartyGroupID, so a room's rowid
 * alone never reaches another family's room. travelPickLists builds the travel boxes' lists from
 * the values already stored, and reports only its first failed read.
 */
#include "invitations/TravelRules.h"

#include "platform/DbColumns.h"
#include "platform/DbValues.h"

namespace invitations {

namespace {

// Column names come from these fixed tables only; values are always bound.
QString column(TravelText field)
{
    switch (field) {
    case TravelText::ALocation: return QStringLiteral("ALocation");
    case TravelText::ACarrier: return QStringLiteral("ACarrier");
    case TravelText::DLocation: return QStringLiteral("DLocation");
    case TravelText::DCarrier: return QStringLiteral("DCarrier");
    case TravelText::Hotel: return QStringLiteral("Hotel");
    case TravelText::ACarrierNo: return QStringLiteral("ACarrierNo");
    case TravelText::DCarrierNo: return QStringLiteral("DCarrierNo");
    case TravelText::AccNote: return QStringLiteral("AccNote");
    case TravelText::RSVPNote: return QStringLiteral("RSVPNote");
    }
    // Reached only for a value outside the enumerators; the caller then gets an empty column name.
    return {};
}

QString column(TravelDate field)
{
    switch (field) {
    case TravelDate::ADate: return QStringLiteral("ADate");
    case TravelDate::DDate: return QStringLiteral("DDate");
    case TravelDate::CheckInDate: return QStringLiteral("CheckInDate");
    case TravelDate::CheckOutDate: return QStringLiteral("CheckOutDate");
    }
    return {};
}

// Any value other than ATime maps to DTime, and any other than Pickup to DropOff.
QString column(TravelTime field) { return field == TravelTime::ATime ? QStringLiteral("ATime") : QStringLiteral("DTime"); }
QString column(TravelFlag field) { return field == TravelFlag::Pickup ? QStringLiteral("Pickup") : QStringLiteral("DropOff"); }

DbResult saveField(CDBConnection& db, qint64 partyGroupId, const QString& name, const QVariant& value)
{
    // Only the column name is spliced into the text; the value and the family are bound, and the
    // statement changes the one row of that family.
    return db.exec(QStringLiteral("UPDATE PartyDetails SET %1 = :value WHERE PartyGroupID = :partyGroupId").arg(name),
                   {{QStringLiteral(":value"), value}, {QStringLiteral(":partyGroupId"), partyGroupId}});
}

DbResult saveRoomField(CDBConnection& db, qint64 partyGroupId, qint64 rowId, const char* name, const QVariant& value)
{
    // The PartyGroupID condition makes a rowid of another family's room match nothing, so the call
    // changes no row.
    return db.exec(QStringLiteral("UPDATE HotelRooms SET %1 = :value WHERE rowid = :rowId AND PartyGroupID = :partyGroupId")
                       .arg(QLatin1String(name)),
                   {{QStringLiteral(":value"), value},
                    {QStringLiteral(":rowId"), rowId},
                    {QStringLiteral(":partyGroupId"), partyGroupId}});
}

// `result` is shared by several reads: it takes this read's result only while it still holds
// success, so the first failure is the one kept, and later reads still run.
QStringList readValues(const CDBConnection& db, const QString& sql, DbResult& result)
{
    const DbRows<QString> read = db.readRows(sql, {}, [](const QSqlQuery& row) { return db::toText(row.value(0)); });
    if (result)
        result = read.result;
    // Distinct stored values can read as the same text, so each text is kept once, at its first
    // place, and the SQL order is kept.
    QStringList values;
    for (const QString& value : read.rows)
        if (!values.contains(value))
            values << value;
    return values;
}

} // namespace

DbRow<TravelDetails> loadTravel(const CDBConnection& db, qint64 partyGroupId)
{
    return db.readRow(
        QStringLiteral("SELECT ADate, ATime, ALocation, ACarrier, ACarrierNo, Pickup, DDate, DTime, DLocation, "
                       "DCarrier, DCarrierNo, DropOff, Hotel, CheckInDate, CheckOutDate, AccNote, RSVPNote "
                       "FROM PartyDetails WHERE PartyGroupID = :partyGroupId"),
        {{QStringLiteral(":partyGroupId"), partyGroupId}}, [](const QSqlQuery& row) {
            TravelDetails t;
            // Targets are filled by position from column 0, so their order must match the SELECT
            // list exactly.
            db::readColumns(row, 0, t.aDate, t.aTime, t.aLocation, t.aCarrier, t.aCarrierNo, t.pickup, t.dDate,
                            t.dTime, t.dLocation, t.dCarrier, t.dCarrierNo, t.dropOff, t.hotel, t.checkInDate,
                            t.checkOutDate, t.accNote, t.rsvpNote);
            return t;
        });
}

// Each field the switch does not name is trimmed: "  Hilton " for Hotel is stored as "Hilton",
// while the same text as AccNote keeps its spaces.
QString storedText(TravelText field, const QString& text)
{
    switch (field) {
    case TravelText::ACarrierNo:
    case TravelText::DCarrierNo:
    case TravelText::AccNote:
    case TravelText::RSVPNote:
        return text;
    default:
        return text.trimmed();
    }
}

DbResult saveTravelText(CDBConnection& db, qint64 partyGroupId, TravelText field, const QString& text)
{
    // storedText is applied here, so whatever the user typed is normalised the same way on every
    // save.
    return saveField(db, partyGroupId, column(field), storedText(field, text));
}

DbResult saveTravelDate(CDBConnection& db, qint64 partyGroupId, TravelDate field, const std::optional<QDate>& date)
{
    return saveField(db, partyGroupId, column(field), db::date(date));
}

DbResult saveTravelTime(CDBConnection& db, qint64 partyGroupId, TravelTime field, const std::optional<QTime>& time)
{
    return saveField(db, partyGroupId, column(field), db::time(time));
}

DbResult saveTravelFlag(CDBConnection& db, qint64 partyGroupId, TravelFlag field, bool value)
{
    return saveField(db, partyGroupId, column(field), db::yesNo(value));
}

TravelPickLists travelPickLists(const CDBConnection& db)
{
    TravelPickLists lists;
    // UNION already removes texts that are both an arrival and a departure location; both parts
    // are sorted together by the connection's LOCALE collation.
    lists.locations = readValues(db, QStringLiteral("SELECT DISTINCT ALocation FROM PartyDetails "
                                                    "UNION SELECT DISTINCT DLocation FROM PartyDetails ORDER BY 1 COLLATE LOCALE"),
                                 lists.result);
    lists.carriers = readValues(db, QStringLiteral("SELECT DISTINCT ACarrier FROM PartyDetails "
                                                   "UNION SELECT DISTINCT DCarrier FROM PartyDetails ORDER BY 1 COLLATE LOCALE"),
                                lists.result);
    // All three reads use lists.result, so one failure leaves the other lists filled and the first
    // failure reported.
    lists.hotels = readValues(db, QStringLiteral("SELECT DISTINCT Hotel FROM PartyDetails ORDER BY Hotel COLLATE LOCALE"), lists.result);
    return lists;
}

QStringList roomTypeList()
{
    return {QStringLiteral("Double"), QStringLiteral("Queen"), QStringLiteral("King"), QStringLiteral("Jr. Suite"),
            QStringLiteral("Suite"), QStringLiteral("Executive Suite"), QStringLiteral("Presidential Suite")};
}

DbRows<HotelRoom> hotelRooms(const CDBConnection& db, qint64 partyGroupId)
{
    // rowid grows with each insert, so ordering by it gives the order in which rooms were added.
    return db.readRows(QStringLiteral("SELECT rowid, RoomType, NumNights, NonSmoking FROM HotelRooms "
                                      "WHERE PartyGroupID = :partyGroupId ORDER BY rowid"),
                       {{QStringLiteral(":partyGroupId"), partyGroupId}}, [](const QSqlQuery& row) {
                           HotelRoom room;
                           room.rowId = row.value(0).toLongLong();
                           room.roomType = db::toText(row.value(1));
                           // A Null NumNights stays an empty optional instead of becoming 0.
                           if (!row.value(2).isNull())
                               room.nights = row.value(2).toLongLong();
                           room.nonSmoking = db::toBool(row.value(3));
                           return room;
                       });
}

DbRow<qint64> addRoom(CDBConnection& db, qint64 partyGroupId)
{
    DbRow<qint64> added;
    // The defaults are 'King', 1 night and NonSmoking -1.
    added.result = db.exec(QStringLiteral("INSERT INTO HotelRooms (PartyGroupID, RoomType, NumNights, NonSmoking) "
                                          "VALUES (:partyGroupId, 'King', 1, -1)"),
                           {{QStringLiteral(":partyGroupId"), partyGroupId}});
    // lastInsertId is read only after the insert succeeded; on failure `row` stays empty and
    // `result` carries the error.
    if (added.result)
        added.row = db.lastInsertId();
    return added;
}

DbResult deleteRoom(CDBConnection& db, qint64 partyGroupId, qint64 rowId)
{
    // Both the rowid and the family must match, so no room of another family can be deleted
    // through a stale rowid.
    return db.exec(QStringLiteral("DELETE FROM HotelRooms WHERE rowid = :rowId AND PartyGroupID = :partyGroupId"),
                   {{QStringLiteral(":rowId"), rowId}, {QStringLiteral(":partyGroupId"), partyGroupId}});
}

DbResult saveRoomType(CDBConnection& db, qint64 partyGroupId, qint64 rowId, const QString& roomType)
{
    // Room types are stored trimmed, as the travel locations are.
    return saveRoomField(db, partyGroupId, rowId, "RoomType", roomType.trimmed());
}

DbResult saveRoomNights(CDBConnection& db, qint64 partyGroupId, qint64 rowId, std::optional<qint64> nights)
{
    // An empty optional goes through db::nullable; hotelRooms reads a Null back as no nights.
    return saveRoomField(db, partyGroupId, rowId, "NumNights", db::nullable(nights));
}

DbResult saveRoomNonSmoking(CDBConnection& db, qint64 partyGroupId, qint64 rowId, bool nonSmoking)
{
    return saveRoomField(db, partyGroupId, rowId, "NonSmoking", db::yesNo(nonSmoking));
}

// Gives callers the same column name the private column() overload gives the saves.
QString travelColumn(TravelText field) { return column(field); }

} // namespace invitations
