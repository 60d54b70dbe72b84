#include "reportlib/layouts/rptGiftsByGuests.h"

#include "platform/Collation.h"
#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"

#include <algorithm>

namespace reportlib {

using kit::twips;
using namespace kit::literals;

namespace {

// The columns both halves of the source share: the family (through its primary person, never a
// "Guest Of" placeholder, and that person's place in the order of names) and the party.
QString familyColumns()
{
    return QStringLiteral("GroupIDs.Label AS Label, Parties.PartyName AS PartyName, PartyDetails.CasualLabel AS CasualLabel, "
                          "PartyDetails.PartyID AS PartyID, PartyDetails.GroupID AS GroupID, FamilyKeys.FamilyKey AS FamilyKey");
}

QString familyTables()
{
    return QStringLiteral(" FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID "
                          "INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID "
                          "INNER JOIN GuestNames ON GuestNames.GroupID = GroupIDs.GroupID "
                          "INNER JOIN FamilyKeys ON FamilyKeys.GuestID = GuestNames.GuestID");
}

QString primaryPerson()
{
    return QStringLiteral(" WHERE GuestNames.GuestOf = :no AND GuestNames.\"Type\" = 0");
}

// The place of each party in the one order of party names, as "PartyName COLLATE LOCALE" orders
// them (a missing name first, names alike sharing a place), as an SQL term over PartyID with its
// ids bound in `params`. A family's rows then sort by a number: the few parties' names are compared
// once, not for every pair of rows of a family.
QString partyPlaceTerm(ReportBase& report, SqlParams& params)
{
    struct Party {
        qint64 id = 0;
        QVariant name;
    };
    std::vector<Party> parties;
    for (const QVariantList& row : report.readLookup(QStringLiteral("SELECT PartyID, PartyName FROM Parties")).rows)
        parties.push_back({row.value(0).toLongLong(), row.value(1)});
    if (parties.empty())
        return QStringLiteral("NULL");
    const platform::ListCollator collator = platform::listCollator();
    const auto before = [&collator](const Party& a, const Party& b) {
        if (a.name.isNull() || b.name.isNull())
            return a.name.isNull() && !b.name.isNull();
        return collator.compare(a.name.toString(), b.name.toString()) < 0;
    };
    std::stable_sort(parties.begin(), parties.end(), before);
    QString term = QStringLiteral("CASE PartyID");
    int place = 0;
    for (std::size_t i = 0; i < parties.size(); ++i) {
        if (i > 0 && before(parties[i - 1], parties[i]))
            ++place;
        const QString id = QStringLiteral(":party%1").arg(i);
        term += QStringLiteral(" WHEN %1 THEN %2").arg(id).arg(place);
        params.emplace_back(id, parties[i].id);
    }
    return term + QStringLiteral(" END");
}

} // namespace

rptGiftsByGuests::rptGiftsByGuests(QObject* parent) : CatalogueReport(QStringLiteral("rptGiftsByGuests"), parent)
{
    auto [family, familyEnd] = addGroup(QStringLiteral("ghFamily"), Length::twips(1350), QStringLiteral("gfFamily"), Length::twips(450));
    // Families are told apart by their record, not by their label text.
    family->setGroupField(QStringLiteral("GroupID"));
    family->setKeepTogether(KeepTogether::All);
    family->addLabel(QStringLiteral("Label1"), twips(180, 90, 2070, 270), tr("Family Name:")).setFont(kit::arial(10, true));
    Field& name = family->addField(QStringLiteral("txtGroup"), twips(2340, 90, 6300, 270), QStringLiteral("Label"));
    name.setFont(kit::arial(10));
    name.setCanGrow(true);
    name.setKind(ValueKind::NameBlock);
    static const kit::Caption headings[] = {
        {"Label2", "Party", 90_tw, 2340_tw},
        {"Label4", "Given By", 2520_tw, 2520_tw},
        {"lblGDescription", "Gift Description", 5130_tw, 3960_tw},
        {"Label3", "Monetary Gift", 9180_tw, 1530_tw},
    };
    kit::addCaptions(*family, {.top = 1080_tw}, headings);

    auto [party, partyEnd] = addGroup(QStringLiteral("ghMainGift"), Length::twips(360), QStringLiteral("gfMainGift"), Length());
    party->setGroupField(QStringLiteral("PartyID"));
    static const kit::FieldColumn fields[] = {
        {"txtParty", "PartyName", 90_tw, 2340_tw},
        {"txtGivenBy", "CasualLabel", 2520_tw, 2520_tw, kit::NameBlock},
        {"txtGiftDescription", "MainGift", 5130_tw, 3960_tw},
    };
    kit::addFields(*party, {.top = 45_tw}, fields);
    Field& gift = kit::currencyField(*party, QStringLiteral("fldMonetaryGift"), twips(9180, 45, 1530, 270), QStringLiteral("MonetaryGift"));
    gift.setFont(kit::arial(9));

    // Only a row of an other gift prints a line, under the gift description.
    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(270));
    Field& other = detail.addField(QStringLiteral("Field4"), twips(5130, 0, 3960, 270), QStringLiteral("OtherGift"));
    other.setFont(kit::arial(9));
    other.setCanGrow(true);
    detail.onFormat([this, &detail] { detail.setVisible(hasRow() && !value(QStringLiteral("OtherGift")).isNull()); });

