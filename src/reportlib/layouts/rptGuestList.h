#pragma once
#include "reportlib/layouts/CatalogueReport.h"

namespace reportlib {

// "Guest List - with notes" and "- without notes": per party its particulars and head counts,
// then one line per invited family: its formal name block, how many of it are invited, its
// casual names, phones and e-mail, category and, with notes, its notes.
class rptGuestList : public CatalogueReport {
    Q_OBJECT
    Q_PROPERTY(bool DisplayNotes MEMBER m_displayNotes)

public:
    explicit rptGuestList(QObject* parent = nullptr);

protected:
    void startReport() override;

private:
    void formatPartyHeading();
    void formatFamily();

    bool m_displayNotes = false;
    // The count query of the party headings, with the criteria bound.
    QString m_countSql;
    SqlParams m_countParams;
};

} // namespace reportlib
