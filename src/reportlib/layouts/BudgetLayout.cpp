/*
 * Reads report rows into row sets, widens them with columns computed in C++, and writes them into
 * TEMP scratch tables; it also builds the worksheet and summary sections that print those rows.
 * readWorksheetLines narrows the criteria to one event and worksheet type, reads through
 * readRowSet, and adds the budget amounts with addLineAmounts, which appends its columns one at a
 * time through addColumn. Each change to a row set's column list here ends with index(), so
 * columnIndex finds the new names. The section builders share moneyField for currency fields, and
 * addLineTotals rewrites two captions from the group's rates whenever the footer formats.
 */
#include "reportlib/layouts/BudgetLayout.h"

#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"

#include <QCoreApplication>
#include <optional>

namespace reportlib::budgetlayout {

using kit::twips;
using namespace kit::literals;

RowSet readRowSet(const CDBConnection& db, const QString& sql, const SqlParams& params)
{
    DbTable table = db.readTable(sql, params);
    // A failed read throws with the database's message, so callers get either the whole result or
    // no row set at all.
    if (!table.result)
        throw ReportError(table.result.message());
    RowSet rows;
    rows.columns = std::move(table.columns);
    rows.rows = std::move(table.rows);
    // Indexed only once the columns are moved in, so columnIndex can find them by name.
    rows.index();
    return rows;
}

RowSet readWorksheetLines(const CDBConnection& db, const QString& selectFrom, const SqlCriteria& criteria,
                          const SqlCriteria::ColumnMap& columns, qint64 eventId, int type, const QString& orderBy)
{
    // That wedding's worksheets only, whatever the criteria narrow them to.
    SqlCriteria narrowed = criteria;
    // The event condition goes on a copy, so the caller's criteria stay unchanged and can be
    // reused for another event.
    narrowed.add(QStringLiteral("SPCategories.EventID ="), eventId);
    SqlParams params;
    // The worksheet type goes in as the extra clause, and its :type value is appended after
    // whereOn has filled params with the criteria's own values.
    const QString where = narrowed.whereOn(columns, QStringLiteral("Vendors.WorksheetType = :type"), params);
    params.emplace_back(QStringLiteral(":type"), type);
    RowSet rows = readRowSet(db, selectFrom + where + orderBy, params);
    // The amounts are worked out after the read, so every caller gets Amount, LineTax, LineTip and
    // LineGrandTotal beside the selected columns.
    addLineAmounts(rows);
    return rows;
}

void addColumn(RowSet& rows, const QString& name, const std::function<QVariant(const QVariantList& row)>& valueOf)
{
    // The value is appended at the end of each row, so the new column's index is the old column
    // count; valueOf still sees the row without it.
    for (QVariantList& row : rows.rows)
        row.append(valueOf(row));
    rows.columns << name;
    // Reindexed after the name is added, so the new column can be looked up by name straight away.
    rows.index();
}

// The DROP runs before the CREATE, and the first statement that fails throws, so the CREATE never
// runs after a failed DROP.
void replaceTempTable(CDBConnection& db, const QString& name, const QString& columns)
{
    // The name is the report's own constant, never outside input.
    for (const QString& sql : {QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(name),
                               QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(name, columns)})
        if (const DbResult done = db.exec(sql); !done)
            throw ReportError(done.message());
}

void renameColumns(RowSet& rows, std::initializer_list<std::pair<const char*, const char*>> renamed)
{
    for (const auto& [from, to] : renamed)
        rows.columns[rows.columnIndex(QString::fromLatin1(from))] = QString::fromLatin1(to);
    // Reindexed so that later lookups go by the new names.
    rows.index();
}

void nameAmountsForScratchTable(RowSet& rows)
{
    // Only the three columns addLineAmounts adds are renamed; Amount keeps its name.
    renameColumns(rows, {{"LineTax", "TotalTax"}, {"LineTip", "TotalTip"}, {"LineGrandTotal", "GrandTotal"}});
}

void insertRows(CDBConnection& db, const QString& table, const QStringList& columns, const RowSet& rows)
{
    // One placeholder per column, :p0, :p1 and so on in column order, so the value of columns[i]
    // binds to :pi.
    QStringList placeholders;
    for (qsizetype i = 0; i < columns.size(); ++i)
        placeholders << QStringLiteral(":p%1").arg(i);
    // All the rows go in under one transaction; one that cannot start fails the run before any
    // insert.
    DbTransaction together(db);
    if (!together.active())
        throw ReportError(together.result().message());
    // The table and column names are the report's own constants.
    DbStatement insert = db.statement(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(table, columns.join(QLatin1String(", ")), placeholders.join(QLatin1String(", "))));
    // Each target column's position in the row set, looked up once instead of once per row.
    std::vector<int> from;
    for (const QString& column : columns)
        from.push_back(rows.columnIndex(column));
    for (const QVariantList& row : rows.rows) {
        SqlParams params;
        for (std::size_t i = 0; i < from.size(); ++i)
            params.emplace_back(placeholders.at(qsizetype(i)), row.value(from[i]));
        // The first row that fails throws, and commit is never reached.
        if (const DbResult done = insert.run(params); !done)
            throw ReportError(done.message());
    }
    // A failed commit fails the run like a failed insert.
    if (const DbResult done = together.commit(); !done)
        throw ReportError(done.message());
}

namespace {

// Looks the column up by name on every call; an index outside the row yields a null QVariant.
QVariant at(const RowSet& rows, const QVariantList& row, const char* column)
{
    return row.value(rows.columnIndex(QString::fromLatin1(column)));
}

} // namespace

budget::Line lineOf(const RowSet& rows, const QVariantList& row)
{
    budget::Line line;
    line.price = db::toMoney(at(rows, row, "Price"));
    line.qty = at(rows, row, "Qty").toDouble();
    line.taxed = db::toBool(at(rows, row, "Tax"));
    line.tipped = db::toBool(at(rows, row, "Tip"));
    return line;
}

budget::Rates ratesOf(const RowSet& rows, const QVariantList& row)
{
    return {at(rows, row, "TaxRate").toDouble(), at(rows, row, "TipRate").toDouble()};
}

void addLineAmounts(RowSet& rows)
{
    // All amounts are worked out before any column is added, so lineOf and ratesOf read only the
    // columns the query returned.
    std::vector<std::optional<budget::LineAmounts>> amounts;
    const int item = rows.columnIndex(QStringLiteral("Item"));
    for (const QVariantList& row : rows.rows)
        amounts.push_back(row.value(item).isNull() ? std::nullopt
                                                   : std::optional(budget::lineAmounts(lineOf(rows, row), ratesOf(rows, row))));
    // Each added column is paired with the LineAmounts member it holds, through a pointer to
    // member.
    const struct { const char* column; Money budget::LineAmounts::*amount; } columns[] = {
        {"Amount", &budget::LineAmounts::total},
        {"LineTax", &budget::LineAmounts::tax},
        {"LineTip", &budget::LineAmounts::tip},
        {"LineGrandTotal", &budget::LineAmounts::grandTotal},
    };
    for (const auto& c : columns) {
        // The counter walks `amounts` in row order, in step with addColumn's walk over the rows,
        // and starts again at zero for each column.
        std::size_t i = 0;
        addColumn(rows, QString::fromLatin1(c.column), [&](const QVariantList&) {
            const auto& line = amounts[i++];
            // A row with a line gets the member converted by db::money; a row without one gets a
            // null QVariant, which prints blank.
            return line ? db::money((*line).*c.amount) : QVariant();
        });
    }
}

Field& moneyField(Section& section, const QString& name, const LengthRect& rect, const QString& column)
{
    Field& field = section.addField(name, rect, column);
    // Kind, currency format, right alignment and 9-point Arial are set together; callers may
    // change them afterwards, as the bold totals do.
    field.setKind(ValueKind::Money);
    field.setOutputFormat(QLatin1String(formats::Currency));
    field.setAlignment(HAlign::Right);
    field.setFont(kit::arial(9));
    return field;
}

void addSummaryColumns(Section& headings, Section& detail, Section& totals, double categoryLeft, double categoryWidth,
                       const std::vector<SummaryColumn>& columns)
{
    // Headings stand 300 twips above the foot of the section and are 255 high, so they end 45
    // twips short of it; a 1440-twip section puts them at 1140.
    const double top = headings.height().toTwips() - 300;
    const auto heading = [&](const char* name, const char* caption, double left, double width, HAlign align) {
        Label& label = headings.addLabel(QString::fromLatin1(name), twips(left, top, width, 255),
                                         QCoreApplication::translate("reportlib", caption));
        label.setFont(kit::arial(9, true));
        label.setAlignment(align);
        label.setBorders(false, true);
    };
    // The category column comes first and is left-aligned; every money column after it is
    // right-aligned.
    heading("lblPageHeader", "Expense Category", categoryLeft, categoryWidth, HAlign::Left);
    // Detail values sit 45 twips down and totals 90 twips down, each 255 twips high, under the
    // same lefts and widths as their headings.
    Field& category = detail.addField(QStringLiteral("txtCategory"), twips(categoryLeft, 45, categoryWidth, 255), QStringLiteral("Category"));
    category.setFont(kit::arial(9));
    Label& caption = totals.addLabel(QStringLiteral("lblTotal"), twips(categoryLeft, 90, categoryWidth, 255),
                                     QCoreApplication::translate("reportlib", "Totals:"));
    caption.setFont(kit::arial(9, true));
    for (const SummaryColumn& c : columns) {
        heading(c.heading, c.caption, c.left, c.width, HAlign::Right);
        moneyField(detail, QString::fromLatin1(c.field), twips(c.left, 45, c.width, 255), QString::fromLatin1(c.column));
        Field& total = moneyField(totals, QString::fromLatin1(c.total), twips(c.left, 90, c.width, 255), QString::fromLatin1(c.column));
        // No group is given, so each total sums its column over the whole report; it is bold and
        // takes the border flags swapped from the headings'.
        total.setSummary(Summary::Sum);
        total.setFont(kit::arial(9, true));
        total.setBorders(true, false);
    }
}

void addLineHeadings(Section& headings, double top)
{
    // Amounts and quantities stand right-aligned, a little short of the next column.
    static const kit::Caption columns[] = {
        {"lblTax", "Tax", 90_tw, 360_tw},
        {"lblTip", "Tip", 450_tw, 360_tw},
        {"lblitem", "Item", 810_tw, 2700_tw},
        {"lblDescription", "Description", 3510_tw, 3060_tw},
        {"lblPrice", "Price", 6570_tw, 990_tw, kit::Right},
        {"lblQty", "Qty.", 7650_tw, 540_tw, kit::Right},
        {"lblAmount", "Amount", 8280_tw, 1080_tw, kit::Right},
        {"lblPaidBy", "Paid By", 9450_tw, 1260_tw},
    };
    // Every caption shares the given top and a 255-twip height; only entries marked kit::Right are
    // right-aligned.
    kit::addCaptions(headings, {.top = Length::twips(top), .height = 255_tw}, columns);
}

void addLineFields(Section& detail, bool quoteNames)
{
    // The check boxes sit a little right of their headings: 180 and 540 against the headings' 90
    // and 450.
    detail.addCheckBox(QStringLiteral("chkTax"), twips(180, 0, 360, 255), QStringLiteral("Tax")).setFont(kit::arial(9));
    detail.addCheckBox(QStringLiteral("chkTip"), twips(540, 0, 270, 255), QStringLiteral("Tip")).setFont(kit::arial(9));
    static const kit::FieldColumn texts[] = {
        {"txtItem", "Item", 810_tw, 2700_tw},
        {"txtDescription", "Description", 3510_tw, 3060_tw},
        {"txtPaidBy", "PaidBy", 9450_tw, 1260_tw},
    };
    kit::addFields(detail, {.top = 0_tw, .height = 255_tw}, texts);
    // quoteNames changes only the field names; the bound columns and positions are the same for
    // both.
    moneyField(detail, quoteNames ? QStringLiteral("txtAPrice") : QStringLiteral("txtPrice"), twips(6570, 0, 990, 255), QStringLiteral("Price"));
    Field& qty = detail.addField(quoteNames ? QStringLiteral("txtAQty") : QStringLiteral("txtQty"), twips(7650, 0, 540, 255), QStringLiteral("Qty"));
    qty.setFont(kit::arial(9));
    qty.setAlignment(HAlign::Right);
    moneyField(detail, quoteNames ? QStringLiteral("txtAAmount") : QStringLiteral("txtAmount"), twips(8280, 0, 1080, 255), QStringLiteral("Amount"));
}

void addLineTotals(ReportBase& report, Section& footer, const QString& group, double captionLeft, double valueLeft, double valueWidth)
{
    // A rule at 90 twips across the full 10800-twip width, above the totals rows.
    footer.addLine(QStringLiteral("Line4"), Length(), Length::twips(90), Length::twips(10800), Length::twips(90));
    // The captions are 1260 twips wide at captionLeft; Grand Total stands 360 twips below Tip,
    // against 270 between the other rows.
    const struct { const char* label; const char* caption; const char* field; const char* column; double top; } rows[] = {
        {"lblSubTtl", "Sub Total:", "txtSubTtl", "Amount", 180},
        {"lblTaxTtl", "Tax:", "txtTaxTtl", "LineTax", 450},
        {"lblTipTtl", "Tip:", "txtTipTtl", "LineTip", 720},
        {"lblTotal", "Grand Total:", "txtGrandTtl", "LineGrandTotal", 1080},
    };
    for (const auto& r : rows) {
        Label& caption = footer.addLabel(QString::fromLatin1(r.label), twips(captionLeft, r.top, 1260, 255),
                                         QCoreApplication::translate("reportlib", r.caption));
        caption.setFont(kit::arial(9, true));
        caption.setAlignment(HAlign::Right);
        Field& total = moneyField(footer, QString::fromLatin1(r.field), twips(valueLeft, r.top, valueWidth, 255), QString::fromLatin1(r.column));
        // The engine's Money sum over the group's lines.
        total.setSummary(Summary::Sum, group);
    }
    // The footer follows its group's last line: the rates are that worksheet's own.
    footer.onFormat([&report] {
        // The rates are read as percent numbers and divided by 100 for the Percent format, so a
        // TaxRate of 8 is formatted from 0.08.
        const auto percent = [&report](const char* column) {
            return formats::format(report.value(QString::fromLatin1(column)).toDouble() / 100.0, ValueKind::Number,
                                   QLatin1String(formats::Percent));
        };
        // The captions are rewritten each time the footer formats, so each group shows its own
        // worksheet's rates; the report is captured by reference and must still exist whenever the
        // footer formats.
        report.label(QStringLiteral("lblTaxTtl"))->setCaption(QCoreApplication::translate("reportlib", "Tax (%1):").arg(percent("TaxRate")));
        report.label(QStringLiteral("lblTipTtl"))->setCaption(QCoreApplication::translate("reportlib", "Tip (%1):").arg(percent("TipRate")));
    });
}

} // namespace reportlib::budgetlayout
