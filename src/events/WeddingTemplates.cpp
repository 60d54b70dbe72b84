/*
 * Copies the data a new wedding starts with from the template tables and fixed lists: registry
 * categories and items, the music moments, and the budget's categories, worksheets and expense
 * lines. Every write goes through seed::exec or seed::insert, so a failing statement throws
 * seed::Failure for the caller's transaction to discard. writeBudget reads the template categories
 * first. For each one it adds the event's copy, then one or two worksheets, and then copies the
 * template's lines into each worksheet.
 */
#include "events/SeedSteps.h"
#include "platform/DbValues.h"

#include <QVariant>
#include <vector>

// The parts of a new wedding copied from the shipped templates and fixed lists: the registry, the
// music programme and the budget.
namespace events::seed {

void writeRegistry(CDBConnection& db, qint64 eventId)
{
    // Categories are copied in template key order, tagged with the new event's key.
    exec(db,
         QStringLiteral("INSERT INTO RegistryCategories (EventID, Category) "
                        "SELECT :eventId, Category FROM DefaultRegistryCategories ORDER BY CategoryID"),
         {{QStringLiteral(":eventId"), eventId}});
    // Items find their new category by its name.
    exec(db, QStringLiteral("INSERT INTO Registry (CategoryID, Item) "
                            "SELECT RegistryCategories.CategoryID, DefaultRegistry.Item "
                            "FROM DefaultRegistryCategories INNER JOIN DefaultRegistry "
                            "ON DefaultRegistryCategories.CategoryID = DefaultRegistry.CategoryID "
                            "INNER JOIN RegistryCategories ON RegistryCategories.Category = DefaultRegistryCategories.Category "
                            "ORDER BY RegistryCategories.CategoryID, DefaultRegistry.rowid"));
}

void writeMusic(CDBConnection& db, qint64 primaryPartyId, qint64 receptionPartyId)
{
    // Four ceremony moments and eight reception moments, each numbered by EventOrder counting from
    // 1.
    static const char* const ceremony[] = {"Prelude", "Processional", "Recessional", "Postlude"};
    static const char* const reception[] = {"Arrival of Newlyweds",      "Bride and Groom dance",
                                            "Father and Daughter dance", "Mother and Son dance",
                                            "Wedding Party dance",       "Cake Cutting",
                                            "Garter Toss",               "Last Dance"};
    const QString sql = QStringLiteral("INSERT INTO Music (PartyID, EventOrder, Event) VALUES (:partyId, :order, :event)");
    int order = 0;
    for (const char* event : ceremony) {
        exec(db, sql, {{QStringLiteral(":partyId"), primaryPartyId}, {QStringLiteral(":order"), ++order},
                       {QStringLiteral(":event"), QString::fromLatin1(event)}});
    }
    // With one combined party the reception's moments follow the ceremony's.
    const qint64 receptionParty = receptionPartyId != 0 ? receptionPartyId : primaryPartyId;
    // With a separate reception, the ceremony party gets orders 1 to 4 and the reception 1 to 8.
    // With one combined party the counter is not reset, so the reception's moments take 5 to 12 on
    // the same party.
    if (receptionPartyId != 0)
        order = 0;
    for (const char* event : reception) {
        exec(db, sql, {{QStringLiteral(":partyId"), receptionParty}, {QStringLiteral(":order"), ++order},
                       {QStringLiteral(":event"), QString::fromLatin1(event)}});
    }
}

namespace {

// A template budget category; categoryId is the template's own key, used only to find its lines
// and never written to the event's copy.
struct TemplateCategory {
    qint64 categoryId = 0;
    QString category;
    bool vendorRequired = false;
    QVariant percentBgt;
};

// One template expense line, kept as raw QVariants so Null values are copied as Null.
struct TemplateLine {
    QVariant tax, tip, item, qty, description, paidBy;
};

// Ordered by name, so the event's budget categories are added alphabetically; a failed read
// throws.
std::vector<TemplateCategory> readTemplateCategories(const CDBConnection& db)
{
    DbRows<TemplateCategory> categories = db.readRows(
        QStringLiteral("SELECT CategoryID, Category, VendorRequired, PercentBgt FROM DefCategories ORDER BY Category"), {},
        [](const QSqlQuery& row) {
            return TemplateCategory{row.value(0).toLongLong(), db::toText(row.value(1)), db::toBool(row.value(2)),
                                    row.value(3)};
        });
    check(categories.result);
    return std::move(categories.rows);
}

// The lines of one template category in stored row order, which the copies keep.
std::vector<TemplateLine> readTemplateLines(const CDBConnection& db, qint64 templateCategoryId)
{
    DbRows<TemplateLine> lines = db.readRows(
        QStringLiteral("SELECT Tax, Tip, Item, Qty, Description, PaidBy "
                       "FROM DefExpenseItems WHERE CategoryID = :categoryId ORDER BY rowid"),
        {{QStringLiteral(":categoryId"), templateCategoryId}}, [](const QSqlQuery& row) {
            return TemplateLine{row.value(0), row.value(1), row.value(2), row.value(3), row.value(4), row.value(5)};
        });
    check(lines.result);
    return std::move(lines.rows);
}

// Each worksheet is a Vendors row named 'Budget' under the new category; its type tells the
// planned budget from the actual costs.
qint64 addWorksheet(CDBConnection& db, qint64 categoryId, int worksheetType)
{
    return insert(db,
                  QStringLiteral("INSERT INTO Vendors (CategoryID, CompanyName, WorksheetType) "
                                 "VALUES (:categoryId, 'Budget', :worksheetType)"),
                  {{QStringLiteral(":categoryId"), categoryId}, {QStringLiteral(":worksheetType"), worksheetType}});
}

void addLine(CDBConnection& db, qint64 vendorId, const TemplateLine& line)
{
    exec(db,
         QStringLiteral("INSERT INTO Items (VendorID, Tax, Tip, Item, Description, Qty, PaidBy) "
                        "VALUES (:vendorId, :tax, :tip, :item, :description, :qty, :paidBy)"),
         {{QStringLiteral(":vendorId"), vendorId},
          {QStringLiteral(":tax"), line.tax},
          {QStringLiteral(":tip"), line.tip},
          {QStringLiteral(":item"), line.item},
          {QStringLiteral(":description"), line.description},
          {QStringLiteral(":qty"), line.qty},
          {QStringLiteral(":paidBy"), line.paidBy}});
}

} // namespace

void writeBudget(CDBConnection& db, qint64 eventId)
{
    // Worksheet types: 0 for the planned budget, 1 for the actual costs.
    constexpr int BudgetWorksheet = 0;
    constexpr int ActualWorksheet = 1;
    for (const TemplateCategory& tmpl : readTemplateCategories(db)) {
        const qint64 categoryId = insert(
            db,
            QStringLiteral("INSERT INTO SPCategories (EventID, Category, VendorRequired, PercentBgt) "
                           "VALUES (:eventId, :category, :vendorRequired, :percentBgt)"),
            {{QStringLiteral(":eventId"), eventId},
             {QStringLiteral(":category"), tmpl.category},
             {QStringLiteral(":vendorRequired"), db::yesNo(tmpl.vendorRequired)},
             {QStringLiteral(":percentBgt"), tmpl.percentBgt}});
        // Every category gets a budget worksheet; actualSheet stays 0 for vendor-required
        // categories, and the line loop uses that 0 to skip the second copy.
        const qint64 budgetSheet = addWorksheet(db, categoryId, BudgetWorksheet);
        // Costs the couple pays without a professional's quote get a worksheet of actual costs.
        const qint64 actualSheet = tmpl.vendorRequired ? 0 : addWorksheet(db, categoryId, ActualWorksheet);
        // A template category with three lines and VendorRequired false yields six Items rows,
        // three per worksheet; with VendorRequired true it yields three.
        for (const TemplateLine& line : readTemplateLines(db, tmpl.categoryId)) {
            addLine(db, budgetSheet, line);
            if (actualSheet != 0)
                addLine(db, actualSheet, line);
        }
    }
}

} // namespace events::seed
