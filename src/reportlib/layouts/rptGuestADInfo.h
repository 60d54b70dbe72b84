#pragma once
#include "reportlib/layouts/CatalogueReport.h"

namespace reportlib {

// "Guest Arrival Information" (Mode 0) and "Guest Departure Information" (any other Mode): per
// party, the invited families with travel details of that direction, one line each with how many
// of them attend, the date, time, place, carrier and number, hotel and whether a ride is wanted,
// and the party's total of attending persons.
class rptGuestADInfo : public CatalogueReport {
    Q_OBJECT
    Q_PROPERTY(qint16 Mode READ mode WRITE setMode)

public:
    explicit rptGuestADInfo(QObject* parent = nullptr);

    qint16 mode() const { return m_mode; }
    void setMode(qint16 mode) { m_mode = mode; }

protected:
    void startReport() override;

private:
    qint16 m_mode = 0;
};

} // namespace reportlib
