#pragma once
#include "reportlib/layouts/SeatingReport.h"

namespace reportlib {

// "Table Assignments By Table": per party, table by table, the attending guests in seat order with
// their meal choice; a table without a seated guest prints its header and an empty line, and the
// attending guests without a seat come together under "Not Seated".
class rptTableAssign : public SeatingReport {
    Q_OBJECT

public:
    explicit rptTableAssign(QObject* parent = nullptr);

protected:
    void startReport() override;
};

} // namespace reportlib
