#pragma once
// A generated budget for the budget reports' benchmark and picture: `categories` expense categories
// of the generated wedding's event, every category with a budget worksheet and, alternately, an
// actual-cost worksheet or `quotesPerCategory` professionals' quotes (the first chosen), and
// `lines` worksheet lines spread over all of them.
#include "guests/GeneratedWedding.h"
#include "platform/CDBConnection.h"

#include <QString>

namespace budgetbench {

inline void check(const DbResult& result)
{
    if (!result)
        qFatal("cannot prepare the budget: %s", qPrintable(result.message()));
}

inline void generateBudget(qint64 eventId, int categories, int quotesPerCategory, int lines)
{
    CDBConnection db;
    for (const char* table : {"Items", "Vendors", "SPCategories"})
        check(db.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table))));
    check(db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :count) "
                                 "INSERT INTO SPCategories (CategoryID, EventID, Category, VendorRequired) "
                                 "SELECT i, :event, 'Category ' || i, CASE WHEN i % 2 = 0 THEN -1 ELSE 0 END FROM n"),
                  {{QStringLiteral(":count"), categories}, {QStringLiteral(":event"), eventId}}));
    // Budget worksheets; actual-cost worksheets of the odd categories; quotes of the even ones.
    check(db.exec(QStringLiteral("INSERT INTO Vendors (CategoryID, WorksheetType, CompanyName, Tax, Tip) "
                                 "SELECT CategoryID, 0, Category, 8, 15 FROM SPCategories")));
    check(db.exec(QStringLiteral("INSERT INTO Vendors (CategoryID, WorksheetType, CompanyName, Tax, Tip) "
                                 "SELECT CategoryID, 1, Category, 8.25, 0 FROM SPCategories WHERE VendorRequired = 0")));
    check(db.exec(QStringLiteral("WITH RECURSIVE q(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM q WHERE j < :quotes) "
                                 "INSERT INTO Vendors (CategoryID, WorksheetType, CompanyName, Tax, Tip, Selected, Deposit, DepositDue) "
                                 "SELECT CategoryID, 2, 'Studio-' || j || ' of ' || Category, 7.5, 18, CASE WHEN j = 1 THEN -1 ELSE 0 END, "
                                 "2500000, '2027-03-01' FROM SPCategories, q WHERE VendorRequired = -1"),
                  {{QStringLiteral(":quotes"), quotesPerCategory}}));
    // The lines go round the worksheets; each worksheet's items are numbered apart.
    check(db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < :lines - 1), "
                                 "w AS (SELECT VendorID, row_number() OVER (ORDER BY VendorID) - 1 AS k, Count(1) OVER () AS c FROM Vendors) "
                                 "INSERT INTO Items (VendorID, Item, Description, Price, Qty, Tax, Tip, PaidBy) "
                                 "SELECT w.VendorID, 'Item ' || (i / w.c), 'A line of the worksheet', 100000 + (i % 97) * 12345, 1 + i % 3, "
                                 "CASE WHEN i % 2 = 0 THEN -1 ELSE 0 END, CASE WHEN i % 3 = 0 THEN -1 ELSE 0 END, 'Bride' "
                                 "FROM n INNER JOIN w ON w.k = i % w.c"),
                  {{QStringLiteral(":lines"), lines}}));
}

} // namespace budgetbench
