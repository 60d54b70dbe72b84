/*
 * Tests checklists::CreateCheckLists, which builds an event's checklists from the DefCheckLists
 * and DefListItems templates and dates each task back from the wedding date. When it runs into
 * existing lists or a cleared date, it asks through a Prompts pair first. The fixture swaps in two
 * small templates, fixes today at 10 January 2027 and answers the prompts from a queue while
 * recording each question. This lets each test check the dates written, which questions came in
 * what order, and that a refused or failed run leaves the tables as they were. The last test runs
 * the real message-box prompts against a scripted dialog seam to pin their texts.
 */
#include "checklists/CheckListPrompts.h"
#include "checklists/CreateCheckLists.h"
#include "platform/DialogSeam.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using checklists::Answer;
using checklists::Question;

namespace {

// One generated task as read back. The date is kept as its stored text so expected values can be
// written as ISO strings. The defaulted == lets EXPECT_EQ compare whole vectors of tasks.
struct Task {
    QString list;
    QString item;
    QString date;
    int sortOrder = 0;

    bool operator==(const Task&) const = default;
};

// gtest finds this overload by argument-dependent lookup and uses it to print a Task in a failed
// comparison instead of raw bytes.
void PrintTo(const Task& t, std::ostream* os)
{
    *os << "{" << t.list.toStdString() << ", " << t.item.toStdString() << ", " << t.date.toStdString() << ", "
        << t.sortOrder << "}";
}

// A fresh shipped database with two small templates of our own in place of the shipped ones, and a
// wedding event; the generator's questions are answered from a queue.
class CreateCheckListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = folder.connect();
        run("DELETE FROM DefListItems");
        run("DELETE FROM DefCheckLists");
        // Listed out of name order: the lists are made in the order of their names.
        run("INSERT INTO DefCheckLists (ListID, ListName, AddWedDate) VALUES (1, 'Planning', -1), (2, 'Attire', 0)");
        // Month, Week and Day count back from the wedding. For a wedding on 12 June 2027, 'Confirm
        // the band' (0, 1, 2) is nine days earlier, 3 June, and 'Final fitting' (0, 2, 0) is 29
        // May. The two month-12 items carry SortOrder against their insert order, which shows how
        // same-day ties are ordered.
        run("INSERT INTO DefListItems (ListID, Item, Month, Week, Day, SortOrder) VALUES "
            "(1, 'Book the hall', 12, 0, 0, 2), (1, 'Set the budget', 12, 0, 0, 1), "
            "(1, 'Send invitations', 2, 0, 0, 3), (1, 'Confirm the band', 0, 1, 2, 4), "
            "(2, 'Order the dress', 8, 0, 0, 1), (2, 'Final fitting', 0, 2, 0, 2)");
        // The C++ literal holds a single backslash. The first test expects it back unchanged in
        // the wedding-day task.
        run("INSERT INTO Events (EventTypeID, EventType, EventName, EventFlag) "
            "VALUES (1, 'Wedding', 'Smith \\ Jones Wedding', 0)");
        // Only one event exists after SetUp, so the bare select picks its id.
        eventId = db->value(QStringLiteral("SELECT EventID FROM Events")).toLongLong();

        // Each question is recorded before it is answered. Once the queue is empty, every further
        // question gets Cancel, so a test that queues nothing sees any unexpected question as a
        // refusal.
        prompts.ask = [this](Question q) {
            questions.push_back(q);
            if (answers.empty())
                return Answer::Cancel;
            const Answer a = answers.front();
            answers.pop_front();
            return a;
        };
        // The past-date notice is only counted, never shown.
        prompts.tellDatePassed = [this] { ++datePassedNotices; };
    }

    // An ASSERT inside a void helper returns only from the helper. The test goes on running but is
    // already marked failed.
    void run(const char* sql)
    {
        const DbResult r = db->exec(QString::fromUtf8(sql));
        ASSERT_TRUE(r) << r.message().toStdString();
    }

    checklists::Outcome generate(const std::optional<QDate>& wedding)
    {
        // Today is passed in explicitly, so every computed date is fixed whatever the real clock
        // says.
        return checklists::CreateCheckLists(wedding, eventId, *db, prompts, today);
    }

    // Rows are ordered by list id, then item id, so the expected vector pins the order in which
    // the generator's rows were numbered.
    std::vector<Task> tasks() const
    {
        std::vector<Task> result;
        auto q = db->select(QStringLiteral(
            "SELECT CheckLists.CheckListName, CheckListItems.Item, CheckListItems.\"Date\", CheckListItems.SortOrder "
            "FROM CheckLists JOIN CheckListItems ON CheckListItems.CheckListID = CheckLists.CheckListID "
            "ORDER BY CheckLists.CheckListID, CheckListItems.ItemID"));
        // q is empty when the select fails, and the result is then an empty vector.
        while (q && q->next())
            result.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(), q->value(3).toInt()});
        return result;
    }

    int count(const char* sql) const { return db->value(QString::fromUtf8(sql)).toInt(); }

    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db;
    qint64 eventId = 0;
    // The weddings tested lie five to seven months after this date, so the twelve- and eight-month
    // template tasks fall before today.
    QDate today{2027, 1, 10};
    checklists::Prompts prompts;
    std::deque<Answer> answers;
    std::vector<Question> questions;
    int datePassedNotices = 0;
};

