/*
 * Tests reading checklist tasks: choosing dates from a count-down entry or a month or day, keeping
 * a current row after a removal, loading tasks through filters, writing single cells and listing
 * checklists. The fixture gives event 1 a primary "Wedding" party on 18 June 2005 and a
 * non-primary one, and gives event 2 an undated primary. Event 1 has two checklists; the tasks of
 * the main one sit on range edges, share a day with different times, fill a leap February and lie
 * in far-apart years. Load tests pass the date read by weddingDate into LoadChecklist and compare
 * item names in the order returned.
 */
#include "checklists/CheckListEdits.h"
#include "checklists/CheckListTasks.h"
#include "platform/DbValues.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

using namespace checklists;

namespace {

// A count-down entry goes back whole months from the wedding, clamping to the last day of a
// shorter month, and ends on the wedding day.
TEST(CheckListDateSelection, CountDownGoesBackWholeMonthsFromTheWedding)
{
    struct Case {
        QDate wedding;
        QString countDown;
        // No range means no date limit at all.
        std::optional<DateRange> range;
    };
    const std::vector<Case> cases = {
        {QDate(2005, 6, 18), QStringLiteral("3 mos."), DateRange{QDate(2005, 3, 18), QDate(2005, 6, 18)}},
        {QDate(2005, 6, 18), QStringLiteral("6 mos."), DateRange{QDate(2004, 12, 18), QDate(2005, 6, 18)}},
        // The earlier month is shorter: its last day.
        {QDate(2005, 3, 31), QStringLiteral("1 mo."), DateRange{QDate(2005, 2, 28), QDate(2005, 3, 31)}},
        {QDate(2008, 3, 31), QStringLiteral("1 mo."), DateRange{QDate(2008, 2, 29), QDate(2008, 3, 31)}},
        {QDate(2005, 6, 18), QStringLiteral("All"), std::nullopt},
        {QDate(2005, 6, 18), QStringLiteral("3 months"), std::nullopt}, // typed, none of the entries
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countDown.toStdString());
        TaskFilter filter;
        filter.countDown = c.countDown;
        const DateSelection s = selectDates(filter, c.wedding);
        EXPECT_FALSE(s.noWeddingDate);
        EXPECT_EQ(s.range, c.range);
        // Without a wedding date even "All" cannot be used.
        EXPECT_TRUE(selectDates(filter, std::nullopt).noWeddingDate);
    }
    // A monthly frame needs no wedding date: it covers the month of the given day, here 1 to 29
    // February 2008.
    TaskFilter monthly;
    monthly.frame = TimeFrame::Monthly;
    monthly.month = QDate(2008, 2, 14);
    EXPECT_EQ(selectDates(monthly, std::nullopt).range, (DateRange{QDate(2008, 2, 1), QDate(2008, 2, 29)}));
    EXPECT_EQ(countDownEntries().size(), 7);
}

TEST(CheckListRows, CurrentTaskAfterARemovalAndAfterAnAdd)
{
    struct Case {
        int removed, count;
        std::optional<int> current;
    };
    // The count is taken before the removal. Removing row 2 of 5 keeps 2, which is now the next
    // task; removing the last row, 4 of 5, gives 3; removing the only row leaves none.
    for (const Case& c : std::vector<Case>{{2, 5, 2}, {0, 5, 0}, {4, 5, 3}, {1, 2, 0}, {0, 1, std::nullopt}}) {
        SCOPED_TRACE(testing::Message() << c.removed << " of " << c.count);
        EXPECT_EQ(currentAfterRemoval(c.removed, c.count), c.current);
    }
    std::vector<TaskRow> rows(3);
    rows[0].item = QStringLiteral("Book band");
    rows[1].item = QStringLiteral("Cake");
    rows[2].item = QStringLiteral("Cake");
    // The first match wins when texts repeat, and a missing text gives nullopt.
    EXPECT_EQ(indexOfTask(rows, QStringLiteral("Cake")), 1);
    EXPECT_EQ(indexOfTask(rows, QStringLiteral("Flowers")), std::nullopt);
}

