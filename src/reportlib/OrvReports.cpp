// The entry of the library OrvReports, which the program loads at run time. It exports one
// function, which makes the factory `Report`; everything else stays inside the library.
#include "platform/DialogSeam.h"
#include "reportlib/Report.h"
#include "reportlib/ReportContract.h"

#include <QPrinter>

namespace {

// Sends the library's dialogs to the seam the program has in force at that moment (which its
// tests replace with scripted answers).
class HostDialogs : public platform::DialogSeam {
public:
    explicit HostDialogs(reportlib::contract::HostDialogs host) : m_host(host) {}
    platform::MsgAnswer message(QWidget* parent, const platform::MessageRequest& request) override
    {
        return m_host().message(parent, request);
    }
    QString fileName(QWidget* parent, const platform::FileRequest& request) override { return m_host().fileName(parent, request); }
    std::optional<QFont> font(QWidget* parent, const QFont& initial) override { return m_host().font(parent, initial); }
    std::optional<QColor> color(QWidget* parent, const QColor& initial) override { return m_host().color(parent, initial); }
    bool print(QWidget* parent, QPrinter& printer) override { return m_host().print(parent, printer); }

private:
    reportlib::contract::HostDialogs m_host;
};

} // namespace

extern "C" Q_DECL_EXPORT QObject* orvReportsNewFactory(reportlib::contract::HostDialogs hostDialogs)
{
    if (hostDialogs) {
        static HostDialogs forward(hostDialogs);
        platform::setDialogs(&forward);
    }
    return new reportlib::Report();
}
