#include "gifts/frmRegistry.h"

#include "gifts/RegistryOutline.h"
#include "gifts/frmAddRegistry.h"
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelperFit.h"
#include "platform/TextLimits.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr int GiftIdRole = Qt::UserRole + 1;
constexpr int EmptyRowRole = Qt::UserRole + 3;

QTableWidgetItem* readOnlyItem(const QString& text = {})
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Whole numbers stand right, as amounts do. Each is a copy of a cell already aligned (and made
// read-only where asked), which costs less than setting both on every new cell.
QTableWidgetItem* numberItem(const QString& text, bool editable)
{
    const auto aligned = [](bool canEdit) {
        QTableWidgetItem item;
        if (!canEdit)
            item.setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item.setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    };
    static const QTableWidgetItem editableCell = aligned(true);
    static const QTableWidgetItem readOnlyCell = aligned(false);
    QTableWidgetItem* item = (editable ? editableCell : readOnlyCell).clone();
    item->setText(text);
    return item;
}

} // namespace

// The texts of the numbers and prices one fill shows: each distinct value is formatted once.
struct frmRegistry::CellTexts {
    const QString& number(qint64 value)
    {
        auto found = numbers.find(value);
        if (found == numbers.end())
            found = numbers.emplace(value, QString::number(value)).first;
        return found->second;
    }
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
        for (std::size_t i = 0; i < sizes.size(); ++i)
            lengths[i].emplace_back(sizes[i], row);
    }

    std::unordered_map<qint64, QString> numbers;
    std::unordered_map<std::int64_t, QString> prices;
    std::array<std::vector<std::pair<qsizetype, int>>, ReturnCol - ItemCol + 1> lengths;
};

frmRegistry::frmRegistry(QWidget* parent)
    : platform::EventWindow(parent, QStringLiteral("frmRegistry"), tr("Gift Registry"))
{
    buildControls();
}

frmRegistry::~frmRegistry() = default;

void frmRegistry::buildControls()
{
    const platform::ChildFrame frame = platform::childFrame(*this, QStringLiteral("Gift Registry"));

    vsfItems = platform::named<QTableWidget>(this, QStringLiteral("vsfItems"));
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
    vsfItems->verticalHeader()->setDefaultSectionSize(vsfItems->fontMetrics().height() + 8);
    vsfItems->horizontalHeader()->setSectionResizeMode(DescriptionCol, QHeaderView::Stretch);
    m_outline = new gifts::RegistryOutline(*vsfItems);
    m_outline->beforeExpand = [this](int categoryRow) { return confirmEmptyCategory(categoryRow); };
    grid::setCellCheck(*vsfItems, [this](int row, int column, const QString& text) {
        return checkCell(row, column, text);
    });
    connect(vsfItems, &QTableWidget::itemChanged, this, &frmRegistry::cellChanged);
    frame.setBody(vsfItems);
}

void frmRegistry::Load()
{
    const platform::WaitCursor wait;
    m_db = std::make_unique<CDBConnection>();
    gifts::limitItemColumns(*vsfItems, *m_db, QStringLiteral("Registry"), ItemCol, ManufacturerCol, DescriptionCol);
    refreshStores();
    const DbRows<gifts::RegistryRow> rows = gifts::loadRegistry(*m_db);
    if (!rows.result)
        throw DbOpenError(rows.result.message());

    m_filling = true;
    vsfItems->setUpdatesEnabled(false);
    vsfItems->setRowCount(0);
    int categories = 0;
    for (size_t i = 0; i < rows.rows.size(); ++i)
        categories += (i == 0 || rows.rows[i].categoryId != rows.rows[i - 1].categoryId) ? 1 : 0;
    vsfItems->setRowCount(int(rows.rows.size()) + categories);
    CellTexts texts;
    for (auto& column : texts.lengths)
        column.reserve(rows.rows.size());
    {
        // The rows are new and the view is repainted as a whole when updates resume, so the
        // model's per-cell change signals (tens of thousands) would tell nobody anything.
        const QSignalBlocker quiet(vsfItems->model());
        int at = 0;
        qint64 lastCategory = -1;
        for (const gifts::RegistryRow& row : rows.rows) {
            if (row.categoryId != lastCategory) {
                m_outline->setCategoryRow(at, row.categoryId, row.category);
                lastCategory = row.categoryId;
                ++at;
            }
            fillRows(at, row, texts);
            vsfItems->setRowHidden(at, true);
            ++at;
        }
    }
    m_filling = false;

    refreshManufacturers();
    // The texts' lengths were noted while filling, which reads no cell back.
    for (int column = ItemCol; column <= ReturnCol; ++column)
        fitColumn(column, grid::longestRows(std::move(texts.lengths[column - ItemCol]), grid::FitSample));
    vsfItems->setColumnWidth(grid::MarkerColumn, vsfItems->horizontalHeader()->height());
    vsfItems->setUpdatesEnabled(true);
    if (vsfItems->rowCount() > 0)
        setCurrent(0);
    enableDelete();
}

