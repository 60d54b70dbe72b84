/*
 * Turns each catalogue entry into runnable cases for the open wedding. casesOf reads the wedding's
 * name and last party date once. For every entry that is not a heading and has a panel, it plans
 * the entry with every row at "*", then plans it either once per sort or once per value of each
 * criteria row, depending on `vary`. addPlan keeps one Case per report of a plan and drops an
 * entry whose composition or plan names an error. made turns a Case back into a report object by
 * setting the plan's properties on it in order.
 */
#include "cataloguecases/CatalogueCases.h"

#include "reportlib/ReportContract.h"
#include "reportlib/layouts/LayoutTable.h"

#include <QDate>
#include <QSqlQuery>

namespace cataloguecases {

namespace {

// Filled by the query in casesOf; an event with no parties leaves `date` invalid, since Max over
// no rows is NULL.
struct Wedding {
    qint64 eventId = 0;
    QString name;
    QDate date;
};

// The choices of a panel with every row at "*" (or its empty date box).
std::vector<reports::RowChoice> wildChoices(const std::vector<reports::ParamRow>& params)
{
    std::vector<reports::RowChoice> choices(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        // Each row shows exactly one of its two boxes: the date box for a date row, the list for
        // any other.
        choices[i].listShown = !params[i].isDate();
        choices[i].dateShown = params[i].isDate();
        choices[i].text = reports::WildCard;
    }
    return choices;
}

// The choices row `row` is tried with, one at a time.
std::vector<reports::RowChoice> valuesOfRow(const CDBConnection& db, const std::vector<reports::ParamRow>& params, size_t row,
                                            const Wedding& wedding)
{
    std::vector<reports::RowChoice> values;
    const reports::ParamRow& param = params[row];
    if (param.isDate()) {
        reports::RowChoice day;
        day.dateShown = true;
        day.date = wedding.date;
        day.dateText = wedding.date.toString(QStringLiteral("MM/dd/yyyy"));
        values.push_back(day);
        return values;
    }
    // The list is loaded with every other row at "*", so a list that depends on other rows offers
    // its widest set; an empty list gives this row no cases at all.
    const auto items = reports::loadValueItems(db, params, row, wildChoices(params), wedding.eventId).rows;
    for (const reports::ValueItem& item : items) {
        reports::RowChoice choice;
        choice.listShown = true;
        choice.text = item.text;
        choice.id = item.id;
        values.push_back(choice);
        // A Yes/No list gives one case per value; any other list stops after its first value.
        if (param.dataType != int(reports::ParamType::YesNo))
            break;
    }
    return values;
}

QStringList defaultSorts(const reports::EntryPanel& panel)
{
    QStringList sortTexts;
    // The entry's default for each of the three sort lists, indexes 0 to 2.
    for (int list = 0; list < 3; ++list)
        sortTexts << reports::defaultSort(panel.sorts, list);
    return sortTexts;
}

void addPlan(std::vector<Case>& cases, const CDBConnection& db, const QString& entry, const reports::EntryPanel& panel,
             const std::vector<reports::RowChoice>& choices, const QStringList& sortTexts, const Wedding& wedding)
{
    reports::PreviewRequest request;
    request.entryName = entry;
    // Only a list row's text is sent; a date first row or a panel with no rows sends an empty
    // text.
    request.firstParamText = choices.empty() || !choices.front().listShown ? QString() : choices.front().text;
    request.eventId = wedding.eventId;
    request.timeFormat = QStringLiteral("h:nn AP");
    request.dateFormat = QStringLiteral("mm/dd/yyyy");
    request.eventName = wedding.name;
    request.connectionString = db.connectionString();
    request.composition = reports::compose(panel.params, choices, panel.sorts, sortTexts);
    // A composition or plan error drops the entry silently, which is how an entry without, say, an
    // expense category ends with no case.
    if (!request.composition.error.isEmpty())
        return;
    const reports::PreviewPlan plan = reports::planPreview(db, request);
    if (!plan.error.isEmpty())
        return;
    for (const reports::ReportPlan& report : plan.reports)
        cases.push_back({entry, request.composition.criteria, sortTexts.value(0), report});
}

} // namespace

std::vector<Case> casesOf(const CDBConnection& db, qint64 eventId, Vary vary)
{
    // If the query finds no event, the name stays empty and the date invalid.
    Wedding wedding{eventId, {}, {}};
    // Date criteria are tried with the day of the last party.
    db.forEachRow(QStringLiteral("SELECT EventName, (SELECT Max(\"Date\") FROM Parties WHERE Parties.EventID = Events.EventID) "
                                 "FROM Events WHERE EventID = :event"), {{QStringLiteral(":event"), eventId}},
                  [&](const QSqlQuery& row) {
                      wedding.name = row.value(0).toString();
                      wedding.date = row.value(1).toDate();
                  });
    std::vector<Case> cases;
    for (const reports::CatalogueRow& row : reports::loadCatalogue(db).rows) {
        if (row.isHeading())
            continue;
        const auto panel = reports::loadEntryPanel(db, row.formId).row;
        if (!panel)
            continue;
        const std::vector<reports::RowChoice> none = wildChoices(panel->params);
        const QStringList sorts = defaultSorts(*panel);
        // Under Vary::Sorts each sort goes in the first list with the other two empty, and the
        // default plan is skipped; an entry without sorts falls through to the default plan only.
        if (vary == Vary::Sorts && !panel->sorts.empty()) {
            for (const reports::SortChoice& sort : panel->sorts)
                addPlan(cases, db, row.text, *panel, none, {sort.name, QString(), QString()}, wedding);
            continue;
        }
        addPlan(cases, db, row.text, *panel, none, sorts, wedding);
        if (vary == Vary::Sorts)
            continue;
        for (size_t i = 0; i < panel->params.size(); ++i) {
            for (const reports::RowChoice& value : valuesOfRow(db, panel->params, i, wedding)) {
                // Each case differs from the all-"*" panel in one row only, e.g. row 2 set to its
                // first value with rows 0, 1 and 3 left wild.
                std::vector<reports::RowChoice> choices = none;
                choices[i] = value;
                addPlan(cases, db, row.text, *panel, choices, sorts, wedding);
            }
        }
    }
    return cases;
}

std::unique_ptr<reportlib::ReportBase> made(const Case& c, QString* error)
{
    reportlib::Report factory;
    // The factory's result is cast to ReportBase and owned here; an unknown factory name gives
    // null.
    std::unique_ptr<reportlib::ReportBase> report(static_cast<reportlib::ReportBase*>(factory.GetNewReport(c.plan.factoryName)));
    if (!report) {
        *error = QStringLiteral("the factory has no report \"%1\"").arg(c.plan.factoryName);
        return nullptr;
    }
    for (const auto& [name, value] : c.plan.properties) {
        *error = reportlib::contract::setPropertyByName(report.get(), name, value);
        if (!error->isEmpty())
            return nullptr;
    }
    return report;
}

} // namespace cataloguecases