// A wedding on 18 June 2005 and a checklist around it, with a task in 2031 and one in 1931 that a
// two-digit year would confuse.
class CheckListTasksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = folder.connect();
        run("DELETE FROM CheckLists");
        // Clears these events' parties so the inserts below cannot clash. The shower is not
        // primary, so weddingDate must return the wedding's date and not the shower's.
        run("DELETE FROM Parties WHERE EventID IN (1, 2)");
        run("INSERT INTO Parties (EventID, PartyName, PrimaryFlag, \"Date\") VALUES (1, 'Wedding', 1, '2005-06-18'), "
            "(1, 'Shower', 0, '2005-05-01'), (2, 'Undated', 1, NULL)");
        // Only list is loaded in the tests; the "Attire" task must never show up in its results.
        list = addChecklist(*db, 1, QStringLiteral("Reception")).id;
        const qint64 other = addChecklist(*db, 1, QStringLiteral("Attire")).id;
        add(list, "Before range", QDate(2005, 3, 17));
        add(list, "Range start", QDate(2005, 3, 18));
        add(list, "Done in range", QDate(2005, 4, 10), {}, true);
        add(list, "Mid", QDate(2005, 5, 1));
        add(list, "Wedding day", QDate(2005, 6, 18));
        add(list, "After wedding", QDate(2005, 6, 19));
        add(list, "Undated", std::nullopt);
        add(list, "Call at ten", QDate(2005, 3, 5), QTime(10, 0));
        // Added after "Call at ten" but expected first, so time decides the order within a day,
        // not the order of insertion.
        add(list, "Call at nine", QDate(2005, 3, 5), QTime(9, 0), true);
        add(list, "Feb first", QDate(2008, 2, 1));
        add(list, "Leap day", QDate(2008, 2, 29));
        add(list, "Mar first", QDate(2008, 3, 1));
        add(list, "Far future", QDate(2031, 3, 5));
        add(list, "Long ago", QDate(1931, 3, 5));
        add(other, "Other list", QDate(2005, 4, 1));
    }

    void run(const char* sql)
    {
        const DbResult r = db->exec(QString::fromUtf8(sql));
        ASSERT_TRUE(r) << r.message().toStdString();
    }

    // NewTask has no done field, so done tasks are ticked afterwards by setting Done to -1
    // directly. Item texts become the keys of ids.
    void add(qint64 id, const char* item, std::optional<QDate> date, std::optional<QTime> time = {}, bool done = false)
    {
        const AddOutcome added = addTask(*db, 1, id, QStringLiteral("x"), {QString::fromUtf8(item), date, time, {}});
        ASSERT_TRUE(added.added()) << added.result.message().toStdString();
        if (done) {
            ASSERT_TRUE(db->exec(QStringLiteral("UPDATE CheckListItems SET Done = -1 WHERE ItemID = :id"),
                                 {{QStringLiteral(":id"), added.id}}));
        }
        ids[QString::fromUtf8(item)] = added.id;
    }

    // Checks that the load succeeded and returns the item names in load order.
    QStringList items(const TaskLoad& load) const
    {
        EXPECT_TRUE(load.tasks.result) << load.tasks.result.message().toStdString();
        QStringList names;
        for (const TaskRow& t : load.tasks.rows)
            names << t.item;
        return names;
    }

    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db;
    qint64 list = 0;
    std::map<QString, qint64> ids;
};

