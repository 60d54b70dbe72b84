#pragma once
#include "platform/CDBConnection.h"
#include "platform/Money.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The gift registry: categories and their items, one set for the whole database (no event selects
// them). Received and returned quantities are only ever recounted from the gifts given
// (gifts/RegistryRecount.h); nothing here writes them.
namespace gifts {

// One line of the registry as the window lists it: a category with one of its items, or a
// category without items (no giftId).
struct RegistryRow {
    qint64 categoryId = 0;
    QString category;
    std::optional<qint64> giftId;
    QString item;
    QString manufacturer;
    QString description;
    qint64 registered = 0;
    Money unitPrice;
    qint64 storeId = 0;
    qint64 received = 0;
    qint64 returned = 0;
};

// Every category with its items, by category name, then item name; an empty category once.
DbRows<RegistryRow> loadRegistry(const CDBConnection& db);
// One item with its category; no row when it is not stored.
DbRow<RegistryRow> loadRegistryItem(const CDBConnection& db, qint64 giftId);

// A new row's key, or why it was not written.
struct Added {
    DbResult result;
    qint64 id = 0;
};
// What an INSERT that ended with `result` added: the new row's key when it was written.
Added inserted(CDBConnection& db, DbResult result);

// A new item in `categoryId` with its name as typed; every other column keeps its default.
Added addRegistryItem(CDBConnection& db, qint64 categoryId, const QString& item);
// A new category with its name as typed. A name the registry holds in any case is refused by the
// unique index (result.isDuplicateKey()).
Added addRegistryCategory(CDBConnection& db, qint64 eventId, const QString& category);
QString duplicateCategoryMessage(const QString& category);

DbResult deleteRegistryItem(CDBConnection& db, qint64 giftId);
// The category's items go with it (the database's cascade).
DbResult deleteRegistryCategory(CDBConnection& db, qint64 categoryId);

enum class RegistryText { Item, Manufacturer, Description };
// Texts are stored as typed, blanks included.
DbResult setRegistryText(CDBConnection& db, qint64 giftId, RegistryText column, const QString& text);
DbResult setRegistered(CDBConnection& db, qint64 giftId, qint64 quantity);
DbResult setUnitPrice(CDBConnection& db, qint64 giftId, Money price);
// 0 is no store.
DbResult setItemStore(CDBConnection& db, qint64 giftId, qint64 storeId);

// A registered quantity as typed: a number in the locale's or the plain form, a half rounded to
// the even neighbour (2.5 is 2, 3.5 is 4); nullopt for text that is no number or out of range.
std::optional<qint64> parseQuantity(const QString& text, const QLocale& locale = QLocale());
// A whole number of gifts as typed ("2", " 3 "); nullopt for anything else, an empty text included.
std::optional<qint64> parseWholeQuantity(const QString& text);

// The manufacturers the registry names, each once, sorted; empty and missing names left out.
DbRows<QString> registryManufacturers(const CDBConnection& db);

struct StoreName {
    qint64 storeId = 0;
    QString name;
};
// Every store by name.
DbRows<StoreName> storeNames(const CDBConnection& db);

} // namespace gifts
