/*
 * Tests adding, refusing and deleting checklists and tasks against a test database, and the order
 * of assignee names. The fixture connects, empties CheckLists, then builds "Reception" and
 * "Ceremony" for event 1 and "Reception" for event 2, with one task in each of the first two
 * lists. Each test calls addChecklist, addTask, deleteChecklist or deleteTask and checks the
 * returned AddOutcome against table counts. An AddOutcome carries the write's DbResult, a refusal
 * text for duplicates and the new id. The last test needs no database and checks assigneeChoices
 * alone.
 */
#include "checklists/CheckListEdits.h"
#include "platform/DbValues.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace checklists;

namespace {

// Two weddings: "Reception" and "Ceremony" in the first, another "Reception" in the second.
class CheckListEditsTest : public ::testing::Test {
protected:
    // Lists must exist before task() runs, since tasks need their list ids; the delete first makes
    // lists() start from exactly 3, which later tests check.
    void SetUp() override
    {
        db = folder.connect();
        run("DELETE FROM CheckLists");
        reception = addList(wedding, QStringLiteral("Reception"));
        ceremony = addList(wedding, QStringLiteral("Ceremony"));
        otherReception = addList(otherWedding, QStringLiteral("Reception"));
        task(reception, QStringLiteral("Book the band"));
        task(ceremony, QStringLiteral("Order flowers"));
    }

    // A failing ASSERT_TRUE inside a helper returns only from the helper, not from the test that
    // called it.
    void run(const char* sql)
    {
        const DbResult r = db->exec(QString::fromUtf8(sql));
        ASSERT_TRUE(r) << r.message().toStdString();
    }

    // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions that
    // return void.
    qint64 addList(qint64 eventId, const QString& name)
    {
        const AddOutcome added = addChecklist(*db, eventId, name);
        EXPECT_TRUE(added.added()) << added.result.message().toStdString() << added.refusal.toStdString();
        return added.id;
    }

    // Every fixture task belongs to event 1; "any" is only the checklist name that a refusal
    // message would quote. The braces give text, date, time and assignee, with the last three
    // unset.
    void task(qint64 listId, const QString& item)
    {
        const AddOutcome added = addTask(*db, wedding, listId, QStringLiteral("any"), {item, {}, {}, {}});
        ASSERT_TRUE(added.added()) << added.result.message().toStdString() << added.refusal.toStdString();
    }

    // lists() and items() count whole tables across both events, so a write to either event shows
    // up in them.
    int count(const QString& sql, const SqlParams& params = {}) const { return db->value(sql, params).toInt(); }
    int lists() const { return count(QStringLiteral("SELECT count(*) FROM CheckLists")); }
    int items() const { return count(QStringLiteral("SELECT count(*) FROM CheckListItems")); }

