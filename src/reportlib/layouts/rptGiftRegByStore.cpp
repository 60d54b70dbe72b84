/*
 * Lays out the registry-by-store report as two nested groups, store and then category, over one
 * detail line per item. The store header shows the store's name, its contact fields and an address
 * block that its format handler assembles from four columns. The store footer forces a page break
 * after each store. The query in startReport orders rows by store, then category, then item. Each
 * group key (StoreID, CategoryID) therefore changes only where its heading should print. The
 * contents get one entry per store and one per store and category.
 */
#include "reportlib/layouts/rptGiftRegByStore.h"

#include "platform/TextValues.h"
#include "reportlib/Formats.h"
#include "reportlib/LayoutKit.h"
#include "reportlib/layouts/rptGiftRegByCategory.h"

#include <algorithm>
#include <iterator>

namespace reportlib {

using kit::captioned;
using kit::twips;
using namespace kit::literals;

rptGiftRegByStore::rptGiftRegByStore(QObject* parent) : CatalogueReport(QStringLiteral("rptGiftRegByStore"), parent)
{
    auto [store, storeEnd] = addGroup(QStringLiteral("ghStore"), Length::twips(1260), QStringLiteral("gfStore"), Length::twips(135));
    // Items whose store is missing come through the LEFT JOIN with a NULL StoreID and so fall into
    // one shared group; stores that share a name remain separate groups.
    store->setGroupField(QStringLiteral("StoreID"));
    store->setRepeat(Repeat::OnPage);
    // Every store starts on a page of its own.
    storeEnd->setNewPage(NewPage::After);
    captioned(*store, "lblStore", tr("Store:"), 90, 180, 900, "txtStore", 3330, QStringLiteral("Store"));
    Field& address = store->addField(QStringLiteral("txtLabel"), twips(990, 450, 3330, 810));
    address.setFont(kit::arial(9));
    address.setKind(ValueKind::NameBlock);
    // The address block is whole or missing: a store without its address, city, state or postal
    // code prints none.
    store->onFormat([this, &address] {
        // Without a current row the handler returns and leaves the address text unchanged.
        if (!hasRow())
            return;
        const QVariant parts[] = {value(QStringLiteral("Address")), value(QStringLiteral("City")),
                                  value(QStringLiteral("State")), value(QStringLiteral("PostalCode"))};
        // Only SQL NULL counts as missing: an empty string still lets the block print. Example:
        // Address and City set but PostalCode NULL gives whole = false and an empty block.
        const bool whole = std::none_of(std::begin(parts), std::end(parts), [](const QVariant& part) { return part.isNull(); });
        // The joined parts are formatted as a NameBlock, the same kind the field is set to.
        address.setText(whole ? formats::format(text::addressBlock({parts[0].toString(), parts[1].toString(), parts[2].toString(),
                                                                    parts[3].toString()},
                                                                   {u", ", u"  ", u"\n"}),
                                                ValueKind::NameBlock, {})
                              : QString());
    });
    captioned(*store, "lblContact", tr("Contact:"), 4590, 180, 810, "Field4", 1440, QStringLiteral("Contact"));
    captioned(*store, "lblPhone", tr("Phone:"), 4590, 540, 810, "Field5", 1440, QStringLiteral("Phone"));
    captioned(*store, "lblFax", tr("Fax:"), 4590, 810, 810, "Field6", 1440, QStringLiteral("Fax"));
    captioned(*store, "Label4", tr("Toll Free:"), 6930, 540, 1440, "Field7", 2340, QStringLiteral("TollFree"));
    captioned(*store, "Label5", tr("WWW Address:"), 6930, 810, 1440, "txtWebAddress", 2340, QStringLiteral("WebAddress"));

    // Nested inside the store group; unlike the store header, this header is not set to repeat on
    // a new page.
    auto [category, categoryEnd] = addGroup(QStringLiteral("ghCategory"), Length::twips(1110), QStringLiteral("gfCategory"), Length());
    category->setGroupField(QStringLiteral("CategoryID"));
    category->addField(QStringLiteral("txtCategory"), twips(540, 180, 5040, 315), QStringLiteral("Category")).setFont(kit::arial(11, true));

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(300));
    static const kit::Column columns[] = {
        {"lblitem", "Item", "txtItem", "Item", 540_tw, 2700_tw},
        {"lblAssignedTo", "Manufacturer", "txtAssignedTo", "Manufacturer", 3240_tw, 1530_tw},
        {"lblDescription", "Description", "txtDescription", "Description", 4770_tw, 4500_tw},
        {"lblDate", "Rgstrd.", "txtRgstrd", "Rgstrd", 9270_tw, 720_tw},
        {"lblTime", "Rcvd.", "txtRcvd", "Rcvd", 9990_tw, 720_tw},
    };
    // Captions sit at 810 twips in the category header, under the category name at 180.
    kit::addColumns(*category, {.top = 810_tw}, detail, {.top = 15_tw}, columns);

    // The entry is keyed by StoreID, while its text is the printed name, so two stores with one
    // name still get an entry each.
    addContentsOnce(*store, [this] { return value(QStringLiteral("StoreID")); }, [this] { return field(QStringLiteral("txtStore"))->text(); });
    // Runs after the category header has printed, so both the store and category fields hold the
    // current group's text; the entry reads e.g. "Main Street\Kitchen".
    category->onAfterPrint([this] {
        if (hasRow())
            addTableOfContents(field(QStringLiteral("txtStore"))->text() + QLatin1Char('\\') + field(QStringLiteral("txtCategory"))->text());
    });
    (void)categoryEnd;
}

void rptGiftRegByStore::startReport()
{
    // Items without a store sort first, as one group.
    SqlParams params;
    // Uses the same column map as the by-category report, so one set of catalogue conditions
    // narrows both reports alike.
    const QString where = this->where().whereOn(rptGiftRegByCategory::registryCriteria(), {}, params);
    // The LEFT JOIN keeps items without a store. Each id follows its name in the ORDER BY, which
    // keeps the rows of same-named stores or categories from mixing and so matches the group keys.
    setSource(QStringLiteral("SELECT Stores.StoreID AS StoreID, Stores.Store AS Store, "
                             "Stores.Address AS Address, Stores.City AS City, Stores.State AS State, Stores.PostalCode AS PostalCode, "
                             "Stores.Contact AS Contact, Stores.Phone AS Phone, Stores.Fax AS Fax, Stores.WebAddress AS WebAddress, "
                             "Stores.TollFree AS TollFree, Stores.Notes AS Notes, RegistryCategories.CategoryID AS CategoryID, "
                             "RegistryCategories.Category AS Category, Registry.Item AS Item, Registry.Manufacturer AS Manufacturer, "
                             "Registry.Description AS Description, Registry.Rgstrd AS Rgstrd, Registry.Rcvd AS Rcvd "
                             "FROM RegistryCategories INNER JOIN Registry ON RegistryCategories.CategoryID = Registry.CategoryID "
                             "LEFT JOIN Stores ON Registry.StoreID = Stores.StoreID")
                  + where
                  + QStringLiteral(" ORDER BY Stores.Store COLLATE LOCALE, Stores.StoreID, RegistryCategories.Category COLLATE LOCALE, "
                                   "RegistryCategories.CategoryID, Registry.Item COLLATE LOCALE, Registry.GiftID"),
              params);
}

} // namespace reportlib

#include "moc_rptGiftRegByStore.cpp"
