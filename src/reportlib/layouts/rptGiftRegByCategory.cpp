/*
 * Builds the registry-by-category layout: a category group header holding the category name and
 * the column headings, one detail line per registry item, and contents entries for each category
 * and each of its items. startReport then sets the source query. The catalogue's conditions on
 * category and store narrow that query. Its order delivers each category's rows together, which
 * the group keyed on CategoryID needs.
 */
#include "reportlib/layouts/rptGiftRegByCategory.h"

#include "reportlib/LayoutKit.h"

namespace reportlib {

using kit::twips;
using namespace kit::literals;

rptGiftRegByCategory::rptGiftRegByCategory(QObject* parent) : CatalogueReport(QStringLiteral("rptGiftRegByCategory"), parent)
{
    auto [category, categoryEnd] = addGroup(QStringLiteral("ghCategory"), Length::twips(810), QStringLiteral("gfCategory"), Length());
    // The group breaks on the id, not the name, so two categories sharing a name stay separate
    // groups. The ORDER BY puts CategoryID right after the name so that their rows do not
    // interleave.
    category->setGroupField(QStringLiteral("CategoryID"));
    category->setRepeat(Repeat::OnPage);
    Field& name = category->addField(QStringLiteral("txtCategory"), twips(90, 90, 5040, 315), QStringLiteral("Category"));
    name.setFont(kit::arial(11, true));

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(300));
    static const kit::Column columns[] = {
        {"lblitem", "Item", "txtItem", "Item", 90_tw, 2520_tw},
        {"lblAssignedTo", "Manufacturer", "txtAssignedTo", "Manufacturer", 2610_tw, 1440_tw},
        {"lblDescription", "Description", "txtDescription", "Description", 4050_tw, 3150_tw},
        {"lblDate", "Reg.", "txtRgstrd", "Rgstrd", 7200_tw, 540_tw},
        {"lblTime", "Rcv.", "txtRcvd", "Rcvd", 7740_tw, 540_tw},
        {"Label2", "Unit Cost", "txtCost", "Unit Price", 8280_tw, 990_tw, kit::Money},
        {"Label1", "Store", "txtStore", "Store", 9270_tw, 1440_tw},
    };
    // Each column's caption goes into the category header at 495 twips and its field into the
    // detail at 15 twips, with the same left edge and width. The headings therefore print with
    // every category, including where it repeats at the top of a page.
    kit::addColumns(*category, {.top = 495_tw}, detail, {.top = 15_tw}, columns);
    category->addLine(QStringLiteral("linHeadings"), Length::twips(90), Length::twips(780), Length::twips(10710), Length::twips(780));

    // Both the key and the entry text read the category header's printed name.
    const auto categoryText = [this] { return field(QStringLiteral("txtCategory"))->text(); };
    addContentsOnce(*category, categoryText, categoryText);
    detail.onFormat([this] {
        // Detail formats without a current row add nothing. The backslash nests an item under its
        // category, e.g. "Kitchen\Toaster".
        if (hasRow())
            addTableOfContents(field(QStringLiteral("txtCategory"))->text() + QLatin1Char('\\') + field(QStringLiteral("txtItem"))->text());
    });
    (void)categoryEnd;
}

const SqlCriteria::ColumnMap& rptGiftRegByCategory::registryCriteria()
{
    static const SqlCriteria::ColumnMap columns = {
        {QStringLiteral("RegistryCategories.CategoryID"), QStringLiteral("RegistryCategories.CategoryID")},
        {QStringLiteral("Stores.StoreID"), QStringLiteral("Stores.StoreID")},
    };
    return columns;
}

void rptGiftRegByCategory::startReport()
{
    // An item whose store is missing (0 or deleted) lists with an empty store.
    SqlParams params;
    // No extra condition is passed, so the WHERE clause comes only from the catalogue's
    // conditions, mapped through registryCriteria.
    const QString where = this->where().whereOn(registryCriteria(), {}, params);
    // Names sort by locale, with the ids as tiebreakers; GiftID last fixes the order of items that
    // share a name.
    setSource(QStringLiteral("SELECT RegistryCategories.CategoryID AS CategoryID, RegistryCategories.Category AS Category, "
                             "Registry.Item AS Item, Registry.Manufacturer AS Manufacturer, Registry.Description AS Description, "
                             "Stores.Store AS Store, Registry.Rgstrd AS Rgstrd, Registry.Rcvd AS Rcvd, Registry.\"Unit Price\" AS \"Unit Price\" "
                             "FROM RegistryCategories INNER JOIN Registry ON RegistryCategories.CategoryID = Registry.CategoryID "
                             "LEFT JOIN Stores ON Registry.StoreID = Stores.StoreID")
                  + where + QStringLiteral(" ORDER BY RegistryCategories.Category COLLATE LOCALE, RegistryCategories.CategoryID, "
                                           "Registry.Item COLLATE LOCALE, Registry.GiftID"),
              params);
}

} // namespace reportlib

#include "moc_rptGiftRegByCategory.cpp"
