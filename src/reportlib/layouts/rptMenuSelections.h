#pragma once
#include "reportlib/layouts/CatalogueReport.h"

namespace reportlib {

class srptMenuSelectionsSummary;

// "Guest Menu Selections": per party, its particulars and attending numbers with a summary of the
// meals chosen, then every attending guest with a meal choice, in two columns.
class rptMenuSelections : public CatalogueReport {
    Q_OBJECT

public:
    explicit rptMenuSelections(QObject* parent = nullptr);

protected:
    void startReport() override;

private:
    void formatPartyHeading();

    // One summary serves every party: each party heading points it at its party.
    srptMenuSelectionsSummary* m_summary = nullptr;
};

} // namespace reportlib
