/*
 * The gift registry window: a table of categories, each followed by its items, read from the
 * database and edited in place. Load builds a category row whenever the category id changes, hides
 * every item row so each category starts closed, spans category rows, and sizes the columns from
 * text lengths noted while filling. RegistryGrid holds the rows, and RegistryOutline maps rows to
 * categories and opens or closes them. Each committed cell goes through checkCell, which writes it
 * to the database before it is accepted, and cellEdited then reformats it. Add and Delete change
 * the grid and the database row by row without reloading, and they return early while m_db is
 * unset, so Load must run first.
 */
#include "gifts/frmRegistry.h"

#include "gifts/RegistryGrid.h"
#include "gifts/RegistryOutline.h"
#include "gifts/frmAddRegistry.h"
#include "platform/CDBConnection.h"
#include "platform/Collation.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelperFit.h"
#include "platform/GridLook.h"
#include "platform/TextLimits.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

// A column number from this window names the same column in the grid model; the build fails if
// either enumeration moves.
static_assert(int(frmRegistry::ReturnCol) == int(gifts::RegistryGrid::ReturnCol)
              && int(frmRegistry::StoreCol) == int(gifts::RegistryGrid::StoreCol));

// The texts of the numbers and prices one fill shows: each distinct value is formatted once.
struct frmRegistry::CellTexts {
    // A quantity such as 2 that appears on many rows is formatted once; the returned reference
    // stays valid as the map grows, because unordered_map never moves its elements.
    const QString& number(qint64 value)
    {
        auto found = numbers.find(value);
        if (found == numbers.end())
            found = numbers.emplace(value, QString::number(value)).first;
        return found->second;
    }
    // Keyed on the raw amount, so equal prices share one currency string.
    const QString& price(const Money& amount)
    {
        auto found = prices.find(amount.raw());
        if (found == prices.end())
            found = prices.emplace(amount.raw(), amount.toCurrencyString()).first;
        return found->second;
    }

    // Notes the lengths of a row's texts, column by column, for fitting the columns afterwards.
    void note(int row, const std::array<qsizetype, ReturnCol - ItemCol + 1>& sizes)
    {
        // Slot 0 is ItemCol, and each following slot is the next column.
        for (std::size_t i = 0; i < sizes.size(); ++i)
            lengths[i].emplace_back(sizes[i], row);
    }

    std::unordered_map<qint64, QString> numbers;
    std::unordered_map<std::int64_t, QString> prices;
    // Pairs of (text length, row), kept per column and indexed by column minus ItemCol.
    std::array<std::vector<std::pair<qsizetype, int>>, ReturnCol - ItemCol + 1> lengths;
};

// Builds the controls only; nothing is read until Load.
frmRegistry::frmRegistry(QWidget* parent)
    : platform::EventWindow(parent, QStringLiteral("frmRegistry"), tr("Gift Registry"))
{
    buildControls();
}

frmRegistry::~frmRegistry() = default;

void frmRegistry::buildControls()
{
    const platform::ChildFrame frame = platform::childFrame(*this, QStringLiteral("Gift Registry"));

    vsfItems = platform::named<QTableView>(this, QStringLiteral("vsfItems"));
    m_grid = new gifts::RegistryGrid(vsfItems->palette().brush(QPalette::Button), vsfItems->font(), vsfItems);
    vsfItems->setModel(m_grid);
    grid::setup(*vsfItems, {{QStringLiteral("Item"), grid::Editable},
                            {QStringLiteral("Manufacturer"), grid::ComboText},
                            {QStringLiteral("Description"), grid::Editable},
                            {QStringLiteral("Registered Qty."), grid::Editable},
                            {QStringLiteral("Unit Price"), grid::Editable},
                            {QStringLiteral("Store"), grid::Combo},
                            {QStringLiteral("Received Qty."), grid::ReadOnly},
                            {QStringLiteral("Return Qty."), grid::ReadOnly}});
    vsfItems->setSelectionMode(QAbstractItemView::SingleSelection);
    vsfItems->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Rows are the font height plus 8 pixels, so a 16-pixel font gives 24-pixel rows.
    vsfItems->verticalHeader()->setDefaultSectionSize(vsfItems->fontMetrics().height() + 8);
    grid::showRowsWhole(*vsfItems);
    // Description takes the spare width; every other column is sized by fitColumn.
    vsfItems->horizontalHeader()->setSectionResizeMode(DescriptionCol, QHeaderView::Stretch);
    m_outline = new gifts::RegistryOutline(*vsfItems);
    // When this returns false, the category stays closed.
    m_outline->beforeExpand = [this](int categoryRow) { return confirmEmptyCategory(categoryRow); };
    // Each committed edit is checked and written here; the verdict decides whether the typed text
    // stays in the editor.
    grid::setCellCheck(*vsfItems, [this](int row, int column, const QString& text) {
        return checkCell(row, column, text);
    });
    m_grid->onEdited = [this](int row, int column) { cellEdited(row, column); };
    frame.setBody(vsfItems);
}

