#pragma once
#include "platform/CDBConnection.h"

#include <functional>

// The composed names a wedding file stores (family labels, the parties' formal and casual names,
// the name rows of printed pieces) follow the naming rules of the build that composed them. A file
// written by an earlier build has them composed anew, once, when it is opened.
namespace names {

// The naming rules the stored names were composed by, kept in the file's header
// (PRAGMA user_version, which copies and compaction carry along). A file marked lower was composed
// by an earlier build's rules and is composed anew once: raise this with every change of the rules.
// 0: before the mark; 1: persons' names stored with blanks other than spaces at their ends, the
// casual name not standing in for a missing first name in formal texts; 2: blanks other than
// spaces kept at the ends of name parts inside composed names, and runs of blanks inside a part;
// 3: address parts with their blanks, a blank other than a space inside a name, a name line ending
// in the blank an empty suffix left.
inline constexpr int ComposedNamesVersion = 4;

// The steps of the recomposition, for a test to interrupt it after one of them.
enum class RecomposeStep { TrimmedNames, FamilyLabels, PartyNames, NameRows };
// Called after each step; a failure it gives back ends the recomposition as a failing step does.
using RecomposeHook = std::function<DbResult(RecomposeStep done)>;

struct Recomposition {
    DbResult result;
    bool ran = false; // false when the file was composed by these rules already
};

// When the file's names were composed by an earlier build, trims the persons' names of blanks of
// every kind at their ends (text::isBlank), composes every family label (the event's name
// configuration), every party's formal and casual names and the name rows of every
// piece that has rows, and marks the file, all in one transaction: a failure or a kill part-way
// leaves the file as it was, to be recomposed at the next opening. Frozen name rows, which the
// user may have typed, are kept as they are.
Recomposition recomposeStoredNamesOnce(CDBConnection& db, qint64 eventId, const RecomposeHook& hook = {});

} // namespace names
