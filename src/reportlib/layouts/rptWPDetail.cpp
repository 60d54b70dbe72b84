/*
 * Prints the professionals' quote worksheets. For each vendor it shows a company block with
 * contact, delivery, payment and policy details, then its item lines under column headings, then
 * the line totals. The constructor nests two groups that both break on VendorID: the outer one
 * carries the company block and a closing rule, the inner one the page-repeating headings and the
 * totals, over a detail section from budgetlayout. startReport() reads every vendor with its items
 * through a left join, adds a PayTotal column summing the four instalments, and sets the rows.
 * m_showLines, taken from the detail section's visibility at start, decides whether any line
 * prints.
 */
#include "reportlib/layouts/rptWPDetail.h"

#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"
#include "reportlib/layouts/BudgetLayout.h"

#include <QStringList>

namespace reportlib {

using kit::captioned;
using kit::twips;
using namespace kit::literals;

rptWPDetail::rptWPDetail(QObject* parent) : WorksheetReport(QStringLiteral("rptWPDetail"), parent)
{
    m_workSheetType = 2; // the professionals' quotes, as startReport() insists
    // One block per professional's quote: two quotes of one company name stay apart.
    auto [company, companyEnd] = addGroup(QStringLiteral("ghCompanyInfo"), Length::twips(4230), QStringLiteral("gfCompanyInfo"), Length::twips(180));
    company->setGroupField(QStringLiteral("VendorID"));
    addCompanyBlock(*company);
    // A full-width rule closes each vendor's block after its totals.
    companyEnd->addLine(QStringLiteral("lingfCompanyInfo"), Length(), Length::twips(90), Length::twips(10800), Length::twips(90));

    // The column headings once per professional, and again where its lines continue on a new page.
    auto [headings, totals] = addGroup(QStringLiteral("ghDetail"), Length::twips(360), QStringLiteral("gfDetail"), Length::twips(1350));
    // Breaking on the same VendorID as the outer group, this heading starts at the same rows.
    // Unlike the company block, it is repeated at the top of each page the vendor's lines run
    // onto.
    headings->setGroupField(QStringLiteral("VendorID"));
    headings->setRepeat(Repeat::OnPage);
    // With all the professional's lines where they fit on one page.
    headings->setKeepTogether(KeepTogether::All);
    budgetlayout::addLineHeadings(*headings, 45);

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(285));
    // The left join gives a vendor without items one row with a null Item; the handler below hides
    // that row, and hides every row when m_showLines is false.
    budgetlayout::addLineFields(detail, true);
    // A professional whose quote has no lines still gets its block, with no line printed.
    detail.onFormat([this, &detail] { detail.setVisible(m_showLines && hasRow() && !value(QStringLiteral("Item")).isNull()); });
    budgetlayout::addLineTotals(*this, *totals, QStringLiteral("ghCompanyInfo"), 6840, 8100, 1350);
}

