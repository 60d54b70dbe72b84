#pragma once
#include "reportlib/layouts/CatalogueReport.h"

namespace reportlib {

// The catalogue reports printed in variants: the catalogue picks one by a number it sets by name,
// and the report reads it when it starts. Each name lives in one base, so a setting that belongs
// to another report is still refused.
class ModeReport : public CatalogueReport {
    Q_OBJECT
    Q_PROPERTY(int Mode MEMBER m_mode)

protected:
    using CatalogueReport::CatalogueReport;
    int m_mode = 0;
};

// The budget worksheets (0), the actual costs (1) or the professionals' quotes (2).
class WorksheetReport : public CatalogueReport {
    Q_OBJECT
    Q_PROPERTY(int WorkSheetType MEMBER m_workSheetType)

protected:
    using CatalogueReport::CatalogueReport;
    int m_workSheetType = 0;
};

} // namespace reportlib
