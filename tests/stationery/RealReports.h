#pragma once
// The printed pieces' reports as the program makes them: by the report library's own factory.
#include "labels/PieceReport.h"
#include "reportlib/layouts/LayoutTable.h"

#include <memory>

namespace stationerytest {

inline labels::MadeReport realReport(const QString& name)
{
    labels::MadeReport made;
    auto factory = std::make_unique<reportlib::Report>();
    made.report.reset(factory->GetNewReport(name));
    made.factory = std::move(factory);
    return made;
}

} // namespace stationerytest
