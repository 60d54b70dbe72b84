#pragma once
#include "support/TestDatabase.h"

#include <QString>

// Stores: Acme (whole address), Bolt (no city), Corner (whole address).
// Categories and items: Kitchen: Pot and Pan at Acme, Knife without a store;
//                       Linens: Sheets and Towels at Bolt, Blanket at Corner.
class RegistryFixture {
public:
    RegistryFixture();
    QString connectionString() const { return m_folder.databasePath(); }

private:
    qint64 store(const char* name, const QVariant& city);
    qint64 category(const char* name);
    void item(qint64 category, const char* name, qint64 store);

    TestProgramFolder m_folder;
    std::unique_ptr<CDBConnection> m_db;
};
