#pragma once
#include "platform/CDBConnection.h"
#include "reportlib/ReportBase.h"
#include "reports/CatalogueRules.h"

#include <QString>
#include <memory>
#include <vector>

// The catalogue's entries as a user runs them, on the open wedding.
namespace cataloguecases {

enum class Vary {
    // Each entry without criteria, then with each of its criteria rows given a value of its own
    // list (every value of a Yes/No list, the first of any other, the day of the last party for a
    // date) and the others left at "*"; the default sort.
    Criteria,
    // Each entry without criteria under each of its sorts, chosen first.
    Sorts,
};

struct Case {
    QString entry;
    QString criteria;             // as the report prints it; empty without criteria
    QString sort;                 // the sort chosen first
    reports::ReportPlan plan;     // one report of the entry's plan
};

// The cases of the open wedding `eventId` in the catalogue of `db`. An entry whose plan fails
// (no expense category to print, say) has no case.
std::vector<Case> casesOf(const CDBConnection& db, qint64 eventId, Vary vary);

// The case's report made by the library's factory with its properties set, not run yet; null with
// `error` filled when it could not be made.
std::unique_ptr<reportlib::ReportBase> made(const Case& c, QString* error);

} // namespace cataloguecases
