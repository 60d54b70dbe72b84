#pragma once
// The printed pieces' reports as the program makes them: by the report library's own factory.
#include "labels/PieceReport.h"
#include "platform/DialogSeam.h"
#include "platform/ScopedSeam.h"
#include "reportlib/ReportMessages.h"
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

// The reports' messages shown as the program shows them, through the dialog seam in force (which a
// test replaces with scripted answers or real modal boxes), while it lives.
class ReportMessagesAsShown final : public platform::ScopedSeam<reportlib::MessageHost> {
public:
    ReportMessagesAsShown() : ScopedSeam(reportlib::messageHost(), reportlib::setMessageHost) {}
    platform::MsgAnswer show(const platform::MessageRequest& request) override
    {
        return platform::dialogs().message(nullptr, request);
    }
};

} // namespace stationerytest
