/*
 * Builds and feeds the "Gifts by Store" report: a title, a line under the page header, a store
 * group, a caption row, and one detail line per family and party. startReport() binds a query that
 * always sorts by store first, then by the caller's sort or by default party name and family. The
 * group expression folds each row's store to a lowercase, single-blanked key, so spellings that
 * differ only in case or inner blanks fall into one group. The heading prints the store with its
 * blanks collapsed, or "(Not Entered)" when it is empty.
 */
#include "reportlib/layouts/rptGiftsStore.h"

#include "platform/Collation.h"
#include "platform/DbValues.h"
#include "platform/TextValues.h"
#include "reportlib/LayoutKit.h"

namespace reportlib {

using kit::twips;
using namespace kit::literals;

rptGiftsStore::rptGiftsStore(QObject* parent) : CatalogueReport(QStringLiteral("rptGiftsStore"), Frame::withHeights(1110, 795), parent)
{
    addSection(SectionKind::ReportHeader, QStringLiteral("ReportTitle"), Length());
    pageHeader().addLine(QStringLiteral("Line1"), Length::twips(90), Length::twips(1080), Length::twips(10710), Length::twips(1080));

    // The footer has zero height, so a store group prints only its heading.
    auto [store, storeEnd] = addGroup(QStringLiteral("ghStore"), Length::twips(405), QStringLiteral("gfPartyName"), Length());
    // Stores compare as the list orders them: without regard to case, names that read the same
    // (a tab or two blanks inside) one store.
    store->setGroupExpression(
        [](const ReportBase& report) { return text::singleBlanked(report.value(QStringLiteral("GStore")).toString()).toLower(); });
    store->addLabel(QStringLiteral("lblStore"), twips(90, 90, 810, 270), tr("Store:")).setFont(kit::arial(10, true));
    store->addField(QStringLiteral("txtStore"), twips(900, 90, 3600, 270)).setFont(kit::arial(10, true));
    // The heading keeps the row's own case and only collapses blanks. Because the query coalesces
    // GStore to '', a Null store also shows "(Not Entered)".
    store->onFormat([this] {
        const QString name = value(QStringLiteral("GStore")).toString();
        const QString shown = text::singleBlanked(name);
        field(QStringLiteral("txtStore"))->setText(shown.isEmpty() ? tr("(Not Entered)") : shown);
    });

    Section& headings = addCaptionsGroup(Length::twips(360));
    static const kit::Column columns[] = {
        {"lblAddress", "Guest's Address", "txtPartyDetails_Address", "FormalLabel", 90_tw, 2610_tw, kit::NameBlock},
        {"lblGivenBy", "Casual Names", "txtPartyDetails_GivenBy", "CasualLabel", 2790_tw, 2070_tw, kit::NameBlock},
        {"lblParty", "Party", "txtPartyName", "PartyName", 4950_tw, 2160_tw},
        {"sdsds", "Gift Description", "txtPartyDetails_GDescription", "GDescription", 7200_tw, 3510_tw},
    };
    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(360));
    // addColumns puts each caption in the heading and its field in the detail, at the same left
    // edge and width.
    kit::addColumns(headings, {.top = 45_tw}, detail, {.top = 45_tw}, columns);
    (void)storeEnd;
}

void rptGiftsStore::startReport()
{
    // One row per family and party, the family's primary invitee standing for it; the store stays
    // the first sort key whatever the caller sorts by.
    static const SqlCriteria::ColumnMap columns = partyCriteria({"GroupIDs.Category", "PartyDetails.GReceived"});
    // These are the columns the caller may sort by within a store.
    static const SqlCriteria::ColumnMap sortColumns =
        familySort({"Parties.PartyName", "PartyDetails.GDescription"});
    SqlParams params;
    const QString where = this->where().whereOn(columns, QStringLiteral("Invitees.\"Primary\" = :primary"), params);
    params.emplace_back(QStringLiteral(":primary"), db::yesNo(true));
    // The coalesce matches the GStore column, so Null and empty stores sort together, just as they
    // share one group key. PartyGroupID is appended after the order as the final tie-break.
    const QString order = sort().orderByOn(sortColumns, QStringLiteral("coalesce(PartyDetails.GStore, '') COLLATE LOCALE"),
                                           QStringLiteral("Parties.PartyName COLLATE LOCALE, ") + platform::listedFamilyOrderBy(QStringLiteral("GuestNames")));
    setSource(QStringLiteral("SELECT Parties.PartyName AS PartyName, PartyDetails.FormalLabel AS FormalLabel, "
                             "PartyDetails.CasualLabel AS CasualLabel, PartyDetails.GDescription AS GDescription, "
                             "coalesce(PartyDetails.GStore, '') AS GStore, PartyDetails.GroupID AS GroupID")
                  + invitedFamilyTables()
                  + where + order + QStringLiteral(", PartyDetails.PartyGroupID"),
              params);
}

} // namespace reportlib

#include "moc_rptGiftsStore.cpp"
