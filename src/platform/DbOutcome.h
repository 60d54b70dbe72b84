#pragma once
#include "platform/CDBConnection.h"

namespace platform {

// Another program or window held the database: the message is the program's own sentence
// (databaseInUseText), whole without a code, and trying again later may succeed.
inline bool isDatabaseInUse(const DbResult& result)
{
    return !result && result.message() == databaseInUseText();
}

// What a rule whose outcome holds a `result` returns when a step failed: why, and every other
// member as it starts.
template <typename Outcome>
Outcome failedWith(const DbResult& result)
{
    Outcome outcome{};
    outcome.result = result;
    return outcome;
}

// Runs one write meant for an existing row (found by its key): `noRow` when the write changed
// none, the row having gone meanwhile; else what the write did.
inline DbResult execOnRow(const CDBConnection& db, const QString& sql, const SqlParams& params, const DbResult& noRow)
{
    int changed = 0;
    const DbResult written = db.exec(sql, params, changed);
    return written && changed == 0 ? noRow : written;
}

} // namespace platform