    // Declared before db, so db is destroyed first and the connection closes before the folder
    // goes.
    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db;
    const qint64 wedding = 1;
    const qint64 otherWedding = 2;
    // Ids of the three checklists, set by SetUp; zero until it runs.
    qint64 reception = 0;
    qint64 ceremony = 0;
    qint64 otherReception = 0;
};

TEST_F(CheckListEditsTest, DuplicatesAreRefusedWithinTheirOwnScopeOnly)
{
    struct Case {
        const char* what;
        bool checklist; // else a task of the wedding's "Reception"
        qint64 eventId;
        qint64 listId;
        QString text;
        // An empty refusal means the add must succeed and grow its table by one row.
        QString refusal; // empty: accepted
    };
    // The task refusal quotes the checklist name passed to addTask, here "Reception".
    const QString taken = QStringLiteral("An item already exists with the same name in the Reception checklist!");
    const QString listTaken = QStringLiteral("A checklist already exists with the same name!");
    // Names compare without regard to case; checklist names are unique per event and task texts
    // per checklist. Accepted cases add rows that stay for the cases after them.
    const std::vector<Case> cases = {
        {"same checklist name", true, wedding, 0, QStringLiteral("Reception"), listTaken},
        {"checklist name in another case", true, wedding, 0, QStringLiteral("rECEPTION"), listTaken},
        {"name another event has", true, otherWedding, 0, QStringLiteral("Ceremony"), {}},
        {"same task text", false, wedding, reception, QStringLiteral("Book the band"), taken},
        {"task text in another case", false, wedding, reception, QStringLiteral("BOOK THE BAND"), taken},
        {"text another checklist has", false, wedding, reception, QStringLiteral("Order flowers"), {}},
        {"text of this checklist in another event's list", false, otherWedding, otherReception,
         QStringLiteral("Book the band"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counts are taken per case because earlier accepted cases have already grown the tables.
        const int listsBefore = lists();
        const int itemsBefore = items();
        const AddOutcome outcome = c.checklist
                                       ? addChecklist(*db, c.eventId, c.text)
                                       : addTask(*db, c.eventId, c.listId, QStringLiteral("Reception"), {c.text, {}, {}, {}});
        // A refusal is not a failed write: the result stays ok while refusal holds the message.
        ASSERT_TRUE(outcome.result) << outcome.result.message().toStdString();
        EXPECT_EQ(outcome.refusal, c.refusal);
        // For example "same task text" is refused, so items stay put; "text another checklist has"
        // is accepted, so items grow by one and lists stay the same.
        const int grew = c.refusal.isEmpty() ? 1 : 0;
        EXPECT_EQ(lists(), listsBefore + (c.checklist ? grew : 0));
        EXPECT_EQ(items(), itemsBefore + (c.checklist ? 0 : grew));
        // A nonzero id comes back exactly when the row was added.
        EXPECT_EQ(outcome.id != 0, c.refusal.isEmpty());
    }
}

TEST_F(CheckListEditsTest, QuotesInNamesAndTextsAreLookedUpAsTyped)
{
    // Names that would end a quoted SQL text: each is added once and refused the second time.
    for (const QString& name : {QStringLiteral("Bride's \"big\" day"), QStringLiteral("\"); DELETE FROM CheckLists; --"),
                                QStringLiteral("O'Brien' OR '1'='1")}) {
        SCOPED_TRACE(name.toStdString());
        // Each name is new to event 1, so the first add goes through.
        const AddOutcome first = addChecklist(*db, wedding, name);
        ASSERT_TRUE(first.added()) << first.result.message().toStdString();
        EXPECT_EQ(addChecklist(*db, wedding, name).refusal, duplicateChecklistText());
        // Reading the name back through a bound parameter shows it was stored character for
        // character.
        EXPECT_EQ(db->value(QStringLiteral("SELECT CheckListName FROM CheckLists WHERE CheckListID = :id"),
                            {{QStringLiteral(":id"), first.id}}).toString(), name);

        // The checklist name is passed too, so the refusal message quotes it with its quotes
        // intact.
        const NewTask t{name, {}, {}, {}};
        ASSERT_TRUE(addTask(*db, wedding, first.id, name, t).added());
        EXPECT_EQ(addTask(*db, wedding, first.id, name, t).refusal,
                  QStringLiteral("An item already exists with the same name in the %1 checklist!").arg(name));
    }
    // Three fixture lists plus one per name; had the second name run as SQL, the count would be
    // lower.
    EXPECT_EQ(lists(), 6);
}

TEST_F(CheckListEditsTest, TasksAreStoredAsTyped)
{
    const AddOutcome bare = addTask(*db, wedding, reception, QStringLiteral("Reception"),
                                    {QStringLiteral("  Cake tasting  "), {}, {}, {}});
    ASSERT_TRUE(bare.added());
    const AddOutcome full = addTask(*db, wedding, reception, QStringLiteral("Reception"),
                                    {QStringLiteral("Menu"), QDate(2031, 2, 3), QTime(19, 45), QStringLiteral(" Ann Lee ")});
    ASSERT_TRUE(full.added());

    // value_or turns a missing row into an empty list, which fails the comparison. NULLs map to
    // "<null>" so that they differ from empty text.
    const auto row = [&](qint64 id) {
        return db->readRow(QStringLiteral("SELECT Item, \"Date\", \"Time\", AssignedTo, Done, SortOrder, CheckListID "
                                          "FROM CheckListItems WHERE ItemID = :id"),
                           {{QStringLiteral(":id"), id}}, [](const QSqlQuery& q) {
                               return QStringList{q.value(0).toString(),
                                                  q.value(1).isNull() ? QStringLiteral("<null>") : q.value(1).toString(),
                                                  q.value(2).isNull() ? QStringLiteral("<null>") : q.value(2).toString(),
                                                  q.value(3).isNull() ? QStringLiteral("<null>") : q.value(3).toString(),
                                                  q.value(4).toString(), q.value(5).toString(), q.value(6).toString()};
                           }).row.value_or(QStringList());
    };
    const QString list = QString::number(reception);
    // An unset date and time are stored as NULL, while an unset assignee is stored as empty text.
    // Blanks around the text are kept, and Done and SortOrder both start at 0.
    EXPECT_EQ(row(bare.id), (QStringList{QStringLiteral("  Cake tasting  "), QStringLiteral("<null>"),
                                         QStringLiteral("<null>"), QString(), QStringLiteral("0"), QStringLiteral("0"), list}));
    // The date reads back as ISO text and the time with seconds; the assignee keeps its blanks.
    EXPECT_EQ(row(full.id), (QStringList{QStringLiteral("Menu"), QStringLiteral("2031-02-03"), QStringLiteral("19:45:00"),
                                         QStringLiteral(" Ann Lee "), QStringLiteral("0"), QStringLiteral("0"), list}));
    // The blanks make it another text: the trimmed one is still free.
    EXPECT_TRUE(addTask(*db, wedding, reception, QStringLiteral("Reception"), {QStringLiteral("Cake tasting"), {}, {}, {}})
                    .added());
}

TEST_F(CheckListEditsTest, AFailedWriteSaysWhyAndWritesNothing)
{
    // 300 characters are more than the column takes. This is a failed write with a message, not a
    // refusal, and nothing is written, so the list count stays at 3.
    const AddOutcome tooLong = addChecklist(*db, wedding, QString(300, QLatin1Char('x')));
    EXPECT_FALSE(tooLong.result);
    EXPECT_FALSE(tooLong.result.message().isEmpty());
    EXPECT_FALSE(tooLong.refused());
    EXPECT_EQ(lists(), 3);

    // The 256-character text fails the same way, and the item count stays at the fixture's 2.
    const AddOutcome longTask = addTask(*db, wedding, reception, QStringLiteral("Reception"),
                                        {QString(256, QLatin1Char('y')), {}, {}, {}});
    EXPECT_FALSE(longTask.result);
    EXPECT_EQ(items(), 2);
}

TEST_F(CheckListEditsTest, DeletingAChecklistTakesItsTasksAndNothingElse)
{
    // A second task in Reception, so deleting that list must remove two items.
    task(reception, QStringLiteral("Pick the cake"));
    ASSERT_TRUE(deleteChecklist(*db, reception));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CheckLists WHERE CheckListID = :id"), {{QStringLiteral(":id"), reception}}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CheckListItems WHERE CheckListID = :id"), {{QStringLiteral(":id"), reception}}), 0);
    // Only Ceremony's "Order flowers" remains, together with the two other lists.
    EXPECT_EQ(lists(), 2);
    EXPECT_EQ(items(), 1);

