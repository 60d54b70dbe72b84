/*
 * Fills each ticked name row of a stationery piece with merge values. placeholdersIn finds which
 * placeholders occur in a document's text, and GuestLookup's constructor uses that list to decide
 * whether valuesFor queries seating, menus, both or neither. tickedNames and pieceParty read the
 * rows and the party that a lookup is built for. valuesFor then splits a row's semicolon-separated
 * guest ids and runs one query per guest for each kind needed, counting each query. GuestLookup
 * keeps a reference to the connection, so the connection must outlive it.
 */
#include "rtf/GuestMerge.h"

#include "platform/Collation.h"

#include <QSqlQuery>
#include <QTextDocument>
#include <algorithm>

namespace rtf {

namespace {

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// A seat number as typed: 3, not 3.0.
QString numberText(const QVariant& value)
{
    bool whole = false;
    const qlonglong number = value.toLongLong(&whole);
    if (whole)
        return QString::number(number);
    // When the whole-number reading fails, the value is read as a real: 3.0 equals its truncation
    // and prints "3", while 3.5 does not and keeps its own text.
    const double real = value.toDouble(&whole);
    if (whole && real == double(qlonglong(real)))
        return QString::number(qlonglong(real));
    return value.toString();
}

// A blank list takes the item alone, so "" then "Beef" gives "Beef", and adding "Fish" gives
// "Beef, Fish".
QString joined(const QString& list, const QString& item) { return isBlank(list) ? item : list + QStringLiteral(", ") + item; }

bool holds(const std::vector<Placeholder>& found, Placeholder placeholder)
{
    return std::find(found.begin(), found.end(), placeholder) != found.end();
}

} // namespace

std::vector<Placeholder> placeholdersIn(const QTextDocument& document)
{
    std::vector<Placeholder> found;
    // Each placeholder is searched for case-sensitively from the start, so the result follows
    // AllPlaceholders' order, not the order in the document.
    for (const Placeholder placeholder : AllPlaceholders)
        if (!document.find(placeholderText(placeholder), 0, QTextDocument::FindCaseSensitively).isNull())
            found.push_back(placeholder);
    return found;
}

DbRows<NameRow> tickedNames(const CDBConnection& db, qint64 stationeryId)
{
    // The copies come in the order the Mail Merge grid lists the names.
    return db.readRows(QStringLiteral("SELECT GuestID, Label FROM StationeryText WHERE StationeryID = :piece AND Print = -1")
                           + platform::nameRowOrder(QStringLiteral("StationeryText")),
                                {{QStringLiteral(":piece"), stationeryId}}, [](const QSqlQuery& row) {
                                    return NameRow{row.value(0).toString(), row.value(1).toString()};
                                });
}

DbRow<qint64> pieceParty(const CDBConnection& db, qint64 stationeryId)
{
    return db.readRow(QStringLiteral("SELECT PartyID FROM StationerySetup WHERE StationeryID = :piece"),
                              {{QStringLiteral(":piece"), stationeryId}},
                              [](const QSqlQuery& row) -> qint64 { return row.value(0).toLongLong(); });
}

GuestLookup::GuestLookup(const CDBConnection& db, qint64 partyId, const std::vector<Placeholder>& inDocument)
    : m_db(db), m_partyId(partyId), m_menu(holds(inDocument, Placeholder::MenuSelection)),
      m_seating(holds(inDocument, Placeholder::TableName) || holds(inDocument, Placeholder::SeatNumber))
{
}

MergeValues GuestLookup::valuesFor(const QString& label, const QString& guestIds)
{
    QString menu, tableNames, seats;
    // With no guest ids, or no menu, table or seat placeholder in the document, no query runs;
    // those three values stay empty while the label still fills the name.
    if (!isBlank(guestIds) && (m_menu || m_seating)) {
        for (const QString& part : guestIds.split(QLatin1Char(';'))) {
            bool isId = false;
            const qint64 guest = part.trimmed().toLongLong(&isId);
            // A look-up that cannot be made is passed over: the piece still prints.
            if (!isId)
                continue;
            const SqlParams params = {{QStringLiteral(":guest"), guest}, {QStringLiteral(":party"), m_partyId}};
            // The first row a look-up finds for the guest; empty when it fails or finds none.
            const auto firstRow = [&](const QString& sql) {
                ++m_lookups;
                DbTable found = m_db.readTable(sql, params);
                // A failed read and an empty result both yield an empty list, which each caller
                // treats as nothing to add.
                return found.result && !found.rows.empty() ? std::move(found.rows.front()) : QVariantList();
            };
            if (m_seating) {
                // Seat 0 is not seated, whatever table the invitation names.
                const QVariantList seat = firstRow(QStringLiteral("SELECT DISTINCT Tables.TableName, Invitees.Seat FROM Invitees "
                                                                  "INNER JOIN Tables ON Invitees.PartyID = Tables.PartyID AND Invitees.TableID = Tables.TableID "
                                                                  "WHERE Invitees.GuestID = :guest AND Invitees.PartyID = :party AND Invitees.Seat <> 0"));
                if (!seat.isEmpty()) {
                    const QString name = seat.value(0).toString();
                    // A name is compared with the whole joined string: tables A, A, B give "A, B",
                    // but a further B differs from "A, B" and is added again.
                    if (isBlank(tableNames))
                        tableNames = name;
                    else if (name != tableNames)
                        tableNames += QStringLiteral(", ") + name;
                    // Seats are added for every seated guest without dropping repeats, so guests
                    // at seats 3 and 4 give "3, 4".
                    seats = joined(seats, numberText(seat.value(1)));
                }
            }
            if (m_menu) {
                const QVariantList meal = firstRow(QStringLiteral("SELECT DISTINCT Menu.MenuItem FROM Invitees "
                                                                  "INNER JOIN Menu ON Invitees.MenuID = Menu.MenuID AND Invitees.PartyID = Menu.PartyID "
                                                                  "WHERE Invitees.GuestID = :guest AND Invitees.PartyID = :party"));
                if (!meal.isEmpty())
                    menu = joined(menu, meal.value(0).toString());
            }
        }
    }
    // All four placeholders get a value, even those the document does not hold.
    return {{Placeholder::GuestName, label}, {Placeholder::MenuSelection, menu}, {Placeholder::TableName, tableNames}, {Placeholder::SeatNumber, seats}};
}

} // namespace rtf
