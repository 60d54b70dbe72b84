/*
 * Gives each budget test a fresh shipped database and helpers that insert categories, worksheets
 * (Vendors rows) and item lines with bound values. It also adds an amount parser that fails the
 * test on bad text, and gtest printers for Money and QVariant. Every fixture helper goes through
 * run, so a refused statement fails the test with the database's message and the SQL that was
 * refused.
 */
#pragma once
#include "platform/CDBConnection.h"
#include "platform/DbValues.h"
#include "platform/Money.h"
#include "support/TestDatabase.h"
#include "support/TextPrinting.h"

#include <gtest/gtest.h>
#include <memory>

// The columns of the quote editor's grid of items.
constexpr int ColTax = 3, ColTip = 4, ColItem = 5, ColDescription = 6, ColUnitPrice = 7, ColQty = 8, ColTotal = 9,
              ColPurchased = 11;

// Parses in the C locale so "99.99" reads the same on any machine. Text that does not parse
// records a failure but still returns a zero Money, so the test goes on and every bad case is
// reported.
inline Money money(const char* text)
{
    const std::optional<Money> parsed = Money::parse(QString::fromLatin1(text), QLocale::c());
    if (!parsed)
        ADD_FAILURE() << "not an amount: " << text;
    return parsed.value_or(Money());
}

// gtest calls these overloads when it prints a failed comparison, so amounts show as their raw
// ten-thousandths and a Null variant can be told apart from an empty string.
inline void PrintTo(const Money& m, std::ostream* os) { *os << m.raw() << " ten-thousandths"; }
inline void PrintTo(const QVariant& v, std::ostream* os)
{
    *os << (v.isNull() ? std::string("<null>") : '"' + v.toString().toStdString() + '"');
}

// A fresh shipped database and helpers to lay out categories, worksheets and lines.
class BudgetFixture : public ::testing::Test {
protected:
    void SetUp() override { db = folder.connect(); }

    void run(const QString& sql, const SqlParams& params = {})
    {
        const DbResult r = db->exec(sql, params);
        // An ASSERT inside a void helper ends only this helper, not the calling test, so the
        // caller's later steps still run after a refusal.
        ASSERT_TRUE(r) << r.message().toStdString() << "\n" << sql.toStdString();
    }

    qint64 addCategory(const QString& name, bool vendorRequired)
    {
        // Every category is placed under event 1.
        run(QStringLiteral("INSERT INTO SPCategories (EventID, Category, VendorRequired) VALUES (1, :name, :vr)"),
            {{":name", name}, {":vr", db::yesNo(vendorRequired)}});
        return db->lastInsertId();
    }

    qint64 addSheet(qint64 categoryId, int type, const QString& company, bool selected = false)
    {
        run(QStringLiteral("INSERT INTO Vendors (CategoryID, WorksheetType, CompanyName, Selected) "
                           "VALUES (:c, :t, :n, :s)"),
            {{":c", categoryId}, {":t", type}, {":n", company}, {":s", db::yesNo(selected)}});
        return db->lastInsertId();
    }

    // The defaults make one untaxed, untipped, unpurchased unit at zero price; a Null QVariant may
    // be passed for price or qty.
    void addLine(qint64 vendorId, const QString& item, const QVariant& price = db::money(Money()), const QVariant& qty = 1,
                 bool taxed = false, bool tipped = false, bool purchased = false)
    {
        run(QStringLiteral("INSERT INTO Items (VendorID, Item, Price, Qty, Tax, Tip, Purchased) "
                           "VALUES (:v, :i, :p, :q, :tax, :tip, :pur)"),
            {{":v", vendorId},
             {":i", item},
             {":p", price},
             {":q", qty},
             {":tax", db::yesNo(taxed)},
             {":tip", db::yesNo(tipped)},
             {":pur", db::yesNo(purchased)}});
    }

    qint64 count(const QString& sql, const SqlParams& params = {}) const { return db->value(sql, params).toLongLong(); }

    TestProgramFolder folder;
    // Declared after folder, so it is destroyed first and the connection closes before the folder
    // goes.
    std::unique_ptr<CDBConnection> db;
};