void rptWPDetail::addCompanyBlock(Section& block)
{
    // The title is 810 twips tall, beside the name and address fields, which start at 1890.
    Label& title = block.addLabel(QStringLiteral("lblProf"), twips(90, 90, 1710, 810), tr("Wedding Professional Information"));
    title.setFont(kit::arial(10, true));
    Field& name = block.addField(QStringLiteral("txtProf"), twips(1890, 90, 3780, 270), QStringLiteral("CompanyName"));
    name.setFont(kit::arial(10, true));
    // The address starts three lines high and grows; the block's format handler rewrites its text
    // for each vendor.
    Field& address = block.addField(QStringLiteral("txtAddress"), twips(1890, 360, 3780, 540), QStringLiteral("Address"));
    address.setFont(kit::arial(9));
    address.setCanGrow(true);

    // The contact particulars on the right (captions and fields, tops in twips).
    static const kit::CaptionedField contact[] = {
        {"lblContact", "Contact:", 5760_tw, 90_tw, 810_tw, "txtContact", 3960_tw, "Contact"},
        {"lblPhone", "Phone:", 5760_tw, 360_tw, 810_tw, "txtPhone", 1530_tw, "Phone"},
        {"Label4", "Mobil:", 8280_tw, 360_tw, 810_tw, "Field8", 1440_tw, "Mobile"},
        {"lblFax", "Fax:", 5760_tw, 630_tw, 810_tw, "txtFax", 1530_tw, "Fax"},
        {"Label5", "Pager:", 8280_tw, 630_tw, 810_tw, "txtPager", 1440_tw, "Pager"},
        {"Label7", "E-Mail:", 5760_tw, 900_tw, 810_tw, "Field11", 3960_tw, "EMail"},
        {"Label6", "WWW:", 5760_tw, 1170_tw, 810_tw, "Field10", 3960_tw, "WWW"},
    };
    // Two columns of contact details: contact, phone, fax, e-mail and web at 5760, and mobile and
    // pager at 8280 on the phone and fax rows.
    kit::addCaptioned(block, contact);

    // Section captions, all 255 twips high and bold: delivery at 540 on the left, payment at 5760
    // on the right, and cancellation and notes lower down at 3600.
    const struct { const char* name; const char* caption; double left; double top; double width; } captions[] = {
        {"lblDellivery", "Delivery Information", 540, 1530, 4230},
        {"lblPayment", "Payment Information:", 5760, 1530, 4860},
        {"lblDeliveryLocation", "Location:", 540, 2160, 1440},
        {"lblCancellation", "Cancellation Policy:", 540, 3600, 4950},
        {"Label3", "Notes:", 5760, 3600, 4860},
    };
    for (const auto& c : captions)
        block.addLabel(QString::fromLatin1(c.name), twips(c.left, c.top, c.width, 255), tr(c.caption)).setFont(kit::arial(9, true));
    // captioned() returns the value field, so its kind can be set on the spot.
    captioned(block, "lblDelliveryDate", tr("Date:"), 540, 1890, 450, "txtDeliveryDate", 1620, QStringLiteral("DeliveryDate"))
        .setKind(ValueKind::Date);
    captioned(block, "lblDeliveryTime", tr("Time:"), 2790, 1890, 720, "txtDeliveryTime", 1260, QStringLiteral("DeliveryTime"))
        .setKind(ValueKind::Time);
    // The date field is found again by name to give it the general date format.
    field(QStringLiteral("txtDeliveryDate"))->setOutputFormat(QLatin1String(formats::GeneralDate));
    const struct { const char* name; const char* column; double left; double top; double width; double height; } texts[] = {
        {"txtDeliveryLocation", "DeliveryAddress", 540, 2430, 4230, 720},
        {"txtCancellationPolicy", "CancellationPolicy", 540, 3960, 4950, 255},
        {"txtNotes", "Notes", 5760, 3960, 4860, 255},
    };
    // Each text grows downward from its top when the value is longer than the box.
    for (const auto& t : texts) {
        Field& text = block.addField(QString::fromLatin1(t.name), twips(t.left, t.top, t.width, t.height), QString::fromLatin1(t.column));
        text.setFont(kit::arial(9));
        text.setCanGrow(true);
    }

    // The instalments: type, amount, due date and whether paid, then their total.
    static const kit::Caption headings[] = {
        {"Label1", "Payment Type", 5760_tw, 1260_tw},
        {"lblPaymentAmount", "Amount", 7020_tw, 1350_tw, kit::Right},
        {"lblDueDate", "Due Date", 8460_tw, 1170_tw},
        {"lblPaid", "Paid", 9630_tw, 900_tw},
    };
    kit::addCaptions(block, {.top = 1800_tw, .height = 255_tw}, headings);
    // Four instalment rows, 270 twips apart from 2070 to 2880. The names come from the column: for
    // Pay1 the fields are txtPay1, txtPay1Due and txtPay1Paid, bound to Pay1, Pay1Due and
    // Pay1Paid, which are aliases in startReport()'s SELECT.
    const struct { const char* label; const char* caption; const char* amount; const char* column; double top; } payments[] = {
        {"lblDeposit", "Deposit", "txtDeposit", "Deposit", 2070},
        {"lblPayment1", "Payment 1", "txtPay1", "Pay1", 2340},
        {"lblPayment2", "Payment 2", "txtPay2", "Pay2", 2610},
        {"lblBalance", "Balance", "txtBalance", "Balance", 2880},
    };
    for (const auto& p : payments) {
        const QString column = QString::fromLatin1(p.column);
        block.addLabel(QString::fromLatin1(p.label), twips(5760, p.top, 1260, 255), tr(p.caption)).setFont(kit::arial(9));
        budgetlayout::moneyField(block, QString::fromLatin1(p.amount), twips(7020, p.top, 1350, 255), column);
        Field& due = block.addField(QString::fromLatin1(p.amount) + QStringLiteral("Due"), twips(8460, p.top, 1170, 255), column + QStringLiteral("Due"));
        due.setKind(ValueKind::Date);
        due.setOutputFormat(QLatin1String(formats::GeneralDate));
        due.setFont(kit::arial(9));
        Field& paid = block.addField(QString::fromLatin1(p.amount) + QStringLiteral("Paid"), twips(9630, p.top, 900, 255), column + QStringLiteral("Paid"));
        paid.setKind(ValueKind::YesNo);
        paid.setOutputFormat(QLatin1String(formats::YesNo));
        paid.setFont(kit::arial(9));
    }
    block.addLabel(QStringLiteral("lblPayTotal"), twips(6210, 3240, 810, 255), tr("Total:")).setFont(kit::arial(9, true));
    // PayTotal is not in the SELECT; startReport() adds it to each row before setting the rows.
    budgetlayout::moneyField(block, QStringLiteral("txtPayTtl"), twips(7020, 3240, 1350, 255), QStringLiteral("PayTotal"));

    // Only with a current row: the address field's bound text is replaced by what locationBlock()
    // makes of it, as each vendor's block formats.
    block.onFormat([this, &address] {
        if (hasRow())
            address.setText(locationBlock(address.text()));
    });
}

