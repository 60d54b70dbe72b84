#pragma once
#include "reportlib/layouts/PartySubReport.h"

namespace reportlib {

// How many attending guests of a party chose each menu item: placed by the menu selections and
// party statistics reports, which give it the party and the connection.
class srptMenuSelectionsSummary : public PartySubReport {
    Q_OBJECT

public:
    explicit srptMenuSelectionsSummary(QObject* parent = nullptr);

protected:
    void reportStart() override;
};

} // namespace reportlib
