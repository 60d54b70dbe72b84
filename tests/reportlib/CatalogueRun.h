#pragma once
#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"

#include <QStringList>
#include <memory>

class WeddingFixture;

// A catalogue report made by the factory and given what the catalogue gives it, then run.
namespace cataloguerun {

// The report, not run yet; null (with a test failure) when it could not be made.
std::unique_ptr<reportlib::ReportBase> made(const char* name, const QString& connectionString,
                                            const QList<reportlib::contract::Condition>& where = {}, const QVariant& orderBy = {});

// The same, run: null (with a test failure) when it could not be made or its run failed.
std::unique_ptr<reportlib::ReportBase> ran(const char* name, const QString& connectionString,
                                           const QList<reportlib::contract::Condition>& where = {}, const QVariant& orderBy = {});

// `made` and `ran` on the small wedding of the guest reports.
std::unique_ptr<reportlib::ReportBase> catalogueReport(const char* name, const WeddingFixture& wedding,
                                                       const QList<reportlib::contract::Condition>& where = {});
std::unique_ptr<reportlib::ReportBase> ranReport(const char* name, const WeddingFixture& wedding,
                                                 const QList<reportlib::contract::Condition>& where = {});

// The texts `control` printed over every page.
QStringList texts(const reportlib::ReportBase& report, const QString& control);

} // namespace cataloguerun