    // One item is left, so the query needs no WHERE clause.
    const qint64 flowers = db->value(QStringLiteral("SELECT ItemID FROM CheckListItems")).toLongLong();
    ASSERT_TRUE(deleteTask(*db, flowers));
    EXPECT_EQ(items(), 0);
    EXPECT_EQ(lists(), 2);
}

TEST_F(CheckListEditsTest, AssigneesAreTheEventsRoleHoldersByLastName)
{
    // Guest 904 holds a role only in event 78 and must not appear for event 77.
    run("INSERT INTO GuestNames (GuestID, GFName, GLName, GSuffix) VALUES "
        "(901, 'Zoe', 'Adams', ''), (902, 'Tom', 'Baker', 'Jr.'), (903, 'Amy', 'Baker', ''), (904, 'Out', 'Sider', '')");
    run("INSERT INTO Roles (EventID, GuestID, Role) VALUES (77, 902, 'Best Man'), (77, 901, 'Maid of Honor'), "
        "(77, 903, 'Bride'), (78, 904, 'Bride')");
    const DbRows<QString> names = assigneeNames(*db, 77);
    ASSERT_TRUE(names.result);
    // Sorted by last name, then first name; the suffix is appended after a space and an empty
    // suffix adds nothing.
    EXPECT_EQ(names.rows, (std::vector<QString>{QStringLiteral("Zoe Adams"), QStringLiteral("Amy Baker"),
                                                QStringLiteral("Tom Baker Jr.")}));
}

