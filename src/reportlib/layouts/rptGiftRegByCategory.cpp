#include "reportlib/layouts/rptGiftRegByCategory.h"

#include "reportlib/LayoutKit.h"

namespace reportlib {

using kit::twips;

rptGiftRegByCategory::rptGiftRegByCategory(QObject* parent) : CatalogueReport(QStringLiteral("rptGiftRegByCategory"), parent)
{
    auto [category, categoryEnd] = addGroup(QStringLiteral("ghCategory"), Length::twips(810), QStringLiteral("gfCategory"), Length());
    category->setGroupField(QStringLiteral("CategoryID"));
    category->setRepeat(Repeat::OnPage);
    Field& name = category->addField(QStringLiteral("txtCategory"), twips(90, 90, 5040, 315), QStringLiteral("Category"));
    name.setFont(kit::arial(11, true));

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(300));
    const struct { const char* label; const char* heading; const char* field; const char* column; double left; double width; } columns[] = {
        {"lblitem", "Item", "txtItem", "Item", 90, 2520},
        {"lblAssignedTo", "Manufacturer", "txtAssignedTo", "Manufacturer", 2610, 1440},
        {"lblDescription", "Description", "txtDescription", "Description", 4050, 3150},
        {"lblDate", "Reg.", "txtRgstrd", "Rgstrd", 7200, 540},
        {"lblTime", "Rcv.", "txtRcvd", "Rcvd", 7740, 540},
        {"Label2", "Unit Cost", "txtCost", "Unit Price", 8280, 990},
        {"Label1", "Store", "txtStore", "Store", 9270, 1440},
    };
    for (const auto& c : columns) {
        category->addLabel(QString::fromLatin1(c.label), twips(c.left, 495, c.width, 270), tr(c.heading)).setFont(kit::arial(9, true));
        Field& field = detail.addField(QString::fromLatin1(c.field), twips(c.left, 15, c.width, 270), QString::fromLatin1(c.column));
        field.setFont(kit::arial(9));
        field.setCanGrow(true);
    }
    Field* cost = field(QStringLiteral("txtCost"));
    cost->setKind(ValueKind::Money);
    cost->setOutputFormat(QLatin1String(formats::Currency));
    category->addLine(QStringLiteral("linHeadings"), Length::twips(90), Length::twips(780), Length::twips(10710), Length::twips(780));

    category->onFormat([this] {
        const QString text = field(QStringLiteral("txtCategory"))->text();
        if (hasRow() && m_lastCategory != text) {
            m_lastCategory = text;
            addTableOfContents(text);
        }
    });
    detail.onFormat([this] {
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
    m_lastCategory.reset();
    // An item whose store is missing (0 or deleted) lists with an empty store.
    SqlParams params;
    const QString where = this->where().whereOn(registryCriteria(), {}, params);
    setSource(QStringLiteral("SELECT RegistryCategories.CategoryID AS CategoryID, RegistryCategories.Category AS Category, "
                             "Registry.Item AS Item, Registry.Manufacturer AS Manufacturer, Registry.Description AS Description, "
                             "Stores.Store AS Store, Registry.Rgstrd AS Rgstrd, Registry.Rcvd AS Rcvd, Registry.\"Unit Price\" AS \"Unit Price\" "
                             "FROM RegistryCategories INNER JOIN Registry ON RegistryCategories.CategoryID = Registry.CategoryID "
                             "LEFT JOIN Stores ON Registry.StoreID = Stores.StoreID")
                  + where + QStringLiteral(" ORDER BY RegistryCategories.Category, RegistryCategories.CategoryID, Registry.Item, Registry.GiftID"),
              params);
}

} // namespace reportlib
