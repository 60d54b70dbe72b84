#include "guests/ChildrenGrid.h"

#include "guests/FamilyActions.h"
#include "guests/PersonTitles.h"
#include "names/NameComposer.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelper.h"
#include "platform/SaveOnLeave.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

namespace guests {

namespace {


// The grid's keys in column order, after the fixed first column.
constexpr ChildColumn Keys[] = {ChildColumn::GroupID, ChildColumn::GuestID, ChildColumn::Type,
                                ChildColumn::Title,   ChildColumn::FirstName, ChildColumn::LastName,
                                ChildColumn::Suffix,  ChildColumn::Age,       ChildColumn::Role};

const QStringList RoleList = {QStringLiteral("Flower girl"), QStringLiteral("Junior bridesmaid"),
                              QStringLiteral("Ring bearer")};

// The keys shown and edited; the row's ids and type stay hidden.
bool isShownKey(ChildColumn key)
{
    return key != ChildColumn::GroupID && key != ChildColumn::GuestID && key != ChildColumn::Type;
}

QString editorText(QWidget* editor)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        return edit->text();
    return {};
}

} // namespace

// The grid of the names mode. Its cell edits are checked through the grid helper: a refused edit
// keeps its editor open (with the old text, or for a role with the refused one); leaving the grid is
// never refused, the refused edit is then dropped.
class ChildrenTable final : public QTableWidget {
public:
    explicit ChildrenTable(QWidget* parent) : QTableWidget(parent) {}

    // Gives the open editor the focus, or the grid when none is open.
    void focusEditing()
    {
        if (QWidget* editor = grid::openEditor(*this))
            editor->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
    }
};

namespace {

// Text boxes, and for the title and role columns drop-down lists open to typed text. The fixed first
// column stays empty: this grid shows no current-row marker.
class ChildrenDelegate final : public QStyledItemDelegate {
public:
    explicit ChildrenDelegate(ChildrenTable& table) : QStyledItemDelegate(&table) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const std::optional<ChildColumn> key = childGridKey(index.column());
        if (!key || !isShownKey(*key))
            return nullptr;
        QWidget* editor = nullptr;
        if (*key == ChildColumn::Title || *key == ChildColumn::Role) {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->addItems(*key == ChildColumn::Title ? ChildTitles : RoleList);
            editor = combo;
        } else {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setEditText(text);
        else if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setText(text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, editorText(editor), Qt::EditRole);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == grid::MarkerColumn)
            option->text.clear();
    }
};

} // namespace

int childGridColumn(ChildColumn key) { return grid::FirstColumn + static_cast<int>(key); }

std::optional<ChildColumn> childGridKey(int column)
{
    const int at = column - grid::FirstColumn;
    if (at < 0 || at >= static_cast<int>(std::size(Keys)))
        return std::nullopt;
    return Keys[at];
}

ChildrenGrid::ChildrenGrid(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChildrenGrid"));
}

void ChildrenGrid::setVisible(bool visible)
{
    // The page's controls are made when it is first shown: most families are opened and left
    // without a look at their children, and the window opens without them.
    if (visible && !vsfChildren)
        buildPage();
    QWidget::setVisible(visible);
}

void ChildrenGrid::buildPage()
{
    buildControls();

    for (int i = 0; i < 2; ++i) {
        // Only the user's click switches; loading a family calls showFamily.
        connect(optChildren[i], &QRadioButton::clicked, this, [this, i] { switchMode(i); });
        connect(optChildren[i], &QRadioButton::pressed, this, &ChildrenGrid::namesChanged);
    }
    connect(lngNumChildren, &QSpinBox::valueChanged, this, &ChildrenGrid::namesChanged);
    platform::onLeave(*lngNumChildren, [this] { return numberLeft(); });
    platform::onLeave(*vsfChildren, [this] { return gridLeft(); });
    connect(cmdChild[0], &QPushButton::clicked, this, &ChildrenGrid::addChildRow);
    connect(cmdChild[1], &QPushButton::clicked, this, &ChildrenGrid::deleteChildRow);
    grid::setCellCheck(*vsfChildren, [this](int row, int column, const QString& text) {
        return validateCell(row, column, text);
    });
    if (m_groupId != 0)
        showFamily(m_groupId, m_mode == ChildrenMode::Names ? 1 : 0);
}

ChildrenGrid::~ChildrenGrid() = default;

