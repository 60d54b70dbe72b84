// Every catalogue entry with each criterion it offers, run on a generated wedding as the catalogue
// window runs it.
#include "cataloguecases/CatalogueCases.h"
#include "platform/TextMeasure.h"
#include "reportlib/PrintedGaps.h"
#include "reportlib/ReportMessages.h"
#include "support/TestDatabase.h"
#include "weddinggen/WeddingGen.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sqlite3.h>
#include <string>
#include <utility>
#include <vector>

using namespace reportlib;

namespace {

// The statements run on every connection opened while a tracer lives, with their connection.
class StatementTracer {
public:
    using Statement = std::pair<sqlite3*, std::string>;

    StatementTracer()
    {
        current() = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
    }
    ~StatementTracer()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
        current() = nullptr;
    }
    StatementTracer(const StatementTracer&) = delete;
    StatementTracer& operator=(const StatementTracer&) = delete;

    std::set<Statement> statements;

private:
    static StatementTracer*& current()
    {
        static StatementTracer* tracer = nullptr;
        return tracer;
    }
    static int noteStatement(unsigned, void*, void* statement, void*)
    {
        auto* stmt = static_cast<sqlite3_stmt*>(statement);
        if (current())
            current()->statements.emplace(sqlite3_db_handle(stmt), sqlite3_sql(stmt));
        return 0;
    }
    static int traceConnection(sqlite3* db, char**, const sqlite3_api_routines*)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, noteStatement, nullptr);
        return SQLITE_OK;
    }
};

struct PlanLine {
    int id = 0;
    int parent = 0;
    QString detail;
};

// The query plan of `sql` as the program runs it: its values are parameters, as bound.
std::vector<PlanLine> planOf(sqlite3* db, const std::string& sql, QString* error)
{
    std::vector<PlanLine> plan;
    sqlite3_stmt* explain = nullptr;
    const std::string text = "EXPLAIN QUERY PLAN " + sql;
    if (sqlite3_prepare_v2(db, text.c_str(), -1, &explain, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        return plan;
    }
    while (sqlite3_step(explain) == SQLITE_ROW)
        plan.push_back({sqlite3_column_int(explain, 0), sqlite3_column_int(explain, 1),
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(explain, 3)))});
    sqlite3_finalize(explain);
    return plan;
}