void frmRegistry::fillRows(int row, const gifts::RegistryRow& data, CellTexts& texts)
{
    if (!data.giftId) {
        makeEmptyRow(row);
        texts.note(row, {});
        return;
    }
    const QString& registered = texts.number(data.registered);
    const QString& price = texts.price(data.unitPrice);
    const QString store = storeNameOf(data.storeId);
    const QString& received = texts.number(data.received);
    const QString& returned = texts.number(data.returned);
    auto* item = new QTableWidgetItem(data.item);
    item->setData(GiftIdRole, *data.giftId);
    vsfItems->setItem(row, ItemCol, item);
    vsfItems->setItem(row, ManufacturerCol, new QTableWidgetItem(data.manufacturer));
    vsfItems->setItem(row, DescriptionCol, new QTableWidgetItem(data.description));
    vsfItems->setItem(row, RegisteredCol, numberItem(registered, true));
    vsfItems->setItem(row, UnitPriceCol, numberItem(price, true));
    vsfItems->setItem(row, StoreCol, new QTableWidgetItem(store));
    vsfItems->setItem(row, ReceivedCol, numberItem(received, false));
    vsfItems->setItem(row, ReturnCol, numberItem(returned, false));
    texts.note(row, {data.item.size(), data.manufacturer.size(), data.description.size(), registered.size(),
                     price.size(), store.size(), received.size(), returned.size()});
}

void frmRegistry::fitColumn(int column)
{
    // Closed categories hide their rows, which the view's own fitting passes over. Only the first
    // data column holds a category's label; elsewhere a category row's cell is empty, and an
    // empty cell never widens a column past its header.
    std::function<bool(int)> category;
    if (column == grid::FirstColumn)
        category = [this](int row) { return m_outline->isCategoryRow(row); };
    fitColumn(column, grid::longestTextRows(*vsfItems, column, grid::FitSample, category));
}

void frmRegistry::fitColumn(int column, const std::vector<int>& longestRows)
{
    const QFontMetrics metrics(vsfItems->font());
    int width = vsfItems->horizontalHeader()->sectionSizeHint(column);
    for (const int row : longestRows)
        width = std::max(width, metrics.horizontalAdvance(vsfItems->item(row, column)->text()) + 12);
    vsfItems->setColumnWidth(column, std::min(width, 400));
}

void frmRegistry::makeEmptyRow(int row)
{
    // A category without items keeps one row under it that can neither be seen nor edited.
    for (int column = ItemCol; column < vsfItems->columnCount(); ++column)
        vsfItems->setItem(row, column, readOnlyItem());
    vsfItems->item(row, ItemCol)->setData(EmptyRowRole, true);
}

bool frmRegistry::isEmptyRow(int row) const
{
    const QTableWidgetItem* item = vsfItems->item(row, ItemCol);
    return item && item->data(EmptyRowRole).toBool();
}

qint64 frmRegistry::giftIdAt(int row) const
{
    if (row < 0 || m_outline->isCategoryRow(row))
        return 0;
    const QTableWidgetItem* item = vsfItems->item(row, ItemCol);
    return item ? item->data(GiftIdRole).toLongLong() : 0;
}

qint64 frmRegistry::currentCategoryId() const
{
    return m_outline->categoryId(m_outline->categoryRowOf(vsfItems->currentRow()));
}

qint64 frmRegistry::currentGiftId() const { return giftIdAt(vsfItems->currentRow()); }

void frmRegistry::refreshStores()
{
    const DbRows<gifts::StoreName> stores = gifts::storeNames(*m_db);
    if (!stores.result)
        showFailure(stores.result);
    m_stores = stores.rows;
    QStringList names{QString()};
    for (const gifts::StoreName& store : m_stores)
        names << store.name;
    grid::setColumnList(*vsfItems, StoreCol, names);
}

QString frmRegistry::storeNameOf(qint64 storeId) const
{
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
    vsfItems->setCurrentCell(row, ItemCol);
    if (row >= 0)
        vsfItems->scrollToItem(vsfItems->item(row, ItemCol));
}

void frmRegistry::enableDelete() { platform::setSharedTool(QStringLiteral("btnDelete"), vsfItems->rowCount() > 0); }

bool frmRegistry::confirmEmptyCategory(int categoryRow)
{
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
    if (!m_db || !grid::finishEdit(*vsfItems))
        return {};
    const int categoryRow = m_outline->categoryRowOf(vsfItems->currentRow());
    qint64 categoryId = m_outline->categoryId(categoryRow);
    QString category = m_outline->categoryName(categoryRow);
    QString item;
    qint64 giftId = 0;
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
        const int row = insertItemRow(m_outline->rowOfCategory(categoryId), *read.row);
        // The new item is current, so its category opens to show it.
        m_outline->setExpanded(m_outline->categoryRowOf(row), true);
        vsfItems->setUpdatesEnabled(true);
        setCurrent(row);
        return {};
    }
    if (outcome == frmAddRegistry::GiftCategory) {
        const int row = insertCategory(categoryId, category);
        m_outline->collapseAll();
        setCurrent(row);
        enableDelete();
        return category;
    }
    return {};
}

