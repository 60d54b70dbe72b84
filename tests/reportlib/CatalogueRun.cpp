#include "reportlib/CatalogueRun.h"

#include "reportlib/layouts/LayoutTable.h"
#include "support/WeddingFixture.h"

#include <gtest/gtest.h>

namespace cataloguerun {

using namespace reportlib;

std::unique_ptr<ReportBase> made(const char* name, const QString& connectionString, const QList<contract::Condition>& where,
                                 const QVariant& orderBy)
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
        {"ConnectionString", connectionString},
        {"SQLWhere", contract::criteriaValue(where)},
        {"Criteria", QString()},
        {"ReportName", QString::fromLatin1(name)},
    };
    for (const auto& [property, value] : properties)
        EXPECT_EQ(contract::setPropertyByName(report.get(), QString::fromLatin1(property), value), QString()) << property;
    if (orderBy.isValid()) {
        EXPECT_EQ(contract::setPropertyByName(report.get(), QStringLiteral("SQLOrderBy"), orderBy), QString());
    }
    return report;
}

std::unique_ptr<ReportBase> ran(const char* name, const QString& connectionString, const QList<contract::Condition>& where,
                                const QVariant& orderBy)
{
    auto report = made(name, connectionString, where, orderBy);
    if (!report)
        return nullptr;
    const QString error = report->Run();
    EXPECT_EQ(error, QString()) << name;
    return error.isEmpty() ? std::move(report) : nullptr;
}

std::unique_ptr<ReportBase> catalogueReport(const char* name, const WeddingFixture& wedding, const QList<contract::Condition>& where)
{
    return made(name, wedding.connectionString(), where);
}

std::unique_ptr<ReportBase> ranReport(const char* name, const WeddingFixture& wedding, const QList<contract::Condition>& where)
{
    return ran(name, wedding.connectionString(), where);
}

QStringList texts(const ReportBase& report, const QString& control)
{
    QStringList out;
    for (const Page& page : report.pageModel().pages)
        out += page.textsOf(control);
    return out;
}

} // namespace cataloguerun