TEST_F(CheckListTasksTest, FiltersSelectByDateChecklistAndDoneState)
{
    struct Case {
        const char* what;
        TaskFilter filter;
        QStringList expected;
    };
    const auto countDown = [](const char* text, Show display) {
        TaskFilter f;
        f.countDown = QString::fromUtf8(text);
        f.display = display;
        return f;
    };
    const auto monthly = [](QDate month) {
        TaskFilter f;
        f.frame = TimeFrame::Monthly;
        f.month = month;
        return f;
    };
    const auto daily = [](QDate day, Show display = Show::All) {
        TaskFilter f;
        f.frame = TimeFrame::Daily;
        f.day = day;
        f.display = display;
        return f;
    };
    // Undated comes first, then date order with time within a day. 1931 sorts before 2005 and 2031
    // last, which needs four-digit years.
    const QStringList everything{"Undated",     "Long ago",     "Call at nine", "Call at ten", "Before range",
                                 "Range start", "Done in range", "Mid",         "Wedding day", "After wedding",
                                 "Feb first",   "Leap day",     "Mar first",    "Far future"};
    // "3 mos." covers 18 March to 18 June 2005 inclusive: "Range start" and "Wedding day" are in,
    // while "Before range" (17 March) and "After wedding" are out. Text that is no entry shows
    // everything, like "All". February 2008 keeps the leap day and drops 1 March.
    const std::vector<Case> cases = {
        {"3 mos. to do", countDown("3 mos.", Show::ToDo), {"Range start", "Mid", "Wedding day"}},
        {"3 mos. completed", countDown("3 mos.", Show::Completed), {"Done in range"}},
        {"3 mos. all", countDown("3 mos.", Show::All), {"Range start", "Done in range", "Mid", "Wedding day"}},
        {"count-down all", countDown("All", Show::All), everything},
        {"typed count-down text", countDown("soon", Show::All), everything},
        {"monthly February 2008", monthly(QDate(2008, 2, 10)), {"Feb first", "Leap day"}},
        {"daily 5 March 2005, by time", daily(QDate(2005, 3, 5)), {"Call at nine", "Call at ten"}},
        {"daily to do", daily(QDate(2005, 3, 5), Show::ToDo), {"Call at ten"}},
        {"daily 5 March 2031", daily(QDate(2031, 3, 5)), {"Far future"}},
        {"daily 5 March 1931", daily(QDate(1931, 3, 5)), {"Long ago"}},
    };
    // The wedding date comes from the primary party of event 1.
    const std::optional<QDate> wedding = weddingDate(*db, 1).row;
    ASSERT_EQ(wedding, QDate(2005, 6, 18));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TaskLoad load = LoadChecklist(*db, list, c.filter, wedding);
        EXPECT_FALSE(load.noWeddingDate);
        EXPECT_EQ(items(load), c.expected);
    }
}

TEST_F(CheckListTasksTest, RowsCarryEveryColumn)
{
    TaskFilter f;
    f.frame = TimeFrame::Daily;
    f.day = QDate(2005, 3, 5);
    // A daily frame needs no wedding date, so none is passed.
    const TaskLoad load = LoadChecklist(*db, list, f, std::nullopt);
    ASSERT_EQ(load.tasks.rows.size(), 2u);
    // The nine o'clock call comes first because rows are ordered by time within a day.
    const TaskRow& nine = load.tasks.rows.front();
    EXPECT_EQ(nine.checkListId, list);
    EXPECT_EQ(nine.itemId, ids.at(QStringLiteral("Call at nine")));
    EXPECT_TRUE(nine.done);
    EXPECT_EQ(nine.date, QDate(2005, 3, 5));
    EXPECT_EQ(nine.time, QTime(9, 0));
    // An unset assignee reads as empty text.
    EXPECT_EQ(nine.assignedTo, QString());
}

// Rows come in date order and share their dates: each row still gets its own date, whether the
// row above had none, the same or another.
TEST_F(CheckListTasksTest, EachRowReadsItsOwnDate)
{
    // Rows are inserted directly with SQL, leaving out addTask, so the dates can repeat and follow
    // each other freely.
    run("DELETE FROM CheckListItems");
    const std::vector<std::pair<const char*, std::optional<QDate>>> stored = {
        {"1 no date", std::nullopt},
        {"2 no date either", std::nullopt},
        {"3 first day", QDate(2005, 3, 5)},
        {"4 first day again", QDate(2005, 3, 5)},
        {"5 next day", QDate(2005, 3, 6)},
        {"6 a year on", QDate(2006, 3, 6)},
        {"7 a year on again", QDate(2006, 3, 6)},
    };
    for (const auto& [item, date] : stored) {
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO CheckListItems (CheckListID, Item, \"Date\") VALUES (:l, :i, :d)"),
                             {{QStringLiteral(":l"), list}, {QStringLiteral(":i"), QString::fromUtf8(item)},
                              {QStringLiteral(":d"), date ? db::date(*date) : QVariant()}}));
    }
    // The default filter selects all seven rows; the numbered names give the expected order,
    // undated first.
    const TaskLoad load = LoadChecklist(*db, list, TaskFilter{}, QDate(2005, 6, 18));
    ASSERT_EQ(load.tasks.rows.size(), stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(load.tasks.rows[i].item, QString::fromUtf8(stored[i].first));
        EXPECT_EQ(load.tasks.rows[i].date, stored[i].second) << stored[i].first;
    }
}

