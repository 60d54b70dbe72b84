#pragma once
#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"

#include <QStringList>
#include <memory>

class WeddingFixture;

// Catalogue reports made by the factory and given what the catalogue gives them, on the small
// wedding of the guest reports.
namespace cataloguerun {

std::unique_ptr<reportlib::ReportBase> catalogueReport(const char* name, const WeddingFixture& wedding,
                                                       const QList<reportlib::contract::Condition>& where = {});

// The same, run: null when it could not be made or its run failed.
std::unique_ptr<reportlib::ReportBase> ranReport(const char* name, const WeddingFixture& wedding,
                                                 const QList<reportlib::contract::Condition>& where = {});

// The texts `control` printed over every page.
QStringList texts(const reportlib::ReportBase& report, const QString& control);

} // namespace cataloguerun