void frmRegistry::Load()
{
    const platform::WaitCursor wait;
    m_db = std::make_unique<CDBConnection>();
    gifts::limitItemColumns(*vsfItems, *m_db, QStringLiteral("Registry"), ItemCol, ManufacturerCol, DescriptionCol);
    // Stores come before the rows because itemRow looks up store names in m_stores.
    refreshStores();
    const DbRows<gifts::RegistryRow> rows = gifts::loadRegistry(*m_db);
    // The earlier steps have already run when this throws, and the grid keeps its previous rows.
    if (!rows.result)
        throw DbOpenError(rows.result.message());

    vsfItems->setUpdatesEnabled(false);
    CellTexts texts;
    for (auto& column : texts.lengths)
        column.reserve(rows.rows.size());
    std::vector<gifts::RegistryGrid::Row> shown;
    std::vector<int> categoryRows;
    // Rows must come grouped by category. For example, category ids 5, 5, 7 give shown = [cat 5,
    // item, item, cat 7, item] and categoryRows {0, 3}, while an id that comes back after another
    // id starts a second category row.
    qint64 lastCategory = -1;
    for (const gifts::RegistryRow& row : rows.rows) {
        if (row.categoryId != lastCategory) {
            categoryRows.push_back(int(shown.size()));
            gifts::RegistryGrid::Row& category = shown.emplace_back();
            category.kind = gifts::RegistryGrid::Kind::Category;
            category.id = row.categoryId;
            category.texts[0] = row.category;
            lastCategory = row.categoryId;
        }
        // Shown is handed to setRows in this order, so this index is the item's grid row.
        const int at = int(shown.size());
        shown.push_back(itemRow(row, texts));
        const auto& cells = shown.back().texts;
        // Empty rows are noted too, with length 0, so they never widen a column.
        texts.note(at, {cells[0].size(), cells[1].size(), cells[2].size(), cells[3].size(), cells[4].size(),
                        cells[5].size(), cells[6].size(), cells[7].size()});
    }
    // Spans from an earlier load would otherwise stay on rows that now hold items.
    vsfItems->clearSpans();
    m_grid->setRows(std::move(shown));
    // Every category starts closed.
    for (int row = 0; row < m_grid->rowCount(); ++row)
        if (m_grid->row(row).kind != gifts::RegistryGrid::Kind::Category)
            vsfItems->setRowHidden(row, true);
    for (const int row : categoryRows)
        spanCategory(row);

    refreshManufacturers();
    // The texts' lengths were noted while filling, which reads no cell back.
    for (int column = ItemCol; column <= ReturnCol; ++column)
        fitColumn(column, grid::longestRows(std::move(texts.lengths[column - ItemCol]), grid::FitSample));
    // The marker column is as wide as the header is tall, which makes it square.
    vsfItems->setColumnWidth(grid::MarkerColumn, vsfItems->horizontalHeader()->height());
    vsfItems->setUpdatesEnabled(true);
    if (m_grid->rowCount() > 0)
        setCurrent(0);
    enableDelete();
}

gifts::RegistryGrid::Row frmRegistry::itemRow(const gifts::RegistryRow& data, CellTexts& texts) const
{
    // A category without items keeps one row under it that can neither be seen nor edited.
    gifts::RegistryGrid::Row row;
    // The row keeps its default kind, and its texts stay empty.
    if (!data.giftId)
        return row;
    row.kind = gifts::RegistryGrid::Kind::Item;
    row.id = *data.giftId;
    // The texts follow the column order from Item to Return. The store text is empty when the id
    // is not in m_stores.
    row.texts = {data.item,
                 data.manufacturer,
                 data.description,
                 texts.number(data.registered),
                 texts.price(data.unitPrice),
                 storeNameOf(data.storeId),
                 texts.number(data.received),
                 texts.number(data.returned)};
    return row;
}

void frmRegistry::spanCategory(int row)
{
    // The category label runs from the first data column to the last one.
    vsfItems->setSpan(row, grid::FirstColumn, 1, m_grid->columnCount() - grid::FirstColumn);
}

