#pragma once
// What the programs that print catalogue reports to PDF files for the README's pictures share: the
// application in US English (amounts in dollars, whatever the machine's locale), the properties the
// catalogue would set, and the report made, given its properties, run and written.
#include "platform/Edition.h"
#include "reportlib/layouts/LayoutTable.h"
#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"

#include <QGuiApplication>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace reportpicture {

using Properties = std::vector<std::pair<const char*, QVariant>>;

// The properties the catalogue gives `report` on the program folder's database, with no criteria;
// properties appended later replace these.
inline Properties catalogueProperties(const char* report, qint64 eventId)
{
    return {
        {"ConnectionString", edition::databasePath()},
        {"EventID", eventId},
        {"Title", QStringLiteral("Anna & Ben")},
        {"ReportName", QString::fromLatin1(report)},
        {"Criteria", QString()},
        {"DateFormat", QStringLiteral("mm/dd/yyyy")},
        {"TimeFormat", QStringLiteral("h:nn AP")},
    };
}

// The failure's description, or empty once `path` is written.
inline QString printToPdf(const char* report, const Properties& properties, const QString& path)
{
    reportlib::Report factory;
    std::unique_ptr<reportlib::ReportBase> made(static_cast<reportlib::ReportBase*>(factory.GetNewReport(QString::fromLatin1(report))));
    if (!made)
        return QStringLiteral("The library has no report \"%1\".").arg(QString::fromLatin1(report));
    for (const auto& [name, value] : properties)
        reportlib::contract::setPropertyByName(made.get(), QString::fromLatin1(name), value);
    const QString error = made->Run();
    return error.isEmpty() ? made->writePdf(path) : error;
}

// Call before anything else uses Qt.
inline void startApplication() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

inline void useUsEnglish() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

// The whole main() of a program printing one report to the file given on its command line:
// `prepare` makes the data once the application runs and returns the report's properties.
inline int printReport(int argc, char** argv, const char* program, const char* report, const std::function<Properties()>& prepare)
{
    startApplication();
    QGuiApplication app(argc, argv);
    useUsEnglish();
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.pdf>\n", program);
        return 2;
    }
    const QString error = printToPdf(report, prepare(), QString::fromLocal8Bit(argv[1]));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}

} // namespace reportpicture
