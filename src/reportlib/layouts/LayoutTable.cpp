/*
 * Holds the two tables behind the report factory. layouts pairs each layout name with a maker of a
 * fresh report object. reportEntries lists the catalogue entries, each naming a layout with preset
 * property values and sections to hide. makeLayout looks a name up among the layouts, and both
 * makeReport and the Report factory are built on that lookup and the entry table. Both tables are
 * function-local statics, built on first use and shared after.
 */
#include "reportlib/layouts/LayoutTable.h"

#include "reportlib/ReportBase.h"
#include "reportlib/layouts/rptBudgetDetail.h"
#include "reportlib/layouts/rptBudgetSummary.h"
#include "reportlib/layouts/rptChecklist.h"
#include "reportlib/layouts/rptFamilyAndFriends.h"
#include "reportlib/layouts/rptGiftRegByCategory.h"
#include "reportlib/layouts/rptGiftRegByStore.h"
#include "reportlib/layouts/rptGiftsByGuests.h"
#include "reportlib/layouts/rptGiftsParty.h"
#include "reportlib/layouts/rptGiftsStore.h"
#include "reportlib/layouts/rptGuestADInfo.h"
#include "reportlib/layouts/rptGuestHotel.h"
#include "reportlib/layouts/rptGuestList.h"
#include "reportlib/layouts/rptGuestTables.h"
#include "reportlib/layouts/rptLabels.h"
#include "reportlib/layouts/rptMasterBudget.h"
#include "reportlib/layouts/rptMenuSelections.h"
#include "reportlib/layouts/rptMusic.h"
#include "reportlib/layouts/rptPartyAttendance.h"
#include "reportlib/layouts/rptPartyStats.h"
#include "reportlib/layouts/rptPayment.h"
#include "reportlib/layouts/rptRSVP.h"
#include "reportlib/layouts/rptRSVPDetail.h"
#include "reportlib/layouts/rptStationery.h"
#include "reportlib/layouts/rptTableAssign.h"
#include "reportlib/layouts/rptTravelSummary.h"
#include "reportlib/layouts/rptVendorSummary.h"
#include "reportlib/layouts/rptWPDetail.h"
#include "reportlib/layouts/rptWeddingParty.h"

#include <functional>

