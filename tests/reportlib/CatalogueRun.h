#pragma once
#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"

#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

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

// A report of the factory given `properties`, measured by the tests' fixed measure, then run: null
// (with a test failure) when it could not be made or its run failed.
std::unique_ptr<reportlib::ReportBase> ranWith(const char* name, const std::vector<std::pair<const char*, QVariant>>& properties);

// The labels, or the envelopes, of a piece as the labels and envelopes windows print them.
std::unique_ptr<reportlib::ReportBase> ranLabels(const QString& connectionString, bool envelopes, qint64 pieceId);

// The texts `control` printed over every page.
QStringList texts(const reportlib::ReportBase& report, const QString& control);

} // namespace cataloguerun
