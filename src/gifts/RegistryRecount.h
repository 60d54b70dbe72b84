#pragma once
#include "platform/CDBConnection.h"

#include <vector>

// The gift registry's received and returned quantities are the sums of what the families gave.
// Whoever deletes GiftsGiven rows (a withdrawn invitation, a deleted party) recounts the gifts
// they named, inside the same transaction, so the registry never keeps quantities of gone rows.
namespace gifts {

// Sets Registry.Rcvd and Registry.ReturnQty of each gift to the sums over its GiftsGiven rows
// that remain (0 when none remain).
DbResult recountRegistry(CDBConnection& db, const std::vector<qint64>& gifts);

} // namespace gifts