// The names Invitees and PartyDetails go by in `sql`: their own and their aliases.
QStringList namesOfWatchedTables(const QString& sql)
{
    QStringList names = {QStringLiteral("Invitees"), QStringLiteral("PartyDetails")};
    static const QRegularExpression alias(QStringLiteral("\\b(?:Invitees|PartyDetails)\\s+AS\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (auto match = alias.globalMatch(sql); match.hasNext();)
        names << match.next().captured(1);
    return names;
}

bool isLoop(const QString& detail) { return detail.startsWith(QLatin1String("SCAN ")) || detail.startsWith(QLatin1String("SEARCH ")); }

// Whether a plan line reads all of a watched table, or all of a party's rows of it: a scan, or a
// search on the party alone.
bool readsWholeTableOrParty(const QString& detail, const QStringList& watched)
{
    if (!isLoop(detail) || !watched.contains(detail.section(QLatin1Char(' '), 1, 1), Qt::CaseInsensitive))
        return false;
    return detail.startsWith(QLatin1String("SCAN ")) || detail.endsWith(QLatin1String("(PartyID=?)"));
}

// Whether an outer loop gives a row per family or guest: not one row by its key, not a party.
bool givesManyRows(const QString& detail)
{
    return isLoop(detail) && !detail.contains(QLatin1String("(rowid=?)")) && detail.section(QLatin1Char(' '), 1, 1) != QLatin1String("Parties");
}

// The plan lines that read the whole of a watched table (or a party's whole share of it) once for
// each family or guest: nested in an earlier loop of their query that gives such rows, or inside
// a correlated subquery.
QStringList readsPerRow(const std::vector<PlanLine>& plan, const QStringList& watched)
{
    QStringList found;
    for (size_t i = 0; i < plan.size(); ++i) {
        if (!readsWholeTableOrParty(plan[i].detail, watched))
            continue;
        bool perRow = false;
        for (size_t k = 0; k < i; ++k)
            perRow = perRow || (plan[k].parent == plan[i].parent && givesManyRows(plan[k].detail));
        for (int up = plan[i].parent; up != 0 && !perRow;) {
            const auto parent = std::find_if(plan.begin(), plan.end(), [up](const PlanLine& line) { return line.id == up; });
            if (parent == plan.end())
                break;
            perRow = parent->detail.startsWith(QLatin1String("CORRELATED"));
            up = parent->parent;
        }
        if (perRow)
            found << plan[i].detail;
    }
    return found;
}

class CatalogueCases : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new TestProgramFolder;
        auto db = folder->connect();
        weddinggen::Options options;
        options.families = 300;
        const DbResult generated = weddinggen::generate(*db, options);
        ASSERT_TRUE(generated) << qPrintable(generated.message());
        eventId = db->value(QStringLiteral("SELECT EventID FROM Events WHERE EventTypeID = 1")).toLongLong();
        // Two tables longer than a page, as a large wedding seats them, the first party's first
        // guests at them: the second table's heading comes where the first one's last guest ends,
        // in the last lines of a page.
        const DbResult merged = db->exec(
            QStringLiteral("UPDATE Invitees SET TableID = CASE WHEN seated.n <= :first THEN 1 ELSE 2 END, "
                           "Seat = CASE WHEN seated.n <= :first THEN seated.n ELSE seated.n - :first END "
                           "FROM (SELECT GuestID, row_number() OVER (ORDER BY TableID, Seat) AS n FROM Invitees "
                           "WHERE PartyID = :party AND Seat <> 0) AS seated "
                           "WHERE Invitees.PartyID = :party AND Invitees.GuestID = seated.GuestID AND seated.n <= :first + :second"),
            {{QStringLiteral(":party"), db->value(QStringLiteral("SELECT min(PartyID) FROM Tables"))},
             {QStringLiteral(":first"), 81}, {QStringLiteral(":second"), 60}});
        ASSERT_TRUE(merged) << qPrintable(merged.message());
        cases = new std::vector<cataloguecases::Case>(cataloguecases::casesOf(*db, eventId, cataloguecases::Vary::Criteria));
    }
    static void TearDownTestSuite()
    {
        delete cases;
        delete folder;
    }

    // Runs each entry without criteria and hands `check` its pages.
    static void forEachEntryRun(const std::function<void(const PageModel&)>& check)
    {
        for (const cataloguecases::Case& c : *cases) {
            if (!c.criteria.isEmpty())
                continue;
            SCOPED_TRACE(qPrintable(c.plan.factoryName));
            QString error;
            auto report = cataloguecases::made(c, &error);
            ASSERT_NE(report, nullptr) << qPrintable(error);
            ASSERT_EQ(report->Run(), QString());
            check(report->pageModel());
        }
    }

    static inline TestProgramFolder* folder = nullptr;
    static inline qint64 eventId = 0;
    static inline std::vector<cataloguecases::Case>* cases = nullptr;
    ScriptedMessages messages;
};

} // namespace

