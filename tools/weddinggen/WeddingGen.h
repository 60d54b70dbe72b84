#pragma once
#include "platform/CDBConnection.h"

#include <QDate>

// A large, realistic wedding for benchmarks and tests: families with partners, "guest of"
// placeholders and children, invitations with answers and meal choices, seating, gifts, a
// budget with quotes and checklists. The same options always give the same wedding.
namespace weddinggen {

struct Options {
    int families = 5000;
    quint32 seed = 20270612;
    QDate weddingDate = QDate(2027, 6, 12);
};

// Writes the wedding into a database that holds no wedding yet, in one transaction: either all
// of it is stored or nothing is. Fails when the database already has an event.
DbResult generate(CDBConnection& db, const Options& options);

// Writes the unused name parts the generator leaves Null as empty text, as the program writes an
// emptied name, for the windows that show the wedding.
DbResult emptyUnusedNameParts(CDBConnection& db);

} // namespace weddinggen
