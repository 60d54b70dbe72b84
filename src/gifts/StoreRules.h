#pragma once
#include "gifts/RegistryRules.h"
#include "platform/CDBConnection.h"

#include <QString>
#include <array>

// The registry stores with their contact data. Registry items point at a store by its StoreID,
// 0 for none; other gifts keep a store's name as plain text, which no store change touches.
namespace gifts {

// The contact columns, in the order the window shows them.
enum class StoreField { Contact, Address, City, State, PostalCode, Country, Phone, Fax, Mobile, TollFree, EMail,
                        WebAddress, Notes };
inline constexpr int StoreFieldCount = 13;

struct StoreRecord {
    qint64 storeId = 0;
    QString name;
    std::array<QString, StoreFieldCount> fields; // by StoreField; a missing value is empty
    const QString& field(StoreField f) const { return fields[static_cast<size_t>(f)]; }
};

DbRow<StoreRecord> loadStore(const CDBConnection& db, qint64 storeId);
// Stores the text trimmed; an empty box stores an empty text.
// The Stores column that holds `field`.
QString storeColumn(StoreField field);
DbResult saveStoreField(CDBConnection& db, qint64 storeId, StoreField field, const QString& text);
// Stores the name trimmed. A name another store has, in any case, is refused by the unique index
// (isDuplicateKey()).
DbResult renameStore(CDBConnection& db, qint64 storeId, const QString& name);
// Whether a store name shows anything: more than blanks and the characters that print as nothing
// (a zero-width space or joiner), which would make an entry no one can see.
bool isVisibleName(const QString& name);
// A new store with only its name, as typed.
Added addStore(CDBConnection& db, const QString& name);
QString duplicateStoreMessage();

// How many registry items name the store.
qint64 storeUseCount(const CDBConnection& db, qint64 storeId);
QString deleteStoreQuestion(const QString& name);
// The store's items lose their store (StoreID 0) and the store goes, together or not at all.
DbResult deleteStore(CDBConnection& db, qint64 storeId);

// The cities or states of all stores, each once, sorted; a store without one gives an empty entry.
DbRows<QString> distinctStoreValues(const CDBConnection& db, StoreField field);

} // namespace gifts
