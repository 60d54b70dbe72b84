#pragma once
#include "reportlib/layouts/PartySubReport.h"

namespace reportlib {

// A party's invited (or attending) persons by the category of their family, placed twice by the
// party statistics report.
class srptGuestCtgrySummary : public PartySubReport {
    Q_OBJECT
    Q_PROPERTY(bool Attending MEMBER m_attending)

public:
    explicit srptGuestCtgrySummary(QObject* parent = nullptr);

    void setAttending(bool attending) { m_attending = attending; }

protected:
    void reportStart() override;

private:
    bool m_attending = false;
};

} // namespace reportlib
