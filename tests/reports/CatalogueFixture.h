#pragma once
#include "support/TestDatabase.h"

#include <memory>

// A program folder whose catalogue holds a fixture in place of the shipped one: a category without
// entries, "Planning" with "Checklist - Calendar", "Checklist - Tabular" and "Parties", and
// "Guests" with two entries. "Parties" offers the wedding's parties and, below them, the guests
// of the party chosen. Checklist tasks of the wedding (event 7) are there to print.
class CatalogueFixture {
public:
    CatalogueFixture();

    CDBConnection& db() { return *m_db; }
    const TestProgramFolder& folder() const { return m_folder; }
    void exec(const char* sql);
    // Adds `count` tasks to the wedding's checklist "Main".
    void addTasks(int count);

    const qint64 eventId = 7;

private:
    TestProgramFolder m_folder;
    std::unique_ptr<CDBConnection> m_db;
};
