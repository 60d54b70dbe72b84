/*
 * Reads the report catalogue and an entry's criteria and sort settings from the database, and
 * turns the choices a panel shows into conditions, a criteria line and sort fields for a preview.
 * The catalogue list and its row moves come first; value lists are then loaded per criteria row,
 * restricted by the rows above, and merged for display. compose collects the shown choices into a
 * Composition, which planPreview maps to the reports to open and their properties, reading expense
 * categories only for worksheets. Conditions reach SQL as column and operator text that
 * isPlainField has accepted, with their values bound under numbered placeholders, and database
 * failures come back in each result rather than being raised.
 */
#include "reports/CatalogueRules.h"
#include "reports/ReportsText.h"

#include "platform/Collation.h"
#include "platform/DbValues.h"
#include "platform/TextValues.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace reports {
namespace {

using reportlib::contract::Condition;

// Entry names that planPreview compares with request.entryName; BudgetSummary, BudgetWorksheets
// and ProEstimates also serve as the factory names of the reports it plans.
const QString ActualWorksheets = QStringLiteral("Actual Worksheets");
const QString BudgetSummary = QStringLiteral("Budget Summary");
const QString BudgetWorksheets = QStringLiteral("Budget Worksheets");
const QString ProEstimates = QStringLiteral("Wedding Pros - Estimates");

// Values reach the database in its own forms: dates as ISO text, truth values as -1/0.
QVariant bindable(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDate: return db::date(value.toDate());
    case QMetaType::Bool: return db::yesNo(value.toBool());
    default: return value;
    }
}

// "field :c0 AND field :c1" with the values added to `params`; empty when a field is not plain.
std::optional<QString> conditionSql(const QList<Condition>& conditions, const QString& prefix, SqlParams& params)
{
    // Returns nullopt as soon as one field fails isPlainField, though values bound for earlier
    // conditions stay in `params`, so callers pass a copy or give up on the query. No conditions
    // give an empty string, not nullopt.
    QStringList parts;
    for (const Condition& condition : conditions) {
        if (!isPlainField(condition.field))
            return std::nullopt;
        // The operator ends the field (isPlainField): a name chosen finds every name that reads
        // the same, and every record behind it.
        static const QRegularExpression opAtEnd(QStringLiteral(R"(\s*(=|<>|<=|>=|<|>|LIKE)\s*$)"), QRegularExpression::CaseInsensitiveOption);
        // Once isPlainField has accepted the field this match always succeeds, so the text before
        // its start is the column and group 1 the operator: "Parties.PartyID =" splits into
        // "Parties.PartyID" and "=".
        const QRegularExpressionMatch op = opAtEnd.match(condition.field);
        parts << platform::comparisonSql(condition.field.left(op.capturedStart()).trimmed(), op.captured(1), condition.value,
                                         [&](const QVariant& value) {
                                             // Placeholders are numbered by the parameter count at
                                             // that moment, so they never clash with values bound
                                             // before: with :eventId already in `params` and
                                             // prefix "r", the first value is bound as :r1 and the
                                             // next as :r2.
                                             const QString name = QStringLiteral(":%1%2").arg(prefix).arg(params.size());
                                             params.emplace_back(name, bindable(value));
                                             return name;
                                         });
    }
    return parts.join(QStringLiteral(" AND "));
}

bool mentionsWhere(const QString& sql)
{
    // Case-insensitive and on word boundaries, so a name such as Somewhere does not count as a
    // WHERE.
    static const QRegularExpression where(QStringLiteral(R"(\bWHERE\b)"), QRegularExpression::CaseInsensitiveOption);
    return where.match(sql).hasMatch();
}

// The stored query with the event id bound in place of its placeholder.
QString withEventId(QString sql, qint64 eventId, SqlParams& params)
{
    // A query without the placeholder binds nothing extra; every occurrence is replaced, all bound
    // under the one name.
    if (sql.contains(QLatin1String("[EVENT_ID]"))) {
        sql.replace(QLatin1String("[EVENT_ID]"), QLatin1String(":eventId"));
        params.emplace_back(QStringLiteral(":eventId"), eventId);
    }
    return sql;
}

