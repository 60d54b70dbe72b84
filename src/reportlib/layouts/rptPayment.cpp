/*
 * Lists every instalment of each selected vendor in the current event: deposit, two payments and
 * the balance, each with its amount, due date and paid mark, followed by a grand total. The
 * constructor lays out the page-header captions, the detail line and a summing footer. startReport
 * builds one SELECT per instalment kind and joins them with UNION ALL. Each SELECT filters the
 * report's criteria through that instalment's own columns.
 */
#include "reportlib/layouts/rptPayment.h"

#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"
#include "reportlib/layouts/BudgetLayout.h"

namespace reportlib {

using kit::twips;
using namespace kit::literals;

rptPayment::rptPayment(QObject* parent) : CatalogueReport(QStringLiteral("rptPayment"), Frame::withHeights(2025, 795), parent)
{
    static const kit::Caption headings[] = {
        {"lblCompanyName", "Wedding Professional", 90_tw, 2790_tw},
        {"lblPaymentType", "Payment Type", 4590_tw, 1530_tw},
        {"lblPaymentAmount", "Amount", 6750_tw, 1080_tw, kit::Right},
        {"lblDueDate", "Due Date", 8100_tw, 1080_tw},
        {"lblPaid", "Paid", 9540_tw, 1080_tw, kit::Center},
    };
    // The captions sit in the page header at 1710 twips with a rule below, so they repeat on each
    // page.
    kit::addCaptions(pageHeader(), {.top = 1710_tw, .height = 255_tw, .rule = kit::Rule::Below}, headings);
    // The group's heading has no height. The group is there for its 450-twip footer, which carries
    // the grand total.
    auto [all, totals] = addGroup(QStringLiteral("ghDetail"), Length(), QStringLiteral("gfDetail"), Length::twips(450));
    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(285));
    static const kit::FieldColumn texts[] = {
        {"txtCompanyName", "CompanyName", 0_tw, 4320_tw},
        {"txtPaymentType", "PaymentType", 4590_tw, 1530_tw},
    };
    kit::addFields(detail, {.top = 0_tw, .height = 255_tw, .growth = kit::Growth::Fixed}, texts);
    budgetlayout::moneyField(detail, QStringLiteral("txtPaymentAmount"), twips(6390, 0, 1440, 255), QStringLiteral("Payment"));
    Field& due = detail.addField(QStringLiteral("txtDate"), twips(8100, 0, 1080, 255), QStringLiteral("Due"));
    // Read as a date and printed in the general date format.
    due.setKind(ValueKind::Date);
    due.setOutputFormat(QLatin1String(formats::GeneralDate));
    due.setFont(kit::arial(9));
    detail.addCheckBox(QStringLiteral("chkPaid"), twips(9900, 0, 360, 255), QStringLiteral("Paid")).setFont(kit::arial(9));

    totals->addLabel(QStringLiteral("lblTtl"), twips(4860, 90, 1350, 255), tr("Grand Total:")).setFont(kit::arial(9, true));
    Field& total = budgetlayout::moneyField(*totals, QStringLiteral("txtTotal"), twips(6390, 90, 1440, 255), QStringLiteral("Payment"));
    // Sums Payment over every line of the group, across all the unioned instalments.
    total.setSummary(Summary::Sum);
    total.setFont(kit::arial(9, true));
    total.setBorders(true, false);
    (void)all;
}

void rptPayment::startReport()
{
    // Each instalment has its own amount, due date and paid mark: "Paid", "From" and "To" fall on
    // the instalment's own columns.
    const struct { const char* type; const char* amount; } instalments[] = {
        {QT_TR_NOOP("Deposit"), "Deposit"},
        {QT_TR_NOOP("Payment 1"), "Pay1"},
        {QT_TR_NOOP("Payment 2"), "Pay2"},
        {QT_TR_NOOP("Balance Due"), "Balance"},
    };
    SqlParams params;
    // :yes and :eventId are bound once and shared by every part of the union.
    params.emplace_back(QStringLiteral(":yes"), db::yesNo(true));
    params.emplace_back(QStringLiteral(":eventId"), eventId());
    QStringList parts;
    int order = 0;
    for (const auto& i : instalments) {
        const QString amount = QStringLiteral("Vendors.") + QString::fromLatin1(i.amount);
        // Maps the criteria names to this instalment's columns. "From" and "To" both point at its
        // due column, giving a due-date range.
        const SqlCriteria::ColumnMap columns = {
            {QStringLiteral("Paid"), amount + QStringLiteral("Paid")},
            {QStringLiteral("From"), amount + QStringLiteral("Due")},
            {QStringLiteral("To"), amount + QStringLiteral("Due")},
            {QStringLiteral("Vendors.CompanyName"), QStringLiteral("Vendors.CompanyName")},
            {QStringLiteral("Vendors.CategoryID"), QStringLiteral("Vendors.CategoryID")},
            {QStringLiteral("Vendors.VendorID"), QStringLiteral("Vendors.VendorID")},
        };
        // Each part has its own parameter, :type0 to :type3, holding the translated name, so that
        // name is never spliced into the SQL.
        const QString type = QStringLiteral(":type%1").arg(order);
        params.emplace_back(type, tr(i.type));
        // The fixed condition keeps only a positive amount (for Pay2: "Vendors.Pay2 IS NOT NULL
        // AND Vendors.Pay2 > 0") of a selected vendor whose category belongs to the current event.
        const QString where = this->where().whereOn(
            columns,
            QStringLiteral("%1 IS NOT NULL AND %1 > 0 AND Vendors.Selected = :yes "
                           "AND Vendors.CategoryID IN (SELECT CategoryID FROM SPCategories WHERE EventID = :eventId)")
                .arg(amount),
            params);
        // PaymentOrder is 0 to 3 in table order. When due date, company and vendor are equal, the
        // deposit sorts before Payment 1, and so on.
        parts << QStringLiteral("SELECT Vendors.VendorID AS VendorID, %1 AS PaymentOrder, Vendors.CompanyName AS CompanyName, "
                                "%2 AS PaymentType, %3 AS Payment, %3Due AS Due, %3Paid AS Paid FROM Vendors")
                         .arg(QString::number(order), type, amount)
                     + where;
        ++order;
    }
    // Every line of every worksheet, also two equal instalments of two worksheets.
    setSource(parts.join(QLatin1String(" UNION ALL ")) + QStringLiteral(" ORDER BY Due, CompanyName COLLATE LOCALE, VendorID, PaymentOrder"), params);
}

} // namespace reportlib

#include "moc_rptPayment.cpp"
