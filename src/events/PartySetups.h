#pragma once
#include "platform/CDBConnection.h"

// The stationery, envelope and label pieces every new party starts with, made from the shipped
// defaults. The setup wizard, the split of ceremony and reception and the add-party dialog all
// create parties, and all of them call this.
namespace events {

// The wedding's primary party (the ceremony, or the combined ceremony and reception) takes the
// stationery meant for it; every other party the stationery for other parties. Both take the
// stationery meant for any party.
enum class PartyKind { Primary, Other };

// Writes the party's default setup rows on `db`: one stationery piece per default template of a
// fitting kind (copying its document, margins, sheet and paper), one envelope piece per default
// envelope kind and one label piece per default label kind. Without defaults of a kind, no rows
// of that kind. Runs on the caller's connection and in the caller's transaction, if any.
DbResult writeDefaultSetups(CDBConnection& db, qint64 partyId, PartyKind kind);

} // namespace events
