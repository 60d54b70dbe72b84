/*
 * Builds and runs the menu editor for one party: a one-column grid of menu items, a
 * required-choice check box and Add, Delete, OK and Cancel buttons. load reads the requirement,
 * opens the transaction through begin and fills the grid with m_filling set, so the fill is not
 * taken for edits. Each cell carries its menu id and the text last written, under two item roles.
 * An edit is written when the cell editor closes (storeEdit) or when the item changes
 * (itemEdited), and both compare against the stored text, so an unchanged cell writes nothing. Add
 * and Delete write to the database first and only then change the grid, and m_changed records that
 * something was written.
 */
#include "events/frmMenu.h"

#include "events/EditorQuestions.h"
#include "events/MenuRules.h"
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelper.h"
#include "platform/TextLimits.h"
#include "platform/WindowKit.h"

#include <QCheckBox>
#include <QChildEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int ItemColumn = grid::FirstColumn;
// Each item's menu id, read back for rename and delete.
constexpr int MenuIdRole = Qt::UserRole;
// The text as last written to the database; a cell whose text equals it needs no write.
constexpr int StoredTextRole = Qt::UserRole + 1;

// The RSVP window, in a folder below this one, opens this editor through the window kit. Whatever
// uses this dialog links this file, so the offer stands before any window opens.
[[maybe_unused]] const bool menuEditorOffered = [] {
    // The editor is a local, so it is destroyed as soon as EditSelections returns from the modal
    // run.
    platform::offerPartyMenuEditor([](QWidget* parent, const QString& party, qint64 partyId, CDBConnection& db) {
        frmMenu editor(parent);
        editor.EditSelections(party, partyId, db);
    });
    return true;
}();

} // namespace

frmMenu::frmMenu(QWidget* parent)
    : PartyRowsDialog(parent,
                      Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMenu"));

    chkSelectionRequired = platform::named<QCheckBox>(this, QStringLiteral("chkSelectionRequired"),
                                                      tr("Guests are required to select from the list below"));
    vsfMenu = platform::named<QTableWidget>(this, QStringLiteral("vsfMenu"));
    grid::setup(*vsfMenu, {{tr("Menu Item"), grid::Editable}});
    vsfMenu->horizontalHeader()->setSectionResizeMode(ItemColumn, QHeaderView::Stretch);
    vsfMenu->setSelectionMode(QAbstractItemView::SingleSelection);
    // The viewport is watched so eventFilter can catch the line editor the grid opens as its
    // child.
    vsfMenu->viewport()->installEventFilter(this);

    // All four buttons share the name cmdButtons with index 0 to 3; Cancel needs no member because
    // it only rejects.
    cmdAdd = platform::numberedButton(this, QStringLiteral("cmdButtons"), 0, tr("&Add"));
    cmdDelete = platform::numberedButton(this, QStringLiteral("cmdButtons"), 1, tr("&Delete"));
    cmdOK = platform::numberedButton(this, QStringLiteral("cmdButtons"), 2, tr("&OK"));
    QPushButton* cmdCancel = platform::numberedButton(this, QStringLiteral("cmdButtons"), 3, tr("&Cancel"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {cmdAdd, cmdDelete, cmdOK, cmdCancel})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(vsfMenu, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chkSelectionRequired);
    layout->addLayout(body);
    resize(420, 300);

    connect(cmdAdd, &QPushButton::clicked, this, &frmMenu::addItem);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMenu::deleteItem);
    // finishMenu reads the check box at the moment OK is pressed, not when it was loaded.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        saveAndClose(*vsfMenu, tr("The menu could not be saved.  You can try OK again or cancel your changes."),
                     [this] { return events::finishMenu(*m_db, m_partyId, chkSelectionRequired->isChecked()); });
    });
    connect(cmdCancel, &QPushButton::clicked, this, &frmMenu::reject);
    // Moving the current cell opens its editor at once, so each row acts as a text box.
    connect(vsfMenu, &QTableWidget::currentCellChanged, this, &frmMenu::cellMoved);
    connect(vsfMenu, &QTableWidget::itemChanged, this, &frmMenu::itemEdited);
    // The item is stored as its edit ends; a failed write keeps the editor open on what was typed.
    grid::setCellCheck(*vsfMenu,
                       [this](int row, int column, const QString& text) { return storeEdit(row, column, text); });
}

