/*
 * Builds and feeds the "Gifts by Party" report. The constructor lays out a party heading and
 * footer, a caption group, and one detail section per family. startReport() binds the query that
 * drives them: rows are ordered by party name, then by family, so each party heading gathers its
 * own families. As each detail row formats, formatFamily() hides the monetary line when the gift
 * is zero, appends the family's other gifts (read by a separate lookup) to the description, and
 * puts each tick's date in its checkbox caption. The footer sums MonetaryGift over the party
 * group.
 */
#include "reportlib/layouts/rptGiftsParty.h"

#include "platform/Collation.h"
#include "platform/DbValues.h"
#include "reportlib/LayoutKit.h"

namespace reportlib {

using kit::captioned;
using kit::twips;
using namespace kit::literals;

rptGiftsParty::rptGiftsParty(QObject* parent) : CatalogueReport(QStringLiteral("rptGiftsParty"), parent)
{
    auto [party, partyEnd] = addPartyGroup(Length::twips(1050), Length::twips(450));
    addPartyParticulars(*party, 3600, 5130, 1800, true);
    captioned(*party, "lblTheme", tr("Theme:"), 7920, 90, 720, "txtTheme", 2070, QStringLiteral("Theme"));

    auto [headings, headingsEnd] = addGroup(QStringLiteral("ghDetail"), Length::twips(360), QStringLiteral("gfDetail"), Length::twips(105));
    static const kit::Caption captions[] = {
        {"lblAddress", "Guest's Address", 90_tw, 2520_tw},
        {"lblGivenBy", "Given By", 2700_tw, 2250_tw},
        {"lblGDescription", "Gift Description", 5040_tw, 3060_tw},
        {"lblReceived", "Rcvd.", 8190_tw, 1260_tw},
        {"lblThankYou", "Thankyou", 9540_tw, 1170_tw},
    };
    kit::addCaptions(*headings, {.top = 45_tw}, captions);
    headings->addLine(QStringLiteral("linHeadings"), Length(), Length::twips(330), Length::twips(10800), Length::twips(330));

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(720));
    static const kit::FieldColumn fields[] = {
        {"txtPartyDetails_Address", "FormalLabel", 0_tw, 2610_tw, kit::NameBlock},
        {"txtPartyDetails_GivenBy", "CasualLabel", 2700_tw, 2250_tw, kit::NameBlock},
        {"txtPartyDetails_GDescription", "GDescription", 5040_tw, 3060_tw},
    };
    kit::addFields(detail, {.top = 90_tw}, fields);
    detail.addCheckBox(QStringLiteral("chkPartyDetails_GReceived"), twips(8190, 90, 1260, 270), QStringLiteral("GReceived")).setFont(kit::arial(9));
    detail.addCheckBox(QStringLiteral("chkPartyDetails_GThankYou"), twips(9450, 90, 1260, 270), QStringLiteral("GThankYou")).setFont(kit::arial(9));
    detail.addLabel(QStringLiteral("lblMonetaryGift"), twips(5040, 450, 1530, 270), tr("Monetary Gift:")).setFont(kit::arial(9, true));
    Field& gift = kit::currencyField(detail, QStringLiteral("fldMonetaryGift"), twips(6660, 450, 1440, 270), QStringLiteral("MonetaryGift"));
    gift.setFont(kit::arial(9));
    // formatFamily() sets visibility both ways on every row, so a monetary line hidden for one
    // family does not stay hidden for the next.
    detail.onFormat([this] { formatFamily(); });

    partyEnd->addLabel(QStringLiteral("lblTotalMonetaryGifts"), twips(4140, 90, 2430, 270), tr("Total Monetary Gifts:"))
        .setFont(kit::arial(9, true));
    // Each party's total is its own.
    Field& total = kit::currencyField(*partyEnd, QStringLiteral("fldTotalMonetaryGifts"), twips(6660, 90, 1440, 270), QStringLiteral("MonetaryGift"));
    // The sum is tied to the group named ghPartyName, so it restarts at each party heading rather
    // than running through the whole report.
    total.setSummary(Summary::Sum, QStringLiteral("ghPartyName"));
    total.setFont(kit::arial(9, true));
    (void)headingsEnd;
}