int frmRegistry::insertItemRow(int categoryRow, const gifts::RegistryRow& data)
{
    m_filling = true;
    int end = m_outline->endOfCategory(categoryRow);
    if (isEmptyRow(categoryRow + 1)) {
        vsfItems->removeRow(categoryRow + 1);
        --end;
    }
    // Items stand in the order of their names, as the registry sorts them.
    int row = categoryRow + 1;
    while (row < end && vsfItems->item(row, ItemCol)->text().compare(data.item, Qt::CaseInsensitive) <= 0)
        ++row;
    vsfItems->insertRow(row);
    CellTexts texts;
    fillRows(row, data, texts);
    m_outline->followCategory(row);
    m_filling = false;
    return row;
}

int frmRegistry::insertCategory(qint64 categoryId, const QString& name)
{
    // Before the first category whose name is not smaller, without regard to case; else last.
    int row = 0;
    while (row < vsfItems->rowCount()
           && (!m_outline->isCategoryRow(row) || m_outline->categoryName(row).compare(name, Qt::CaseInsensitive) < 0))
        ++row;
    m_filling = true;
    m_outline->insertCategoryRow(row, categoryId, name);
    vsfItems->insertRow(row + 1);
    makeEmptyRow(row + 1);
    vsfItems->setRowHidden(row + 1, true);
    m_filling = false;
    return row;
}

void frmRegistry::Delete()
{
    if (!m_db || !grid::finishEdit(*vsfItems))
        return;
    const int row = vsfItems->currentRow();
    if (row < 0)
        return;
    if (const qint64 giftId = giftIdAt(row); giftId > 0) {
        if (DbResult r = gifts::deleteRegistryItem(*m_db, giftId); !r) {
            showFailure(r);
            return;
        }
        removeItemRow(row);
        return;
    }

    const int categoryRow = m_outline->categoryRowOf(row);
    if (categoryRow < 0)
        return;
    const QString name = m_outline->categoryName(categoryRow);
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
    grid::discardEdit(*vsfItems);
    const int end = m_outline->endOfCategory(categoryRow);
    for (int r = end - 1; r >= categoryRow; --r)
        vsfItems->removeRow(r);
    if (vsfItems->rowCount() == 0) {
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
    if (end - categoryRow == 2) {
        // The only item: its row becomes the category's empty row, and the category closes.
        m_filling = true;
        makeEmptyRow(row);
        m_filling = false;
        m_outline->setExpanded(categoryRow, false);
        setCurrent(categoryRow);
        return;
    }
    vsfItems->removeRow(row);
    setCurrent(row < end - 1 ? row : row - 1);
}

grid::Verdict frmRegistry::checkCell(int row, int column, const QString& text)
{
    const qint64 giftId = giftIdAt(row);
    if (giftId <= 0)
        return grid::Verdict::Accept;
    const auto refuseNotANumber = [this] {
        platform::msgBox(this, QStringLiteral("You must enter a numeric value"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        return grid::Verdict::KeepTyped;
    };
    DbResult result;
    switch (column) {
    case ItemCol:
        result = gifts::setRegistryText(*m_db, giftId, gifts::RegistryText::Item, text);
        break;
    case ManufacturerCol:
        result = gifts::setRegistryText(*m_db, giftId, gifts::RegistryText::Manufacturer, text);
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
        for (const gifts::StoreName& store : m_stores)
            if (store.name == text)
                storeId = store.storeId;
        result = gifts::setItemStore(*m_db, giftId, storeId);
        break;
    }
    default:
        break;
    }
    if (!result) {
        platform::showDbError(this, result);
        return grid::Verdict::KeepTyped;
    }
    return grid::Verdict::Accept;
}

void frmRegistry::cellChanged(QTableWidgetItem* item)
{
    if (m_filling)
        return;
    // An accepted edit shows what was stored.
    m_filling = true;
    if (item->column() == RegisteredCol) {
        if (const std::optional<qint64> quantity = gifts::parseQuantity(item->text()))
            item->setText(QString::number(*quantity));
    } else if (item->column() == UnitPriceCol) {
        if (const std::optional<Money> price = Money::parse(item->text()))
            item->setText(price->toCurrencyString());
    } else if (item->column() == StoreCol) {
        fitColumn(StoreCol);
    }
    m_filling = false;
}

void frmRegistry::showFailure(const DbResult& result)
{
    platform::showDbError(this, result);
}

void frmRegistry::closeEvent(QCloseEvent* event)
{
    // The cell being edited is checked and written, or dropped after its message.
    grid::leaveEdit(*vsfItems);
    event->accept();
}