// Rolls back whatever the editor left pending, so the transaction never outlives it.
frmMenu::~frmMenu() = default;

void frmMenu::EditSelections(const QString& party, qint64 partyId, CDBConnection& db)
{
    // When load fails it has already shown its message, and the dialog is never shown.
    if (load(party, partyId, db))
        exec();
}

bool frmMenu::load(const QString& party, qint64 partyId, CDBConnection& db)
{
    // The length limit comes from the MenuItem column of the Menu table, so typed text cannot
    // exceed what the database holds.
    grid::setColumnLimit(*vsfMenu, ItemColumn,
                         platform::textLimit(db, QStringLiteral("Menu"), QStringLiteral("MenuItem"), tr("menu item")));
    setWindowTitle(tr("Edit Menu for %1").arg(party));
    chkSelectionRequired->setChecked(events::menuSelectionRequired(db, partyId));
    std::vector<events::MenuItemRow> items;
    const auto read = [&](DbResult* result) { items = events::loadMenuItems(db, partyId, result); };
    // begin is handed the read and the failure message; when it reports false, load returns false
    // before the grid is touched.
    if (!begin(db, partyId, read, tr("The menu of %1 cannot be opened.").arg(party)))
        return false;

    // m_filling keeps itemEdited from treating the rows put in here as user edits.
    m_filling = true;
    vsfMenu->setRowCount(0);
    for (const events::MenuItemRow& row : items)
        appendRow(row.menuId, row.item);
    m_filling = false;
    // Delete is offered only when a row exists.
    cmdDelete->setEnabled(vsfMenu->rowCount() > 0);
    return true;
}

void frmMenu::appendRow(qint64 menuId, const QString& text)
{
    // Rows are appended at the end, so they keep the order loadMenuItems returned.
    const int row = vsfMenu->rowCount();
    vsfMenu->insertRow(row);
    auto* item = new QTableWidgetItem(text);
    item->setData(MenuIdRole, menuId);
    item->setData(StoredTextRole, text);
    vsfMenu->setItem(row, ItemColumn, item);
}

void frmMenu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The first row is made current only when rows exist and none is current; through cellMoved
    // that also opens its editor.
    if (vsfMenu->rowCount() > 0 && vsfMenu->currentRow() < 0)
        vsfMenu->setCurrentCell(0, ItemColumn);
    vsfMenu->setFocus();
}

