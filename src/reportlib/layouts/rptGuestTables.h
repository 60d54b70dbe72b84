#pragma once
#include "reportlib/layouts/SeatingReport.h"

namespace reportlib {

// "Table Assignments By Guest": per party, one line per attending guest in order of last name,
// with the table, the seat and the meal choice; a guest without a seat shows "Not Seated".
class rptGuestTables : public SeatingReport {
    Q_OBJECT
    // Accepted from the catalogue and not used: both variants print alike.
    Q_PROPERTY(qint16 Mode MEMBER m_mode)

public:
    explicit rptGuestTables(QObject* parent = nullptr);

protected:
    void startReport() override;

private:
    qint16 m_mode = 0;
};

} // namespace reportlib