TEST_F(CreateCheckListsTest, FirstRunGeneratesEveryTemplateWithoutAsking)
{
    // Twelve months before 12 June 2027 is 12 June 2026, which is earlier than today (10 January
    // 2027). That task is therefore dated today rather than in the past.
    const auto outcome = generate(QDate(2027, 6, 12)); // five months left
    ASSERT_TRUE(outcome.error) << outcome.error.message().toStdString();
    // Unasked: no lists existed, so there was nothing to overwrite and no reason to ask.
    EXPECT_EQ(outcome.answer, Answer::Unasked);
    EXPECT_TRUE(questions.empty());

    const std::vector<Task> expected = {
        // Overdue (eight months before a wedding five months away): today.
        {"Attire", "Order the dress", "2027-01-10", 1},
        {"Attire", "Final fitting", "2027-05-29", 2},
        // Overdue, the same week: both today, in SortOrder; the next template's bound is today.
        {"Planning", "Set the budget", "2027-01-10", 1},
        {"Planning", "Book the hall", "2027-01-10", 2},
        {"Planning", "Send invitations", "2027-04-12", 3},
        {"Planning", "Confirm the band", "2027-06-03", 4},
        // The wedding-day task is named after the event and keeps the default sort order.
        {"Planning", "Smith \\ Jones Wedding", "2027-06-12", 0},
    };
    EXPECT_EQ(tasks(), expected);
    // IS NOT also counts a NULL EventID, so no list may be left without the event.
    EXPECT_EQ(count("SELECT count(*) FROM CheckLists WHERE EventID IS NOT (SELECT EventID FROM Events)"), 0);
    // Generated tasks start with no time and none of them done.
    EXPECT_EQ(count("SELECT count(*) FROM CheckListItems WHERE \"Time\" IS NOT NULL OR Done <> 0"), 0);
}

// An event name an earlier build stored with a tab or a wide space from a pasted last name: the
// wedding-day task is stored as the name prints, one blank for each run; the event keeps its name.
TEST_F(CreateCheckListsTest, TheWeddingDayTaskIsStoredSingleBlankedFromARawEventName)
{
    // The raw name holds a tab and two ideographic spaces (U+3000) in a row.
    const QString raw = QStringLiteral("Van\tBishop \\ Jones\u3000\u3000Lee Wedding");
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE Events SET EventName = :name"), {{QStringLiteral(":name"), raw}}));
    ASSERT_TRUE(generate(QDate(2027, 6, 12)).error);
    const std::vector<Task> all = tasks();
    ASSERT_FALSE(all.empty());
    // The wedding-day task is the last row written, so it is the last in tasks().
    EXPECT_EQ(all.back().item, QStringLiteral("Van Bishop \\ Jones Lee Wedding"));
    // Only the copy on the task is collapsed; the Events row still holds the raw name.
    EXPECT_EQ(db->value(QStringLiteral("SELECT EventName FROM Events")).toString(), raw);
}

