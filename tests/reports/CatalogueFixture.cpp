/*
 * Gives each test its own program database whose report catalogue is swapped for a small known
 * one. The constructor clears the catalogue tables, then loads one script through exec:
 * categories, entries, criteria rows, sorts, two helper tables and checklist tasks. addTasks grows
 * the "Main" checklist on demand. Rows of event 8 sit beside event 7's so tests can see another
 * event's data left out.
 */
#include "reports/CatalogueFixture.h"

#include "platform/DbValues.h"

#include <QDate>
#include <gtest/gtest.h>

// m_folder is declared before m_db, so the folder already exists when connect() runs here.
CatalogueFixture::CatalogueFixture() : m_db(m_folder.connect())
{
    // The tables are emptied first so only these rows are read. Category 3 gets no entries, and
    // form 3 has two sort rows for list 0.
    exec("DELETE FROM ReportParams; DELETE FROM ReportSort; DELETE FROM ReportForms; DELETE FROM ReportCategories;"
         "INSERT INTO ReportCategories VALUES (1, 'Planning', 1), (2, 'Guests', 2), (3, 'Nothing yet', 0);"
         "INSERT INTO ReportForms VALUES (1, 1, 'Checklist - Tabular', 'All tasks'), (2, 1, 'Checklist - Calendar', ''),"
         " (3, 1, 'Parties', 'Parties and guests'), (4, 2, 'Guest A', 'A'), (5, 2, 'Guest B', 'B');"
         "INSERT INTO ReportParams VALUES"
         " (1, 1, 'Checklist:', 'CheckLists.CheckListID =', 0,"
         "  'SELECT CheckListID, CheckListName FROM CheckLists WHERE EventID = [EVENT_ID]', 3, -1),"
         " (1, 2, 'Done:', 'CheckListItems.Done =', 0, 'SELECT ''Yes'' UNION SELECT ''No''', 11, -1),"
         " (3, 1, 'Party:', 'FxParties.PartyName =', 0, 'SELECT PartyName FROM FxParties WHERE EventID = [EVENT_ID]', 10, -1),"
         " (3, 2, 'Guest:', 'FxGuests.Name =', 1,"
         "  'SELECT FxGuests.Name FROM FxGuests, FxParties WHERE FxGuests.PartyID = FxParties.PartyID AND FxParties.EventID = [EVENT_ID]', 10, 0);"
         "INSERT INTO ReportSort VALUES (1, 'Date', 'CheckListItems.Date', 0), (1, 'Item', 'CheckListItems.Item', -1),"
         " (3, 'First', 'F', 0), (3, 'Last', 'L', 0), (3, 'Mid', 'M', 1);"
         "CREATE TABLE FxParties (PartyID INTEGER PRIMARY KEY, EventID INTEGER, PartyName TEXT);"
         "CREATE TABLE FxGuests (PartyID INTEGER, Name TEXT);"
         "INSERT INTO FxParties VALUES (1, 7, 'Ann \"Nan\" O''Neil'), (2, 7, 'Reception'), (3, 7, 'Rehearsal'), (4, 8, 'Other');"
         "INSERT INTO FxGuests VALUES (1, 'Ann''s guest'), (2, 'Bob'), (2, 'Cy'), (4, 'Dee');"
         "INSERT INTO CheckLists (CheckListID, EventID, CheckListName) VALUES (1, 7, 'Main'), (2, 7, 'Flowers'), (3, 8, 'Theirs');"
         "INSERT INTO CheckListItems (CheckListID, Item, \"Date\", \"Time\", AssignedTo, Done) VALUES"
         " (1, 'Book the hall', '2027-02-01', '10:00:00', 'Bride', -1),"
         " (1, 'Send invitations', '2027-03-01', '09:00:00', 'Groom', 0),"
         " (2, 'Order roses', '2027-04-01', NULL, 'Florist', 0),"
         " (3, 'Not ours', '2027-05-01', NULL, NULL, 0)");
}

// ASSERT_TRUE leaves only this function, so a failed script is reported while the caller, even the
// constructor, carries on.
void CatalogueFixture::exec(const char* sql)
{
    const DbResult result = m_db->execScript(QString::fromUtf8(sql));
    ASSERT_TRUE(result) << qPrintable(result.message());
}

void CatalogueFixture::addTasks(int count)
{
    DbTransaction transaction(*m_db);
    const QDate start(2027, 1, 1);
    for (int i = 0; i < count; ++i) {
        // Padding to five digits makes text order match number order. Dates cycle yearly, so i = 0
        // and i = 365 both fall on 2027-01-01.
        const DbResult result = m_db->exec(
            QStringLiteral("INSERT INTO CheckListItems (CheckListID, Item, \"Date\", AssignedTo) VALUES (1, :item, :date, 'Bride')"),
            {{QStringLiteral(":item"), QStringLiteral("Task %1").arg(i + 1, 5, 10, QLatin1Char('0'))},
             {QStringLiteral(":date"), db::date(start.addDays(i % 365))}});
        ASSERT_TRUE(result) << qPrintable(result.message());
    }
    transaction.commit();
}