void frmRegistry::fitColumn(int column)
{
    // Closed categories hide their rows, which the view's own fitting passes over. Only the first
    // data column holds a category's label; elsewhere a category row's cell is empty, and an
    // empty cell never widens a column past its header.
    std::vector<std::pair<qsizetype, int>> lengths;
    lengths.reserve(std::size_t(m_grid->rowCount()));
    for (int row = 0; row < m_grid->rowCount(); ++row)
        if (m_grid->row(row).kind == gifts::RegistryGrid::Kind::Item)
            lengths.emplace_back(m_grid->text(row, column).size(), row);
    fitColumn(column, grid::longestRows(std::move(lengths), grid::FitSample));
}

void frmRegistry::fitColumn(int column, const std::vector<int>& longestRows)
{
    const QFontMetrics metrics(vsfItems->font());
    // The width is the widest of the header hint and each sampled text plus 12 pixels, capped at
    // 400. For example, a header of 80 and a text of 150 give 162, and a text of 500 gives 400.
    int width = vsfItems->horizontalHeader()->sectionSizeHint(column);
    for (const int row : longestRows)
        width = std::max(width, metrics.horizontalAdvance(m_grid->text(row, column)) + 12);
    vsfItems->setColumnWidth(column, std::min(width, 400));
}

bool frmRegistry::isEmptyRow(int row) const
{
    // The range check lets callers test categoryRow + 1 even when it lies past the last row.
    return row >= 0 && row < m_grid->rowCount() && m_grid->row(row).kind == gifts::RegistryGrid::Kind::Empty;
}

qint64 frmRegistry::giftIdAt(int row) const
{
    // Rows out of range, category rows and empty rows all give 0, so callers test for a value
    // above 0.
    if (row < 0 || row >= m_grid->rowCount())
        return 0;
    const gifts::RegistryGrid::Row& shown = m_grid->row(row);
    return shown.kind == gifts::RegistryGrid::Kind::Item ? shown.id : 0;
}

qint64 frmRegistry::currentCategoryId() const
{
    return m_outline->categoryId(m_outline->categoryRowOf(vsfItems->currentIndex().row()));
}

qint64 frmRegistry::currentGiftId() const { return giftIdAt(vsfItems->currentIndex().row()); }

void frmRegistry::refreshStores()
{
    const DbRows<gifts::StoreName> stores = gifts::storeNames(*m_db);
    if (!stores.result)
        showFailure(stores.result);
    m_stores = stores.rows;
    // The leading empty entry lets an item have no store, and checkCell maps that entry to store
    // id 0.
    QStringList names{QString()};
    for (const gifts::StoreName& store : m_stores)
        names << store.name;
    grid::setColumnList(*vsfItems, StoreCol, names);
}

QString frmRegistry::storeNameOf(qint64 storeId) const
{
    // The first store with the id wins, and an unknown id such as 0 gives an empty name.
    for (const gifts::StoreName& store : m_stores)
        if (store.storeId == storeId)
            return store.name;
    return {};
}

void frmRegistry::refreshManufacturers()
{
    const DbRows<QString> makers = gifts::registryManufacturers(*m_db);
    if (!makers.result)
        showFailure(makers.result);
    grid::setColumnList(*vsfItems, ManufacturerCol, QStringList(makers.rows.begin(), makers.rows.end()));
}

void frmRegistry::setCurrent(int row)
{
    const QModelIndex at = m_grid->index(row, ItemCol);
    vsfItems->setCurrentIndex(at);
    // A row out of range gives an invalid index, which clears the current cell and skips the
    // scroll.
    if (at.isValid())
        vsfItems->scrollTo(at);
}

// The tool is enabled while any row remains, including a lone category row.
void frmRegistry::enableDelete() { platform::setSharedTool(QStringLiteral("btnDelete"), m_grid->rowCount() > 0); }

bool frmRegistry::confirmEmptyCategory(int categoryRow)
{
    // A category that has items opens as usual.
    if (!isEmptyRow(categoryRow + 1))
        return true;
    if (platform::msgBox(this,
                         QStringLiteral("There are no gift items in this category.  Would you like to add one?"),
                         platform::MsgButtons::YesNo, platform::MsgIcon::Question)
        == platform::MsgAnswer::Yes)
        Add();
    // An added item opened its category already; anything else leaves it closed.
    return false;
}

