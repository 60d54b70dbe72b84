#pragma once
#include "reportlib/DataReport.h"

namespace reportlib {

// One side of the wedding party: the roles of the bride's side (Selection 0) or of the groom's
// side (any other value), each followed by the people holding it with their name and address
// block and their telephones and e-mail. Placed twice by rptWeddingParty.
class srptWeddingParty : public DataReport {
    Q_OBJECT
    Q_PROPERTY(QString Selection READ selectionText WRITE setSelectionText)

public:
    explicit srptWeddingParty(QObject* parent = nullptr);

    int selection() const { return m_selection; }
    void setSelection(int selection) { m_selection = qint16(selection); }
    QString selectionText() const { return QString::number(m_selection); }
    // A text that is no number counts as 0, the bride's side.
    void setSelectionText(const QString& selection) { m_selection = qint16(selection.trimmed().toInt()); }

    struct Holder {
        QString title;
        QString firstName;
        QString casualName;
        QString lastName;
        QString suffix;
    };
    // The name and address block of a role holder: the name as the formal names compose it (title,
    // first name, or the casual name where neither it nor a title is known, last name and suffix,
    // the empty ones left out), then the address, the city line and, where there is one, the country.
    static QString nameBlock(const Holder& holder, const QString& address,
                             const QString& city, const QString& state, const QString& postalCode, const QString& country);
    // The contact block: home and work telephones where given, then the e-mail address and a line
    // of fifteen blanks.
    static QString contactBlock(const QString& homePhone, const QString& workPhone, const QString& email);

protected:
    void reportStart() override;

private:
    qint16 m_selection = 0;
};

} // namespace reportlib
