#pragma once
#include "reportlib/CatalogueReport.h"

namespace reportlib {

// What the two RSVP reports share: the party heading with its particulars and its four counts
// (invitations, answers, invitees, attendees), which follow a category criterion.
class RsvpReport : public CatalogueReport {
    Q_OBJECT

protected:
    RsvpReport(const QString& name, Length headingHeight, QObject* parent);

    // The catalogue fields both reports accept, on the columns of their queries.
    static const SqlCriteria::ColumnMap& criteriaColumns();
    // Prints the party's date and time in the caller's formats; called at report start.
    void usePartyFormats();

private:
    void formatPartyHeading();

    Field* m_date = nullptr;
    Field* m_time = nullptr;
};

} // namespace reportlib
