#pragma once
#include "platform/CDBConnection.h"

#include <QStringList>

namespace reportlib {

class ReportBase;

// The families list weighs a family's significant other only between families alike in all else,
// so a report orders its query by the primary person's key (platform::listedOrderBy) and puts the
// few runs alike in order here, instead of looking a partner up for every row.
//
// `table` holds one row per family (its GroupID and its primary person's GLName among its
// columns), ordered by the columns of `alike`: each run of neighbouring rows alike in all of them
// (a key's bytes, a text under the one collation, Null only to Null) is put in the order of the
// families' significant others (the first of a family's, never a "Guest Of" placeholder; those
// without one first), rows alike in that too kept as they came. The partners are read through
// `report`'s connection.
void orderAlikeByPartner(ReportBase& report, DbTable& table, const QStringList& alike);

} // namespace reportlib
