/*
 * Builds the small budget described in the header in a fresh test database, and offers helpers
 * that insert categories, worksheets and item lines and rewrite a worksheet's columns. Each insert
 * helper returns the new row's id, so the constructor can chain them: a category's id feeds its
 * worksheets, and a worksheet's id feeds its lines. Every statement passes through check.
 */
#include "reportlib/BudgetFixture.h"

#include "platform/DbValues.h"
#include "platform/Money.h"
#include "support/DbCheck.h"

#include <gtest/gtest.h>

using testsupport::check;

// m_db is initialised from m_folder, which works only because m_folder is declared before m_db in
// the class.
BudgetFixture::BudgetFixture() : m_db(m_folder.connect())
{
    attire = category(1, "Attire", false);
    attireBudget = worksheet(attire, 0, QStringLiteral("Attire"), 8, 15);
    line(attireBudget, "Dress", 100, 1, true, true);
    line(attireBudget, "Veil", 50, 1, true, false);
    line(attireBudget, "Shoes", 30, 1, false, false);
    line(attireBudget, "Gloves", 20, 0, true, true);
    attireActual = worksheet(attire, 1, QStringLiteral("Attire"), 8, 10);
    line(attireActual, "Dress", 100, 2, true, false);

    flowers = category(1, "Flowers", true);
    flowersBudget = worksheet(flowers, 0, QStringLiteral("Flowers"), 10, 10);
    line(flowersBudget, "Bouquet", 300, 1, false, false);
    // Bloom-Co is the one quote created as selected. It totals 177: a 150 subtotal, 12 tax (8 % of
    // 150) and 15 tip (15 % of 100).
    bloom = worksheet(flowers, 2, QStringLiteral("Bloom-Co"), 8, 15, true);
    line(bloom, "Bouquet", 100, 1, true, true);
    line(bloom, "Vases", 50, 1, true, false);
    petals = worksheet(flowers, 2, QStringLiteral("Petals"), 5, 0);
    line(petals, "Bouquet", 400, 1, false, false);
    // Quiet Florist gets no lines, so the reports meet a worksheet that totals zero.
    quiet = worksheet(flowers, 2, QStringLiteral("Quiet Florist"), 0, 0);

    cake = category(2, "Cake", false);
    cakeBudget = worksheet(cake, 0, QStringLiteral("Cake"), 0, 0);
    line(cakeBudget, "Cake", 999, 1, false, false);
}

qint64 BudgetFixture::category(qint64 eventId, const char* name, bool vendorRequired)
{
    // Flags are stored through db::yesNo, the form the reports read back.
    check(m_db->exec(QStringLiteral("INSERT INTO SPCategories (EventID, Category, VendorRequired) VALUES (:e, :n, :v)"),
                     {{QStringLiteral(":e"), eventId}, {QStringLiteral(":n"), QString::fromLatin1(name)},
                      {QStringLiteral(":v"), db::yesNo(vendorRequired)}}));
    return m_db->lastInsertId();
}

qint64 BudgetFixture::worksheet(qint64 categoryId, int type, const QString& company, double tax, double tip, bool selected)
{
    check(m_db->exec(QStringLiteral("INSERT INTO Vendors (CategoryID, WorksheetType, CompanyName, Tax, Tip, Selected) "
                                    "VALUES (:c, :t, :n, :tax, :tip, :s)"),
                     {{QStringLiteral(":c"), categoryId}, {QStringLiteral(":t"), type}, {QStringLiteral(":n"), company},
                      {QStringLiteral(":tax"), tax}, {QStringLiteral(":tip"), tip}, {QStringLiteral(":s"), db::yesNo(selected)}}));
    return m_db->lastInsertId();
}

void BudgetFixture::line(qint64 vendorId, const char* item, qint64 price, double qty, bool tax, bool tip)
{
    // Prices are whole dollars converted by Money::whole, and PaidBy always gets the same fixed
    // value.
    check(m_db->exec(QStringLiteral("INSERT INTO Items (VendorID, Item, Price, Qty, Tax, Tip, PaidBy) VALUES (:v, :i, :p, :q, :tax, :tip, 'Bride')"),
                     {{QStringLiteral(":v"), vendorId}, {QStringLiteral(":i"), QString::fromLatin1(item)},
                      {QStringLiteral(":p"), db::money(Money::whole(price))}, {QStringLiteral(":q"), qty},
                      {QStringLiteral(":tax"), db::yesNo(tax)}, {QStringLiteral(":tip"), db::yesNo(tip)}}));
}

void BudgetFixture::set(qint64 vendorId, const char* settings)
{
    // Only the id is bound. settings is pasted into the SET clause as it stands, so it must be a
    // valid assignment list over Vendors columns.
    check(m_db->exec(QStringLiteral("UPDATE Vendors SET %1 WHERE VendorID = :v").arg(QString::fromLatin1(settings)),
                     {{QStringLiteral(":v"), vendorId}}));
}