void ChildrenGrid::buildControls()
{
    using platform::indexed;
    using platform::named;
    optChildren[0] = named<QRadioButton>(this, indexed("optChildren", 0), QStringLiteral("Enter number of children:"));
    optChildren[1] = named<QRadioButton>(this, indexed("optChildren", 1), QStringLiteral("Enter names of children:"));
    lngNumChildren = named<QSpinBox>(this, QStringLiteral("lngNumChildren"));
    lngNumChildren->setRange(0, 99);
    auto* lblOR = named<QLabel>(this, QStringLiteral("lblOR"), tr("-- OR --"));
    QFont orFont = lblOR->font();
    orFont.setPointSizeF(9.75);
    lblOR->setFont(orFont);
    cmdChild[0] = named<QPushButton>(this, indexed("cmdChild", 0), tr("Add C&hild"));
    cmdChild[1] = named<QPushButton>(this, indexed("cmdChild", 1), tr("Dele&te Child"));
    for (QPushButton* button : cmdChild) {
        // Pressing a button does not leave the cell being edited.
        button->setFocusPolicy(Qt::NoFocus);
        button->setEnabled(false);
    }

    vsfChildren = named<ChildrenTable>(this, QStringLiteral("vsfChildren"));
    std::vector<grid::Column> columns;
    for (const char* caption : {"GroupID", "GuestID", "Type", "Title", "First Name", "Last Name", "Suffix", "Age", "Role"})
        columns.push_back({QLatin1String(caption), grid::Editable});
    grid::setup(*vsfChildren, columns);
    vsfChildren->setItemDelegate(new ChildrenDelegate(*vsfChildren));
    for (const ChildColumn key : {ChildColumn::GroupID, ChildColumn::GuestID, ChildColumn::Type})
        vsfChildren->setColumnHidden(childGridColumn(key), true);
    // Every shown column stays in view however narrow the page: the short ones keep their width
    // (960 twips), the names and the role share the rest.
    QHeaderView* header = vsfChildren->horizontalHeader();
    header->setMinimumSectionSize(24);
    for (const ChildColumn key : {ChildColumn::Title, ChildColumn::Suffix, ChildColumn::Age}) {
        header->setSectionResizeMode(childGridColumn(key), QHeaderView::Interactive);
        vsfChildren->setColumnWidth(childGridColumn(key), 64);
    }
    for (const ChildColumn key : {ChildColumn::FirstName, ChildColumn::LastName, ChildColumn::Role})
        header->setSectionResizeMode(childGridColumn(key), QHeaderView::Stretch);
    vsfChildren->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is in editing whenever the user moves through it.
    vsfChildren->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
                                 | QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    vsfChildren->setEnabled(false);
    // The current cell is always a shown one: never the fixed column or a hidden id.
    connect(vsfChildren, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        const std::optional<ChildColumn> key = childGridKey(column);
        if (row >= 0 && (!key || !isShownKey(*key)))
            vsfChildren->setCurrentCell(row, childGridColumn(ChildColumn::Title));
    });

    auto* layout = new QGridLayout(this);
    layout->addWidget(optChildren[0], 0, 0);
    layout->addWidget(lngNumChildren, 0, 1);
    layout->addWidget(lblOR, 1, 0);
    layout->addWidget(optChildren[1], 2, 0);
    layout->addWidget(cmdChild[0], 2, 2);
    layout->addWidget(cmdChild[1], 2, 3);
    layout->addWidget(vsfChildren, 3, 0, 1, 5);
    layout->setColumnStretch(4, 1);
    layout->setRowStretch(3, 1);
}

void ChildrenGrid::setContext(CDBConnection& db, qint64 eventId, const QStringList& uniqueRoles,
                              std::function<QString()> lastName)
{
    m_db = &db;
    m_eventId = eventId;
    m_uniqueRoles = uniqueRoles;
    m_lastName = std::move(lastName);
}

void ChildrenGrid::showFamily(qint64 groupId, int childFlag)
{
    m_groupId = groupId;
    const int index = childFlag == 1 ? 1 : 0;
    if (!vsfChildren) {
        // Not yet seen: the mode is stored as showing it stores it; the children are read when
        // the page is first shown.
        m_mode = index == 1 ? ChildrenMode::Names : ChildrenMode::Number;
        storeMode();
        return;
    }
    grid::discardEdit(*vsfChildren);
    optChildren[index]->setChecked(true);
    switchMode(index);
}

void ChildrenGrid::clearFamily()
{
    m_groupId = 0;
    m_children.clear();
    if (!vsfChildren)
        return;
    grid::discardEdit(*vsfChildren);
    vsfChildren->setRowCount(0);
    const QSignalBlocker blocker(lngNumChildren);
    lngNumChildren->setValue(0);
}

void ChildrenGrid::dropContext()
{
    clearFamily();
    m_db = nullptr;
}

void ChildrenGrid::showFailure(const QString& message)
{
    platform::msgBox(this, message, platform::MsgButtons::Ok, platform::MsgIcon::None,
                     QCoreApplication::applicationName());
}