// Orders by category, company name and VendorID, so each vendor's rows stay together for both
// VendorID groups even when two vendors share a name, and by Items.rowid within a vendor, so lines
// keep the order they were entered in.
void rptWPDetail::startReport()
{
    // Always the professionals' quotes, whatever the catalogue set.
    m_workSheetType = 2;
    // The contact variant arrives with the lines hidden.
    m_showLines = detail().isVisible();
    // Built once, on the first call; it lists the columns that criteria may name and the columns
    // they are applied to.
    static const SqlCriteria::ColumnMap columns = [] {
        SqlCriteria::ColumnMap same = SqlCriteria::sameColumns({"SPCategories.CategoryID", "SPCategories.Category", "SPCategories.EventID",
                                                                "Vendors.VendorID", "Vendors.CompanyName", "Vendors.Selected"});
        // "Actual Worksheets" narrows the estimates to the chosen quotes this way.
        same.emplace_back(QStringLiteral("Selected"), QStringLiteral("Vendors.Selected"));
        return same;
    }();
    // Every professional, also one whose quote has no lines yet.
    RowSet rows = budgetlayout::readWorksheetLines(
        lookupConnection(),
        QStringLiteral("SELECT SPCategories.Category AS Category, Vendors.VendorID AS VendorID, Vendors.CompanyName AS CompanyName, "
                       "Vendors.Contact AS Contact, Vendors.Address AS Address, Vendors.City AS City, Vendors.State AS State, "
                       "Vendors.PostalCode AS PostalCode, Vendors.Phone AS Phone, Vendors.Fax AS Fax, Vendors.Mobile AS Mobile, "
                       "Vendors.Pager AS Pager, Vendors.EMail AS EMail, Vendors.WWW AS WWW, Vendors.Notes AS Notes, "
                       "Vendors.Tax AS TaxRate, Vendors.Tip AS TipRate, Vendors.DeliveryDate AS DeliveryDate, "
                       "Vendors.DeliveryTime AS DeliveryTime, Vendors.DeliveryAddress AS DeliveryAddress, "
                       "Vendors.CancellationPolicy AS CancellationPolicy, Vendors.Deposit AS Deposit, Vendors.DepositDue AS DepositDue, "
                       "Vendors.DepositPaid AS DepositPaid, Vendors.Pay1 AS Pay1, Vendors.Pay1Due AS Pay1Due, Vendors.Pay1Paid AS Pay1Paid, "
                       "Vendors.Pay2 AS Pay2, Vendors.Pay2Due AS Pay2Due, Vendors.Pay2Paid AS Pay2Paid, Vendors.Balance AS Balance, "
                       "Vendors.BalanceDue AS BalanceDue, Vendors.BalancePaid AS BalancePaid, Items.Tax AS Tax, Items.Tip AS Tip, "
                       "Items.Item AS Item, Items.Price AS Price, Items.Description AS Description, Items.Qty AS Qty, Items.PaidBy AS PaidBy "
                       "FROM SPCategories INNER JOIN Vendors ON SPCategories.CategoryID = Vendors.CategoryID "
                       "LEFT JOIN Items ON Vendors.VendorID = Items.VendorID"),
        where(), columns, eventId(), m_workSheetType,
        QStringLiteral(" ORDER BY SPCategories.Category COLLATE LOCALE, Vendors.CompanyName COLLATE LOCALE, Vendors.VendorID, Items.rowid"));
    // Sums the four instalments for each row: a deposit of 500, Pay1 of 1000, no Pay2 and a
    // balance of 1500 give 3000. The values belong to the vendor, so every line of one vendor
    // carries the same total.
    budgetlayout::addColumn(rows, QStringLiteral("PayTotal"), [&rows](const QVariantList& row) {
        Money total;
        for (const char* column : {"Deposit", "Pay1", "Pay2", "Balance"})
            total += db::toMoney(row.value(rows.columnIndex(QString::fromLatin1(column))));
        return db::money(total);
    });
    setRows(std::move(rows));
}

} // namespace reportlib
