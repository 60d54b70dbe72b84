#include "reportlib/layouts/rptGiftsStore.h"

#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"

namespace reportlib {

using kit::twips;

namespace {

const SqlCriteria::ColumnMap& sortColumns()
{
    static const SqlCriteria::ColumnMap columns = {
        {QStringLiteral("Parties.PartyName"), QStringLiteral("Parties.PartyName")},
        {QStringLiteral("PartyDetails.FormalLabel"), QStringLiteral("PartyDetails.FormalLabel")},
        {QStringLiteral("PartyDetails.CasualLabel"), QStringLiteral("PartyDetails.CasualLabel")},
        {QStringLiteral("PartyDetails.GDescription"), QStringLiteral("PartyDetails.GDescription")},
        {QStringLiteral("GuestNames.GLName"), QStringLiteral("trim(GuestNames.GLName) COLLATE NOCASE")},
    };
    return columns;
}

} // namespace

rptGiftsStore::rptGiftsStore(QObject* parent) : CatalogueReport(QStringLiteral("rptGiftsStore"), Frame::withHeights(1110, 795), parent)
{
    addSection(SectionKind::ReportHeader, QStringLiteral("ReportTitle"), Length());
    pageHeader().addLine(QStringLiteral("Line1"), Length::twips(90), Length::twips(1080), Length::twips(10710), Length::twips(1080));

    auto [store, storeEnd] = addGroup(QStringLiteral("ghStore"), Length::twips(405), QStringLiteral("gfPartyName"), Length());
    // Stores compare without regard to case, as the database holds them.
    store->setGroupExpression([](const ReportBase& report) { return report.value(QStringLiteral("GStore")).toString().toLower(); });
    store->addLabel(QStringLiteral("lblStore"), twips(90, 90, 810, 270), tr("Store:")).setFont(kit::arial(10, true));
    store->addField(QStringLiteral("txtStore"), twips(900, 90, 3600, 270)).setFont(kit::arial(10, true));
    store->onFormat([this] {
        const QString name = value(QStringLiteral("GStore")).toString();
        field(QStringLiteral("txtStore"))->setText(name.isEmpty() ? tr("(Not Entered)") : name);
    });

    auto [headings, headingsEnd] = addGroup(QStringLiteral("ghDetail"), Length::twips(360), QStringLiteral("gfDetail"), Length());
    headings->setRepeat(Repeat::OnPage);
    const struct { const char* label; const char* heading; const char* field; const char* column; double left; double width; } columns[] = {
        {"lblAddress", "Guest's Address", "txtPartyDetails_Address", "FormalLabel", 90, 2610},
        {"lblGivenBy", "Casual Names", "txtPartyDetails_GivenBy", "CasualLabel", 2790, 2070},
        {"lblParty", "Party", "txtPartyName", "PartyName", 4950, 2160},
        {"sdsds", "Gift Description", "txtPartyDetails_GDescription", "GDescription", 7200, 3510},
    };
    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(360));
    for (const auto& c : columns) {
        headings->addLabel(QString::fromLatin1(c.label), twips(c.left, 45, c.width, 270), tr(c.heading)).setFont(kit::arial(9, true));
        Field& field = detail.addField(QString::fromLatin1(c.field), twips(c.left, 45, c.width, 270), QString::fromLatin1(c.column));
        field.setFont(kit::arial(9));
        field.setCanGrow(true);
    }
    (void)storeEnd;
    (void)headingsEnd;
}

void rptGiftsStore::startReport()
{
    // One row per family and party, the family's primary invitee standing for it; the store stays
    // the first sort key whatever the caller sorts by.
    static const SqlCriteria::ColumnMap columns = partyCriteria({"GroupIDs.Category", "PartyDetails.GReceived"});
    SqlParams params;
    const QString where = this->where().whereOn(columns, QStringLiteral("Invitees.\"Primary\" = :primary"), params);
    params.emplace_back(QStringLiteral(":primary"), db::yesNo(true));
    const QString order = sort().orderByOn(sortColumns(), QStringLiteral("coalesce(PartyDetails.GStore, '') COLLATE NOCASE"),
                                           QStringLiteral("Parties.PartyName, trim(GuestNames.GLName) COLLATE NOCASE"));
    setSource(QStringLiteral("SELECT Parties.PartyName AS PartyName, PartyDetails.FormalLabel AS FormalLabel, "
                             "PartyDetails.CasualLabel AS CasualLabel, PartyDetails.GDescription AS GDescription, "
                             "coalesce(PartyDetails.GStore, '') AS GStore, PartyDetails.GroupID AS GroupID "
                             "FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID "
                             "INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID "
                             "INNER JOIN GuestNames ON GuestNames.GroupID = GroupIDs.GroupID "
                             "INNER JOIN Invitees ON Invitees.GuestID = GuestNames.GuestID AND Invitees.PartyID = Parties.PartyID")
                  + where + order + QStringLiteral(", PartyDetails.PartyGroupID"),
              params);
}

} // namespace reportlib
