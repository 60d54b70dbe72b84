#pragma once
#include "reportlib/layouts/PartySubReport.h"

namespace reportlib {

// A party's invited (or attending) persons by the category of their family, placed twice by the
// party statistics report.
class srptGuestCtgrySummary : public PartySubReport {
    Q_OBJECT
    Q_PROPERTY(bool Attending READ attending WRITE setAttending)

public:
    explicit srptGuestCtgrySummary(QObject* parent = nullptr);

    bool attending() const { return m_attending; }
    void setAttending(bool attending) { m_attending = attending; }

protected:
    void reportStart() override;

private:
    bool m_attending = false;
};

} // namespace reportlib