// Whatever a row holds - NULLs, empty and non-ASCII text, a number in a text column, shared and
// lone dates, times or none - the task list reads it as the row helpers read it.
TEST_F(CheckListTasksTest, EveryStoredValueReadsAsTheRowHelpersReadIt)
{
    run("DELETE FROM CheckListItems");
    struct Stored {
        QVariant done, item, date, time, who;
    };
    const QVariant null;
    const auto text = [](const char* utf8) { return QVariant(QString::fromUtf8(utf8)); };
    // Mixes NULLs, empty and non-ASCII text, a number in the Item and AssignedTo columns, shared
    // dates with and without times, and a leap-day second before midnight.
    const std::vector<Stored> stored = {
        {0, null, null, null, null},
        {-1, text("Zoë's cake – ½ tier 🎂"), null, text("14:30:00"), text("Müller")},
        {0, text(""), null, null, text("")},
        {-1, text("Plain"), text("2027-06-12"), text("09:05:00"), text("Ana")},
        {0, text("Same day"), text("2027-06-12"), text("09:05:07"), text("José")},
        {0, text("Same day, no time"), text("2027-06-12"), null, null},
        {-1, 42, text("2027-06-13"), text("00:00:00"), 7},
        {0, text("Leap day"), text("2028-02-29"), text("23:59:59"), text("Ψυχή")},
        {0, text("Long ago"), text("1931-03-05"), null, text("日本語")},
    };
    int order = 0;
    for (const Stored& s : stored) {
        const DbResult r = db->exec(
            QStringLiteral("INSERT INTO CheckListItems (CheckListID, Done, Item, \"Date\", \"Time\", AssignedTo, SortOrder) "
                           "VALUES (:l, :done, :item, :date, :time, :who, :order)"),
            {{QStringLiteral(":l"), list}, {QStringLiteral(":done"), s.done}, {QStringLiteral(":item"), s.item},
             {QStringLiteral(":date"), s.date}, {QStringLiteral(":time"), s.time}, {QStringLiteral(":who"), s.who},
             {QStringLiteral(":order"), order++}});
        ASSERT_TRUE(r) << r.message().toStdString();
    }
    // The expected rows come from the same table through the db helpers and an explicit order, so
    // LoadChecklist must match both the conversion and the order.
    const DbRows<TaskRow> expected = db->readRows(
        QStringLiteral("SELECT CheckListID, ItemID, Done, Item, \"Date\", \"Time\", AssignedTo FROM CheckListItems "
                       "WHERE CheckListID = :l ORDER BY \"Date\", \"Time\", SortOrder, ItemID"),
        {{QStringLiteral(":l"), list}}, [](const QSqlQuery& row) {
            return TaskRow{row.value(0).toLongLong(), row.value(1).toLongLong(), db::toBool(row.value(2)),
                           db::toText(row.value(3)),  db::toDate(row.value(4)),  db::toTime(row.value(5)),
                           db::toText(row.value(6))};
        });
    ASSERT_TRUE(expected.result);
    ASSERT_EQ(expected.rows.size(), stored.size());
    const TaskLoad load = LoadChecklist(*db, list, TaskFilter{}, QDate(2027, 6, 12));
    ASSERT_TRUE(load.tasks.result) << load.tasks.result.message().toStdString();
    ASSERT_EQ(load.tasks.rows.size(), expected.rows.size());
    for (std::size_t i = 0; i < expected.rows.size(); ++i) {
        const TaskRow& want = expected.rows[i];
        const TaskRow& got = load.tasks.rows[i];
        SCOPED_TRACE(want.item.toStdString());
        EXPECT_EQ(got.checkListId, want.checkListId);
        EXPECT_EQ(got.itemId, want.itemId);
        EXPECT_EQ(got.done, want.done);
        EXPECT_EQ(got.item, want.item);
        // QString's == treats a null and an empty string as equal, so null-ness is compared
        // separately.
        EXPECT_EQ(got.item.isNull(), want.item.isNull());
        EXPECT_EQ(got.date, want.date);
        EXPECT_EQ(got.time, want.time);
        EXPECT_EQ(got.assignedTo, want.assignedTo);
        EXPECT_EQ(got.assignedTo.isNull(), want.assignedTo.isNull());
    }
    // The fixture reaches the cases that matter: a NULL, a stored date read, a stored time read.
    EXPECT_FALSE(expected.rows.front().date.has_value());
    EXPECT_EQ(expected.rows.back().date, QDate(2028, 2, 29));
    EXPECT_EQ(expected.rows.back().time, QTime(23, 59, 59));
}