// The assignee list holds the role holders and the names typed on tasks as one list in the one
// order of names (by last name, first name, suffix; accents as the user's alphabet has them), not
// the typed names unsorted after the role holders.
TEST(AssigneeChoices, RoleHoldersAndTypedNamesAreOneListByLastName)
{
    // Each holder pairs the display text with its last name, first name and suffix, which are the
    // sort key.
    const std::vector<Assignee> holders = {
        {QStringLiteral("Zoe Adams"), {QStringLiteral("Adams"), QStringLiteral("Zoe"), QString()}},
        {QStringLiteral("Tom Baker Jr."), {QStringLiteral("Baker"), QStringLiteral("Tom"), QStringLiteral("Jr.")}},
        {QStringLiteral("Mary de la Torre"), {QStringLiteral("de la Torre"), QStringLiteral("Mary"), QString()}},
        {QStringLiteral("Tomasz Wróbel"), {QStringLiteral("Wróbel"), QStringLiteral("Tomasz"), QString()}},
    };
    struct Case {
        const char* name;
        QStringList typed;
        QStringList expected;
    };
    // A typed name already held by a holder, a repeat or an empty text appears at most once. A
    // one-word name sorts as a last name, and padded text is listed as typed. In these expected
    // lists, accented initials sort beside their plain letters.
    const Case cases[] = {
        {"no typed names", {}, {"Zoe Adams", "Tom Baker Jr.", "Mary de la Torre", "Tomasz Wróbel"}},
        {"accented names typed after the role holders",
         {"Eva Åberg", "Ana Zúñiga", "Ola Øberg", "Zoe Adams", "Çağla Demir", "Émile Zola"},
         {"Eva Åberg", "Zoe Adams", "Tom Baker Jr.", "Mary de la Torre", "Çağla Demir", "Ola Øberg",
          "Tomasz Wróbel", "Émile Zola", "Ana Zúñiga"}},
        {"a first name decides between equal last names", {"Bob Baker", "Amy Baker"},
         {"Zoe Adams", "Amy Baker", "Bob Baker", "Tom Baker Jr.", "Mary de la Torre", "Tomasz Wróbel"}},
        {"the same name without a suffix goes first", {"Tom Baker"},
         {"Zoe Adams", "Tom Baker", "Tom Baker Jr.", "Mary de la Torre", "Tomasz Wróbel"}},
        {"one word, blanks and repeats", {"Caterer", "  Ola   Øberg ", "Caterer", ""},
         {"Zoe Adams", "Tom Baker Jr.", "Caterer", "Mary de la Torre", "  Ola   Øberg ", "Tomasz Wróbel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(assigneeChoices(holders, c.typed), c.expected);
    }
}

} // namespace
