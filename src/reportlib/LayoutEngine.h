#pragma once
#include "platform/TextMeasure.h"
#include "reportlib/PageModel.h"

class CDBConnection;

namespace reportlib {

class ReportBase;
class Control;

// What the engine needs of a report beyond its layout (sections, controls, page settings, which
// the report shows to anyone): its events, its rows, its data connection and the state of the run.
class RunHooks {
public:
    virtual ~RunHooks() = default;

    virtual void reportStart() = 0;
    virtual void noData() = 0;
    virtual void pageStart() = 0;
    virtual void reportEnd() = 0;

    // Reads the rows of the source; called once, after report start.
    virtual void openRows() = 0;
    virtual int rowCount() const = 0;
    // -1: no row is current.
    virtual int currentRow() const = 0;
    virtual void setCurrentRow(int row) = 0;
    virtual void setPageNumber(int page) = 0;

    virtual bool isCancelled() const = 0;
    virtual bool stopRequested() const = 0;
    // Called every few rows with the number laid out so far.
    virtual void rowsDone(int rows) = 0;

    // The connection the rows came through (null without one), for sub-reports on the same file.
    virtual std::shared_ptr<CDBConnection> dataConnection() const = 0;
    virtual std::shared_ptr<const platform::TextMeasure> measure() const = 0;
};

// Runs a report: fires its events, reads its rows and lays its sections out into pages (or, for a
// sub-report, into one band that its parent's section holds).
class LayoutEngine {
public:
    LayoutEngine(ReportBase& report, RunHooks& hooks);
    void layoutPages(PageModel& model);
    Band layoutBand(Length width);

private:
    class Run;
    ReportBase& m_report;
    RunHooks& m_hooks;
};

// Whether a control breaks its text at its width: where it may grow, where its box holds a second
// line, or where it is turned. A box of one line keeps its text on that line, whatever the font.
bool wrapsText(const Control& control, const platform::TextMeasure& measure);

} // namespace reportlib
