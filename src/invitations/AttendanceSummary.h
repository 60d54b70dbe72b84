#pragma once
#include "platform/CDBConnection.h"

#include <QString>
#include <array>

// The invitation and attendance counts of one party, shown by the events window and the RSVP
// window under the same captions.
namespace invitations {

enum AttendanceCount {
    Invitations = 0,     // families invited
    Received = 1,        // of those, families whose answer is recorded
    Outstanding = 2,     // families without a recorded answer
    Invitees = 3,        // persons invited
    Attending = 4,       // persons of answered families who attend
    NotAttending = 5,    // persons of answered families who do not attend
    PersonsOutstanding = 6, // persons of unanswered families not marked as attending
    AttendanceCountSize = 7,
};

using AttendanceCounts = std::array<qint32, AttendanceCountSize>;

// The captions of the seven counts, in order.
const std::array<QString, AttendanceCountSize>& attendanceCaptions();

// Which families a list or a count takes: every family, or those of one category, where the empty
// category stands for the families without one (Null or empty). Lists and counts that are shown
// together use the same filter, so that they always agree.
struct FamilyFilter {
    bool everyFamily = true;
    QString category; // when not everyFamily

    static FamilyFilter all() { return {}; }
    static FamilyFilter ofCategory(const QString& category) { return {false, category}; }
};

// Appends the filter's condition on GroupIDs.Category ("AND ...", or nothing for every family) to
// `sql`, its value bound in `params`.
void appendFamilyFilter(QString& sql, SqlParams& params, const FamilyFilter& families);

// Counts the party's families and persons of `families`. Reads on the caller's connection (seeing
// its uncommitted rows) and writes nothing. On a failing statement the counts read so far stay in
// `results` and the rest keep their values.
DbResult AttendanceSummary(qint64 partyId, AttendanceCounts& results, const CDBConnection& db,
                           const FamilyFilter& families);

// Counts the party's families and persons, restricted to the families of `category` unless it is
// empty. Reads on the caller's connection (seeing its uncommitted rows) and writes nothing. On a
// failing statement the counts read so far stay in `results` and the rest keep their values.
DbResult AttendanceSummary(qint64 partyId, AttendanceCounts& results, const CDBConnection& db,
                           const QString& category = {});

} // namespace invitations