void rptGiftsParty::startReport()
{
    // One row per family and party, the family's primary invitee standing for it.
    static const SqlCriteria::ColumnMap columns = partyCriteria({"GroupIDs.Category", "PartyDetails.GReceived", "PartyDetails.GThankYou"});
    SqlParams params;
    // whereOn joins the caller's criteria to the primary-invitee condition and appends its own
    // parameters to params. That condition names :primary, so :primary must be bound just after.
    const QString where = this->where().whereOn(columns, QStringLiteral("Invitees.\"Primary\" = :primary"), params);
    params.emplace_back(QStringLiteral(":primary"), db::yesNo(true));
    // Party name comes first, then PartyID, so two parties of the same name still keep their
    // families apart. Within a party, families follow the listed-family order, and GroupID breaks
    // any remaining tie.
    setSource(QStringLiteral("SELECT ") + partyColumns()
                  + QStringLiteral(", Parties.Theme AS Theme, PartyDetails.FormalLabel AS FormalLabel, "
                                   "PartyDetails.CasualLabel AS CasualLabel, PartyDetails.GReceived AS GReceived, "
                                   "PartyDetails.GDateReceived AS GDateReceived, PartyDetails.GThankYou AS GThankYou, "
                                   "PartyDetails.GDateThankYou AS GDateThankYou, PartyDetails.GDescription AS GDescription, "
                                   "PartyDetails.MonetaryGift AS MonetaryGift, PartyDetails.GroupID AS GroupID, "
                                   "PartyDetails.PartyGroupID AS PartyGroupID")
                  + invitedFamilyTables()
                  + where
                  + QStringLiteral(" ORDER BY Parties.PartyName COLLATE LOCALE, Parties.PartyID, ")
                  + platform::listedFamilyOrderBy(QStringLiteral("GuestNames")) + QStringLiteral(", PartyDetails.GroupID"),
              params);
}

void rptGiftsParty::formatFamily()
{
    // Without a current row there are no values to read, so the controls are left as they stand.
    if (!hasRow())
        return;
    // A zero amount hides both the caption and the amount. For example, 0.00 hides them and 25.00
    // shows them.
    const bool hasMoney = !db::toMoney(value(QStringLiteral("MonetaryGift"))).isZero();
    label(QStringLiteral("lblMonetaryGift"))->setVisible(hasMoney);
    field(QStringLiteral("fldMonetaryGift"))->setVisible(hasMoney);

    const QString others = otherGifts(value(QStringLiteral("PartyGroupID")));
    if (!others.isEmpty()) {
        Field* description = field(QStringLiteral("txtPartyDetails_GDescription"));
        // An empty description is replaced by the other gifts. Otherwise they follow on a new
        // line: "Vase" with "2 Candles" gives "Vase\n2 Candles".
        description->setText(description->text().isEmpty() ? others : description->text() + QLatin1Char('\n') + others);
    }

    // Each tick is followed by its date.
    const struct { const char* box; const char* date; } ticks[] = {
        {"chkPartyDetails_GReceived", "GDateReceived"},
        {"chkPartyDetails_GThankYou", "GDateThankYou"},
    };
    // Each caption is set on every row, to the formatted date or to an empty text when the date is
    // Null, so no date is carried over from the previous family.
    for (const auto& t : ticks) {
        const QVariant date = value(QString::fromLatin1(t.date));
        controlAs<CheckBox>(QString::fromLatin1(t.box))
            ->setCaption(date.isNull() ? QString() : formats::format(date, ValueKind::Date, QLatin1String(formats::GeneralDate)));
    }
}

QString rptGiftsParty::otherGifts(const QVariant& partyGroupId)
{
    // A gift without an item text counts as empty, as does one without a quantity.
    const DbTable table = readLookup(
        QStringLiteral("SELECT CAST(Qty AS TEXT) || ' ' || Item FROM OtherGifts WHERE PartyGroupID = :id ORDER BY rowid"),
        {{QStringLiteral(":id"), partyGroupId}});
    QStringList gifts;
    for (const QVariantList& row : table.rows)
        gifts << row.value(0).toString();
    // With no rows the result is empty, which formatFamily() takes as nothing to append.
    return gifts.join(QLatin1Char('\n'));
}

} // namespace reportlib

#include "moc_rptGiftsParty.cpp"