// The factory's tables: the layouts the library holds, and the names it answers to.
namespace reportlib {
namespace {

using Maker = std::function<std::unique_ptr<ReportBase>()>;

// The lambda captures nothing; each call of it default-constructs a new T and hands over
// ownership.
template <class T> std::pair<QString, Maker> layout(const char* name)
{
    return {QString::fromLatin1(name), [] { return std::make_unique<T>(); }};
}

// Every layout the library holds; a new report adds its line here, and its catalogue entry takes
// a FormID (db/35-seed-reports.sql) from its group's block: 10-19 budget and wedding
// professionals, 20-29 checklists, 30-39 guest lists, RSVPs, menu selections and party statistics,
// 40-49 travel, hotel and tables, 50-59 registry and gifts, 60-69 family and friends, wedding
// party, music and attendance.
const std::vector<std::pair<QString, Maker>>& layouts()
{
    // Built once on first call. A name must match an entry's layout string exactly; if a name
    // appeared twice, makeLayout would always return the first one.
    static const std::vector<std::pair<QString, Maker>> table = {
        layout<rptChecklist>("rptChecklist"),
        layout<rptGiftRegByCategory>("rptGiftRegByCategory"),
        layout<rptGiftRegByStore>("rptGiftRegByStore"),
        layout<rptGiftsByGuests>("rptGiftsByGuests"),
        layout<rptGiftsParty>("rptGiftsParty"),
        layout<rptGiftsStore>("rptGiftsStore"),
        layout<rptGuestList>("rptGuestList"),
        layout<rptMenuSelections>("rptMenuSelections"),
        layout<rptPartyStats>("rptPartyStats"),
        layout<rptRSVP>("rptRSVP"),
        layout<rptRSVPDetail>("rptRSVPDetail"),
        // Travel, hotel and tables.
        layout<rptGuestADInfo>("rptGuestADInfo"),
        layout<rptGuestHotel>("rptGuestHotel"),
        layout<rptGuestTables>("rptGuestTables"),
        layout<rptTableAssign>("rptTableAssign"),
        layout<rptTravelSummary>("rptTravelSummary"),
        // Labels, envelopes and stationery (no catalogue entries: their windows ask for them).
        layout<rptLabels>("rptLabels"),
        layout<rptStationery>("rptStationery"),
        // Family and friends, wedding party, music and attendance.
        layout<rptFamilyAndFriends>("rptFamilyAndFriends"),
        layout<rptWeddingParty>("rptWeddingParty"),
        layout<rptMusic>("rptMusic"),
        layout<rptPartyAttendance>("rptPartyAttendance"),
        // Budget and wedding professionals.
        layout<rptBudgetDetail>("rptBudgetDetail"),
        layout<rptBudgetSummary>("rptBudgetSummary"),
        layout<rptMasterBudget>("rptMasterBudget"),
        layout<rptPayment>("rptPayment"),
        layout<rptVendorSummary>("rptVendorSummary"),
        layout<rptWPDetail>("rptWPDetail"),
    };
    return table;
}

// The display name is read as UTF-8 and the layout name as Latin-1; the preset values and hidden
// section names are moved into the entry.
ReportEntry entry(const char* name, const char* layout, std::vector<std::pair<QString, QVariant>> preset = {},
                  QStringList hidden = {})
{
    return {QString::fromUtf8(name), QString::fromLatin1(layout), std::move(preset), std::move(hidden)};
}

} // namespace

const std::vector<ReportEntry>& reportEntries()
{
    const QString worksheet = QStringLiteral("WorkSheetType");
    const QString mode = QStringLiteral("Mode");
    // Several entries share one layout and differ only by preset, for example rptGuestADInfo with
    // Mode 0 for arrivals and 1 for departures. "Wedding Pros - Contact Information" hides four
    // sections of rptWPDetail. An empty layout name, as for "Checklist - Calendar", matches no
    // layout in the table.
    static const std::vector<ReportEntry> table = {
        entry("Master Budget Summary", "rptMasterBudget"),
        entry("Budget Summary", "rptBudgetSummary"),
        entry("Budget Worksheets", "rptBudgetDetail", {{worksheet, QVariant::fromValue<qint16>(0)}}),
        entry("Checklist - Calendar", ""),
        entry("Checklist - Tabular", "rptChecklist"),
        entry("Gift Registry by Category", "rptGiftRegByCategory"),
        entry("Gift Registry by Store", "rptGiftRegByStore"),
        entry("Gifts by Party", "rptGiftsParty"),
        entry("Gifts by Store", "rptGiftsStore"),
        entry("Gifts by Guests", "rptGiftsByGuests"),
        entry("Family And Friends", "rptFamilyAndFriends"),
        entry("Guest Arrival Information", "rptGuestADInfo", {{mode, QVariant::fromValue<qint16>(0)}}),
        entry("Guest Departure Information", "rptGuestADInfo", {{mode, QVariant::fromValue<qint16>(1)}}),
        entry("Guest Hotel Information", "rptGuestHotel"),
        entry("Guest List - with notes", "rptGuestList", {{QStringLiteral("DisplayNotes"), true}}),
        entry("Guest List - without notes", "rptGuestList", {{QStringLiteral("DisplayNotes"), false}}),
        entry("Guest Party Attendance", "rptPartyAttendance"),
        entry("Guest Menu Selections", "rptMenuSelections"),
        entry("Table Assignments By Guest", "rptGuestTables"),
        entry("Table Assignments By Table", "rptTableAssign"),
        entry("Guest Travel Summary", "rptTravelSummary"),
        entry("Music Selections", "rptMusic"),
        entry("Party Statistics", "rptPartyStats"),
        entry("RSVPs - One-line", "rptRSVP"),
        entry("RSVPs - Detailed", "rptRSVPDetail"),
        entry("Stationery", "rptStationery"),
        entry("Wedding Party", "rptWeddingParty"),
        entry("Wedding Pros - Estimates", "rptWPDetail", {{worksheet, QVariant::fromValue<qint16>(2)}}),
        entry("Wedding Pros - Contact Information", "rptWPDetail", {},
              {QStringLiteral("ghDetail"), QStringLiteral("Detail"), QStringLiteral("gfDetail"), QStringLiteral("gfCompanyInfo")}),
        entry("Wedding Pros - Payment Schedule", "rptPayment"),
        entry("Wedding Pros - Quote Comparison", "rptVendorSummary"),
        entry("rptLabels", "rptLabels"),
    };
    return table;
}

// Linear search with an exact, case-sensitive comparison; a name not in the table yields nullptr.
std::unique_ptr<ReportBase> makeLayout(const QString& name)
{
    for (const auto& [layoutName, make] : layouts())
        if (layoutName == name)
            return make();
    return nullptr;
}

// Passes makeLayout as the maker, so an entry's layout string is resolved through the table above;
// `why` is handed on unchanged.
std::unique_ptr<ReportBase> makeReport(const ReportEntry& entry, QString* why) { return makeReport(entry, &makeLayout, why); }

// The factory is given the same entry table and maker, so it and makeReport resolve names alike.
Report::Report(QObject* parent) : ReportFactory(reportEntries(), &makeLayout, parent) {}

} // namespace reportlib
