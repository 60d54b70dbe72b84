#pragma once
#include "platform/CDBConnection.h"

#include <QString>

// Internal to the seeding of a new wedding: the steps share one way of stopping at the first
// refusal of the database, so each step reads as the list of rows it writes.
namespace events::seed {

struct Failure {
    DbResult result;
};

// Stops the seeding with `result` when it is a failure.
void check(const DbResult& result);
void exec(CDBConnection& db, const QString& sql, const SqlParams& params = {});
// Runs an INSERT and returns the key of the new row.
qint64 insert(CDBConnection& db, const QString& sql, const SqlParams& params = {});

void writeRegistry(CDBConnection& db, qint64 eventId);
void writeMusic(CDBConnection& db, qint64 primaryPartyId, qint64 receptionPartyId);
void writeBudget(CDBConnection& db, qint64 eventId);

} // namespace events::seed
