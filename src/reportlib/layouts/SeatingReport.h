#pragma once
#include "reportlib/layouts/CatalogueReport.h"

namespace reportlib {

// What the two table-assignment reports share: one heading per party with its particulars and
// four counts, the guest's name composed from its parts, and the pieces of their queries. Only
// attending guests are listed; a guest counts as seated when its seat is not 0.
class SeatingReport : public CatalogueReport {
    Q_OBJECT

protected:
    SeatingReport(const QString& name, double headingHeight, QObject* parent);

    // The catalogue fields both reports accept: columns of Parties only, so that a branch reading
    // only Parties and Tables takes the same criteria.
    static const SqlCriteria::ColumnMap& criteriaColumns();
    // "SELECT" and the party columns every branch starts with.
    static QString selectParty();
    // Each invitation with its person and its meal choice; with `withTables` also its table,
    // matched on party and table id.
    static QString guestJoin(bool withTables);
    // The criteria and the fixed condition `fixed` of one branch, its values bound in `params`;
    // `fixed` may use :attending, bound once by bindAttending().
    QString branchWhere(const QString& fixed, SqlParams& params) const;
    static void bindAttending(SqlParams& params);
    // The guest's name parts, as columns named after them.
    static QString guestNameColumns();
    // As each row of `line` is laid out, its field txtName shows the guest's name as the windows
    // and the place cards show it.
    void composeNameOn(Section& line);
    Section& partyHeading() { return *m_party; }

private:
    void formatPartyHeading();

    Section* m_party = nullptr;
};

} // namespace reportlib
