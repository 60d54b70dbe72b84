/*
 * Carries out the budget dialogs' writes, each run by writeTogether in a transaction that commits
 * only when every write succeeded. Adding a category or a professional goes through addNamed:
 * checkNewName checks the name again inside the transaction, and a refused name commits nothing.
 * addItem and deleteItem call writeTogether directly. Results come back with the notices a dialog
 * shows: warnings about the user's input, and database errors carrying the database's message.
 */
#include "budget/BudgetEdits.h"

#include "budget/BudgetText.h"
#include "budget/BudgetTotals.h"
#include "platform/DbValues.h"

namespace budget {
namespace {

Notice warning(const QString& text) { return {text, NoticeKind::Warning}; }
Notice databaseError(const DbResult& result) { return {result.message(), NoticeKind::DatabaseError}; }

NameCheck refused(NameCheck check, const DbResult& result)
{
    check.result = result;
    check.notice = databaseError(result);
    return check;
}

// Unlike refused, the notice opens with `what`, the caller's sentence about what was lost, then a
// line break and the database's reason.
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

// Column 0 is the worksheet's VendorID and column 1 its company name, as both SELECTs in addItem
// return them.
Sheet sheetOf(const QSqlQuery& r) { return {r.value(0).toLongLong(), db::toText(r.value(1))}; }

// Runs `writes` in one transaction and commits them: what failed first (beginning, a write, the
// commit) comes back, and then nothing written is kept. Writes that stop on a refusal of their
// own return ok before writing anything.
template <typename Writes>
DbResult writeTogether(CDBConnection& db, Writes&& writes)
{
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    if (DbResult written = writes(); !written)
        return written;
    return transaction.commit();
}

// Adds a named row and what belongs to it in one transaction: `check` checks the name again
// inside it, and a refused name writes nothing. When the writes fail, the notice says `notAdded`
// and the database's reason.
template <typename Check, typename Writes>
NameCheck addNamed(CDBConnection& db, const QString& typed, const QString& notAdded, Check&& check, Writes&& writes)
{
    NameCheck checked;
    // Set before the transaction starts, so a failure to begin still reports the trimmed name.
    checked.name = typed.trimmed();
    const DbResult written = writeTogether(db, [&]() -> DbResult {
        checked = check();
        // A refused name returns ok, so an empty transaction commits and the refusal stays in
        // `checked`. A database failure during the check reaches the caller the same way, through
        // `checked` rather than `written`.
        return checked.accepted() ? writes(checked.name) : DbResult();
    });
    // Only a failed begin, write or commit reaches notSaved. The check then carries a notice, so
    // accepted() is false and callers leave their ids at zero.
    return written ? checked : notSaved(checked, notAdded, written);
}

// A typed name for a new row: refused with `blank` when it is blank, and with `taken(name)` when
// `countSql`, given `params` and the name as :name, counts a row that has it already.
template <typename Taken>
NameCheck checkNewName(const CDBConnection& db, const QString& typed, const QString& blank, const QString& countSql,
                       SqlParams params, Taken&& taken)
{
    NameCheck check;
    check.name = typed.trimmed();
    if (check.name.isEmpty()) {
        check.notice = warning(blank);
        return check;
    }
    // `params` is taken by value, so the name is appended to a copy.
    params.emplace_back(QStringLiteral(":name"), check.name);
    const DbRow<qint64> count =
        db.readRow(countSql, params, [](const QSqlQuery& r) { return r.value(0).toLongLong(); });
    if (!count.result)
        return refused(check, count.result);
    // A count query that returns no row counts as zero, so the name passes.
    if (count.row.value_or(0) > 0)
        check.notice = warning(taken(check.name));
    return check;
}

} // namespace

NameCheck checkCategoryName(const CDBConnection& db, const QString& typed)
{
    // The count has no event condition, so a name held by any category in SPCategories is refused.
    return checkNewName(db, typed,
                        budgetText("An expense category may not be blank.  Please enter an expense category or "
                           "select cancel to stop adding."),
                        QStringLiteral("SELECT count(*) FROM SPCategories WHERE Category = :name"), {},
                        [](const QString& name) {
                            return budgetText("You already have an expense category named %1. ").arg(name);
                        });
}

CategoryAdded addCategory(CDBConnection& db, qint64 eventId, const QString& typed, bool vendorRequired)
{
    CategoryAdded out;
    qint64 categoryId = 0;
    out.check = addNamed(
        db, typed,
        budgetText("The expense category %1 could not be added, and none of it was saved.").arg(typed.trimmed()),
        [&] { return checkCategoryName(db, typed); },
        [&](const QString& name) {
            // The id from lastInsertId right after this insert keys both worksheet inserts. Each
            // later step runs only while result is still ok.
            DbResult result = db.exec(QStringLiteral("INSERT INTO SPCategories (EventID, Category, VendorRequired) "
                                                     "VALUES (:eventId, :category, :vendorRequired)"),
                                      {{":eventId", eventId}, {":category", name},
                                       {":vendorRequired", db::yesNo(vendorRequired)}});
            categoryId = result ? db.lastInsertId() : 0;
            const QString addSheet = QStringLiteral(
                "INSERT INTO Vendors (CategoryID, WorksheetType, CompanyName, Selected) "
                "VALUES (:categoryId, :type, :companyName, :selected)");
            if (result)
                result = db.exec(addSheet, {{":categoryId", categoryId},
                                            {":type", static_cast<int>(WorksheetType::Budget)},
                                            {":companyName", QStringLiteral("Budget")},
                                            {":selected", db::yesNo(false)}});
            // A category that wants professionals gets no actual-cost worksheet; categoryTotals
            // then takes its actual amounts from the chosen quote.
            if (result && !vendorRequired)
                result = db.exec(addSheet, {{":categoryId", categoryId},
                                            {":type", static_cast<int>(WorksheetType::ActualCosts)},
                                            {":companyName", QStringLiteral("Actual Amounts")},
                                            {":selected", db::yesNo(true)}});
            return result;
        });
    // categoryId may have been set even though a later write failed, so it is copied only for an
    // accepted check.
    if (out.check.accepted())
        out.categoryId = categoryId;
    return out;
}

ItemAdded addItem(CDBConnection& db, qint64 categoryId, qint64 vendorId, const QString& typed, ItemScope scope)
{
    ItemAdded out;
    out.name = typed.trimmed();
    // A blank name returns at once: nothing added, no notice, no transaction.
    if (out.name.isEmpty())
        return out;
    const DbResult written = writeTogether(db, [&]() -> DbResult {
        // AllWorksheets reads the category's worksheets in VendorID order, which is also the order
        // of the notices. ThisWorksheet reads `vendorId` without testing its category.
        const DbRows<Sheet> sheets = scope == ItemScope::AllWorksheets
            ? db.readRows(QStringLiteral("SELECT VendorID, CompanyName FROM Vendors WHERE CategoryID = :categoryId "
                                         "ORDER BY VendorID"),
                          {{":categoryId", categoryId}}, sheetOf)
            : db.readRows(QStringLiteral("SELECT VendorID, CompanyName FROM Vendors WHERE VendorID = :vendorId"),
                          {{":vendorId", vendorId}}, sheetOf);
        if (!sheets.result)
            return sheets.result;
        // A worksheet that cannot take the line is named in a notice; the others still get it.
        for (const Sheet& sheet : sheets.rows) {
            const DbResult added = db.exec(QStringLiteral("INSERT INTO Items (VendorID, Item) VALUES (:vendorId, :item)"),
                                           {{":vendorId", sheet.vendorId}, {":item", out.name}});
            // Only a duplicate-key failure becomes a warning naming the worksheet's company. Any
            // other failed insert adds a database notice, and the loop goes on either way.
            if (added)
                ++out.added;
            else if (added.isDuplicateKey())
                out.notices.push_back(warning(budgetText("%1 already has an item named %2  Duplicates are not aloud, so it "
                                                 "will not be added for this vendor.")
                                                  .arg(sheet.companyName, out.name)));
            else
                out.notices.push_back(databaseError(added));
        }
        // Returning ok whatever the inserts did lets the lines that were added commit.
        return {};
    });
    // A failed begin, read or commit adds its notice after any per-worksheet ones and reports no
    // worksheet as having the line.
    if (!written) {
        out.added = 0;
        out.notices.push_back(databaseError(written));
    }
    return out;
}

ItemDeleted deleteItem(CDBConnection& db, qint64 categoryId, qint64 vendorId, const QString& item, ItemScope scope)
{
    ItemDeleted out;
    out.result = writeTogether(db, [&] {
        DbResult result;
        // For AllWorksheets the category's other worksheets are cleared first. ThisWorksheet
        // starts from a default result, which these writes treat as ok, so only the second delete
        // runs.
        if (scope == ItemScope::AllWorksheets)
            result = db.exec(QStringLiteral("DELETE FROM Items WHERE Item = :item AND VendorID IN "
                                            "(SELECT VendorID FROM Vendors WHERE CategoryID = :categoryId "
                                            "AND VendorID <> :vendorId)"),
                             {{":item", item}, {":categoryId", categoryId}, {":vendorId", vendorId}});
        // The edited worksheet's line is deleted last, and only after the first delete succeeded.
        if (result)
            result = db.exec(QStringLiteral("DELETE FROM Items WHERE VendorID = :vendorId AND Item = :item"),
                             {{":vendorId", vendorId}, {":item", item}});
        return result;
    });
    if (!out.result)
        out.notices.push_back(databaseError(out.result));
    return out;
}

NameCheck checkProfessionalName(const CDBConnection& db, qint64 categoryId, const QString& categoryName,
                                const QString& typed)
{
    // The count covers only this category's worksheets, so the same company name may appear in
    // other categories.
    return checkNewName(
        db, typed,
        budgetText("A company name may not be blank.  Please enter a company name or select cancel to stop adding."),
        QStringLiteral("SELECT count(*) FROM Vendors WHERE CategoryID = :categoryId AND CompanyName = :name"),
        {{QStringLiteral(":categoryId"), categoryId}}, [&](const QString& name) {
            return budgetText("You already have a service provider named %1 for the %2 expense catgory.")
                .arg(name, categoryName);
        });
}

ProfessionalAdded addProfessional(CDBConnection& db, qint64 categoryId, const QString& categoryName,
                                  const QString& typed)
{
    ProfessionalAdded out;
    qint64 vendorId = 0;
    DbRow<qint64> copied;
    out.check = addNamed(
        db, typed,
        budgetText("The wedding professional %1 could not be added, and none of the quote was saved.").arg(typed.trimmed()),
        [&] { return checkProfessionalName(db, categoryId, categoryName, typed); },
        [&](const QString& name) {
            DbResult result = db.exec(QStringLiteral("INSERT INTO Vendors (CategoryID, CompanyName, WorksheetType) "
                                                     "VALUES (:categoryId, :companyName, :type)"),
                                      {{":categoryId", categoryId}, {":companyName", name},
                                       {":type", static_cast<int>(WorksheetType::Quote)}});
            // The new quote's id becomes the owner of the copied lines. No Selected value is
            // bound, so the column takes the table's default. The copy reads the lines of every
            // budget worksheet of the category.
            vendorId = result ? db.lastInsertId() : 0;
            // The budget lines in the order they were entered; their price and purchased tick are
            // not copied.
            if (result)
                result = db.exec(
                    QStringLiteral("INSERT INTO Items (VendorID, Tax, Tip, Item, Description, Qty, PaidBy) "
                                   "SELECT :vendorId, Items.Tax, Items.Tip, Items.Item, Items.Description, "
                                   "Items.Qty, Items.PaidBy "
                                   "FROM Vendors INNER JOIN Items ON Items.VendorID = Vendors.VendorID "
                                   "WHERE Vendors.CategoryID = :categoryId AND Vendors.WorksheetType = :type "
                                   "ORDER BY Items.rowid"),
                    {{":vendorId", vendorId},
                     {":categoryId", categoryId},
                     {":type", static_cast<int>(WorksheetType::Budget)}});
            if (!result)
                return result;
            // linesCopied is counted after the copy, and a failed count fails the whole add, so
            // nothing is committed.
            copied = db.readRow(QStringLiteral("SELECT count(*) FROM Items WHERE VendorID = :vendorId"),
                                {{":vendorId", vendorId}}, [](const QSqlQuery& r) { return r.value(0).toLongLong(); });
            return copied.result;
        });
    // vendorId and the count were set before the commit could fail, so they are reported only for
    // an accepted check.
    if (out.check.accepted()) {
        out.vendorId = vendorId;
        out.linesCopied = static_cast<int>(copied.row.value_or(0));
    }
    return out;
}

} // namespace budget
