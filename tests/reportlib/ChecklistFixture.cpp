/*
 * Opens a database in a program folder for the given product, makes sure the two checklist tables
 * exist, and adds checklists and their tasks. The id that addChecklist returns is what addTask and
 * addTasks take to file tasks under that list. Each insert's failure is an expectation failure, so
 * a test goes on after it.
 */
#include "reportlib/ChecklistFixture.h"

#include "platform/DbValues.h"

#include <QDate>
#include <gtest/gtest.h>

// The member initialiser list connects m_db through m_folder.
ChecklistFixture::ChecklistFixture(const QString& productName) : m_folder(productName), m_db(m_folder.connect())
{
    // The shipped schema holds both tables; a database without them gets the same columns here.
    const DbResult created = m_db->execScript(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS CheckLists (CheckListID INTEGER PRIMARY KEY AUTOINCREMENT, EventID INTEGER, "
        "CheckListName TEXT COLLATE NOCASE);"
        "CREATE TABLE IF NOT EXISTS CheckListItems (ItemID INTEGER PRIMARY KEY AUTOINCREMENT, CheckListID INTEGER, "
        "Item TEXT COLLATE NOCASE, \"Date\" TEXT, \"Time\" TEXT, AssignedTo TEXT COLLATE NOCASE, "
        "Done INTEGER NOT NULL DEFAULT 0, SortOrder INTEGER NOT NULL DEFAULT 0);"));
    EXPECT_TRUE(created) << qPrintable(created.message());
}

qint64 ChecklistFixture::addChecklist(const QString& name)
{
    // Every checklist is filed under EventID 1.
    const DbResult result = m_db->exec(QStringLiteral("INSERT INTO CheckLists (EventID, CheckListName) VALUES (1, :name)"),
                                       {{QStringLiteral(":name"), name}});
    EXPECT_TRUE(result) << qPrintable(result.message());
    return m_db->lastInsertId();
}

void ChecklistFixture::addTask(qint64 checklistId, const QString& item, const QString& date, const QString& time,
                               const QString& assignedTo, bool done)
{
    // Empty date, time or assignee strings are stored as NULL, not as empty text.
    const DbResult result = m_db->exec(
        QStringLiteral("INSERT INTO CheckListItems (CheckListID, Item, \"Date\", \"Time\", AssignedTo, Done) "
                       "VALUES (:list, :item, :date, :time, :who, :done)"),
        {{QStringLiteral(":list"), checklistId},
         {QStringLiteral(":item"), item},
         {QStringLiteral(":date"), date.isEmpty() ? QVariant() : QVariant(date)},
         {QStringLiteral(":time"), time.isEmpty() ? QVariant() : QVariant(time)},
         {QStringLiteral(":who"), assignedTo.isEmpty() ? QVariant() : QVariant(assignedTo)},
         {QStringLiteral(":done"), db::yesNo(done)}});
    EXPECT_TRUE(result) << qPrintable(result.message());
}

void ChecklistFixture::addTasks(qint64 checklistId, int count)
{
    // Wrapping the inserts in one transaction makes them commit together; commit's result is
    // checked.
    DbTransaction transaction(*m_db);
    // Dates wrap every 365 tasks, so task 366 (i = 365) is dated 2027-01-01 again. The hour cycles
    // from 08 to 17; for example i = 12 gives "10:00:00". Every third task, starting with the
    // first, is done. Item numbers are zero-padded to five digits, so "Task 00010" sorts after
    // "Task 00009".
    const QDate start(2027, 1, 1);
    for (int i = 0; i < count; ++i) {
        const QDate date = start.addDays(i % 365);
        addTask(checklistId, QStringLiteral("Task %1").arg(i + 1, 5, 10, QLatin1Char('0')), date.toString(Qt::ISODate),
                QStringLiteral("%1:00:00").arg(8 + i % 10, 2, 10, QLatin1Char('0')), QStringLiteral("Bride"), i % 3 == 0);
    }
    EXPECT_TRUE(transaction.commit());
}
