#pragma once
#include "support/TestDatabase.h"

#include <QString>
#include <QVariant>

// A program folder whose database holds checklists with tasks, for the checklist report.
class ChecklistFixture {
public:
    explicit ChecklistFixture(const QString& productName = QStringLiteral("Orvelle"));

    qint64 addChecklist(const QString& name);
    // Empty date or time texts are stored as Null.
    void addTask(qint64 checklistId, const QString& item, const QString& date, const QString& time,
                 const QString& assignedTo = {}, bool done = false);
    // `count` tasks spread over a year, in one transaction.
    void addTasks(qint64 checklistId, int count);

    QString connectionString() const { return m_folder.databasePath(); }
    CDBConnection& db() { return *m_db; }

private:
    TestProgramFolder m_folder;
    std::unique_ptr<CDBConnection> m_db;
};
