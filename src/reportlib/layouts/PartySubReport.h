#pragma once
#include "reportlib/DataReport.h"

namespace reportlib {

// What the sub-reports placed under a party share: the party they cover and their one detail
// line in 9-point Arial. Their conditions and sort are kept as given: the parent report has
// applied its criteria already.
class PartySubReport : public DataReport {
    Q_OBJECT
    Q_PROPERTY(qint64 PartyID READ partyId WRITE setPartyId)

public:
    qint64 partyId() const { return m_partyId; }
    void setPartyId(qint64 id) { m_partyId = id; }

protected:
    PartySubReport(const QString& name, Length detailHeight, QObject* parent);

    Section& detailLine() { return *m_detail; }
    // A name and its count beside it, right-aligned, on the detail line (places in twips).
    std::pair<Field*, Field*> addCount(const QString& nameControl, double nameLeft, double nameWidth, const QString& nameColumn,
                                       const QString& countControl, double countLeft, double countWidth, const QString& countColumn);

private:
    Section* m_detail = nullptr;
    qint64 m_partyId = 0;
};

} // namespace reportlib
