#pragma once
#include "reportlib/PageModel.h"
#include "reportlib/ReportContract.h"

#include <QList>

// A laid-out page as the exports read it: each item's whole text, its kind and its place, one
// item per line of a text that holds line breaks.
namespace reportlib {

QList<contract::PrintedItem> printedItems(const PageModel& model, int page);

} // namespace reportlib