TEST_F(CheckListTasksTest, WithoutAWeddingDateOnlyTheCountDownIsRefused)
{
    // Event 2's primary party has a NULL date: the read succeeds but returns no date.
    const DbRow<QDate> none = weddingDate(*db, 2);
    ASSERT_TRUE(none.result);
    EXPECT_FALSE(none.row);
    EXPECT_FALSE(weddingDate(*db, 333).row); // no primary party at all
    EXPECT_EQ(noWeddingDateText(), QStringLiteral("You have not specified a date for your wedding.  This option cannot "
                                                  "be used until a wedding date has been set."));

    // A count-down load is refused with no rows, both for "All" and for a real entry.
    for (const char* text : {"All", "3 mos."}) {
        TaskFilter f;
        f.countDown = QString::fromUtf8(text);
        const TaskLoad load = LoadChecklist(*db, list, f, none.row);
        EXPECT_TRUE(load.noWeddingDate);
        EXPECT_TRUE(load.tasks.rows.empty());
    }
    TaskFilter monthly;
    monthly.frame = TimeFrame::Monthly;
    monthly.month = QDate(2008, 2, 1);
    // A monthly filter still loads without a wedding date.
    EXPECT_EQ(items(LoadChecklist(*db, list, monthly, none.row)), (QStringList{"Feb first", "Leap day"}));
}

TEST_F(CheckListTasksTest, ACellWriteReturnsWhatTheRowHolds)
{
    const qint64 mid = ids.at(QStringLiteral("Mid"));
    struct Case {
        const char* what;
        TaskColumn column;
        QVariant value;
        bool ok;
        QVariant stored;
    };
    // The cases run in order on the same row, so "too long a text" fails and leaves the text
    // written by the case before it. An invalid QTime clears the time to NULL, as an invalid
    // QVariant clears the date.
    const std::vector<Case> cases = {
        {"tick", TaskColumn::Done, true, true, true},
        {"untick", TaskColumn::Done, false, true, false},
        {"text as typed", TaskColumn::Task, QStringLiteral("  Mid \"May\" it's  "), true, QStringLiteral("  Mid \"May\" it's  ")},
        {"too long a text", TaskColumn::Task, QString(300, QLatin1Char('x')), false, QStringLiteral("  Mid \"May\" it's  ")},
        {"date", TaskColumn::DueDate, QDate(2031, 4, 1), true, QDate(2031, 4, 1)},
        {"cleared date", TaskColumn::DueDate, QVariant(), true, QVariant()},
        {"time", TaskColumn::Time, QTime(19, 45), true, QTime(19, 45)},
        {"cleared time", TaskColumn::Time, QTime(), true, QVariant()},
        {"assignee", TaskColumn::AssignedTo, QStringLiteral("O'Neil"), true, QStringLiteral("O'Neil")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CellWrite w = writeTaskCell(*db, mid, c.column, c.value);
        EXPECT_EQ(w.result.ok(), c.ok) << w.result.message().toStdString();
        if (!c.ok) {
            EXPECT_FALSE(w.result.message().isEmpty());
        }
        EXPECT_EQ(w.stored, c.stored);
    }
    // Writing to an id that does not exist fails and returns no value.
    const CellWrite gone = writeTaskCell(*db, 999999, TaskColumn::Task, QStringLiteral("x"));
    EXPECT_FALSE(gone.result);
    EXPECT_FALSE(gone.stored.isValid());
}

TEST_F(CheckListTasksTest, ChecklistsComeInNameOrder)
{
    // "Attire" was added after "Reception" but comes first, so the order is by name and not by id.
    const DbRows<ChecklistEntry> lists = checklistsOf(*db, 1);
    ASSERT_TRUE(lists.result);
    ASSERT_EQ(lists.rows.size(), 2u);
    EXPECT_EQ(lists.rows[0].name, QStringLiteral("Attire"));
    EXPECT_EQ(lists.rows[1].name, QStringLiteral("Reception"));
    EXPECT_EQ(lists.rows[1].id, list);
}

} // namespace
