// Prints "Gifts by Guests" for a generated wedding of 40 families to a PDF file, for the README's
// picture of its second page: gifts_picture <file.pdf>, then pdftoppm -f 2 -l 2 -r 80 -png.
#include "guests/GeneratedWedding.h"
#include "reportlib/Report.h"
#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"

#include <QGuiApplication>
#include <QLocale>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Amounts in dollars, whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (argc != 2) {
        std::fprintf(stderr, "usage: gifts_picture <file.pdf>\n");
        return 2;
    }
    const GeneratedWedding& wedding = benchmarkWedding(40);
    reportlib::Report factory;
    std::unique_ptr<reportlib::ReportBase> report(static_cast<reportlib::ReportBase*>(factory.GetNewReport(QStringLiteral("Gifts by Guests"))));
    const std::pair<const char*, QVariant> properties[] = {
        {"ConnectionString", edition::databasePath()},
        {"EventID", wedding.eventId},
        {"Title", QStringLiteral("Anna & Ben")},
        {"ReportName", QStringLiteral("Gifts by Guests")},
        {"Criteria", QString()},
        {"DateFormat", QStringLiteral("mm/dd/yyyy")},
    };
    for (const auto& [name, value] : properties)
        reportlib::contract::setPropertyByName(report.get(), QString::fromLatin1(name), value);
    QString error = report->Run();
    if (error.isEmpty())
        error = report->writePdf(QString::fromLocal8Bit(argv[1]));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
