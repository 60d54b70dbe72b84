#pragma once
#include "platform/Length.h"
#include "platform/TextMeasure.h"
#include "reportlib/PageModel.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace reportlib {

class Control;
class ReportBase;
class Section;
struct PageSettings;

// What the engine reads of a report's layout: its page settings and its sections by their place.
// The engine neither adds nor removes sections; it binds the current row into their controls as
// it prints them. `report` is only handed on to the layout's own expressions and group keys.
struct LayoutView {
    const PageSettings* page = nullptr;
    Section *reportHeader{}, *pageHeader{}, *detail{}, *pageFooter{}, *reportFooter{};
    // Outer groups first.
    std::vector<Section*> groupHeaders;
    std::vector<Section*> groupFooters;
    const ReportBase* report = nullptr;
};

// What the engine needs of a report beyond its layout: its events, its rows and the state of the run.
class RunHooks {
public:
    virtual ~RunHooks() = default;

    // The layout as report start has left it (its handler may turn the page or add sections);
    // asked once, after report start.
    virtual LayoutView layout() = 0;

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
    // A column of the current row; no value without a current row or without such a column.
    virtual QVariant value(const QString& column) const = 0;
    virtual int pageNumber() const = 0;
    virtual void setPageNumber(int page) = 0;

    virtual bool isCancelled() const = 0;
    virtual bool stopRequested() const = 0;
    // Called every few rows with the number laid out so far.
    virtual void rowsDone(int rows) = 0;

    // Runs `child`, the report a section's sub-report control holds, into one band `width` wide,
    // on this report's connection and text measure.
    virtual Band layoutSubReport(ReportBase& child, Length width) = 0;
    virtual std::shared_ptr<const platform::TextMeasure> measure() const = 0;
};

// Runs a report: fires its events, reads its rows and lays its sections out into pages (or, for a
// sub-report, into one band that its parent's section holds). The layout must have a detail section.
class LayoutEngine {
public:
    explicit LayoutEngine(RunHooks& hooks);
    void layoutPages(PageModel& model);
    Band layoutBand(Length width);

private:
    RunHooks& m_hooks;
};

// Whether a control breaks its text at its width: where it may grow, where its box holds a second
// line, or where it is turned. A box of one line keeps its text on that line, whatever the font.
bool wrapsText(const Control& control, const platform::TextMeasure& measure);

} // namespace reportlib
