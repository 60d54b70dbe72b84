#pragma once
#include "platform/Collation.h"
#include "reportlib/layouts/CatalogueReport.h"

#include <optional>

namespace reportlib {

// "Family And Friends": an address and telephone book of every family, one card per family
// through its primary person, by last and first name, under the first letter of the last name,
// two columns filled down then across, and the page's first and last names in the page header
// as in a telephone directory.
class rptFamilyAndFriends : public CatalogueReport {
    Q_OBJECT

public:
    explicit rptFamilyAndFriends(QObject* parent = nullptr);

    // The letter band's key: the letter the last name is looked up under, upper-cased, so that
    // "smith", "Smith" and (in English) "Šmid" come under one band (group keys compare exactly).
    QString nameChar(const QString& lastName);

protected:
    void startReport() override;
    void pageStart() override;

private:
    QString m_pageFrom;
    // The band also prints at the top of a page its letter continues on; the contents take the
    // letter once.
    std::optional<QString> m_lastLetter;
    platform::IndexLetters m_letters;
};

} // namespace reportlib
