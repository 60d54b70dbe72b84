/*
 * Checks the report catalogue rules against the fixture database and against tables of hand-built
 * inputs. It covers how the catalogue list is built and where a move between its rows lands. It
 * also covers how criteria choices become a criteria text, typed conditions and sort fields, and
 * how a criteria panel and its dependent value lists load. Finally it checks which reports a
 * preview makes, with which properties. The small builders below fill RowChoice and ParamRow
 * aggregates by position, so they follow those types' member order.
 */
#include "reports/CatalogueRules.h"

#include "reports/CatalogueFixture.h"

#include <gtest/gtest.h>

using reports::RowChoice;

namespace {

// A list choice holds the shown text and, for record lists, the id; the "a record keeps its id"
// case shows the id, not the text, becoming the condition value.
RowChoice list(const QString& text, std::optional<qint32> id = std::nullopt) { return {true, text, id, false, {}, {}, {}}; }
// A date box choice carries both the text as shown and the date; the leading-date case shows the
// date reaching the condition and the text reaching the criteria.
RowChoice dateBox(const QString& shown, std::optional<QDate> date) { return {false, {}, {}, true, date, shown, {}}; }
// All members defaulted, a row that shows nothing, which compose skips.
RowChoice hidden() { return {}; }

// Label, field, previous-value setting, a fixed placeholder query, type code and a false flag, in
// the order ParamRow declares them.
reports::ParamRow param(const char* label, const char* field, int type, int usePrev = 0)
{
    return {QString::fromUtf8(label), QString::fromUtf8(field), usePrev, QStringLiteral("SELECT 1"), type, false};
}

// Renders each condition as field, value and QVariant type name, joined by "; ", so a case can
// tell a 12 held as qlonglong from the text "12".
QString conditionsText(const reports::Composition& composition)
{
    QStringList parts;
    for (const auto& condition : composition.conditions)
        parts << QStringLiteral("%1 %2[%3]").arg(condition.field, condition.value.toString(),
                                                QString::fromLatin1(condition.value.typeName()));
    return parts.join(QStringLiteral("; "));
}

} // namespace

// Entries come out under their heading in name order, not id order (Calendar 2 before Tabular 1),
// and "Nothing yet", having no entries, gives no heading.
TEST(CatalogueList, headingsInCategoryOrderAndEmptyCategoriesLeftOut)
{
    CatalogueFixture fixture;
    const auto catalogue = reports::loadCatalogue(fixture.db());
    ASSERT_TRUE(catalogue.result) << qPrintable(catalogue.result.message());
    QStringList rows;
    for (const auto& row : catalogue.rows)
        rows << (row.isHeading() ? QStringLiteral("[%1]").arg(row.text) : QStringLiteral("%1=%2").arg(row.text).arg(row.formId));
    EXPECT_EQ(rows.join(QLatin1Char('|')),
              QStringLiteral("[Planning]|Checklist - Calendar=2|Checklist - Tabular=1|Parties=3"
                             "|[Guests]|Guest A=4|Guest B=5"));
}

// Headings are marked by id 0. rowAfterMove returns the row the selection lands on when it moves
// from oldRow towards newRow, and never a heading. For example, from row 3 down to heading 4 the
// result is 5, the first entry beneath it.
TEST(CatalogueList, rowSkipRule)
{
    // Rows: 0 heading, 1..3 entries, 4 heading, 5..6 entries.
    const std::vector<qint64> ids = {0, 2, 1, 3, 0, 4, 5};
    const struct {
        const char* name;
        int oldRow, newRow, expected;
    } cases[] = {
        {"up from the first entry stays", 1, 0, 1},
        {"down within a category", 1, 2, 2},
        {"down from the last entry of a category lands on the next category's first", 3, 4, 5},
        {"up from the first entry of the second category lands on the entry above the heading", 5, 4, 3},
        {"a click on a heading below lands under it", 1, 4, 5},
        {"a click on a heading above lands above it", 6, 4, 3},
        {"a click on the top heading from below stays", 6, 0, 6},
        {"a click on the same row", 2, 2, 2},
        {"a click far up on an entry", 6, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reports::rowAfterMove(ids, c.oldRow, c.newRow), c.expected);
    }
    // A heading at the very end has no entry below it: the move is refused.
    EXPECT_EQ(reports::rowAfterMove({0, 7, 0}, 1, 2), 1);
}

