/*
 * Reads and writes the Stores table and the registry's links to it. The contact columns are
 * addressed by StoreField through one fixed name table, which loadStore, saveStoreField and
 * distinctStoreValues put into their SQL, so the enum, StoreFieldCount and the table must agree.
 * Names and fields are trimmed on save, except in addStore. deleteStore clears the links and
 * removes the store in one transaction.
 */
#include "gifts/StoreRules.h"

#include "platform/DbValues.h"

#include <QSqlQuery>
#include <algorithm>

namespace gifts {
namespace {

// Column names by StoreField; fixed texts, never user input.
const std::array<QString, StoreFieldCount>& columns()
{
    // One name per StoreField enumerator, in enum order; adding a field needs an entry here, in
    // the enum and in StoreFieldCount.
    static const std::array<QString, StoreFieldCount> names = {
        QStringLiteral("Contact"), QStringLiteral("Address"), QStringLiteral("City"),     QStringLiteral("State"),
        QStringLiteral("PostalCode"), QStringLiteral("Country"), QStringLiteral("Phone"), QStringLiteral("Fax"),
        QStringLiteral("Mobile"),  QStringLiteral("TollFree"), QStringLiteral("EMail"),  QStringLiteral("WebAddress"),
        QStringLiteral("Notes")};
    return names;
}

// The enum value is used as the index directly, without a range check.
const QString& column(StoreField field) { return columns()[static_cast<size_t>(field)]; }

} // namespace

QString storeColumn(StoreField field) { return column(field); }

DbRow<StoreRecord> loadStore(const CDBConnection& db, qint64 storeId)
{
    // Result column 2 + i holds field i, so StoreField::City (index 2) is read from column 4.
    return db.readRow(QStringLiteral("SELECT StoreID, Store, %1 FROM Stores WHERE StoreID = :storeId")
                          .arg(QStringList(columns().begin(), columns().end()).join(QStringLiteral(", "))),
                      {{QStringLiteral(":storeId"), storeId}}, [](const QSqlQuery& q) {
                          StoreRecord store;
                          store.storeId = q.value(0).toLongLong();
                          store.name = db::toText(q.value(1));
                          for (int i = 0; i < StoreFieldCount; ++i)
                              store.fields[static_cast<size_t>(i)] = db::toText(q.value(2 + i));
                          return store;
                      });
}

DbResult saveStoreField(CDBConnection& db, qint64 storeId, StoreField field, const QString& text)
{
    // Only the column name from the fixed table is placed in the text; the trimmed value and the
    // key are bound.
    return db.exec(QStringLiteral("UPDATE Stores SET %1 = :value WHERE StoreID = :storeId").arg(column(field)),
                   {{QStringLiteral(":value"), text.trimmed()}, {QStringLiteral(":storeId"), storeId}});
}

DbResult renameStore(CDBConnection& db, qint64 storeId, const QString& name)
{
    return db.exec(QStringLiteral("UPDATE Stores SET Store = :name WHERE StoreID = :storeId"),
                   {{QStringLiteral(":name"), name.trimmed()}, {QStringLiteral(":storeId"), storeId}});
}

Added addStore(CDBConnection& db, const QString& name)
{
    // Unlike renameStore, this does not trim the name.
    return inserted(db, db.exec(QStringLiteral("INSERT INTO Stores (Store) VALUES (:name)"),
                                {{QStringLiteral(":name"), name}}));
}

QString duplicateStoreMessage() { return QStringLiteral("You already have a store with this name."); }

qint64 storeUseCount(const CDBConnection& db, qint64 storeId)
{
    return db.value(QStringLiteral("SELECT COUNT(1) FROM Registry WHERE StoreID = :storeId"),
                    {{QStringLiteral(":storeId"), storeId}})
        .toLongLong();
}

QString deleteStoreQuestion(const QString& name)
{
    return QStringLiteral("You have indicated in your gift registry that some gifts are from ") + name
           + QStringLiteral(".  ") + QStringLiteral("If you delete this store, the store assignment for the gifts from ")
           + name + QStringLiteral(" ") + QStringLiteral("will be removed.  Do you want to continue?");
}

DbResult deleteStore(CDBConnection& db, qint64 storeId)
{
    // When the transaction cannot start, its own result is returned and nothing is written.
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    const SqlParams params = {{QStringLiteral(":storeId"), storeId}};
    // Registry links are cleared before the store row goes, so no item keeps a removed StoreID; an
    // early return skips the commit.
    if (DbResult r = db.exec(QStringLiteral("UPDATE Registry SET StoreID = 0 WHERE StoreID = :storeId"), params); !r)
        return r;
    if (DbResult r = db.exec(QStringLiteral("DELETE FROM Stores WHERE StoreID = :storeId"), params); !r)
        return r;
    return transaction.commit();
}

DbRows<QString> distinctStoreValues(const CDBConnection& db, StoreField field)
{
    // The column name fills both %1 places, for the selection and for the sort.
    return db.readRows(QStringLiteral("SELECT DISTINCT %1 FROM Stores ORDER BY %1 COLLATE LOCALE").arg(column(field)), {},
                       [](const QSqlQuery& q) { return db::toText(q.value(0)); });
}

bool isVisibleName(const QString& name)
{
    // True when at least one character is neither whitespace nor a format character: " a " passes,
    // while a lone zero-width space and an empty name fail.
    return std::any_of(name.cbegin(), name.cend(),
                       [](QChar c) { return !c.isSpace() && c.category() != QChar::Other_Format; });
}

} // namespace gifts
