/*
 * Finds the first entry whose name matches exactly and builds its layout, then sets each preset
 * property by name and hides each listed section that the layout has.
 */
#include "reportlib/Report.h"

#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"

namespace reportlib {

Report::Report(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("Report")); }

QObject* Report::GetNewReport(const QString& strReportName) const
{
    for (const ReportEntry& e : reportEntries()) {
        if (e.name != strReportName)
            continue;
        if (e.layout.isEmpty())
            return nullptr;
        std::unique_ptr<ReportBase> report = makeLayout(e.layout);
        if (!report)
            return nullptr;
        for (const auto& [property, value] : e.preset) {
            const QString error = contract::setPropertyByName(report.get(), property, value);
            Q_ASSERT_X(error.isEmpty(), "Report::GetNewReport", qPrintable(error));
        }
        for (const QString& hidden : e.hiddenSections)
            if (Section* section = report->section(hidden))
                section->setVisible(false);
        // The caller now owns the report; because the first matching entry decides, a later entry
        // with the same name is never reached.
        return report.release();
    }
    return nullptr;
}

} // namespace reportlib