void ChildrenGrid::switchMode(int index)
{
    if (!m_db || m_groupId == 0)
        return;
    const platform::WaitCursor busy;
    grid::discardEdit(*vsfChildren);
    ChildrenRead read = loadChildren(*m_db, m_groupId);
    if (!read.result)
        showFailure(tr("The children could not be read.  %1").arg(read.result.message()));
    m_children = std::move(read.children);
    m_mode = index == 1 ? ChildrenMode::Names : ChildrenMode::Number;
    {
        const QSignalBlocker blocker(lngNumChildren);
        lngNumChildren->setValue(m_mode == ChildrenMode::Names ? 0 : static_cast<int>(m_children.size()));
    }
    lngNumChildren->setEnabled(m_mode == ChildrenMode::Number);
    cmdChild[0]->setEnabled(m_mode == ChildrenMode::Names);
    vsfChildren->setEnabled(m_mode == ChildrenMode::Names);
    if (m_mode == ChildrenMode::Names)
        fillGrid(m_children);
    else
        vsfChildren->setRowCount(0);
    cmdChild[1]->setEnabled(m_mode == ChildrenMode::Names && vsfChildren->rowCount() > 0);
    storeMode();
}

void ChildrenGrid::storeMode()
{
    if (!m_db || m_groupId == 0)
        return;
    const DbResult stored = setChildrenMode(*m_db, m_groupId, m_mode);
    if (!stored)
        showFailure(tr("The change could not be saved.  %1").arg(stored.message()));
}

void ChildrenGrid::fillGrid(const std::vector<ChildRecord>& children)
{
    vsfChildren->setRowCount(0);
    for (const ChildRecord& child : children)
        appendRow(child.guestId, {child.names.title, child.names.firstName, child.names.lastName, child.names.suffix,
                                  child.age.isNull() ? QString() : QString::number(child.age.toLongLong()),
                                  roleOfGuest(*m_db, m_eventId, child.guestId)});
    if (vsfChildren->rowCount() > 0) {
        sizeFixedColumn();
        vsfChildren->setCurrentCell(0, childGridColumn(ChildColumn::Title));
    }
}

void ChildrenGrid::appendRow(qint64 guestId, const QStringList& cells)
{
    const QSignalBlocker blocker(vsfChildren);
    const int row = vsfChildren->rowCount();
    vsfChildren->insertRow(row);
    const QString values[] = {QString::number(m_groupId), QString::number(guestId), QStringLiteral("2")};
    for (int i = 0; i < 3; ++i)
        vsfChildren->setItem(row, childGridColumn(Keys[i]), new QTableWidgetItem(values[i]));
    for (int i = 0; i < cells.size(); ++i)
        vsfChildren->setItem(row, childGridColumn(Keys[3 + i]), new QTableWidgetItem(cells[i]));
    auto* fixed = new QTableWidgetItem;
    fixed->setFlags(Qt::ItemIsEnabled);
    vsfChildren->setItem(row, grid::MarkerColumn, fixed);
}

void ChildrenGrid::sizeFixedColumn()
{
    // As wide as the header row is high.
    vsfChildren->setColumnWidth(grid::MarkerColumn, vsfChildren->horizontalHeader()->sizeHint().height());
}

bool ChildrenGrid::numberLeft()
{
    if (!m_db || m_groupId == 0 || m_mode != ChildrenMode::Number)
        return true;
    const ChildCountPlan plan = planChildCount(m_children, lngNumChildren->value());
    if (plan.removeIds.empty() && plan.addNumbers.empty())
        return true;
    const auto showCount = [this] {
        const QSignalBlocker blocker(lngNumChildren);
        lngNumChildren->setValue(static_cast<int>(m_children.size()));
    };
    // Lowering the number may remove invited children: their answers and gifts would go with them.
    if (!plan.removeIds.empty() && !confirmRemoveChildren(this, *m_db, plan.removeIds)) {
        showCount();
        return true;
    }
    const DbResult applied = applyChildCount(*m_db, m_groupId, m_lastName ? m_lastName() : QString(), plan);
    if (!applied)
        showFailure(tr("The number of children could not be changed.  %1").arg(applied.message()));
    ChildrenRead read = loadChildren(*m_db, m_groupId);
    m_children = std::move(read.children);
    showCount();
    return true;
}