QString frmRegistry::Add()
{
    // When the pending edit is refused, nothing is added.
    if (!m_db || !grid::finishEdit(*vsfItems))
        return {};
    const int categoryRow = m_outline->categoryRowOf(vsfItems->currentIndex().row());
    qint64 categoryId = m_outline->categoryId(categoryRow);
    QString category = m_outline->categoryName(categoryRow);
    QString item;
    qint64 giftId = 0;
    // The values of categoryId, category, item and giftId after this call decide where the result
    // goes.
    const int outcome = frmAddRegistry::Add(categoryId, category, item, giftId, this);

    if (outcome == frmAddRegistry::GiftItem) {
        // The dialog's insert is committed: one read finds the row or it is not there.
        const DbRow<gifts::RegistryRow> read = gifts::loadRegistryItem(*m_db, giftId);
        if (!read.result || !read.row) {
            platform::msgBox(this,
                             read.result ? tr("The new gift item %1 could not be found in the registry.").arg(item)
                                         : read.result.message(),
                             platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
            return {};
        }
        vsfItems->setUpdatesEnabled(false);
        // The item goes under the category the dialog returned, which can differ from the current
        // one.
        const int row = insertItemRow(m_outline->rowOfCategory(categoryId), *read.row);
        // The new item is current, so its category opens to show it.
        m_outline->setExpanded(m_outline->categoryRowOf(row), true);
        vsfItems->setUpdatesEnabled(true);
        setCurrent(row);
        return {};
    }
    if (outcome == frmAddRegistry::GiftCategory) {
        // The new category is placed by name, and then every category closes.
        const int row = insertCategory(categoryId, category);
        m_outline->collapseAll();
        setCurrent(row);
        enableDelete();
        // Only a category addition returns a name; every other path returns an empty string.
        return category;
    }
    return {};
}

int frmRegistry::insertItemRow(int categoryRow, const gifts::RegistryRow& data)
{
    // End is one past the category's last row; a category holding a single item gives end =
    // categoryRow + 2.
    int end = m_outline->endOfCategory(categoryRow);
    // The hidden empty row gives way to the first real item.
    if (isEmptyRow(categoryRow + 1)) {
        m_grid->removeRows(categoryRow + 1, 1);
        --end;
    }
    // Items stand in the order of their names, as the registry sorts them.
    const platform::ListCollator collator = platform::listCollator();
    int row = categoryRow + 1;
    // Ties go after equal names. For example, with Bowl and Vase, Plate lands at categoryRow + 2.
    while (row < end && collator.compare(m_grid->text(row, ItemCol), data.item) <= 0)
        ++row;
    // A fresh cache serves this single row.
    CellTexts texts;
    m_grid->insertRow(row, itemRow(data, texts));
    m_outline->followCategory(row);
    return row;
}

int frmRegistry::insertCategory(qint64 categoryId, const QString& name)
{
    // Before the first category whose name is not smaller in the user's order; else last.
    const platform::ListCollator collator = platform::listCollator();
    int row = 0;
    // Item rows and smaller names are passed over. With Bath at row 0 and Kitchen at row 3, Garden
    // stops at row 3, after Bath's items.
    while (row < m_grid->rowCount()
           && (!m_outline->isCategoryRow(row) || collator.compare(m_outline->categoryName(row), name) < 0))
        ++row;
    gifts::RegistryGrid::Row category;
    category.kind = gifts::RegistryGrid::Kind::Category;
    category.id = categoryId;
    category.texts[0] = name;
    m_grid->insertRow(row, std::move(category));
    spanCategory(row);
    // A new category gets a hidden empty row, so every category has at least one row under it, as
    // isEmptyRow and confirmEmptyCategory expect.
    m_grid->insertRow(row + 1, {});
    vsfItems->setRowHidden(row + 1, true);
    return row;
}

void frmRegistry::Delete()
{
    if (!m_db || !grid::finishEdit(*vsfItems))
        return;
    const int row = vsfItems->currentIndex().row();
    if (row < 0)
        return;
    // An item row is deleted from the database first, and its grid row goes only if that succeeds.
    if (const qint64 giftId = giftIdAt(row); giftId > 0) {
        if (DbResult r = gifts::deleteRegistryItem(*m_db, giftId); !r) {
            showFailure(r);
            return;
        }
        removeItemRow(row);
        return;
    }

    // Category rows and empty rows both delete the whole category.
    const int categoryRow = m_outline->categoryRowOf(row);
    if (categoryRow < 0)
        return;
    const QString name = m_outline->categoryName(categoryRow);
    // The question is asked only when the category has items.
    if (!isEmptyRow(categoryRow + 1)) {
        const QString question = tr("If you delete the category %1 from your gift registry, all items in the category "
                                    "will also be deleted.  Do you want to continue?")
                                     .arg(name);
        if (!platform::confirmDelete(this, question))
            return;
    }
    if (DbResult r = gifts::deleteRegistryCategory(*m_db, m_outline->categoryId(categoryRow)); !r) {
        showFailure(r);
        return;
    }
    // Any open editor is dropped before its row can be removed.
    grid::discardEdit(*vsfItems);
    const int end = m_outline->endOfCategory(categoryRow);
    // This removes the category row and every row up to end.
    m_grid->removeRows(categoryRow, end - categoryRow);
    // With no rows left there is no current cell to set, so only the Delete tool changes.
    if (m_grid->rowCount() == 0) {
        enableDelete();
        return;
    }
    setCurrent(0);
}

void frmRegistry::removeItemRow(int row)
{
    grid::discardEdit(*vsfItems);
    const int categoryRow = m_outline->categoryRowOf(row);
    const int end = m_outline->endOfCategory(categoryRow);
    // A span of two means the category row plus this item.
    if (end - categoryRow == 2) {
        // The only item: its row becomes the category's empty row, and the category closes.
        m_grid->setRow(row, {});
        m_outline->setExpanded(categoryRow, false);
        setCurrent(categoryRow);
        return;
    }
    m_grid->removeRows(row, 1);
    // The next row takes the deleted row's place. For example, with a category at 4 and items at 5
    // and 6 (end 7), removing 6 leaves 5 current, and removing 5 moves the old row 6 up to 5.
    setCurrent(row < end - 1 ? row : row - 1);
}

grid::Verdict frmRegistry::checkCell(int row, int column, const QString& text)
{
    const qint64 giftId = giftIdAt(row);
    // Category rows and empty rows are accepted without any write.
    if (giftId <= 0)
        return grid::Verdict::Accept;
    const auto refuseNotANumber = [this] {
        platform::msgBox(this, QStringLiteral("You must enter a numeric value"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        // KeepTyped leaves the refused text in the editor for correction.
        return grid::Verdict::KeepTyped;
    };
    DbResult result;
    switch (column) {
    case ItemCol:
        result = gifts::setRegistryText(*m_db, giftId, gifts::RegistryText::Item, text);
        break;
    case ManufacturerCol:
        result = gifts::setRegistryText(*m_db, giftId, gifts::RegistryText::Manufacturer, text);
        // The combo list is reread so a new manufacturer name can be picked next time.
        if (result)
            refreshManufacturers();
        break;
    case DescriptionCol:
        result = gifts::setRegistryText(*m_db, giftId, gifts::RegistryText::Description, text);
        break;
    case RegisteredCol: {
        const std::optional<qint64> quantity = gifts::parseQuantity(text);
        if (!quantity)
            return refuseNotANumber();
        result = gifts::setRegistered(*m_db, giftId, *quantity);
        break;
    }
    case UnitPriceCol: {
        const std::optional<Money> price = Money::parse(text);
        if (!price)
            return refuseNotANumber();
        result = gifts::setUnitPrice(*m_db, giftId, *price);
        break;
    }
    case StoreCol: {
        qint64 storeId = 0;
        // The last store with a matching name wins. No match, including the empty entry, stores id
        // 0.
        for (const gifts::StoreName& store : m_stores)
            if (store.name == text)
                storeId = store.storeId;
        result = gifts::setItemStore(*m_db, giftId, storeId);
        break;
    }
    default:
        break;
    }
    // A failed write keeps the typed text and leaves the database unchanged.
    if (!result) {
        platform::showDbError(this, result);
        return grid::Verdict::KeepTyped;
    }
    return grid::Verdict::Accept;
}

void frmRegistry::cellEdited(int row, int column)
{
    // An accepted edit shows what was stored.
    const QString& text = m_grid->text(row, column);
    // The stored quantity is shown in plain digits, as QString::number writes it.
    if (column == RegisteredCol) {
        if (const std::optional<qint64> quantity = gifts::parseQuantity(text))
            m_grid->setText(row, column, QString::number(*quantity));
    } else if (column == UnitPriceCol) {
        // The price is redrawn as currency, as Load shows it.
        if (const std::optional<Money> price = Money::parse(text))
            m_grid->setText(row, column, price->toCurrencyString());
    } else if (column == StoreCol) {
        // Only Store is refitted, since a picked name can be longer than any other in the column.
        fitColumn(StoreCol);
    }
}

void frmRegistry::showFailure(const DbResult& result)
{
    platform::showDbError(this, result);
}

void frmRegistry::closeEvent(QCloseEvent* event)
{
    // The cell being edited is checked and written, or dropped after its message.
    grid::leaveEdit(*vsfItems);
    // The window always closes, whatever happened to the edit.
    event->accept();
}

#include "moc_frmRegistry.cpp"
