/*
 * Builds report objects for the factory the library exports. makeReport turns one entry into a
 * ready report: it asks the layout maker for the layout, sets each preset property by name, then
 * hides the listed sections, and stops with a reason at the first step that fails. GetNewReport
 * takes the first entry whose name matches exactly and hands the caller what makeReport returns.
 */
#include "reportlib/ReportFactory.h"

#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"

namespace reportlib {

std::unique_ptr<ReportBase> makeReport(const ReportEntry& entry, LayoutMaker makeLayout, QString* why)
{
    auto fail = [&](const QString& reason) {
        if (why)
            *why = reason;
        return nullptr;
    };
    std::unique_ptr<ReportBase> report = makeLayout(entry.layout);
    if (!report)
        return fail(QObject::tr("The report \"%1\" was not made: the library holds no layout %2.").arg(entry.name, entry.layout));
    for (const auto& [property, value] : entry.preset) {
        const QString error = contract::setPropertyByName(report.get(), property, value);
        if (!error.isEmpty())
            return fail(QObject::tr("The report \"%1\" was not made: its setting %2 does not apply to %3. %4")
                            .arg(entry.name, property, entry.layout, error));
    }
    for (const QString& hidden : entry.hiddenSections) {
        Section* section = report->section(hidden);
        if (!section)
            return fail(QObject::tr("The report \"%1\" was not made: %2 has no section %3 to hide.")
                            .arg(entry.name, entry.layout, hidden));
        section->setVisible(false);
    }
    return report;
}

ReportFactory::ReportFactory(const std::vector<ReportEntry>& entries, LayoutMaker makeLayout, QObject* parent)
    : QObject(parent), m_entries(entries), m_makeLayout(makeLayout)
{
    setObjectName(QStringLiteral("Report"));
}

QObject* ReportFactory::GetNewReport(const QString& strReportName) const
{
    for (const ReportEntry& e : m_entries) {
        if (e.name != strReportName)
            continue;
        // An entry with an empty layout is a known name that answers nothing, so it returns null
        // without the warning a failed build logs.
        if (e.layout.isEmpty())
            return nullptr;
        QString why;
        std::unique_ptr<ReportBase> report = makeReport(e, m_makeLayout, &why);
        if (!report)
            qWarning("%s", qPrintable(why));
        // release() on an empty pointer yields nullptr, so a failed build also returns null, after
        // its reason is logged.
        return report.release();
    }
    return nullptr;
}

} // namespace reportlib

#include "moc_ReportFactory.cpp"
