#include "budget/BudgetEdits.h"

#include "budget/BudgetTotals.h"
#include "platform/DbValues.h"

#include <QCoreApplication>

namespace budget {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("budget", text); }

Notice warning(const QString& text) { return {text, NoticeKind::Warning}; }
Notice databaseError(const DbResult& result) { return {result.message(), NoticeKind::DatabaseError}; }

NameCheck refused(NameCheck check, const DbResult& result)
{
    check.result = result;
    check.notice = databaseError(result);
    return check;
}

NameCheck notSaved(NameCheck check, const QString& what, const DbResult& result)
{
    check.result = result;
    check.notice = Notice{what + QLatin1Char('\n') + result.message(), NoticeKind::DatabaseError};
    return check;
}

struct Sheet {
    qint64 vendorId = 0;
    QString companyName;
};

Sheet sheetOf(const QSqlQuery& r) { return {r.value(0).toLongLong(), db::toText(r.value(1))}; }

} // namespace

NameCheck checkCategoryName(const CDBConnection& db, const QString& typed)
{
    NameCheck check;
    check.name = typed.trimmed();
    if (check.name.isEmpty()) {
        check.notice = warning(tr("An expense category may not be blank.  Please enter an expense category or "
                                  "select cancel to stop adding."));
        return check;
    }
    const DbRow<qint64> count =
        db.readRow(QStringLiteral("SELECT count(*) FROM SPCategories WHERE Category = :category"),
                   {{":category", check.name}}, [](const QSqlQuery& r) { return r.value(0).toLongLong(); });
    if (!count.result)
        return refused(check, count.result);
    if (count.row.value_or(0) > 0)
        check.notice = warning(tr("You already have an expense category named %1. ").arg(check.name));
    return check;
}

CategoryAdded addCategory(CDBConnection& db, qint64 eventId, const QString& typed, bool vendorRequired)
{
    CategoryAdded out;
    out.check.name = typed.trimmed();
    const QString notAdded =
        tr("The expense category %1 could not be added, and none of it was saved.").arg(out.check.name);
    DbTransaction transaction(db);
    if (!transaction.active()) {
        out.check = notSaved(out.check, notAdded, transaction.result());
        return out;
    }
    out.check = checkCategoryName(db, typed);
    if (!out.check.accepted())
        return out;

    DbResult written = db.exec(QStringLiteral("INSERT INTO SPCategories (EventID, Category, VendorRequired) "
                                              "VALUES (:eventId, :category, :vendorRequired)"),
                               {{":eventId", eventId},
                                {":category", out.check.name},
                                {":vendorRequired", db::yesNo(vendorRequired)}});
    const qint64 categoryId = written ? db.lastInsertId() : 0;
    const QString addSheet = QStringLiteral("INSERT INTO Vendors (CategoryID, WorksheetType, CompanyName, Selected) "
                                            "VALUES (:categoryId, :type, :companyName, :selected)");
    if (written)
        written = db.exec(addSheet, {{":categoryId", categoryId},
                                     {":type", static_cast<int>(WorksheetType::Budget)},
                                     {":companyName", QStringLiteral("Budget")},
                                     {":selected", db::yesNo(false)}});
    if (written && !vendorRequired)
        written = db.exec(addSheet, {{":categoryId", categoryId},
                                     {":type", static_cast<int>(WorksheetType::ActualCosts)},
                                     {":companyName", QStringLiteral("Actual Amounts")},
                                     {":selected", db::yesNo(true)}});
    if (written)
        written = transaction.commit();
    if (!written) {
        out.check = notSaved(out.check, notAdded, written);
        return out;
    }
    out.categoryId = categoryId;
    return out;
}

ItemAdded addItem(CDBConnection& db, qint64 categoryId, qint64 vendorId, const QString& typed, ItemScope scope)
{
    ItemAdded out;
    out.name = typed.trimmed();
    if (out.name.isEmpty())
        return out;
    DbTransaction transaction(db);
    if (!transaction.active()) {
        out.notices.push_back(databaseError(transaction.result()));
        return out;
    }
    const DbRows<Sheet> sheets = scope == ItemScope::AllWorksheets
        ? db.readRows(QStringLiteral("SELECT VendorID, CompanyName FROM Vendors WHERE CategoryID = :categoryId "
                                     "ORDER BY VendorID"),
                      {{":categoryId", categoryId}}, sheetOf)
        : db.readRows(QStringLiteral("SELECT VendorID, CompanyName FROM Vendors WHERE VendorID = :vendorId"),
                      {{":vendorId", vendorId}}, sheetOf);
    if (!sheets.result) {
        out.notices.push_back(databaseError(sheets.result));
        return out;
    }
    for (const Sheet& sheet : sheets.rows) {
        const DbResult added = db.exec(QStringLiteral("INSERT INTO Items (VendorID, Item) VALUES (:vendorId, :item)"),
                                       {{":vendorId", sheet.vendorId}, {":item", out.name}});
        if (added)
            ++out.added;
        else if (added.isDuplicateKey())
            out.notices.push_back(warning(tr("%1 already has an item named %2  Duplicates are not aloud, so it will "
                                             "not be added for this vendor.")
                                              .arg(sheet.companyName, out.name)));
        else
            out.notices.push_back(databaseError(added));
    }
    if (const DbResult committed = transaction.commit(); !committed) {
        out.added = 0;
        out.notices.push_back(databaseError(committed));
    }
    return out;
}

