#pragma once
#include "reportlib/layouts/CatalogueReport.h"

namespace reportlib {

// What the two RSVP reports share: the party heading with its particulars and its four counts
// (invitations, answers, invitees, attendees), which follow a category criterion.
class RsvpReport : public CatalogueReport {
    Q_OBJECT

protected:
    RsvpReport(const QString& name, Length headingHeight, QObject* parent);

    // The catalogue fields both reports accept, on the columns of their queries.
    static const SqlCriteria::ColumnMap& criteriaColumns();

private:
    void formatPartyHeading();
};

} // namespace reportlib