// Each case composes its parameter rows, one choice per row, and its sort texts against the same
// three sort choices. The expected criteria text drops each label's colon, so "Table:" with "12"
// gives "Table 12".
TEST(CriteriaComposition, tableOfChoices)
{
    const std::vector<reports::SortChoice> sorts = {{"Date", "T.Date", 0}, {"Item", "T.Item", 1}, {"Who", "T.Who", -1}};
    // fails defaults to false, so only the record row without a choice expects an error and skips
    // the other checks.
    const struct {
        const char* name;
        std::vector<reports::ParamRow> params;
        std::vector<RowChoice> choices;
        QStringList sortTexts;
        QString criteria;
        QString conditions;
        QStringList sortFields;
        bool fails = false;
    } cases[] = {
        {"a number", {param("Table:", "T.TableNo =", 131)}, {list("12")}, {}, "Table 12", "T.TableNo = 12[qlonglong]", {}},
        {"a text", {param("Party:", "P.Name =", 10)}, {list("Ann \"Nan\" O'Neil")}, {}, "Party Ann \"Nan\" O'Neil",
         "P.Name = Ann \"Nan\" O'Neil[QString]", {}},
        {"a record keeps its id", {param("List:", "L.ID =", 3)}, {list("Main", 42)}, {}, "List Main", "L.ID = 42[qlonglong]", {}},
        {"Yes", {param("Done:", "T.Done =", 11)}, {list("Yes")}, {}, "Done Yes", "T.Done = true[bool]", {}},
        {"yes in lower case is False", {param("Done:", "T.Done =", 11)}, {list("yes")}, {}, "Done yes", "T.Done = false[bool]", {}},
        {"a star adds nothing", {param("Party:", "P.Name =", 10)}, {list("*")}, {}, "", "", {}},
        {"an empty date box adds nothing", {param("From:", "T.Date >=", 7)}, {dateBox("", std::nullopt)}, {}, "", "", {}},
        {"a leading date opens with a blank", {param("From:", "T.Date >=", 7), param("Party:", "P.Name =", 10)},
         {dateBox("3/5/2004", QDate(2004, 3, 5)), list("Wedding")}, {}, " From 3/5/2004 Party Wedding",
         "T.Date >= 2004-03-05[QDate]; P.Name = Wedding[QString]", {}},
        {"a list without items gives an empty text", {param("Party:", "P.Name =", 10)}, {list("")}, {}, "Party ",
         "P.Name = [QString]", {}},
        {"a record row without a choice fails", {param("List:", "L.ID =", 3)}, {list("")}, {}, "", "", {}, true},
        {"a sort chosen twice repeats, an empty sort list adds nothing", {}, {}, {"Item", "", "Item"}, "", "",
         {"T.Item", "T.Item"}},
        {"rows that show nothing add nothing", {param("A:", "A.A =", 10)}, {hidden()}, {"Date"}, "", "", {"T.Date"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const reports::Composition result = reports::compose(c.params, c.choices, sorts, c.sortTexts);
        // A failure shows as a non-empty error text, not as empty results.
        EXPECT_EQ(!result.error.isEmpty(), c.fails) << qPrintable(result.error);
        if (c.fails)
            continue;
        EXPECT_EQ(result.criteria, c.criteria);
        EXPECT_EQ(conditionsText(result), c.conditions);
        EXPECT_EQ(result.sortFields, c.sortFields);
    }
}

// Loads form 3's panel from the fixture: two criteria rows, the second taking the first's value,
// and the sort rows behind the default choices.
TEST(CriteriaPanel, panelOfAnEntryAndItsDefaultSorts)
{
    CatalogueFixture fixture;
    const auto panel = reports::loadEntryPanel(fixture.db(), 3);
    ASSERT_TRUE(panel.result && panel.row);
    EXPECT_EQ(panel.row->description, QStringLiteral("Parties and guests"));
    ASSERT_EQ(panel.row->params.size(), 2u);
    EXPECT_EQ(panel.row->params[1].usePrevValue, 1);
    // Two sort rows for the first list: the later one wins; none for the third list.
    EXPECT_EQ(reports::defaultSort(panel.row->sorts, 0), QStringLiteral("Last"));
    EXPECT_EQ(reports::defaultSort(panel.row->sorts, 2), QString());

    // Form 2 has neither criteria rows nor sort rows, so both lists come back empty and the load
    // still succeeds.
    const auto bare = reports::loadEntryPanel(fixture.db(), 2);
    ASSERT_TRUE(bare.result && bare.row);
    EXPECT_TRUE(bare.row->params.empty());
    EXPECT_TRUE(bare.row->sorts.empty());
}

// Form 3's second row lists the guests of the party chosen in the first row. A party name holding
// double and single quotes must still match its own guest and no other.
TEST(CriteriaPanel, aQuotedPartyNameRestrictsTheRowBelowAsData)
{
    CatalogueFixture fixture;
    const auto panel = reports::loadEntryPanel(fixture.db(), 3);
    ASSERT_TRUE(panel.row);
    const auto& params = panel.row->params;
    // Loads row 1's items for the given choices and sorts their texts so the comparison does not
    // depend on row order.
    const auto texts = [&](const std::vector<RowChoice>& choices) {
        const auto items = reports::loadValueItems(fixture.db(), params, 1, choices, fixture.eventId);
        EXPECT_TRUE(items.result) << qPrintable(items.result.message());
        QStringList result;
        for (const auto& item : items.rows)
            result << item.text;
        result.sort();
        return result;
    };
    // Row 0 has no row above, so no choices are passed; event 7's three parties are listed while
    // event 8's "Other" is not.
    const auto parties = reports::loadValueItems(fixture.db(), params, 0, {}, fixture.eventId);
    ASSERT_EQ(parties.rows.size(), 3u) << "the other wedding's party is not offered";
    EXPECT_EQ(texts({list(QStringLiteral("Ann \"Nan\" O'Neil")), hidden()}), QStringList({"Ann's guest"}));
    EXPECT_EQ(texts({list(QStringLiteral("Reception")), hidden()}), QStringList({"Bob", "Cy"}));
    // "*" above restricts nothing.
    EXPECT_EQ(texts({list(QStringLiteral("*")), hidden()}), QStringList({"Ann's guest", "Bob", "Cy"}));
}

// Each case gives a request, category counts and a selected category. It lists the factory names
// planPreview should make, whether it explains that two reports are made, and whether it fails.
TEST(PreviewPlan, reportNamesAndPropertyOrder)
{
    // The property names every report gets, in this order; SQLWhere sits at index 5.
    const QStringList common = {"EventID", "TimeFormat", "DateFormat", "Title", "ConnectionString",
                                "SQLWhere", "SQLOrderBy", "Criteria", "ReportName"};
    reports::Composition criterion;
    criterion.conditions.append({QStringLiteral("SPCategories.Category ="), QStringLiteral("Flowers")});
    const struct {
        const char* name;
        QString entry;
        QString firstParam;
        reports::Composition composition;
        reports::CategoryCounts counts;
        reports::SelectedCategory selected;
        QStringList reportsMade;
        bool explains = false;
        bool fails = false;
    } cases[] = {
        {"budget summary for the event itself", "Budget Summary", "Smith - Jones", {}, {}, {}, {"Master Budget Summary"}},
        {"budget summary for a category", "Budget Summary", "Flowers", {}, {}, {}, {"Budget Summary"}},
        {"both kinds of category", "Actual Worksheets", "", {}, {2, 3}, {}, {"Budget Worksheets", "Wedding Pros - Estimates"}, true},
        {"only categories with professionals", "Actual Worksheets", "", {}, {2, 0}, {}, {"Wedding Pros - Estimates"}},
        {"only categories without professionals", "Actual Worksheets", "", {}, {0, 3}, {}, {"Budget Worksheets"}},
        {"no categories", "Actual Worksheets", "", {}, {0, 0}, {}, {}, false, true},
        {"a criterion selecting a category without professionals", "Actual Worksheets", "", criterion, {}, {true, false},
         {"Budget Worksheets"}},
        {"a criterion selecting a category with professionals", "Actual Worksheets", "", criterion, {}, {true, true},
         {"Wedding Pros - Estimates"}},
        {"a criterion selecting nothing", "Actual Worksheets", "", criterion, {}, {false, false}, {}, false, true},
        {"any other name", "Checklist - Tabular", "", {}, {}, {}, {"Checklist - Tabular"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports::PreviewRequest request;
        request.entryName = c.entry;
        request.firstParamText = c.firstParam;
        request.eventName = QStringLiteral("Smith - Jones");
        request.eventId = 7;
        request.composition = c.composition;
        const reports::PreviewPlan plan = reports::planPreview(request, c.counts, c.selected);
        EXPECT_EQ(!plan.error.isEmpty(), c.fails);
        EXPECT_EQ(plan.explainTwoReports, c.explains);
        QStringList made;
        for (const auto& report : plan.reports) {
            made << report.factoryName;
            QStringList names;
            for (const auto& [name, value] : report.properties)
                names << name;
            // Only a Budget Worksheets report made from Actual Worksheets gets WorkSheetType in
            // front, which moves SQLWhere from index 5 to 6.
            const bool worksheet = report.factoryName == QLatin1String("Budget Worksheets") && c.entry == QLatin1String("Actual Worksheets");
            EXPECT_EQ(names, worksheet ? QStringList{"WorkSheetType"} + common : common);
            EXPECT_EQ(report.properties.back().second.toString(), c.entry) << "the entry's own name is printed";
            const QVariantList where = report.properties[worksheet ? 6 : 5].second.toList();
            const bool selectedOnly = report.factoryName == QLatin1String("Wedding Pros - Estimates");
            // Wedding Pros - Estimates carries one extra condition, "Selected =", after the
            // composed ones: with the single Flowers criterion that makes two.
            EXPECT_EQ(where.size(), c.composition.conditions.size() + (selectedOnly ? 1 : 0));
            if (selectedOnly) {
                EXPECT_EQ(where.back().toMap().value(QStringLiteral("field")).toString(), QStringLiteral("Selected ="));
            }
        }
        EXPECT_EQ(made, c.reportsMade);
    }
    // The Wedding list shows a stored tab or wide space as one blank: still the event itself.
    reports::PreviewRequest shown;
    // A Budget Summary whose first criterion text equals the event name is the event's own
    // summary, made as Master Budget Summary.
    shown.entryName = QStringLiteral("Budget Summary");
    shown.firstParamText = QStringLiteral("Smith - Jones");
    // A tab and an ideographic space in the stored name still match the plain spaces of the shown
    // text.
    shown.eventName = QStringLiteral("Smith\t-\u3000Jones");
    const reports::PreviewPlan plan = reports::planPreview(shown, {}, {});
    ASSERT_EQ(plan.reports.size(), 1u);
    EXPECT_EQ(plan.reports.front().factoryName, QStringLiteral("Master Budget Summary"));
}

// Stored flags are read with -1 as true: Flowers counts as needing a vendor, Cake and Rings as
// not, giving 1 and 2.
TEST(PreviewPlan, categoryCountsReadTruthAsMinusOne)
{
    CatalogueFixture fixture;
    fixture.exec("INSERT INTO SPCategories (EventID, Category, VendorRequired) VALUES (1, 'Flowers', -1), "
                 "(1, 'Cake', 0), (1, 'Rings', 0)");
    const auto counts = reports::countCategories(fixture.db());
    ASSERT_TRUE(counts.result && counts.row);
    EXPECT_EQ(counts.row->vendorRequired, 1);
    EXPECT_EQ(counts.row->noVendor, 2);
    // selectedCategory takes composed conditions and reports whether a category matched and
    // whether it needs a vendor.
    const auto selected = reports::selectedCategory(
        fixture.db(), {{QStringLiteral("SPCategories.Category ="), QStringLiteral("Flowers")}});
    ASSERT_TRUE(selected.result && selected.row);
    EXPECT_TRUE(selected.row->found);
    EXPECT_TRUE(selected.row->vendorRequired);
    // A condition field that is not a plain column comparison makes the call fail instead of
    // running.
    const auto refused = reports::selectedCategory(fixture.db(), {{QStringLiteral("1=1; DROP TABLE SPCategories; --"), 1}});
    EXPECT_FALSE(refused.result);
}