TEST_F(CreateCheckListsTest, RecalculationFollowsTheAnswer)
{
    ASSERT_TRUE(generate(QDate(2027, 6, 12)).error);
    // The user ticks a task, adds a list of their own and moves the wedding.
    run("UPDATE CheckListItems SET Done = -1 WHERE Item = 'Book the hall'");
    run("INSERT INTO CheckLists (EventID, CheckListName) SELECT EventID, 'Mine' FROM Events");
    const auto before = tasks();

    struct Case {
        Answer answer;
        bool regenerated;
    } cases[] = {{Answer::No, false}, {Answer::Cancel, false}, {Answer::Yes, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        questions.clear();
        answers = {c.answer};
        // A new date of 17 July 2027 with lists already present is what raises the Recalculate
        // question.
        const auto outcome = generate(QDate(2027, 7, 17));
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.answer, c.answer);
        EXPECT_EQ(outcome.refused(), c.answer == Answer::Cancel);
        EXPECT_EQ(questions, std::vector<Question>{Question::Recalculate});
        if (!c.regenerated) {
            EXPECT_EQ(tasks(), before);
            EXPECT_EQ(count("SELECT count(*) FROM CheckListItems WHERE Done = -1"), 1);
            EXPECT_EQ(count("SELECT count(*) FROM CheckLists WHERE CheckListName = 'Mine'"), 1);
        }
    }
    // After Yes the tick is gone and, with the lists counted at two, the user's 'Mine' list went
    // too. The wedding-day task now carries the new date.
    EXPECT_EQ(count("SELECT count(*) FROM CheckListItems WHERE Done = -1"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM CheckLists"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM CheckListItems WHERE Item LIKE 'Smith%' AND \"Date\" = '2027-07-17'"), 1);
}

TEST_F(CreateCheckListsTest, ClearedDateOffersToRemoveTheEventsCheckLists)
{
    // Nothing to remove: no question.
    auto outcome = generate(std::nullopt);
    EXPECT_EQ(outcome.answer, Answer::Unasked);
    EXPECT_TRUE(questions.empty());

    ASSERT_TRUE(generate(QDate(2027, 6, 12)).error);
    const int items = count("SELECT count(*) FROM CheckListItems");
    // Both answers keep every item; Cancel is tried after No with the same data.
    for (const Answer answer : {Answer::No, Answer::Cancel}) {
        answers = {answer};
        outcome = generate(std::nullopt);
        EXPECT_EQ(outcome.answer, answer);
        EXPECT_EQ(count("SELECT count(*) FROM CheckListItems"), items);
    }
    answers = {Answer::Yes};
    outcome = generate(std::nullopt);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.answer, Answer::Yes);
    // The three questions come from the No, Cancel and Yes calls. The first call with an empty
    // table asked nothing.
    EXPECT_EQ(questions, (std::vector<Question>{Question::RemoveCheckLists, Question::RemoveCheckLists,
                                                Question::RemoveCheckLists}));
    EXPECT_EQ(count("SELECT count(*) FROM CheckLists"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM CheckListItems"), 0); // the tasks go with their lists
}

TEST_F(CreateCheckListsTest, APastWeddingDateIsRefusedAndTodayIsAccepted)
{
    // Yesterday is refused: the outcome is Cancel, the notice is given once and nothing is
    // written.
    auto outcome = generate(today.addDays(-1));
    EXPECT_EQ(outcome.answer, Answer::Cancel);
    EXPECT_TRUE(outcome.refused());
    EXPECT_EQ(datePassedNotices, 1);
    EXPECT_EQ(count("SELECT count(*) FROM CheckLists"), 0);

    // A wedding today is accepted without a question or a notice.
    outcome = generate(today);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.answer, Answer::Unasked);
    EXPECT_EQ(datePassedNotices, 1);
    // Everything with a month to go is overdue: today, or tomorrow once the day offset moves.
    EXPECT_EQ(count("SELECT count(*) FROM CheckListItems WHERE \"Date\" NOT IN ('2027-01-10', '2027-01-11', "
                    "'2027-01-12')"),
              0);
}

TEST_F(CreateCheckListsTest, AnInvalidDateFailsBeforeAskingOrWriting)
{
    ASSERT_TRUE(generate(QDate(2027, 6, 12)).error);
    // An invalid QDate is not the same as nullopt. It returns an error without asking anything,
    // and the two existing lists remain.
    const auto outcome = generate(QDate());
    EXPECT_FALSE(outcome.error);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(count("SELECT count(*) FROM CheckLists"), 2);
}