void ChildrenGrid::addChildRow()
{
    if (!m_db || m_groupId == 0)
        return;
    const platform::WaitCursor busy;
    // An edit still open is finished first; a refused one stays and nothing is added.
    if (!grid::finishEdit(*vsfChildren))
        return;
    const int rows = vsfChildren->rowCount();
    if (rows > 0) {
        const auto cell = [this, rows](ChildColumn key) {
            const QTableWidgetItem* item = vsfChildren->item(rows - 1, childGridColumn(key));
            return names::trimBlanks(item ? item->text() : QString());
        };
        if (cell(ChildColumn::FirstName).isEmpty() && cell(ChildColumn::LastName).isEmpty()) {
            platform::msgBox(this,
                             QStringLiteral("You must enter at least a child's first name or last name before you "
                                            "can add another child."),
                             platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                             QCoreApplication::applicationName());
            vsfChildren->setCurrentCell(rows - 1, childGridColumn(ChildColumn::FirstName));
            return;
        }
    }
    const AddedChild added = addChild(*m_db, m_groupId, m_lastName ? m_lastName() : QString());
    if (!added.result) {
        showFailure(tr("The child could not be added.  %1").arg(added.result.message()));
        return;
    }
    appendRow(added.guestId, {QStringLiteral("Mr."), QString(), names::trimBlanks(m_lastName ? m_lastName() : QString()),
                              QString(), QString::number(NewChildAge), QString()});
    cmdChild[1]->setEnabled(true);
    // The new row first, then the focus into its editor: the grid coming into focus on its own would
    // open an editor on a cell of its choosing, and taking the focus from an editor ends its edit.
    vsfChildren->setCurrentCell(rows, childGridColumn(ChildColumn::FirstName));
    vsfChildren->focusEditing();
    sizeFixedColumn();
    emit namesChanged();
}

void ChildrenGrid::deleteChildRow()
{
    const int row = vsfChildren->currentRow();
    if (!m_db || row < 0)
        return;
    const QTableWidgetItem* idItem = vsfChildren->item(row, childGridColumn(ChildColumn::GuestID));
    const qint64 guestId = idItem ? idItem->text().toLongLong() : 0;
    // An invited child takes its answers and gifts with it: ask first.
    if (!confirmRemoveChildren(this, *m_db, {guestId}))
        return;
    const platform::WaitCursor busy;
    grid::discardEdit(*vsfChildren);
    const DbResult removed = deleteChildren(*m_db, m_groupId, {guestId});
    if (!removed) {
        showFailure(tr("The child could not be deleted.  %1").arg(removed.message()));
        return;
    }
    const int column = std::max(vsfChildren->currentColumn(), childGridColumn(ChildColumn::Title));
    const int next = rowAfterChildRemoved(row, vsfChildren->rowCount());
    vsfChildren->removeRow(row);
    if (next >= 0)
        vsfChildren->setCurrentCell(next, column);
    cmdChild[1]->setEnabled(vsfChildren->rowCount() > 0);
    sizeFixedColumn();
    emit namesChanged();
}

grid::Verdict ChildrenGrid::validateCell(int row, int column, const QString& text)
{
    const std::optional<ChildColumn> key = childGridKey(column);
    if (!key || !m_db)
        return grid::Verdict::Accept;
    const auto cellText = [this, row](ChildColumn other) {
        const QTableWidgetItem* item = vsfChildren->item(row, childGridColumn(other));
        return item ? item->text() : QString();
    };
    const QString otherName = *key == ChildColumn::FirstName  ? cellText(ChildColumn::LastName)
                              : *key == ChildColumn::LastName ? cellText(ChildColumn::FirstName)
                                                              : QString();
    const ChildCellCheck check = checkChildCell(*key, text, otherName, m_uniqueRoles);
    switch (check.outcome) {
    case ChildCellCheck::Outcome::Refuse:
        platform::msgBox(this, check.message, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        emit namesChanged();
        return check.keepTypedText ? grid::Verdict::KeepTyped : grid::Verdict::RestoreOld;
    case ChildCellCheck::Outcome::Fail:
        showFailure(check.message);
        return grid::Verdict::RestoreOld;
    case ChildCellCheck::Outcome::Accept:
        break;
    }
    const DbResult saved = saveChildCell(*m_db, m_eventId, cellText(ChildColumn::GuestID).toLongLong(), *key, check);
    if (!saved) {
        showFailure(tr("The change could not be saved.  %1").arg(saved.message()));
        return grid::Verdict::RestoreOld;
    }
    emit namesChanged();
    return grid::Verdict::Accept;
}

bool ChildrenGrid::gridLeft()
{
    // An open edit is checked and written, or dropped when refused (the window validating before it
    // switches family); else the current cell is written again.
    if (grid::isEditing(*vsfChildren)) {
        grid::leaveEdit(*vsfChildren);
        return true;
    }
    const int row = vsfChildren->currentRow();
    const int column = vsfChildren->currentColumn();
    const std::optional<ChildColumn> key = childGridKey(column);
    if (row < 0 || !key || !isShownKey(*key))
        return true;
    const QTableWidgetItem* item = vsfChildren->item(row, column);
    validateCell(row, column, item ? item->text() : QString());
    return true; // leaving the grid is never refused
}

} // namespace guests

#include "moc_ChildrenGrid.cpp"
