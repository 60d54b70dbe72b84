#pragma once
// The main() of the programs that print one catalogue report to a PDF file for the README's
// pictures: the application in US English (amounts in dollars, whatever the machine's locale), the
// file from the command line, the report made, given its properties, run and written.
#include "reportlib/Report.h"
#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"

#include <QGuiApplication>
#include <QLocale>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace reportpicture {

using Properties = std::vector<std::pair<const char*, QVariant>>;

// `prepare` makes the data once the application runs and returns the report's properties.
inline int printReport(int argc, char** argv, const char* program, const char* report, const std::function<Properties()>& prepare)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.pdf>\n", program);
        return 2;
    }
    const Properties properties = prepare();
    reportlib::Report factory;
    std::unique_ptr<reportlib::ReportBase> made(static_cast<reportlib::ReportBase*>(factory.GetNewReport(QString::fromLatin1(report))));
    if (!made) {
        std::fprintf(stderr, "the report %s could not be made\n", report);
        return 1;
    }
    for (const auto& [name, value] : properties)
        reportlib::contract::setPropertyByName(made.get(), QString::fromLatin1(name), value);
    QString error = made->Run();
    if (error.isEmpty())
        error = made->writePdf(QString::fromLocal8Bit(argv[1]));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}

} // namespace reportpicture
