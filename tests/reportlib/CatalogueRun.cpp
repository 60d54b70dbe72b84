/*
 * Builds catalogue reports through the factory by name and gives them the properties the catalogue
 * gives, reporting problems as gtest failures rather than by throwing. `made` is the base: it sets
 * a fixed event, formats and title, plus the caller's connection, criteria and optional order.
 * `ran` runs what `made` returns and keeps it only when the run's error text is empty, and the two
 * wedding wrappers pass the fixture's connection to these. `ranWith` takes any property list,
 * swaps in the tests' fixed text measure and runs. `ranLabels` feeds it one labels or envelopes
 * sheet, and `texts` gathers a control's printed texts.
 */
#include "reportlib/CatalogueRun.h"

#include "reportlib/EngineFixture.h"
#include "reportlib/layouts/LayoutTable.h"
#include "support/WeddingFixture.h"

#include <gtest/gtest.h>

namespace cataloguerun {

using namespace reportlib;

std::unique_ptr<ReportBase> made(const char* name, const QString& connectionString, const QList<contract::Condition>& where,
                                 const QVariant& orderBy)
{
    Report factory;
    // The factory's object is cast straight to ReportBase, so only names of reports deriving from
    // it belong here.
    std::unique_ptr<ReportBase> report(static_cast<ReportBase*>(factory.GetNewReport(QString::fromLatin1(name))));
    EXPECT_NE(report, nullptr) << name;
    if (!report)
        return nullptr;
    // The criteria go in as one value built by contract::criteriaValue; an empty list still sets
    // SQLWhere.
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
    // An invalid QVariant, the default, leaves SQLOrderBy unset, so the report keeps its own
    // order.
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
    // std::move is needed because the conditional operator would otherwise try to copy the
    // unique_ptr. On a failed run the report is destroyed here and the caller gets null.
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

std::unique_ptr<ReportBase> ranWith(const char* name, const std::vector<std::pair<const char*, QVariant>>& properties)
{
    Report factory;
    std::unique_ptr<ReportBase> report(static_cast<ReportBase*>(factory.GetNewReport(QString::fromLatin1(name))));
    EXPECT_NE(report, nullptr) << name;
    if (!report)
        return nullptr;
    for (const auto& [property, value] : properties)
        EXPECT_EQ(contract::setPropertyByName(report.get(), QString::fromLatin1(property), value), QString()) << property;
    // The measure is set after the properties and before Run, so the run lays out text with it.
    report->setTextMeasure(std::make_shared<enginetest::FixedMeasure>());
    const QString error = report->Run();
    EXPECT_EQ(error, QString()) << name;
    return error.isEmpty() ? std::move(report) : nullptr;
}

std::unique_ptr<ReportBase> ranLabels(const QString& connectionString, bool envelopes, qint64 pieceId)
{
    // Sizes are in twips. Envelopes print one across on 13680 × 5940 paper, which is 9.5 × 4.125
    // inches. Labels print three across on 12240 × 15840 letter paper. HPitch 3960 against
    // LabelWidth 3780 leaves 180 twips between columns.
    return ranWith("rptLabels", {{"ConnectionString", connectionString}, {"Envelopes", envelopes}, {"PaperSetupID", pieceId},
                                 {"PaperWidth", envelopes ? 13680 : 12240}, {"PaperHeight", envelopes ? 5940 : 15840},
                                 {"Width", 13680}, {"Height", 5940}, {"TMargin", 720}, {"LMargin", 270},
                                 {"NumberAcross", envelopes ? 1 : 3}, {"LabelWidth", 3780}, {"LabelHeight", 1440},
                                 {"HPitch", 3960}, {"VPitch", 1440}, {"LAlignment", 0}, {"AutoPositionContent", true},
                                 {"AutoPositionReturn", true}, {"FontName", QStringLiteral("Arial")}, {"FontSize", 10.0},
                                 {"FontBold", false}, {"FontItalic", false}, {"FontColor", 0}});
}

QStringList texts(const ReportBase& report, const QString& control)
{
    QStringList out;
    // Texts are appended page by page, so the list keeps print order.
    for (const Page& page : report.pageModel().pages)
        out += page.textsOf(control);
    return out;
}

} // namespace cataloguerun