// A null first column drops the row. Two columns with an integral first one give an item with that
// id and the second column as text, as for SELECT PartyID, PartyName; any other shape uses the
// first column as text with no id.
DbRows<ValueItem> readItems(const CDBConnection& db, const QString& sql, const SqlParams& params)
{
    DbRows<ValueItem> read;
    read.result = db.forEachRow(sql, params, [&](const QSqlQuery& row) {
        const QVariant first = row.value(0);
        if (first.isNull())
            return;
        const int type = first.metaType().id();
        const bool integer = type == QMetaType::Int || type == QMetaType::LongLong;
        if (row.record().count() == 2 && integer)
            read.rows.push_back({row.value(1).toString(), first.toLongLong(), {}});
        else
            read.rows.push_back({first.toString(), std::nullopt, {}});
    });
    return read;
}

// An empty text stays empty, as the length is kept from going below zero.
QString withoutLastCharacter(const QString& text) { return text.left(std::max<qsizetype>(0, text.size() - 1)); }

} // namespace

bool isPlainField(const QString& field)
{
    // Accepts one name, plain (a letter or underscore, then letters, digits or underscores) or in
    // brackets (letters, digits, underscores, blanks, hyphens), optionally a dot and a second such
    // name, then one operator at the end: "[Guest Name] LIKE" and "Parties.PartyID =" pass,
    // "PartyID" and "Len(Name) >" do not.
    static const QRegularExpression shape(QStringLiteral(
        R"(^\s*(\[[A-Za-z0-9_ \-]+\]|[A-Za-z_][A-Za-z0-9_]*)(\.(\[[A-Za-z0-9_ \-]+\]|[A-Za-z_][A-Za-z0-9_]*))?\s*(=|<>|<=|>=|<|>|LIKE)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return shape.match(field).hasMatch();
}

DbRows<CatalogueRow> loadCatalogue(const CDBConnection& db)
{
    DbRows<CatalogueRow> list;
    qint64 previousCategory = 0;
    list.result = db.forEachRow(
        QStringLiteral("SELECT ReportCategories.ReportCategoryID, ReportCategories.ReportCategory, "
                       "ReportForms.FormID, ReportForms.FormName "
                       "FROM ReportCategories INNER JOIN ReportForms "
                       "ON ReportCategories.ReportCategoryID = ReportForms.ReportCategoryID "
                       "ORDER BY ReportCategories.SortOrder, ReportForms.FormName COLLATE LOCALE"),
        {}, [&](const QSqlQuery& row) {
            const qint64 category = row.value(0).toLongLong();
            // The query orders by category, so each change of ReportCategoryID opens a heading row
            // with formId 0; the empty check makes the first row open one even when its category
            // id equals the starting 0. The inner join keeps categories with no forms out.
            if (list.rows.empty() || category != previousCategory) {
                previousCategory = category;
                list.rows.push_back({row.value(1).toString(), 0});
            }
            list.rows.push_back({row.value(3).toString(), row.value(2).toLongLong()});
        });
    return list;
}

int rowAfterMove(const std::vector<qint64>& formIds, int oldRow, int newRow)
{
    const int count = int(formIds.size());
    // Positions outside the list count as headings, so stepping past either end is refused like
    // landing on one.
    const auto heading = [&](int row) { return row < 0 || row >= count || formIds[size_t(row)] == 0; };
    // Each refused move is itself a move and passes the same rule; the walk ends on an entry or
    // where it started.
    for (int guard = 0; guard <= count; ++guard) {
        // With formIds {0, 5, 6, 0, 7}: a move from 2 to 3 finds a heading, steps on to 4 and
        // returns 4; a move from 4 to 3 steps back to 2 and returns 2; a move from 1 to 0 returns
        // 1.
        if (newRow < 0 || newRow >= count)
            return oldRow;
        if (newRow < oldRow) {
            // Row 0 is refused outright, whatever it holds.
            if (newRow == 0)
                return oldRow;
            if (heading(newRow)) {
                newRow = newRow - 1;
                continue;
            }
            return newRow;
        }
        if (heading(newRow)) {
            if (newRow + 1 >= count)
                return oldRow;
            oldRow = newRow;
            newRow = newRow + 1;
            continue;
        }
        return newRow;
    }
    // Each pass moves newRow one step toward an end, so the count + 1 passes always suffice; this
    // return only closes the loop.
    return oldRow;
}

DbRow<EntryPanel> loadEntryPanel(const CDBConnection& db, qint64 formId)
{
    DbRow<EntryPanel> read;
    EntryPanel panel;
    bool found = false;
    // The left join gives a form without parameters one row with a null LabelName, so its
    // description is still read; no row at all means no such form, and the row stays empty though
    // the result is a success. LIMIT 5 keeps the first five parameters by SortOrder.
    read.result = db.forEachRow(
        QStringLiteral("SELECT ReportForms.Description, ReportParams.LabelName, ReportParams.ReportFieldName, "
                       "ReportParams.UsePrevValue, ReportParams.ValueSQL, ReportParams.DataType, "
                       "ReportParams.AddWildCard "
                       "FROM ReportForms LEFT JOIN ReportParams ON ReportForms.FormID = ReportParams.FormID "
                       "WHERE ReportForms.FormID = :formId ORDER BY ReportParams.SortOrder LIMIT 5"),
        {{QStringLiteral(":formId"), formId}}, [&](const QSqlQuery& row) {
            // Every joined row repeats the form's description; the first one's is kept.
            if (!found)
                panel.description = row.value(0).toString();
            found = true;
            if (row.value(1).isNull())
                return;
            panel.params.push_back({row.value(1).toString(), row.value(2).toString(), row.value(3).toInt(),
                                    row.value(4).toString(), row.value(5).toInt(), db::toBool(row.value(6))});
        });
    if (!read.result)
        return read;
    // Read only after the parameters succeeded; its result then stands for the whole read, and the
    // panel is returned only when the form was found and both reads succeeded.
    const auto sorts = db.readRows(
        QStringLiteral("SELECT SortName, SortField, DefaultOrder FROM ReportSort WHERE FormID = :formId"),
        {{QStringLiteral(":formId"), formId}}, [](const QSqlQuery& row) {
            // A null DefaultOrder becomes -1, which defaultSort never matches for lists 0 to 2.
            return SortChoice{row.value(0).toString(), row.value(1).toString(),
                              row.value(2).isNull() ? -1 : row.value(2).toInt()};
        });
    read.result = sorts.result;
    panel.sorts = sorts.rows;
    if (found && read.result)
        read.row = std::move(panel);
    return read;
}

QString defaultSort(const std::vector<SortChoice>& sorts, int list)
{
    QString chosen;
    // The loop does not stop at a match, so with two sorts of DefaultOrder 1 the later one is
    // preselected in list 1.
    for (const SortChoice& sort : sorts)
        if (sort.defaultOrder == list)
            chosen = sort.name;
    return chosen;
}

std::optional<QVariant> choiceValue(int dataType, const RowChoice& choice)
{
    // dataType values outside ParamType match no case and give nothing.
    switch (ParamType(dataType)) {
    case ParamType::Record: {
        if (!choice.id)
            return std::nullopt;
        if (choice.twinIds.empty())
            return QVariant(*choice.id);
        // The chosen id comes first, then its twins: id 3 with twins {8, 12} gives [3, 8, 12].
        QVariantList ids{*choice.id};
        for (const qint64 twin : choice.twinIds)
            ids << twin;
        return QVariant(ids);
    }
    case ParamType::Text: return QVariant(choice.text);
    // Only the exact text "Yes" is true; any other text, "yes" included, is false.
    case ParamType::YesNo: return QVariant(choice.text == QLatin1String("Yes"));
    case ParamType::Number: {
        bool ok = false;
        // Whole numbers stay integral, others become doubles, and text that reads as neither is
        // passed on unchanged: "12" gives 12, "1.5" gives 1.5, "abc" gives "abc".
        const qlonglong whole = choice.text.toLongLong(&ok);
        if (ok)
            return QVariant(whole);
        const double number = choice.text.toDouble(&ok);
        return ok ? QVariant(number) : QVariant(choice.text);
    }
    case ParamType::Date:
        if (!choice.date)
            return std::nullopt;
        return QVariant(*choice.date);
    }
    return std::nullopt;
}

DbRows<ValueItem> loadValueItems(const CDBConnection& db, const std::vector<ParamRow>& params, size_t row,
                                 const std::vector<RowChoice>& choices, qint64 eventId)
{
    // at() throws for a row past the end of `params`.
    const ParamRow& param = params.at(row);
    SqlParams bound;
    const QString base = withEventId(param.valueSql, eventId, bound);

    QList<Condition> restriction;
    // Capped at `row` so the walk never looks above the first row: usePrevValue 3 on row 1 looks
    // at row 0 only.
    const int above = std::min<int>(param.usePrevValue, int(row));
    for (int k = 1; k <= above; ++k) {
        const size_t upper = row - size_t(k);
        // Rows without a choice, rows whose list is not shown, rows on "*" and choices with no
        // value (such as a record row with no id) add no condition; the others add their field and
        // operator with the typed value.
        if (upper >= choices.size() || !choices[upper].listShown || choices[upper].text == WildCard)
            continue;
        if (const auto value = choiceValue(params[upper].dataType, choices[upper]))
            restriction.append({params[upper].reportFieldName, *value});
    }
    if (!restriction.isEmpty()) {
        // A copy, so a failing restricted read leaves `bound` holding just the event id for the
        // fallback.
        SqlParams restricted = bound;
        if (const auto sql = conditionSql(restriction, QStringLiteral("r"), restricted)) {
            // The restriction extends an existing WHERE with AND or opens one: a base of "SELECT
            // PartyID, PartyName FROM Parties" with the row above on party 4 gains " WHERE " and
            // the comparison of its field with :r0.
            const QString joined = base + (mentionsWhere(base) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + *sql;
            DbRows<ValueItem> items = readItems(db, joined, restricted);
            if (items.result)
                return items;
        }
    }
    // A restriction the database refuses leaves the list to its stored query.
    return readItems(db, base, bound);
}

void listedItems(std::vector<ValueItem>& items)
{
    const platform::ListCollator collator = platform::listCollator();
    // Stable, so items the collator ranks equal keep query order and the first of them keeps its
    // id below.
    std::stable_sort(items.begin(), items.end(), [&collator](const ValueItem& a, const ValueItem& b) {
        return collator.compare(a.text, b.text) < 0;
    });
    std::vector<ValueItem> listed;
    listed.reserve(items.size());
    // Items are moved into `listed`; one with an id is kept even when its text is empty.
    for (ValueItem& item : items) {
        // Blanks are collapsed after sorting, and each item is compared only with the last one
        // kept, so only neighbours merge.
        item.text = text::singleBlanked(item.text);
        // A name of blanks only is none, which a list offers no more than the empty one.
        if (!item.id && item.text.isEmpty())
            continue;
        // Items merge only when both have an id or both have none: ("Lee", 3) then ("Lee", 8)
        // become one item with id 3 and twin 8, two id-less "Lee" texts become one, and an id-less
        // "Lee" never merges with one that has an id.
        if (!listed.empty() && listed.back().id.has_value() == item.id.has_value()
            && collator.compare(listed.back().text, item.text) == 0) {
            // Records whose names read the same are one item that stands for all of them.
            if (item.id)
                listed.back().twinIds.push_back(*item.id);
            continue;
        }
        listed.push_back(std::move(item));
    }
    items = std::move(listed);
}

Composition compose(const std::vector<ParamRow>& params, const std::vector<RowChoice>& choices,
                    const std::vector<SortChoice>& sorts, const QStringList& sortTexts)
{
    Composition result;
    // Rows beyond the shorter of `params` and `choices` are ignored.
    for (size_t i = 0; i < params.size() && i < choices.size(); ++i) {
        const ParamRow& param = params[i];
        const RowChoice& choice = choices[i];
        // The label's last character is dropped in the criteria line and in messages.
        const QString label = withoutLastCharacter(param.labelName);
        if (choice.listShown) {
            // A list on "*" adds neither criteria text nor a condition.
            if (choice.text == WildCard)
                continue;
            if (!result.criteria.isEmpty())
                result.criteria += QLatin1Char(' ');
            result.criteria += reportsText("%1 %2").arg(label, choice.text);
            const auto value = choiceValue(param.dataType, choice);
            // The first row without a value ends the composition with an error; conditions and
            // criteria gathered so far stay in the result.
            if (!value) {
                result.error = reportsText("No value is chosen for \"%1\".").arg(label);
                return result;
            }
            result.conditions.append({param.reportFieldName, *value});
        } else if (choice.dateShown && !choice.dateText.isEmpty()) {
            // A shown date box with empty text adds nothing; text that is not a date ends with an
            // error.
            if (!choice.date) {
                result.error = reportsText("\"%1\" is not a valid date.").arg(choice.dateText);
                return result;
            }
            // A date criterion always opens with a blank, also when it comes first.
            result.criteria += reportsText(" %1 %2").arg(label, choice.dateText);
            result.conditions.append({param.reportFieldName, *choice.date});
        }
    }
    // Sort texts are taken in list order, and each adds the field of every sort named exactly like
    // it; a text matching no sort adds nothing.
    for (const QString& text : sortTexts)
        for (const SortChoice& sort : sorts)
            if (sort.name == text)
                result.sortFields << sort.field;
    return result;
}

PreviewPlan planPreview(const PreviewRequest& request, const CategoryCounts& counts, const SelectedCategory& selected)
{
    // Builds one report's properties in a fixed order; only worksheets get WorkSheetType 1 as a
    // 16-bit integer, and SQLWhere comes from the conditions passed in, not from the request.
    const auto plan = [&](const QString& name, bool worksheet, const QList<Condition>& conditions) {
        ReportPlan report{name, {}};
        if (worksheet)
            report.properties.emplace_back(QStringLiteral("WorkSheetType"), QVariant::fromValue<qint16>(1));
        report.properties.emplace_back(QStringLiteral("EventID"), request.eventId);
        report.properties.emplace_back(QStringLiteral("TimeFormat"), request.timeFormat);
        report.properties.emplace_back(QStringLiteral("DateFormat"), request.dateFormat);
        report.properties.emplace_back(QStringLiteral("Title"), request.eventName);
        report.properties.emplace_back(QStringLiteral("ConnectionString"), request.connectionString);
        report.properties.emplace_back(QStringLiteral("SQLWhere"), reportlib::contract::criteriaValue(conditions));
        report.properties.emplace_back(QStringLiteral("SQLOrderBy"),
                                       reportlib::contract::sortValue(request.composition.sortFields));
        report.properties.emplace_back(QStringLiteral("Criteria"), request.composition.criteria);
        report.properties.emplace_back(QStringLiteral("ReportName"), request.entryName);
        return report;
    };
    const QList<Condition>& conditions = request.composition.conditions;
    // The estimates report gets the request's conditions plus "Selected =" true; worksheets and
    // other entries get them unchanged.
    QList<Condition> withSelected = conditions;
    withSelected.append({QStringLiteral("Selected ="), true});

    PreviewPlan result;
    if (request.entryName == BudgetSummary) {
        // The list shows the wedding's name single-blanked; the stored name may hold a tab.
        const bool master = text::singleBlanked(request.firstParamText) == text::singleBlanked(request.eventName);
        result.reports.push_back(plan(master ? QStringLiteral("Master Budget Summary") : BudgetSummary, false, conditions));
    } else if (request.entryName == ActualWorksheets) {
        // Without conditions the category counts decide: both kinds give the worksheets and the
        // estimates and set explainTwoReports, one kind gives its own report, none gives an error.
        // With conditions, the first matching category's VendorRequired decides.
        if (conditions.isEmpty()) {
            if (counts.vendorRequired >= 1 && counts.noVendor >= 1) {
                result.explainTwoReports = true;
                result.reports.push_back(plan(BudgetWorksheets, true, conditions));
                result.reports.push_back(plan(ProEstimates, false, withSelected));
            } else if (counts.vendorRequired >= 1) {
                result.reports.push_back(plan(ProEstimates, false, withSelected));
            } else if (counts.noVendor >= 1) {
                result.reports.push_back(plan(BudgetWorksheets, true, conditions));
            } else {
                result.error = reportsText("There are no expense categories to print worksheets for.");
            }
        } else if (!selected.found) {
            result.error = reportsText("No expense category matches the criteria chosen.");
        } else if (selected.vendorRequired) {
            result.reports.push_back(plan(ProEstimates, false, withSelected));
        } else {
            result.reports.push_back(plan(BudgetWorksheets, true, conditions));
        }
    } else {
        // Any other entry is previewed under its own name.
        result.reports.push_back(plan(request.entryName, false, conditions));
    }
    return result;
}

// One row of two counts, read in a single query.
DbRow<CategoryCounts> countCategories(const CDBConnection& db)
{
    // Truth values are -1/0 in the file; SQLite's own true is 1.
    return db.readRow(QStringLiteral("SELECT (SELECT Count(1) FROM SPCategories WHERE VendorRequired = -1), "
                                     "(SELECT Count(1) FROM SPCategories WHERE VendorRequired = 0)"),
                      {}, [](const QSqlQuery& row) { return CategoryCounts{row.value(0).toInt(), row.value(1).toInt()}; });
}

DbRow<SelectedCategory> selectedCategory(const CDBConnection& db, const QList<Condition>& conditions)
{
    SqlParams params;
    const auto where = conditionSql(conditions, QStringLiteral("c"), params);
    // A field that is not plain stops here, before any query runs.
    if (!where) {
        DbRow<SelectedCategory> refused;
        refused.result = DbResult::failure(reportsText("The criteria are not fields of the report catalogue."));
        return refused;
    }
    // No conditions give no WHERE; LIMIT 1 reads the first matching category only.
    DbRow<SelectedCategory> read = db.readRow(
        QStringLiteral("SELECT VendorRequired FROM SPCategories") + (where->isEmpty() ? QString() : QStringLiteral(" WHERE ") + *where)
            + QStringLiteral(" LIMIT 1"),
        params, [](const QSqlQuery& row) { return SelectedCategory{true, db::toBool(row.value(0))}; });
    // A successful read with no matching row becomes found = false, which planPreview reports as
    // no matching category.
    if (read.result && !read.row)
        read.row = SelectedCategory{};
    return read;
}

PreviewPlan planPreview(const CDBConnection& db, const PreviewRequest& request)
{
    CategoryCounts counts;
    SelectedCategory selected;
    // Only "Actual Worksheets" reads the database, and only the side it needs: counts without
    // conditions, the selected category with them; other entries pass defaults that planPreview
    // ignores.
    if (request.entryName == ActualWorksheets) {
        PreviewPlan failed;
        if (request.composition.conditions.isEmpty()) {
            const auto read = countCategories(db);
            // A read error becomes the plan's error, and nothing is previewed.
            if (!read.result) {
                failed.error = read.result.message();
                return failed;
            }
            // value_or covers a successful read that gave no row.
            counts = read.row.value_or(CategoryCounts{});
        } else {
            const auto read = selectedCategory(db, request.composition.conditions);
            if (!read.result) {
                failed.error = read.result.message();
                return failed;
            }
            selected = read.row.value_or(SelectedCategory{});
        }
    }
    return planPreview(request, counts, selected);
}

DbRow<EnvelopePaper> loadEnvelopePaper(const CDBConnection& db, qint64 envelopeId)
{
    // Columns are read in the order of EnvelopePaper's members.
    return db.readRow(QStringLiteral("SELECT PrinterName, PaperBin, PaperSize, Height, Width, Orientation "
                                     "FROM EnvelopeSetup WHERE EnvelopeID = :id"),
                      {{QStringLiteral(":id"), envelopeId}}, [](const QSqlQuery& row) {
                          return EnvelopePaper{row.value(0).toString(), row.value(1).toInt(), row.value(2).toInt(),
                                               row.value(3).toDouble(), row.value(4).toDouble(), row.value(5).toInt()};
                      });
}

DbResult clearEnvelopePrinter(const CDBConnection& db, qint64 envelopeId)
{
    // The name becomes the empty text, not NULL.
    return db.exec(QStringLiteral("UPDATE EnvelopeSetup SET PrinterName = '' WHERE EnvelopeID = :id"),
                   {{QStringLiteral(":id"), envelopeId}});
}

} // namespace reports
