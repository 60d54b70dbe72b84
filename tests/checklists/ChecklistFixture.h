/*
 * Base fixture for the checklist window tests. Each test gets its own database from a
 * TestProgramFolder with CheckLists and Parties emptied, a RecordingHost set to the Wedding event
 * with US-style date and time formats, and a ScriptedDialogs seam that takes the message boxes.
 * The helpers write lists, tasks and the primary wedding party straight into SQL, so a test can
 * build its data before it opens a window. Afterwards a test reads single counts or item columns
 * back to check what the window wrote.
 */
#pragma once
#include "platform/CDBConnection.h"
#include "platform/DbValues.h"
#include "platform/DialogSeam.h"
#include "support/RecordingHost.h"
#include "support/TestDatabase.h"
#include "support/WindowControls.h"

#include <QDate>
#include <QTime>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>

namespace checklisttest {

using testsupport::control;

// A fresh database without the shipped checklists, the main window's formats and a scripted seam.
class ChecklistFixture : public ::testing::Test {
protected:
    // Event ids used by the helpers and tests. OtherWedding lets a test place rows under a second
    // event that must not show for the first.
    static constexpr qint64 Wedding = 1;
    static constexpr qint64 OtherWedding = 2;

    ChecklistFixture()
    {
        host.eventId = Wedding;
        host.dateFormat = QStringLiteral("MM/dd/yyyy");
        host.timeFormat = QStringLiteral("h:nn AP");
        db = folder.connect();
        // Emptying the shipped checklists means the window and the queries see only the lists a
        // test adds itself.
        db->exec(QStringLiteral("DELETE FROM CheckLists"));
        // Parties is cleared so that the row setWedding inserts is the only party, and a test
        // without setWedding has no wedding date at all.
        db->exec(QStringLiteral("DELETE FROM Parties"));
    }

    qint64 addList(qint64 eventId, const QString& name)
    {
        db->exec(QStringLiteral("INSERT INTO CheckLists (EventID, CheckListName) VALUES (:e, :n)"),
                 {{QStringLiteral(":e"), eventId}, {QStringLiteral(":n"), name}});
        // The new CheckListID is returned so tasks can be attached with addTask and tests can
        // compare it with window->checklistId().
        return db->lastInsertId();
    }

    // Unset date or time is bound as a null QVariant, so the column stays NULL. Done is stored
    // through db::yesNo. EXPECT rather than ASSERT lets the helper still return an id, while a
    // failed insert marks the test failed.
    qint64 addTask(qint64 listId, const QString& item, std::optional<QDate> date = {}, bool done = false,
                   std::optional<QTime> time = {}, const QString& who = {}, int sortOrder = 0)
    {
        const DbResult r = db->exec(
            QStringLiteral("INSERT INTO CheckListItems (CheckListID, Item, \"Date\", \"Time\", AssignedTo, Done, SortOrder) "
                           "VALUES (:l, :i, :d, :t, :a, :done, :s)"),
            {{QStringLiteral(":l"), listId}, {QStringLiteral(":i"), item},
             {QStringLiteral(":d"), date ? db::date(*date) : QVariant()},
             {QStringLiteral(":t"), time ? db::time(*time) : QVariant()}, {QStringLiteral(":a"), who},
             {QStringLiteral(":done"), db::yesNo(done)}, {QStringLiteral(":s"), sortOrder}});
        EXPECT_TRUE(r) << r.message().toStdString();
        return db->lastInsertId();
    }

    // Replaces every party with one primary 'Wedding' party of the Wedding event. Passing nullopt
    // stores a NULL date, which is the case of a wedding whose date is not set.
    void setWedding(std::optional<QDate> date)
    {
        db->exec(QStringLiteral("DELETE FROM Parties"));
        db->exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName, PrimaryFlag, \"Date\") VALUES (:e, 'Wedding', 1, :d)"),
                 {{QStringLiteral(":e"), Wedding}, {QStringLiteral(":d"), date ? db::date(*date) : QVariant()}});
    }

    int count(const QString& sql, const SqlParams& params = {}) const { return db->value(sql, params).toInt(); }
    // The column name is spliced into the SQL in double quotes because a column cannot be a bound
    // parameter. Callers pass only fixed names such as "Date" or "Item".
    QVariant field(qint64 itemId, const char* column) const
    {
        return db->value(QStringLiteral("SELECT \"%1\" FROM CheckListItems WHERE ItemID = :i").arg(QLatin1String(column)),
                         {{QStringLiteral(":i"), itemId}});
    }

    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db;
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
};

} // namespace checklisttest