ItemDeleted deleteItem(CDBConnection& db, qint64 categoryId, qint64 vendorId, const QString& item, ItemScope scope)
{
    ItemDeleted out;
    DbTransaction transaction(db);
    out.result = transaction.result();
    if (out.result && scope == ItemScope::AllWorksheets)
        out.result = db.exec(QStringLiteral("DELETE FROM Items WHERE Item = :item AND VendorID IN "
                                            "(SELECT VendorID FROM Vendors WHERE CategoryID = :categoryId "
                                            "AND VendorID <> :vendorId)"),
                             {{":item", item}, {":categoryId", categoryId}, {":vendorId", vendorId}});
    if (out.result)
        out.result = db.exec(QStringLiteral("DELETE FROM Items WHERE VendorID = :vendorId AND Item = :item"),
                             {{":vendorId", vendorId}, {":item", item}});
    if (out.result)
        out.result = transaction.commit();
    if (!out.result)
        out.notices.push_back(databaseError(out.result));
    return out;
}

NameCheck checkProfessionalName(const CDBConnection& db, qint64 categoryId, const QString& categoryName,
                                const QString& typed)
{
    NameCheck check;
    check.name = typed.trimmed();
    if (check.name.isEmpty()) {
        check.notice = warning(tr("A company name may not be blank.  Please enter a company name or select cancel "
                                  "to stop adding."));
        return check;
    }
    const DbRow<qint64> count = db.readRow(
        QStringLiteral("SELECT count(*) FROM Vendors WHERE CategoryID = :categoryId AND CompanyName = :companyName"),
        {{":categoryId", categoryId}, {":companyName", check.name}},
        [](const QSqlQuery& r) { return r.value(0).toLongLong(); });
    if (!count.result)
        return refused(check, count.result);
    if (count.row.value_or(0) > 0)
        check.notice = warning(
            tr("You already have a service provider named %1 for the %2 expense catgory.").arg(check.name, categoryName));
    return check;
}

ProfessionalAdded addProfessional(CDBConnection& db, qint64 categoryId, const QString& categoryName,
                                  const QString& typed)
{
    ProfessionalAdded out;
    out.check.name = typed.trimmed();
    const QString notAdded =
        tr("The wedding professional %1 could not be added, and none of the quote was saved.").arg(out.check.name);
    DbTransaction transaction(db);
    if (!transaction.active()) {
        out.check = notSaved(out.check, notAdded, transaction.result());
        return out;
    }
    out.check = checkProfessionalName(db, categoryId, categoryName, typed);
    if (!out.check.accepted())
        return out;

    DbResult written = db.exec(QStringLiteral("INSERT INTO Vendors (CategoryID, CompanyName, WorksheetType) "
                                              "VALUES (:categoryId, :companyName, :type)"),
                               {{":categoryId", categoryId},
                                {":companyName", out.check.name},
                                {":type", static_cast<int>(WorksheetType::Quote)}});
    const qint64 vendorId = written ? db.lastInsertId() : 0;
    // The budget lines in the order they were entered; their price and purchased tick are not copied.
    if (written)
        written = db.exec(QStringLiteral("INSERT INTO Items (VendorID, Tax, Tip, Item, Description, Qty, PaidBy) "
                                         "SELECT :vendorId, Items.Tax, Items.Tip, Items.Item, Items.Description, "
                                         "Items.Qty, Items.PaidBy "
                                         "FROM Vendors INNER JOIN Items ON Items.VendorID = Vendors.VendorID "
                                         "WHERE Vendors.CategoryID = :categoryId AND Vendors.WorksheetType = :type "
                                         "ORDER BY Items.rowid"),
                          {{":vendorId", vendorId},
                           {":categoryId", categoryId},
                           {":type", static_cast<int>(WorksheetType::Budget)}});
    DbRow<qint64> copied;
    if (written) {
        copied = db.readRow(QStringLiteral("SELECT count(*) FROM Items WHERE VendorID = :vendorId"),
                            {{":vendorId", vendorId}}, [](const QSqlQuery& r) { return r.value(0).toLongLong(); });
        written = copied.result;
    }
    if (written)
        written = transaction.commit();
    if (!written) {
        out.check = notSaved(out.check, notAdded, written);
        return out;
    }
    out.vendorId = vendorId;
    out.linesCopied = static_cast<int>(copied.row.value_or(0));
    return out;
}

} // namespace budget
