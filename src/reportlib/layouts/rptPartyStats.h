#pragma once
#include "reportlib/layouts/CatalogueReport.h"

namespace reportlib {

// "Party Statistics": one block per party with its particulars, invitations and answers, three
// summaries side by side (invited and attending persons by category, meals) and the totals.
class rptPartyStats : public CatalogueReport {
    Q_OBJECT

public:
    explicit rptPartyStats(QObject* parent = nullptr);

protected:
    void startReport() override;

private:
    void countAnswers();
    void placeSummaries();
    void countTotals();

    qint64 m_partyId = 0;
};

} // namespace reportlib