TEST_F(CatalogueCases, noStatementOfAnyEntryUnderAnyCriterionScansInviteesOrPartyDetailsForEachRow)
{
    ASSERT_GT(cases->size(), 60u);
    for (const cataloguecases::Case& c : *cases) {
        SCOPED_TRACE(qPrintable(c.entry + QStringLiteral(" / ") + c.plan.factoryName + QStringLiteral(" / ") + c.criteria));
        QString error;
        auto report = cataloguecases::made(c, &error);
        ASSERT_NE(report, nullptr) << qPrintable(error);
        StatementTracer tracer;
        EXPECT_EQ(report->Run(), QString());
        // Explained while the report still holds its connections and whatever TEMP tables it made.
        for (const auto& [db, sql] : tracer.statements) {
            if (!QString::fromStdString(sql).startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
                continue;
            error.clear();
            const std::vector<PlanLine> plan = planOf(db, sql, &error);
            EXPECT_TRUE(error.isEmpty()) << sql << "\n" << qPrintable(error);
            const QStringList scans = readsPerRow(plan, namesOfWatchedTables(QString::fromStdString(sql)));
            EXPECT_TRUE(scans.isEmpty()) << sql << "\n" << qPrintable(scans.join(QLatin1Char('\n')));
        }
    }
}

// The level of group header `section` of `report` (0 the outermost), or -1 for any other section.
int headerLevel(const ReportBase& report, const QString& section)
{
    const auto& headers = report.groupHeaders();
    for (size_t level = 0; level < headers.size(); ++level)
        if (headers[level]->name().compare(section, Qt::CaseInsensitive) == 0)
            return int(level);
    return -1;
}

TEST_F(CatalogueCases, noGroupHeadingOfAnyEntryUnderAnySortEndsAPageAwayFromItsFirstRow)
{
    const auto sorted = cataloguecases::casesOf(*folder->connect(), eventId, cataloguecases::Vary::Sorts);
    ASSERT_GT(sorted.size(), 40u);
    for (const cataloguecases::Case& c : sorted) {
        SCOPED_TRACE(qPrintable(c.entry + QStringLiteral(" / ") + c.plan.factoryName + QStringLiteral(" by ") + c.sort));
        QString error;
        auto report = cataloguecases::made(c, &error);
        ASSERT_NE(report, nullptr) << qPrintable(error);
        ASSERT_EQ(report->Run(), QString());
        const auto& pages = report->pageModel().pages;
        const auto isFrame = [&](const PageItem& item) {
            const Section* s = report->section(item.section);
            return s && (s->kind() == SectionKind::PageHeader || s->kind() == SectionKind::PageFooter);
        };
        // A heading repeated at the top of a page is no group's start.
        const auto isFrameOrRepeat = [&](const PageItem& item) {
            const Section* s = report->section(item.section);
            return isFrame(item) || (s && s->repeat() != Repeat::None);
        };
        for (size_t p = 0; p + 1 < pages.size(); ++p) {
            // The last band of the body, and what the next page's body opens with.
            const PageItem* last = nullptr;
            for (const PageItem& item : pages[p].items)
                if (!isFrame(item))
                    last = &item;
            const auto next = std::find_if(pages[p + 1].items.begin(), pages[p + 1].items.end(), [&](const PageItem& item) { return !isFrameOrRepeat(item); });
            if (!last || next == pages[p + 1].items.end())
                continue;
            const int level = headerLevel(*report, last->section);
            const Section* opening = report->section(next->section);
            // The heading's group goes on over the page: its rows, or a group inside it.
            const bool groupGoesOn = opening && (opening->kind() == SectionKind::Detail || headerLevel(*report, next->section) > level);
            EXPECT_FALSE(level >= 0 && groupGoesOn)
                << "page " << p + 1 << " of " << pages.size() << " ends with " << qPrintable(last->section) << ", the next opens with "
                << qPrintable(next->section);
        }
    }
}

// A printed amount in cents: "$1,234.50", "($821,949.32)" for a negative one.
qint64 printedCents(QString text)
{
    const bool negative = text.startsWith(QLatin1Char('(')) || text.startsWith(QLatin1Char('-'));
    text.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return (negative ? -1 : 1) * text.toLongLong();
}

TEST_F(CatalogueCases, eachPrintedTotalOfTheBudgetSummariesIsTheSumOfTheAmountsPrintedAboveIt)
{
    int totals = 0;
    for (const cataloguecases::Case& c : *cases) {
        if (!c.plan.factoryName.contains(QLatin1String("Budget Summary")))
            continue;
        SCOPED_TRACE(qPrintable(c.plan.factoryName + QStringLiteral(" / ") + c.criteria));
        QString error;
        auto report = cataloguecases::made(c, &error);
        ASSERT_NE(report, nullptr) << qPrintable(error);
        ASSERT_EQ(report->Run(), QString());
        // Each column "cncX" and its total "cncXTtl".
        std::map<QString, qint64> sums;
        std::map<QString, qint64> printed;
        for (const Page& page : report->pageModel().pages)
            for (const PageItem& item : page.items)
                if (item.control.startsWith(QLatin1String("cnc")))
                    (item.control.endsWith(QLatin1String("Ttl")) ? printed[item.control.chopped(3)] : sums[item.control]) += printedCents(item.text);
        for (const auto& [column, total] : printed) {
            EXPECT_EQ(total, sums[column]) << qPrintable(column);
            ++totals;
        }
    }
    EXPECT_GE(totals, 9);
}

TEST_F(CatalogueCases, everyPageOfEveryEntryPrintsTheDateItWasPrinted)
{
    const QString today = QStringLiteral("Date Printed: ") + QLocale().toString(QDate::currentDate(), QStringLiteral("M/d/yyyy"));
    forEachEntryRun([&](const PageModel& model) {
        for (const Page& page : model.pages)
            EXPECT_EQ(page.textsOf(QStringLiteral("lblDatePrinted")), QStringList{today});
    });
}

TEST_F(CatalogueCases, noTwoTextsOfAnyEntryPrintCloserThanASpaceOnALine)
{
    forEachEntryRun([](const PageModel& model) {
        ASSERT_NE(model.measure, nullptr);
        for (size_t p = 0; p < model.pages.size(); ++p) {
            const QStringList touching = printedgaps::neighboursCloserThanASpace(model.pages[p], *model.measure);
            EXPECT_TRUE(touching.isEmpty()) << "page " << p + 1 << ":\n" << qPrintable(touching.join(QLatin1Char('\n')));
        }
    });
}