bool frmMenu::eventFilter(QObject* watched, QEvent* event)
{
    // The cell editor the grid opens (polished once it is whole): Add and OK follow what is typed.
    if (event->type() == QEvent::ChildPolished && watched == vsfMenu->viewport()) {
        if (auto* editor = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child())) {
            // m_openEditor is a QPointer, so it becomes null once the grid deletes the editor.
            m_openEditor = editor;
            connect(editor, &QLineEdit::textChanged, this, &frmMenu::editorTextChanged);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmMenu::cellMoved(int row, int column)
{
    if (row >= 0 && column == ItemColumn)
        beginEditing(row);
}

void frmMenu::beginEditing(int row)
{
    if (QTableWidgetItem* item = vsfMenu->item(row, ItemColumn))
        vsfMenu->editItem(item);
}

void frmMenu::editorTextChanged(const QString& text)
{
    // Text of only spaces counts as empty: "  " turns both Add and OK off.
    const bool typed = !text.trimmed().isEmpty();
    cmdAdd->setEnabled(typed);
    cmdOK->setEnabled(typed);
}

QString frmMenu::openEditorText() const
{
    // A hidden or deleted editor gives an empty string, so addItem then judges by the last cell's
    // own text.
    return m_openEditor && !m_openEditor->isHidden() ? m_openEditor->text() : QString();
}

void frmMenu::itemEdited(QTableWidgetItem* item)
{
    // Skips the grid's own fills and restores.
    if (m_filling || item->column() != ItemColumn)
        return;
    const QString stored = item->data(StoredTextRole).toString();
    // storeEdit may already have written this text and updated the stored role, so it is not
    // written twice.
    if (item->text() == stored)
        return;
    const DbResult result = events::renameMenuItem(*m_db, item->data(MenuIdRole).toLongLong(), item->text());
    if (!result) {
        showFailure(tr("The menu item could not be stored."), result);
        // The old text goes back with m_filling set, so this change does not re-enter itemEdited
        // and try to write it again.
        m_filling = true;
        item->setText(stored);
        m_filling = false;
        return;
    }
    item->setData(StoredTextRole, item->text());
    m_changed = true;
}

grid::Verdict frmMenu::storeEdit(int row, int column, const QString& text)
{
    QTableWidgetItem* item = vsfMenu->item(row, column);
    // Anything outside the item column, a missing item or unchanged text is accepted without a
    // write.
    if (column != ItemColumn || !item || text == item->data(StoredTextRole).toString())
        return grid::Verdict::Accept;
    if (const DbResult result = events::renameMenuItem(*m_db, item->data(MenuIdRole).toLongLong(), text); !result) {
        showFailure(tr("The menu item could not be stored."), result);
        // KeepTyped leaves the editor open with what was typed, so the user can correct it or try
        // again.
        return grid::Verdict::KeepTyped;
    }
    {
        // Unseen by the view: a change of the cell would put its old text back into the open
        // editor, and Enter or Tab would then commit that.
        const QSignalBlocker quiet(vsfMenu->model());
        item->setData(StoredTextRole, text);
    }
    m_changed = true;
    return grid::Verdict::Accept;
}

void frmMenu::addItem()
{
    const int rows = vsfMenu->rowCount();
    if (rows > 0) {
        const QTableWidgetItem* last = vsfMenu->item(rows - 1, ItemColumn);
        // When the last row is blank both in the open editor and in its cell, no row is added and
        // the marker just returns to it: after Add with nothing typed, a second Add lands on the
        // same blank row.
        if (openEditorText().trimmed().isEmpty() && (!last || last->text().trimmed().isEmpty())) {
            vsfMenu->setCurrentCell(rows - 1, ItemColumn);
            return;
        }
    }
    DbResult result;
    // The row is created in the database first; its id becomes the new row's MenuIdRole.
    const qint64 menuId = events::addMenuItem(*m_db, m_partyId, &result);
    if (!result) {
        showFailure(tr("The menu item could not be added."), result);
        return;
    }
    m_filling = true;
    // The empty text is also its stored text, so leaving the row blank writes nothing.
    appendRow(menuId, QString());
    m_filling = false;
    vsfMenu->setFocus();
    // rows is the count before appending, so it is the new row's index: with 3 rows, the new one
    // is row 3.
    vsfMenu->setCurrentCell(rows, ItemColumn);
    cmdDelete->setEnabled(true);
    // Add and OK stay off until something is typed into the new row, when editorTextChanged turns
    // them back on.
    cmdAdd->setEnabled(false);
    cmdOK->setEnabled(false);
    // The new row's editor takes what is typed next, not the grid around it.
    if (QWidget* editor = grid::openEditor(*vsfMenu))
        editor->setFocus();
    m_changed = true;
}

void frmMenu::deleteItem()
{
    const int row = vsfMenu->currentRow();
    const QTableWidgetItem* item = row >= 0 ? vsfMenu->item(row, ItemColumn) : nullptr;
    if (!item)
        return;
    const qint64 menuId = item->data(MenuIdRole).toLongLong();
    const QString text = item->text();
    // Confirmation is asked only when some guest chose this item; an item nobody chose is deleted
    // straight away.
    if (events::guestsChoosing(*m_db, menuId) > 0) {
        const QString question =
            tr("Some of your guests have indicated %1 as their menu selection.  If you delete %1 as a menu selection, "
               "then their menu selection will be set to undecided.  Do you want to continue?")
                .arg(text);
        if (!platform::confirmDelete(this, question))
            return;
    }
    if (DbResult result = events::deleteMenuItem(*m_db, menuId); !result) {
        showFailure(tr("The menu item could not be deleted."), result);
        return;
    }
    // The grid row is removed only after the database delete succeeded.
    vsfMenu->removeRow(row);
    const int remaining = vsfMenu->rowCount();
    // The marker goes to the row above the removed one, or to the new first row.
    if (remaining > 0)
        vsfMenu->setCurrentCell(std::max(row - 1, 0), ItemColumn);
    else
        vsfMenu->setCurrentCell(-1, -1);
    // addItem may have turned Add off for a blank row that is now gone, so it is turned back on
    // here.
    cmdAdd->setEnabled(true);
    cmdDelete->setEnabled(remaining > 0);
    m_changed = true;
}


#include "moc_frmMenu.cpp"
