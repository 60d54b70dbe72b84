/*
 * Shows a modal grid of the registry rows that gifts::selectionRows returns for one family,
 * grouped under category rows, and writes that family's choices back on OK. SelectGifts builds the
 * dialog, calls load and then runs it. load reads the rows, writes a category row each time the
 * category id changes, then one row per item, and leaves category bookkeeping to the
 * RegistryOutline. Each item row keeps its gift key and a mark in its Item cell. checkCell
 * validates edited quantities and sets the mark, paintRow colours rows whose quantity is above 0,
 * and accept sends every marked row in one save call whose description goes back to the caller.
 */
#include "gifts/frmGiftSelection.h"

#include "gifts/RegistryOutline.h"
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelperFit.h"
#include "platform/GridLook.h"
#include "platform/GridTextCell.h"
#include "platform/TextLimits.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

using platform::indexed;

namespace {

// The Item cell answers this role with its gift key. GiftCell serves it from its own field, not
// from the item's stored data.
constexpr int GiftIdRole = Qt::UserRole + 1;
// load sets this to false once on the shared pattern, so every copy starts unmarked. It becomes
// true for rows already given and for rows whose quantity checkCell raises above 0. accept sends
// only the rows where it reads true.
constexpr int MarkedRole = Qt::UserRole + 2; // the row is written on OK

// The OK and Cancel pictures: a green tick and a red cross.
QIcon drawnIcon(bool ok)
{
    // A 16x16 transparent picture, so only the stroke shows. ok chooses between the tick in green
    // and the cross in red.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // An antialiased 2.5-pixel pen with round caps and joins keeps the strokes smooth at this
    // small size.
    painter.setPen(QPen(ok ? QColor(0, 128, 0) : QColor(192, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (ok) {
        painter.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
    } else {
        painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    }
    return QIcon(picture);
}

// An item cell keeping its gift's key itself, beside its text: one per registry item.
class GiftCell : public grid::TextCell {
public:
    // The text and the pattern's settings go through grid::TextCell's own constructor. The gift
    // key is kept in m_giftId, outside the item's data.
    GiftCell(const grid::TextCell& pattern, const QString& text, qint64 giftId)
        : grid::TextCell(pattern, text), m_giftId(giftId)
    {
    }
    // The copy constructor stays so that clone can duplicate a cell together with its key and
    // flag. Assignment is removed.
    GiftCell(const GiftCell&) = default;
    GiftCell& operator=(const GiftCell&) = delete;
    ~GiftCell() override = default;

    // While the cell still owns its key, GiftIdRole is read from m_giftId. Every other role, and
    // GiftIdRole after a different value has been written, falls through to the base cell.
    QVariant data(int role) const override
    {
        if (m_ownId && role == GiftIdRole)
            return m_giftId;
        return grid::TextCell::data(role);
    }
    // Writing the same key back is ignored, so the key stays in m_giftId. Writing a different
    // value hands GiftIdRole to the base cell for good. For example, setData(GiftIdRole, 7) on a
    // cell holding 7 returns early; writing 8 clears m_ownId and stores 8 in the base.
    void setData(int role, const QVariant& value) override
    {
        if (m_ownId && role == GiftIdRole) {
            if (value == QVariant(m_giftId))
                return;
            m_ownId = false;
        }
        grid::TextCell::setData(role, value);
    }
    // Returning a GiftCell keeps the key and the ownership flag in the copy.
    QTableWidgetItem* clone() const override { return new GiftCell(*this); }

private:
    qint64 m_giftId = 0;
    // Stays true until setData writes a different GiftIdRole value.
    bool m_ownId = true;
};

} // namespace

// Only widgets are built here. The database is opened in load, which SelectGifts calls before
// exec.
frmGiftSelection::frmGiftSelection(const QString& names, qint64 groupId, QWidget* parent)
    : QDialog(parent), m_groupId(groupId)
{
    setObjectName(QStringLiteral("frmGiftSelection"));
    setWindowTitle(QStringLiteral("Gifts from ") + names);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    // Five headed columns, matching ItemCol through ReturnCol.
    vsfRegistry = platform::named<QTableWidget>(this, QStringLiteral("vsfRegistry"));
    grid::setup(*vsfRegistry, {{QStringLiteral("Items"), grid::Editable},
                               {QStringLiteral("Manufacturer"), grid::Editable},
                               {QStringLiteral("Description"), grid::Editable},
                               {QStringLiteral("Qty."), grid::Editable},
                               {QStringLiteral("Return Qty."), grid::Editable}});
    vsfRegistry->setSelectionMode(QAbstractItemView::SingleSelection);
    // The highlight colours mark the items given; the current cell keeps a quieter colour.
    vsfRegistry->setStyleSheet(QStringLiteral(
        "QTableView { selection-background-color: palette(midlight); selection-color: palette(text); }"));
    // Row height is the font height plus 8 pixels; a 16-pixel font gives 24-pixel rows.
    vsfRegistry->verticalHeader()->setDefaultSectionSize(vsfRegistry->fontMetrics().height() + 8);
    grid::showRowsWhole(*vsfRegistry);
    // Description takes the spare width as the dialog is resized.
    vsfRegistry->horizontalHeader()->setSectionResizeMode(DescriptionCol, QHeaderView::Stretch);
    // The outline works on this same table. load tells it where the category rows go, and accept
    // asks it which rows are categories and what each is named.
    m_outline = new gifts::RegistryOutline(*vsfRegistry);
    // Each finished edit passes through checkCell. Its verdict decides whether the typed text is
    // accepted or kept in the editor for correction.
    grid::setCellCheck(*vsfRegistry, [this](int row, int column, const QString& text) {
        return checkCell(row, column, text);
    });

    QPushButton* cmdOk =
        platform::named<QPushButton>(this, indexed("cmdButtons", 0), drawnIcon(true), QStringLiteral("&OK"));
    QPushButton* cmdCancel =
        platform::named<QPushButton>(this, indexed("cmdButtons", 1), drawnIcon(false), QStringLiteral("&Cancel"));
    // Neither button is auto-default and none is made default, so Enter pressed in the grid does
    // not close the dialog.
    cmdOk->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    connect(cmdOk, &QPushButton::clicked, this, &frmGiftSelection::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGiftSelection::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(vsfRegistry, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(760, 480);
}

// Thousands of cells go in one sweep, without the grid and its headers following along.
frmGiftSelection::~frmGiftSelection()
{
    const QSignalBlocker quiet(vsfRegistry->model());
    vsfRegistry->clearContents();
}

// Opens the connection that accept will reuse, limits the two text columns to the Registry table's
// lengths, reads the rows and fills the grid in one pass.
void frmGiftSelection::load()
{
    const platform::WaitCursor wait;
    m_db = std::make_unique<CDBConnection>();
    // The manufacturer and description given here are written back to the registry item.
    grid::setColumnLimits(*vsfRegistry, *m_db, QStringLiteral("Registry"),
                          {{ManufacturerCol, QStringLiteral("Manufacturer"), tr("manufacturer")},
                           {DescriptionCol, QStringLiteral("Description"), tr("description")}});
    const DbRows<gifts::SelectionRow> rows = gifts::selectionRows(*m_db, m_groupId);
    // A failed read is shown, but the grid is still built from whatever rows came back.
    if (!rows.result)
        platform::showDbError(this, rows.result);

    // Painting stays off until the grid is filled and its columns fitted.
    vsfRegistry->setUpdatesEnabled(false);
    // Counts the category rows: one for the first row, plus one each time categoryId differs from
    // the row before. Rows must therefore arrive grouped. For example, ids 3, 3, 5, 3 give three
    // category rows and seven grid rows.
    int categories = 0;
    for (size_t i = 0; i < rows.rows.size(); ++i)
        categories += (i == 0 || rows.rows[i].categoryId != rows.rows[i - 1].categoryId) ? 1 : 0;
    // The row count is set once, so setItem needs no row inserts.
    vsfRegistry->setRowCount(int(rows.rows.size()) + categories);
    {
        // The rows are new and the view is repainted as a whole when updates resume, so the
        // model's per-cell change signals would tell nobody anything.
        const QSignalBlocker quiet(vsfRegistry->model());
        // Nor does the grid, not yet shown, need telling of each row hidden: it lays its rows out
        // when it is first shown.
        const QSignalBlocker quietRows(vsfRegistry->verticalHeader());
        // Thousands of cells: copies of one pattern per kind, each with its own text only.
        const grid::TextCell text;
        // Few rows are given: the others share the pattern's mark.
        grid::TextCell notGiven;
        notGiven.setData(MarkedRole, false);
        grid::TextCell number;
        number.setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Zero is formatted once, and that same string is reused for every zero quantity.
        const QString zero = QString::number(0);
        const auto quantity = [&zero](qint64 value) { return value == 0 ? zero : QString::number(value); };
        // at is the grid row. It runs ahead of i by the number of category rows written so far.
        int at = 0;
        for (size_t i = 0; i < rows.rows.size(); ++i) {
            const gifts::SelectionRow& row = rows.rows[i];
            if (i == 0 || row.categoryId != rows.rows[i - 1].categoryId)
                m_outline->setCategoryRow(at++, row.categoryId, row.category);
            auto* item = new GiftCell(notGiven, row.item, row.giftId);
            // Items given before start marked, so accept writes them again even when untouched.
            if (row.given)
                item->setData(MarkedRole, true);
            vsfRegistry->setItem(at, ItemCol, item);
            vsfRegistry->setItem(at, ManufacturerCol, text.withText(row.manufacturer));
            vsfRegistry->setItem(at, DescriptionCol, text.withText(row.description));
            vsfRegistry->setItem(at, QtyCol, number.withText(quantity(row.qty)));
            vsfRegistry->setItem(at, ReturnCol, number.withText(quantity(row.returnQty)));
            // paintRow reads the Qty text set just above, so rows with a quantity above 0 take the
            // highlight colours at once.
            if (row.qty > 0)
                paintRow(at);
            // Every item row starts hidden.
            vsfRegistry->setRowHidden(at, true);
            ++at;
        }
    }
    // Item and Manufacturer are fitted to their contents, then held at no less than 220 and 140
    // pixels.
    grid::fitColumns(*vsfRegistry, ItemCol, ManufacturerCol);
    vsfRegistry->setColumnWidth(ItemCol, std::max(vsfRegistry->columnWidth(ItemCol), 220));
    vsfRegistry->setColumnWidth(ManufacturerCol, std::max(vsfRegistry->columnWidth(ManufacturerCol), 140));
    vsfRegistry->setUpdatesEnabled(true);
    if (vsfRegistry->rowCount() > 0)
        vsfRegistry->setCurrentCell(0, ItemCol);
}

// Reads the Qty cell's text rather than the database, so edits count. A missing cell or text that
// does not parse counts as 0, and a row at 0 gets default brushes back.
void frmGiftSelection::paintRow(int row)
{
    // The items the family gave stand out in the highlight colours.
    const QTableWidgetItem* qty = vsfRegistry->item(row, QtyCol);
    const bool given = qty && gifts::parseWholeQuantity(qty->text()).value_or(0) > 0;
    const QPalette palette = vsfRegistry->palette();
    // Cells that are missing are skipped.
    for (int column = ItemCol; column <= ReturnCol; ++column) {
        QTableWidgetItem* item = vsfRegistry->item(row, column);
        if (!item)
            continue;
        item->setBackground(given ? palette.brush(QPalette::Highlight) : QBrush());
        item->setForeground(given ? palette.brush(QPalette::HighlightedText) : QBrush());
    }
}

grid::Verdict frmGiftSelection::checkCell(int row, int column, const QString& text)
{
    // Only the two quantity columns are checked; the other columns accept text as typed.
    if (column != QtyCol && column != ReturnCol)
        return grid::Verdict::Accept;
    const std::optional<qint64> quantity = gifts::parseWholeQuantity(text);
    // Text that does not parse as a whole number, or is negative, is refused with a message.
    // KeepTyped leaves what was typed in the editor.
    if (!quantity || *quantity < 0) {
        platform::msgBox(this, tr("Please enter a whole number of 0 or more."), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        return grid::Verdict::KeepTyped;
    }
    if (column == QtyCol) {
        // A row given now is written on OK, and stays so when set back to 0.
        vsfRegistry->item(row, QtyCol)->setText(QString::number(*quantity));
        if (*quantity > 0)
            vsfRegistry->item(row, ItemCol)->setData(MarkedRole, true);
        paintRow(row);
    }
    return grid::Verdict::Accept;
}

void frmGiftSelection::accept()
{
    // Commits any open edit first; if finishEdit refuses, the dialog stays open.
    if (!grid::finishEdit(*vsfRegistry))
        return;
    std::vector<gifts::GivenGift> gifts;
    for (int row = 0; row < vsfRegistry->rowCount(); ++row) {
        const QTableWidgetItem* item = vsfRegistry->item(row, ItemCol);
        // Skips category rows, rows without an Item cell and unmarked rows. A marked row at
        // quantity 0 is still sent.
        if (m_outline->isCategoryRow(row) || !item || !item->data(MarkedRole).toBool())
            continue;
        // Each gift carries its key, the name of the category row above it, its three texts and
        // both quantities, with unparsable quantities sent as 0.
        gifts.push_back({item->data(GiftIdRole).toLongLong(),
                         m_outline->categoryName(m_outline->categoryRowOf(row)), item->text(),
                         vsfRegistry->item(row, ManufacturerCol)->text(),
                         vsfRegistry->item(row, DescriptionCol)->text(),
                         gifts::parseWholeQuantity(vsfRegistry->item(row, QtyCol)->text()).value_or(0),
                         gifts::parseWholeQuantity(vsfRegistry->item(row, ReturnCol)->text()).value_or(0)});
    }
    const gifts::GiftsSaved saved = gifts::saveGiftsGiven(*m_db, m_groupId, gifts);
    if (!saved.result) {
        // Nothing was written; the dialog stays open with the user's entries.
        platform::showDbError(this, saved.result, tr("The gifts could not be saved: %1"));
        return;
    }
    // The description built by the save is kept for SelectGifts to hand back.
    m_description = saved.description;
    QDialog::accept();
}

bool frmGiftSelection::SelectGifts(const QString& names, qint64 partyId, qint64 groupId, QString& description,
                                   QWidget* parent)
{
    Q_UNUSED(partyId)
    description.clear();
    frmGiftSelection dialog(names, groupId, parent);
    dialog.load();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    description = dialog.m_description;
    return true;
}

#include "moc_frmGiftSelection.cpp"
