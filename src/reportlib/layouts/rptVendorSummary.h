#pragma once
#include "reportlib/layouts/VariantReports.h"

namespace reportlib {

// "Wedding Pros - Quote Comparison": the worksheets of the chosen categories side by side, one row
// per item and one column per worksheet (its type and company name), each cell the item's cost
// with tax and tip, and each column's total. The columns are made when the data is known: at
// most eight, on landscape paper from six on.
class rptVendorSummary : public ModeReport {

public:
    static constexpr int MaxColumns = 8;

    explicit rptVendorSummary(QObject* parent = nullptr);

protected:
    void startReport() override;

private:
    // Fills VENDOR_SUMMARY with the lines that pass the conditions.
    void fillScratchTable();
    void addColumn(int column, const QString& heading);
};

} // namespace reportlib
