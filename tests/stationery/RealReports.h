#pragma once
// The printed pieces' reports as the program makes them: by the report library's own factory.
#include "labels/PieceReport.h"
#include "platform/DialogSeam.h"
#include "platform/ScopedSeam.h"
#include "reportlib/ReportBase.h"
#include "reportlib/ReportMessages.h"
#include "reportlib/layouts/LayoutTable.h"
#include "reports/frmPreview.h"

#include <QString>
#include <memory>

namespace stationerytest {

// The reports' messages shown through the dialog seam in force, as the program's library shows
// them once the program has loaded it.
class ProgramReportMessages final : public reportlib::MessageHost {
public:
    platform::MsgAnswer show(const platform::MessageRequest& request) override
    {
        return platform::dialogs().message(nullptr, request);
    }
};

// As the library's entry makes its factory for the program: with the program's dialog seam as the
// reports' way to show messages.
inline labels::MadeReport realReport(const QString& name)
{
    static ProgramReportMessages messages;
    reportlib::setMessageHost(&messages);
    labels::MadeReport made;
    auto factory = std::make_unique<reportlib::Report>();
    made.report.reset(factory->GetNewReport(name));
    made.factory = std::move(factory);
    return made;
}

// While it lives the pieces' reports are the program's own, and a preview that opens writes its
// report as PDF to `path` instead of showing it; `error` gets what writing said (empty: written).
class ReportsPrintedTo {
public:
    ReportsPrintedTo(const QString& path, QString& error)
    {
        labels::setReportMaker(realReport);
        labels::setPreviewShow([path, &error](frmPreview& preview) {
            if (auto* report = qobject_cast<reportlib::ReportBase*>(preview.report()))
                error = report->writePdf(path);
        });
    }
    ~ReportsPrintedTo()
    {
        labels::setReportMaker(nullptr);
        labels::setPreviewShow(nullptr);
    }
    ReportsPrintedTo(const ReportsPrintedTo&) = delete;
    ReportsPrintedTo& operator=(const ReportsPrintedTo&) = delete;
};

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
