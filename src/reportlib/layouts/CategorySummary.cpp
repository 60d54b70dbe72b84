#include "reportlib/layouts/CategorySummary.h"

namespace reportlib {

CategorySummary::CategorySummary(const QString& name, double categoryLeft, double categoryWidth,
                                 const std::vector<budgetlayout::SummaryColumn>& columns, QObject* parent)
    : CatalogueReport(name, Frame::withHeights(1440, 795), parent)
{
    // One group over the whole report: its footer prints the totals once.
    Section* totals = addGroup(QStringLiteral("ghSummary"), Length(), QStringLiteral("gfSummary"), Length::twips(450)).second;
    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(345));
    budgetlayout::addSummaryColumns(pageHeader(), detail, *totals, categoryLeft, categoryWidth, columns);
}

} // namespace reportlib
