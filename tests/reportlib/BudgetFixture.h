#pragma once
#include "support/TestDatabase.h"

#include <QString>

// A small budget. Event 1:
//   Attire (no professionals)  budget worksheet at 8 % tax, 15 % tip: Dress 100 (tax, tip),
//                              Veil 50 (tax), Shoes 30 (neither), Gloves 20 x 0 (tax, tip);
//                              actual-cost worksheet at 8 %, 10 %: Dress 100 x 2 (tax).
//   Flowers (professionals)    budget worksheet at 10 %, 10 %: Bouquet 300;
//                              quote "Bloom-Co" (chosen) at 8 %, 15 %: Bouquet 100 (tax, tip), Vases 50 (tax);
//                              quote "Petals" at 5 %, 0 %: Bouquet 400;
//                              quote "Quiet Florist" (no lines).
// Event 2: Cake (no professionals), budget worksheet: Cake 999. The worksheet reports print the
// open wedding's worksheets only (event 1 in the catalogue runs): never this one.
class BudgetFixture {
public:
    BudgetFixture();
    QString connectionString() const { return m_folder.databasePath(); }
    CDBConnection& db() { return *m_db; }

    qint64 category(qint64 eventId, const char* name, bool vendorRequired);
    // A worksheet of `type` (0 budget, 1 actual costs, 2 quote) at the rates in percent.
    qint64 worksheet(qint64 categoryId, int type, const QString& company, double tax, double tip, bool selected = false);
    void line(qint64 vendorId, const char* item, qint64 price, double qty, bool tax, bool tip);
    // Sets a worksheet's columns; `settings` is the test's own constant text.
    void set(qint64 vendorId, const char* settings);

    qint64 attire = 0, flowers = 0, cake = 0;
    qint64 cakeBudget = 0, attireBudget = 0, attireActual = 0, flowersBudget = 0, bloom = 0, petals = 0, quiet = 0;

private:
    TestProgramFolder m_folder;
    std::unique_ptr<CDBConnection> m_db;
};