TEST_F(CreateCheckListsTest, AFailurePartWayKeepsTheCheckListsAsTheyWere)
{
    ASSERT_TRUE(generate(QDate(2027, 6, 12)).error);
    const auto before = tasks();
    // A temp trigger aborts the insert of one template item, so the run fails after it has deleted
    // the old lists and rebuilt part of them.
    run("CREATE TEMP TRIGGER failOnFitting BEFORE INSERT ON CheckListItems WHEN NEW.Item = 'Final fitting' "
        "BEGIN SELECT RAISE(ABORT, 'forced failure'); END");

    answers = {Answer::Yes};
    // Answering Yes to the recalculation makes the generator delete the old lists before the
    // insert fails.
    const auto outcome = generate(QDate(2027, 8, 1));
    EXPECT_FALSE(outcome.error);
    EXPECT_TRUE(outcome.error.message().contains(QStringLiteral("forced failure")));
    // The generator's own transaction is closed again after the failure.
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(tasks(), before); // the delete was undone with the half-made lists
}

TEST_F(CreateCheckListsTest, InsideTheCallersTransactionOnlyItsOwnPartIsUndone)
{
    run("CREATE TEMP TRIGGER failOnFitting BEFORE INSERT ON CheckListItems WHEN NEW.Item = 'Final fitting' "
        "BEGIN SELECT RAISE(ABORT, 'forced failure'); END");
    // The caller's transaction is opened before the generator runs, so the generator's work
    // happens inside it.
    DbTransaction caller(*db);
    ASSERT_TRUE(caller.active());
    run("INSERT INTO Parties (EventID, PartyName, PrimaryFlag) SELECT EventID, 'Ceremony', 1 FROM Events");

    EXPECT_FALSE(generate(QDate(2027, 6, 12)).error);
    // The caller's transaction is still open: the failure undid only the generator's part, not the
    // pending Parties row.
    EXPECT_TRUE(db->inTransaction());
    EXPECT_EQ(count("SELECT count(*) FROM CheckLists"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Parties"), 1); // the caller's pending row survives
    // The caller can still commit its own row afterwards.
    ASSERT_TRUE(caller.commit());
    EXPECT_EQ(count("SELECT count(*) FROM Parties"), 1);
}

TEST_F(CreateCheckListsTest, MessageBoxesCarryTheExactTexts)
{
    // The messages that messageBoxPrompts raises are recorded in this local seam.
    platform::ScriptedDialogs dialogs;
    prompts = checklists::messageBoxPrompts(nullptr);
    ASSERT_TRUE(generate(QDate(2027, 6, 12)).error);

    // Two answers are queued for the two questions. The past-date notice has only an Ok button and
    // takes none of them.
    dialogs.answers = {platform::MsgAnswer::No, platform::MsgAnswer::Cancel};
    EXPECT_EQ(generate(QDate(2027, 7, 1)).answer, Answer::No);
    EXPECT_EQ(generate(std::nullopt).answer, Answer::Cancel);
    // Three days before today triggers the passed-date notice.
    generate(today.addDays(-3));

    ASSERT_EQ(dialogs.messages.size(), 3u);
    const auto& recalc = dialogs.messages[0];
    EXPECT_EQ(recalc.text,
              QStringLiteral("You have changed the date of your wedding.  Orvelle can re-calculate the checklist dates.  "
                             "Any changes you have made to the checklists will be lost, and any checked off items will "
                             "no longer be checked.  Do you want Orvelle to re-calculate the checklist dates?"));
    EXPECT_EQ(recalc.icon, platform::MsgIcon::Question);
    EXPECT_EQ(recalc.buttons, platform::MsgButtons::YesNoCancel);
    EXPECT_EQ(recalc.title, QStringLiteral("Orvelle"));

    const auto& remove = dialogs.messages[1];
    EXPECT_EQ(remove.text, QStringLiteral("You have cleared the wedding date!  Orvelle can remove your Checklist(s).  "
                                          "Do you want to remove the Checklists?"));
    EXPECT_EQ(remove.icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(remove.buttons, platform::MsgButtons::YesNoCancel);

    const auto& passed = dialogs.messages[2];
    EXPECT_EQ(passed.text, QStringLiteral("Orvelle cannot create your checklists because the date you have indicated "
                                          "as your wedding date has already passed!"));
    EXPECT_EQ(passed.icon, platform::MsgIcon::None);
    EXPECT_EQ(passed.buttons, platform::MsgButtons::Ok);
    // Unlike the two questions, which carry a fixed title, the notice is titled with the
    // application name.
    EXPECT_EQ(passed.title, QCoreApplication::applicationName());
}

} // namespace
