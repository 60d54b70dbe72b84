// The entry of the library OrvReports, which the program loads at run time. It exports one
// function, which makes the factory `Report`; everything else stays inside the library.
#include "platform/DialogSeam.h"
#include "reportlib/ReportContract.h"
#include "reportlib/ReportMessages.h"
#include "reportlib/layouts/LayoutTable.h"

namespace {

// Shows the reports' messages through the dialog seam the program has in force at that moment
// (which its tests replace with scripted answers).
class HostMessages : public reportlib::MessageHost {
public:
    explicit HostMessages(reportlib::contract::HostDialogs host) : m_host(host) {}
    platform::MsgAnswer show(const platform::MessageRequest& request) override { return m_host().message(nullptr, request); }

private:
    reportlib::contract::HostDialogs m_host;
};

} // namespace

extern "C" Q_DECL_EXPORT QObject* orvReportsNewFactory(reportlib::contract::HostDialogs hostDialogs)
{
    if (hostDialogs) {
        static HostMessages messages(hostDialogs);
        reportlib::setMessageHost(&messages);
    }
    return new reportlib::Report();
}
