#pragma once
#include "reportlib/layouts/CatalogueReport.h"

#include <optional>

namespace reportlib {

// "Gift Registry by Category": every registry item under its category, with its manufacturer,
// description, quantities registered and received, unit price and store. Its contents list each
// category with its items. The order is fixed.
class rptGiftRegByCategory : public CatalogueReport {
    Q_OBJECT

public:
    explicit rptGiftRegByCategory(QObject* parent = nullptr);

    // The catalogue fields both registry reports can be narrowed by, on their columns.
    static const SqlCriteria::ColumnMap& registryCriteria();

protected:
    void startReport() override;

private:
    // The category heading also prints at the top of a page its category continues on; the
    // contents take the category once.
    std::optional<QString> m_lastCategory;
};

} // namespace reportlib
