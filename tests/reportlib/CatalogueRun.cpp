#include "reportlib/CatalogueRun.h"

#include "reportlib/Report.h"
#include "support/WeddingFixture.h"

#include <gtest/gtest.h>

using namespace reportlib;
using reportlib::contract::setPropertyByName;

namespace cataloguerun {

std::unique_ptr<ReportBase> catalogueReport(const char* name, const WeddingFixture& wedding, const QList<contract::Condition>& where)
{
    Report factory;
    std::unique_ptr<ReportBase> report(static_cast<ReportBase*>(factory.GetNewReport(QString::fromLatin1(name))));
    EXPECT_NE(report, nullptr) << name;
    if (!report)
        return nullptr;
    const std::pair<const char*, QVariant> properties[] = {
        {"EventID", 1},
        {"TimeFormat", QStringLiteral("h:nn AP")},
        {"DateFormat", QStringLiteral("mm/dd/yyyy")},
        {"Title", QStringLiteral("Anna & Ben")},
        {"ConnectionString", wedding.connectionString()},
        {"SQLWhere", contract::criteriaValue(where)},
        {"Criteria", QString()},
        {"ReportName", QString::fromLatin1(name)},
    };
    for (const auto& [property, value] : properties)
        EXPECT_EQ(setPropertyByName(report.get(), QString::fromLatin1(property), value), QString()) << property;
    return report;
}

std::unique_ptr<ReportBase> ranReport(const char* name, const WeddingFixture& wedding, const QList<contract::Condition>& where)
{
    auto report = catalogueReport(name, wedding, where);
    if (!report)
        return nullptr;
    const QString error = report->Run();
    EXPECT_EQ(error, QString()) << name;
    return error.isEmpty() ? std::move(report) : nullptr;
}

QStringList texts(const ReportBase& report, const QString& control)
{
    QStringList out;
    for (const Page& page : report.pageModel().pages)
        out += page.textsOf(control);
    return out;
}

} // namespace cataloguerun
