// Prints "Wedding Pros - Quote Comparison" of one category with seven worksheets (the budget
// worksheet and six quotes, so the page turns to landscape) to a PDF file, for the README's
// picture: quote_comparison_picture <file.pdf>, then pdftoppm -r 60 -png.
#include "reportlib/GeneratedBudget.h"
#include "ReportPicture.h"

int main(int argc, char** argv)
{
    return reportpicture::printReport(argc, argv, "quote_comparison_picture", "Wedding Pros - Quote Comparison", [] {
        const GeneratedWedding& wedding = benchmarkWedding(40);
        budgetbench::generateBudget(wedding.eventId, 2, 6, 60);
        reportpicture::Properties properties = reportpicture::catalogueProperties("Wedding Pros - Quote Comparison", wedding.eventId);
        properties.emplace_back("Criteria", QStringLiteral("Category Category 2"));
        properties.emplace_back("SQLWhere", reportlib::contract::criteriaValue({{QStringLiteral("Vendors.CategoryID ="), 2}}));
        return properties;
    });
}
