#pragma once
#include "reportlib/ReportFactory.h"

// The factory's tables: the layouts this library holds and the names it answers to. Both live in
// LayoutTable.cpp, where a new report adds its lines.
namespace reportlib {

// The names, in the order they are compared.
const std::vector<ReportEntry>& reportEntries();
// A new report of the layout `layout` (a class name such as "rptChecklist"), or nullptr when the
// library holds no such layout.
std::unique_ptr<ReportBase> makeLayout(const QString& layout);
// makeReport over the layouts this library holds.
std::unique_ptr<ReportBase> makeReport(const ReportEntry& entry, QString* why);

// The factory the program loads: every name of reportEntries() over the layouts of makeLayout().
class Report : public ReportFactory {
public:
    explicit Report(QObject* parent = nullptr);
};

} // namespace reportlib
