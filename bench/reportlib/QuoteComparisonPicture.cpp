// Prints "Wedding Pros - Quote Comparison" of one category with seven worksheets (the budget
// worksheet and six quotes, so the page turns to landscape) to a PDF file, for the README's
// picture: quote_comparison_picture <file.pdf>, then pdftoppm -r 60 -png.
#include "GeneratedBudget.h"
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
        std::fprintf(stderr, "usage: quote_comparison_picture <file.pdf>\n");
        return 2;
    }
    const GeneratedWedding& wedding = benchmarkWedding(40);
    budgetbench::generateBudget(wedding.eventId, 2, 6, 60);
    reportlib::Report factory;
    std::unique_ptr<reportlib::ReportBase> report(
        static_cast<reportlib::ReportBase*>(factory.GetNewReport(QStringLiteral("Wedding Pros - Quote Comparison"))));
    const std::pair<const char*, QVariant> properties[] = {
        {"ConnectionString", edition::databasePath()},
        {"EventID", wedding.eventId},
        {"Title", QStringLiteral("Anna & Ben")},
        {"ReportName", QStringLiteral("Wedding Pros - Quote Comparison")},
        {"Criteria", QStringLiteral("Category Category 2")},
        {"SQLWhere", reportlib::contract::criteriaValue({{QStringLiteral("Vendors.CategoryID ="), 2}})},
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
