#pragma once
// What the report picture programs share: a catalogue report run on the program folder's database
// as the catalogue would set it up, written to a PDF file.
#include "platform/Edition.h"
#include "reportlib/Report.h"
#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace cataloguepicture {

// The failure's description, or empty once `path` is written.
inline QString printToPdf(const char* name, qint32 eventId, const QString& path)
{
    reportlib::Report factory;
    std::unique_ptr<reportlib::ReportBase> report(static_cast<reportlib::ReportBase*>(factory.GetNewReport(QString::fromLatin1(name))));
    if (!report)
        return QStringLiteral("The library has no report \"%1\".").arg(QString::fromLatin1(name));
    const std::pair<const char*, QVariant> properties[] = {
        {"ConnectionString", edition::databasePath()},
        {"EventID", eventId},
        {"Title", QStringLiteral("Anna & Ben")},
        {"ReportName", QString::fromLatin1(name)},
        {"Criteria", QString()},
        {"DateFormat", QStringLiteral("mm/dd/yyyy")},
        {"TimeFormat", QStringLiteral("h:nn AP")},
    };
    for (const auto& [property, value] : properties)
        reportlib::contract::setPropertyByName(report.get(), QString::fromLatin1(property), value);
    const QString error = report->Run();
    return error.isEmpty() ? report->writePdf(path) : error;
}

} // namespace cataloguepicture
