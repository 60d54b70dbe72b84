/*
 * Reads and writes the quote rows of Vendors (WorksheetType 2) and the categories flagged
 * VendorRequired = -1. Each ContactField is mapped to its column through the Columns table, whose
 * order must match the enum. Column names are spliced into the SQL only from that table, and
 * values are always bound. Writes to a single quote go through writeQuote, which turns a vanished
 * row into the gone() failure. chooseProfessional and deleteProfessional each open a
 * DbTransaction, check that the row still exists, change or delete it, call UpdateActual for the
 * category, and commit only when every earlier step succeeded.
 */
#include "budget/WeddingPros.h"

#include "budget/BudgetText.h"
#include "budget/BudgetTotals.h"
#include "platform/DbOutcome.h"
#include "platform/DbValues.h"

namespace budget {
namespace {

// Name and width of one contact column. Columns holds one entry per ContactField at the enum's
// index, so reordering either side breaks the mapping.
struct ColumnOf {
    const char* name;
    int length;
};

// By ContactField; the lengths are the columns' widths.
constexpr std::array<ColumnOf, ContactFieldCount> Columns = {{
    {"Address", 255},
    {"City", 255},
    {"State", 255},
    {"PostalCode", 10},
    {"Country", 50},
    {"Contact", 100},
    {"EMail", 75},
    {"WWW", 100},
    {"Phone", 14},
    {"Fax", 14},
    {"Mobile", 14},
    {"Pager", 14},
    {"Notes", 0},
}};

QString column(ContactField field)
{
    // The enum value indexes Columns directly: ContactField::PostalCode (3) gives "PostalCode".
    return QString::fromLatin1(Columns[static_cast<std::size_t>(field)].name);
}

DbResult gone()
{
    // Shared failure for a quote missing from the table, used by single-row writes and by the
    // choose and delete paths.
    return DbResult::failure(budgetText("The wedding professional is no longer in the database."));
}

// One write to the quote's row; a quote deleted meanwhile is reported, not passed over.
DbResult writeQuote(CDBConnection& db, const QString& sql, const SqlParams& params)
{
    return platform::execOnRow(db, sql, params, gone());
}

} // namespace

DbRows<ProCategory> loadProCategories(const CDBConnection& db)
{
    // -1 is the value this code writes for true (see Selected in chooseProfessional). CategoryID
    // breaks ties between equal names, so the order is stable.
    return db.readRows(QStringLiteral("SELECT CategoryID, Category FROM SPCategories WHERE VendorRequired = -1 "
                                      "ORDER BY Category COLLATE LOCALE, CategoryID"),
                       {}, [](const QSqlQuery& r) {
                           return ProCategory{r.value(0).toLongLong(), db::toText(r.value(1))};
                       });
}

int contactLength(ContactField field) { return Columns[static_cast<std::size_t>(field)].length; }

DbRows<ProNode> loadProNodes(const CDBConnection& db)
{
    // Sorting on trim(CompanyName) keeps names with leading blanks in alphabetical place, and
    // VendorID orders quotes that share a name.
    return db.readRows(QStringLiteral("SELECT VendorID, CategoryID, CompanyName FROM Vendors WHERE WorksheetType = 2 "
                                      "ORDER BY trim(CompanyName) COLLATE LOCALE, VendorID"),
                       {}, [](const QSqlQuery& r) {
                           return ProNode{r.value(0).toLongLong(), r.value(1).toLongLong(), db::toText(r.value(2))};
                       });
}

DbRow<Professional> loadProfessional(const CDBConnection& db, qint64 vendorId)
{
    // Builds the 13 contact column names in ContactField order, placed after the four fixed
    // columns. The row reader below therefore finds field i at column 4 + i.
    QStringList columns;
    for (int i = 0; i < ContactFieldCount; ++i)
        columns << column(static_cast<ContactField>(i));
    const QString sql = QStringLiteral("SELECT VendorID, CategoryID, CompanyName, Selected, %1 FROM Vendors "
                                       "WHERE VendorID = :vendorId AND WorksheetType = 2")
                            .arg(columns.join(QStringLiteral(", ")));
    // There is no row both when the id was deleted and when it belongs to a worksheet that is not
    // a quote.
    return db.readRow(sql, {{":vendorId", vendorId}}, [](const QSqlQuery& r) {
        Professional p;
        p.vendorId = r.value(0).toLongLong();
        p.categoryId = r.value(1).toLongLong();
        p.companyName = db::toText(r.value(2));
        p.selected = db::toBool(r.value(3));
        for (int i = 0; i < ContactFieldCount; ++i)
            p.contact[static_cast<std::size_t>(i)] = db::toText(r.value(4 + i));
        return p;
    });
}

DbResult saveContactField(CDBConnection& db, qint64 vendorId, ContactField field, const QString& text)
{
    // The column comes from Columns by enum and only the value is bound. The text is trimmed
    // first, so "  Paris " is saved as "Paris".
    return writeQuote(db, QStringLiteral("UPDATE Vendors SET %1 = :value WHERE VendorID = :vendorId").arg(column(field)),
                      {{":value", text.trimmed()}, {":vendorId", vendorId}});
}

DbResult renameProfessional(CDBConnection& db, qint64 vendorId, const QString& name)
{
    return writeQuote(db, QStringLiteral("UPDATE Vendors SET CompanyName = :name WHERE VendorID = :vendorId"),
                      {{":name", name}, {":vendorId", vendorId}});
}

DbRows<QString> contactValues(const CDBConnection& db, ContactField field)
{
    // Scans every Vendors row, not just quotes. The trim test drops values made only of blanks.
    return db.readRows(QStringLiteral("SELECT DISTINCT %1 FROM Vendors WHERE trim(%1) <> '' ORDER BY %1 COLLATE LOCALE")
                           .arg(column(field)),
                       {}, [](const QSqlQuery& r) { return db::toText(r.value(0)); });
}

DbRows<QuoteChoice> loadQuoteChoices(const CDBConnection& db, qint64 categoryId)
{
    return db.readRows(QStringLiteral("SELECT VendorID, CompanyName, Selected FROM Vendors "
                                      "WHERE CategoryID = :categoryId AND WorksheetType = 2 "
                                      "ORDER BY trim(CompanyName) COLLATE LOCALE, VendorID"),
                       {{":categoryId", categoryId}}, [](const QSqlQuery& r) {
                           return QuoteChoice{r.value(0).toLongLong(), db::toText(r.value(1)), db::toBool(r.value(2))};
                       });
}

qint64 chosenQuote(const std::vector<QuoteChoice>& quotes)
{
    qint64 chosen = 0;
    // Every quote is visited and each marked one overwrites the last. Flags false, true, true on
    // ids 5, 7, 9 give 9.
    for (const QuoteChoice& quote : quotes)
        if (quote.selected)
            chosen = quote.vendorId;
    return chosen;
}

DbResult chooseProfessional(CDBConnection& db, qint64 categoryId, qint64 vendorId)
{
    // All steps below share this transaction, and any early return leaves it uncommitted.
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    // Choosing 0 clears every quote of the category, so there is nothing to look up.
    if (vendorId != 0) {
        const DbRow<qint64> found = db.readRow(
            QStringLiteral("SELECT count(*) FROM Vendors WHERE VendorID = :vendorId AND CategoryID = :categoryId "
                           "AND WorksheetType = 2"),
            {{":vendorId", vendorId}, {":categoryId", categoryId}},
            [](const QSqlQuery& r) { return r.value(0).toLongLong(); });
        if (!found.result)
            return found.result;
        // A count of 0 means the quote was deleted or now belongs to another category. The
        // function fails before anything is written.
        if (found.row.value_or(0) == 0)
            return gone();
    }
    // One statement rewrites Selected for all of the category's quotes: -1 for vendorId and 0 for
    // the rest. This leaves at most one quote chosen, or none for 0.
    DbResult written = db.exec(QStringLiteral("UPDATE Vendors SET Selected = CASE WHEN VendorID = :vendorId THEN -1 "
                                              "ELSE 0 END WHERE CategoryID = :categoryId AND WorksheetType = 2"),
                               {{":vendorId", vendorId}, {":categoryId", categoryId}});
    // Each step runs only if the previous one succeeded. UpdateActual recomputes the category's
    // totals from the new choice.
    if (written)
        written = UpdateActual(db, categoryId, vendorId);
    // The commit comes last, so a failed total leaves the new Selected flags uncommitted too.
    if (written)
        written = transaction.commit();
    return written;
}

ProfessionalDeleted deleteProfessional(CDBConnection& db, qint64 vendorId)
{
    ProfessionalDeleted out;
    DbTransaction transaction(db);
    if (!transaction.active()) {
        out.result = transaction.result();
        return out;
    }
    // The category and Selected flag are read before the delete, because they are needed after the
    // row is gone.
    struct Quote {
        qint64 categoryId = 0;
        bool selected = false;
    };
    const DbRow<Quote> quote =
        db.readRow(QStringLiteral("SELECT CategoryID, Selected FROM Vendors WHERE VendorID = :vendorId AND "
                                  "WorksheetType = 2"),
                   {{":vendorId", vendorId}},
                   [](const QSqlQuery& r) { return Quote{r.value(0).toLongLong(), db::toBool(r.value(1))}; });
    out.result = quote.result;
    // A successful read that returns no row means the quote was already deleted.
    if (out.result && !quote.row)
        out.result = gone();
    if (out.result)
        out.result = db.exec(QStringLiteral("DELETE FROM Vendors WHERE VendorID = :vendorId"), {{":vendorId", vendorId}});
    // quote.row is present here: without it, out.result would hold the gone() failure and the
    // short-circuit stops before the dereference. Only a chosen quote's deletion touches the
    // category's totals.
    if (out.result && quote.row->selected)
        out.result = UpdateActual(db, quote.row->categoryId, 0);
    if (out.result)
        out.result = transaction.commit();
    // wasChosen is true only after a successful commit. On any failure it stays false, even for a
    // chosen quote.
    out.wasChosen = out.result && quote.row->selected;
    return out;
}

} // namespace budget
