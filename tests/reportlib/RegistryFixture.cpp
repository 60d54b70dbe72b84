/*
 * Builds a small gift registry in a fresh test database: three stores, two categories and six
 * items, one item without a store. The constructor connects first, then inserts the stores and
 * categories, keeping the ids their inserts return, and only then the items, which refer to those
 * ids. The helpers all run their statements on the one connection held in m_db.
 */
#include "reportlib/RegistryFixture.h"

#include "support/DbCheck.h"

#include <gtest/gtest.h>

using testsupport::check;

// m_db is initialised from m_folder.connect(), which works because m_folder is declared before
// m_db, so the folder exists when the connection is made.
RegistryFixture::RegistryFixture() : m_db(m_folder.connect())
{
    const qint64 acme = store("Acme", QStringLiteral("Springfield"));
    // A null QVariant leaves Bolt's City empty, which is the store without a whole address.
    const qint64 bolt = store("Bolt", QVariant());
    const qint64 corner = store("Corner", QStringLiteral("Shelbyville"));
    const qint64 kitchen = category("Kitchen");
    const qint64 linens = category("Linens");
    item(kitchen, "Pot", acme);
    item(kitchen, "Pan", acme);
    // Store id 0 is passed instead of any store's returned id, giving Knife as the item without a
    // store.
    item(kitchen, "Knife", 0);
    item(linens, "Sheets", bolt);
    item(linens, "Towels", bolt);
    item(linens, "Blanket", corner);
}

qint64 RegistryFixture::store(const char* name, const QVariant& city)
{
    check(m_db->exec(QStringLiteral("INSERT INTO Stores (Store, Contact, Address, City, State, PostalCode, Phone) "
                                    "VALUES (:name, 'Pat', '1 Main Street', :city, 'IL', '62701', '555-0199')"),
                     {{QStringLiteral(":name"), QString::fromLatin1(name)}, {QStringLiteral(":city"), city}}));
    return m_db->lastInsertId();
}

qint64 RegistryFixture::category(const char* name)
{
    check(m_db->exec(QStringLiteral("INSERT INTO RegistryCategories (Category) VALUES (:name)"),
                     {{QStringLiteral(":name"), QString::fromLatin1(name)}}));
    return m_db->lastInsertId();
}

void RegistryFixture::item(qint64 category, const char* name, qint64 store)
{
    // Every item is registered twice, received once and priced 129900; the report prints that as
    // $12.99, that is 129900 ten-thousandths of a dollar.
    check(m_db->exec(QStringLiteral("INSERT INTO Registry (CategoryID, Item, Rgstrd, Rcvd, \"Unit Price\", StoreID) "
                                    "VALUES (:category, :item, 2, 1, 129900, :store)"),
                     {{QStringLiteral(":category"), category}, {QStringLiteral(":item"), QString::fromLatin1(name)},
                      {QStringLiteral(":store"), store}}));
}