    familyEnd->addLabel(QStringLiteral("Label5"), twips(7200, 90, 1800, 270), tr("Total:")).setFont(kit::arial(9, true));
    Field& total = kit::currencyField(*familyEnd, QStringLiteral("fldTotalMonetaryGift"), twips(9180, 90, 1530, 270), QStringLiteral("MonetaryGift"));
    total.setSummary(Summary::Sum, QStringLiteral("ghFamily"));
    total.setFont(kit::arial(9, true));
    (void)partyEnd;
}

void rptGiftsByGuests::startReport()
{
    // Per family and party its main row first, then one row per other gift in the order entered.
    // An other gift without an item prints no text.
    // Families in the one order of names; a family's parties in the order of their names. A
    // family prints a row for each party and gift: its place in the order is worked out once, from
    // its primary person, whom every one of its rows names.
    SqlParams params{{QStringLiteral(":no"), db::yesNo(false)}};
    const QString partyPlace = partyPlaceTerm(*this, params);
    const QString familyKeys = QStringLiteral("WITH FamilyKeys AS MATERIALIZED (SELECT GuestNames.GuestID AS GuestID, ")
                               + platform::listedFamilyOrderBy(QStringLiteral("GuestNames"))
                               + QStringLiteral(" AS FamilyKey FROM GuestNames") + primaryPerson()
                               + QStringLiteral(" AND GuestNames.GroupID IN (SELECT GroupID FROM PartyDetails)) ");
    setSource(familyKeys
                  + QStringLiteral("SELECT Label, PartyName, CasualLabel, PartyID, GroupID, PartyOrder, MainGift, OtherGift, "
                                   "MonetaryGift, GiftOrder FROM (SELECT ")
                  + familyColumns()
                  + QStringLiteral(", 'A' AS PartyOrder, PartyDetails.GDescription AS MainGift, NULL AS OtherGift, "
                                   "PartyDetails.MonetaryGift AS MonetaryGift, 0 AS GiftOrder")
                  + familyTables() + primaryPerson() + QStringLiteral(" UNION ALL SELECT ") + familyColumns()
                  + QStringLiteral(", 'B', NULL, CAST(OtherGifts.Qty AS TEXT) || ' ' || OtherGifts.Item || "
                                   "CASE WHEN OtherGifts.Description IS NULL THEN ' ' ELSE ': ' || OtherGifts.Description END, "
                                   "0, OtherGifts.rowid")
                  + familyTables() + QStringLiteral(" INNER JOIN OtherGifts ON OtherGifts.PartyGroupID = PartyDetails.PartyGroupID")
                  + primaryPerson() + QStringLiteral(") AS Gifts ORDER BY FamilyKey, GroupID, ") + partyPlace
                  + QStringLiteral(", PartyID, PartyOrder, GiftOrder"),
              params);
}

} // namespace reportlib

#include "moc_rptGiftsByGuests.cpp"
