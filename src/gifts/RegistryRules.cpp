/*
 * Reads and writes the registry's categories and items, and lists the manufacturer and store
 * choices. Both readers share one SELECT that starts from RegistryCategories with a LEFT JOIN, so
 * a category without items still yields one row, and mapRow turns each raw row into a RegistryRow.
 * Each writer is a single statement whose DbResult is returned as is; inserts pass through
 * inserted, which reads the new key only after success. The parsers turn typed text into whole
 * numbers or nullopt.
 */
#include "gifts/RegistryRules.h"

#include "platform/DbRawRows.h"
#include "platform/DbValues.h"

#include <QSqlQuery>
#include <cmath>
#include <limits>

namespace gifts {
namespace {

// Ends in a space so that a WHERE or ORDER BY clause can be appended directly.
const QString selectRows = QStringLiteral(
    "SELECT RegistryCategories.CategoryID, RegistryCategories.Category, Registry.GiftID, Registry.Item, "
    "Registry.Manufacturer, Registry.Description, Registry.Rgstrd, Registry.\"Unit Price\", Registry.StoreID, "
    "Registry.Rcvd, Registry.ReturnQty "
    "FROM RegistryCategories LEFT JOIN Registry ON RegistryCategories.CategoryID = Registry.CategoryID ");

// Read straight from SQLite: the whole registry is thousands of rows, and a QVariant per value
// cost more than the query. NULL reads as zero or the null text, as the row helpers give it.
RegistryRow mapRow(const db::RawRow& r)
{
    RegistryRow row;
    row.categoryId = r.int64(0);
    row.category = r.text(1);
    // Column 2 is null only for a category with no items, from the LEFT JOIN; giftId then stays
    // empty while the other item fields fall back as the row helpers give them.
    if (!r.isNull(2))
        row.giftId = r.int64(2);
    row.item = r.text(3);
    row.manufacturer = r.text(4);
    row.description = r.text(5);
    row.registered = r.int64(6);
    // The price column is read as an integer and handed to Money::fromRaw unchanged.
    row.unitPrice = Money::fromRaw(r.int64(7));
    row.storeId = r.int64(8);
    row.received = r.int64(9);
    row.returned = r.int64(10);
    return row;
}

// `assignment` is a column name put into the SQL text, and every caller in this file passes a
// fixed name; the value and the key are bound.
DbResult setColumn(CDBConnection& db, qint64 giftId, const QString& assignment, const QVariant& value)
{
    return db.exec(QStringLiteral("UPDATE Registry SET %1 = :value WHERE GiftID = :giftId").arg(assignment),
                   {{QStringLiteral(":value"), value}, {QStringLiteral(":giftId"), giftId}});
}

} // namespace

// Must follow the INSERT on the same connection with no other insert in between, since the key
// comes from the connection's last insert id; on failure id stays 0.
Added inserted(CDBConnection& db, DbResult result)
{
    Added added;
    added.result = result;
    if (result)
        added.id = db.lastInsertId();
    return added;
}

DbRows<RegistryRow> loadRegistry(const CDBConnection& db)
{
    DbRows<RegistryRow> read;
    // Each raw row is mapped as it is read. Categories sort by name, then items by name, and
    // GiftID breaks ties so that equal names keep a fixed order.
    read.result = db::forEachRawRow(
        db, selectRows + QStringLiteral("ORDER BY RegistryCategories.Category COLLATE LOCALE, Registry.Item COLLATE LOCALE, Registry.GiftID"), {},
        [&read](const db::RawRow& r) { read.rows.push_back(mapRow(r)); });
    return read;
}

DbRow<RegistryRow> loadRegistryItem(const CDBConnection& db, qint64 giftId)
{
    DbRow<RegistryRow> read;
    // The WHERE on Registry.GiftID leaves out categories without items. The callback keeps the
    // first match and returns false, and read.row is never set when nothing matches.
    read.result = db::forEachRawRow(db, selectRows + QStringLiteral("WHERE Registry.GiftID = :giftId"),
                                    {{QStringLiteral(":giftId"), giftId}}, [&read](const db::RawRow& r) {
                                        read.row = mapRow(r);
                                        return false;
                                    });
    return read;
}

Added addRegistryItem(CDBConnection& db, qint64 categoryId, const QString& item)
{
    return inserted(db, db.exec(QStringLiteral("INSERT INTO Registry (CategoryID, Item) VALUES (:categoryId, :item)"),
                                {{QStringLiteral(":categoryId"), categoryId}, {QStringLiteral(":item"), item}}));
}

Added addRegistryCategory(CDBConnection& db, qint64 eventId, const QString& category)
{
    return inserted(db,
                    db.exec(QStringLiteral("INSERT INTO RegistryCategories (EventID, Category) VALUES (:eventId, :category)"),
                            {{QStringLiteral(":eventId"), eventId}, {QStringLiteral(":category"), category}}));
}

QString duplicateCategoryMessage(const QString& category)
{
    // For the category "Kitchen" the text reads: You already have a category named Kitchen.
    // Duplicates are not allowed.
    return QStringLiteral("You already have a category named ") + category
           + QStringLiteral(".  Duplicates are not allowed.");
}

DbResult deleteRegistryItem(CDBConnection& db, qint64 giftId)
{
    return db.exec(QStringLiteral("DELETE FROM Registry WHERE GiftID = :giftId"), {{QStringLiteral(":giftId"), giftId}});
}

DbResult deleteRegistryCategory(CDBConnection& db, qint64 categoryId)
{
    return db.exec(QStringLiteral("DELETE FROM RegistryCategories WHERE CategoryID = :categoryId"),
                   {{QStringLiteral(":categoryId"), categoryId}});
}

DbResult setRegistryText(CDBConnection& db, qint64 giftId, RegistryText column, const QString& text)
{
    // Any value other than Item or Manufacturer selects Description.
    const char* name = column == RegistryText::Item           ? "Item"
                       : column == RegistryText::Manufacturer ? "Manufacturer"
                                                              : "Description";
    return setColumn(db, giftId, QString::fromLatin1(name), text);
}

DbResult setRegistered(CDBConnection& db, qint64 giftId, qint64 quantity)
{
    return setColumn(db, giftId, QStringLiteral("Rgstrd"), quantity);
}

DbResult setUnitPrice(CDBConnection& db, qint64 giftId, Money price)
{
    return setColumn(db, giftId, QStringLiteral("\"Unit Price\""), db::money(price));
}

DbResult setItemStore(CDBConnection& db, qint64 giftId, qint64 storeId)
{
    return setColumn(db, giftId, QStringLiteral("StoreID"), storeId);
}

std::optional<qint64> parseQuantity(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    // The user's locale is tried first, then the C form, so a dot decimal point is still read when
    // the locale rejects it.
    double value = locale.toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // The default rounding mode takes a half to the even neighbour.
    const double rounded = std::nearbyint(value);
    // The bounds are those of a 32-bit int even though the result is 64-bit: "3000000000" gives
    // nullopt.
    if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint64>(rounded);
}

std::optional<qint64> parseWholeQuantity(const QString& text)
{
    bool ok = false;
    // toInt takes only an integer in the C form, so "2.0" fails, and so does any value beyond
    // int's range.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

DbRows<QString> registryManufacturers(const CDBConnection& db)
{
    return db.readRows(QStringLiteral("SELECT DISTINCT Manufacturer FROM Registry "
                                      "WHERE Manufacturer IS NOT NULL AND Manufacturer <> '' ORDER BY Manufacturer COLLATE LOCALE"),
                       {}, [](const QSqlQuery& q) { return q.value(0).toString(); });
}

DbRows<StoreName> storeNames(const CDBConnection& db)
{
    return db.readRows(QStringLiteral("SELECT StoreID, Store FROM Stores ORDER BY Store COLLATE LOCALE"), {},
                       [](const QSqlQuery& q) { return StoreName{q.value(0).toLongLong(), db::toText(q.value(1))}; });
}

} // namespace gifts
