/*
 * Runs the wedding-professionals window: a tree of expense categories with their professionals
 * beside a two-tab view. Choosing a category in the tree fills the summary tab with a quote
 * comparison and the choice of professional. Choosing a professional fills the company tab with
 * its contact fields. m_nodes maps the tree keys "C<id>" and "V<id>" to items. m_vendorId names
 * the professional on show, the one every field save goes to when focus leaves a field. Shared
 * toolbar tools follow what is shown. Details gives up the connection while the quote editor runs
 * and reopens it afterward.
 */
#include "budget/frmWedPros.h"

#include "budget/AmountTexts.h"
#include "budget/BudgetTotals.h"
#include "budget/MasterBudget.h"
#include "budget/QuoteComparison.h"
#include "budget/frmAddSP.h"
#include "budget/frmEditCategories.h"
#include "budget/frmQuote.h"
#include "platform/CDBConnection.h"
#include "platform/Collation.h"
#include "platform/ComboHelpers.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelper.h"
#include "platform/GridHelperFit.h"
#include "platform/Length.h"
#include "platform/MainWindowHost.h"
#include "platform/OpenURL.h"
#include "platform/SaveOnLeave.h"
#include "platform/TextValues.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPolygonF>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using budget::ContactField;
using platform::boxText;
using platform::setBoxText;
using platform::indexed;
using platform::named;

namespace {

// Tab indices follow the order of the addTab calls in buildControls.
constexpr int SummaryTab = 0;
constexpr int CompanyTab = 1;
// Column 1 holds the item texts, the quote columns follow it, and columns before it are left out
// of what the summary fills.
constexpr int ItemColumn = 1;
// Each tree node stores its key, such as "C12" or "V42", under this role in column 0.
constexpr int KeyRole = Qt::UserRole;

// txtSPInfo(i) holds this column.
constexpr std::array<ContactField, 11> InfoFields = {
    ContactField::Address, ContactField::PostalCode, ContactField::Country, ContactField::Contact,
    ContactField::EMail,   ContactField::WWW,        ContactField::Phone,   ContactField::Fax,
    ContactField::Mobile,  ContactField::Pager,      ContactField::Notes};
// cboSPInfo(i) holds this column.
constexpr std::array<ContactField, 2> PickFields = {ContactField::City, ContactField::State};
// These indices point into InfoFields and txtSPInfo. Only Address and Notes are multi-line boxes;
// the others are single-line edits.
constexpr int AddressBox = 0;
constexpr int EMailBox = 4;
constexpr int WebBox = 5;
constexpr int NotesBox = 10;

// The tree's pictures, drawn for this program: a folder for a category and a card for a
// professional, closed, and opened while the node is selected.
QPixmap treePicture(const QString& key)
{
    const int size = 16;
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const bool open = key.endsWith(QLatin1String("Open"));
    // Any key not starting with "Category" draws the card.
    if (key.startsWith(QLatin1String("Category"))) {
        const QColor edge(150, 110, 30);
        p.setPen(QPen(edge, 1));
        p.setBrush(QColor(235, 190, 90));
        // The folder's back, with a raised tab on its left.
        p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6.5, 3.5), QPointF(8, 5.5), QPointF(14.5, 5.5),
                                 QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
        p.setBrush(QColor(250, 215, 120));
        if (open) {
            // When open, the front flap leans toward the viewer. When closed, it is a plain
            // rectangle over the back.
            p.drawPolygon(QPolygonF({QPointF(3.5, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
        } else {
            p.drawRect(QRectF(1.5, 6.5, 13, 7));
        }
    } else {
        p.setPen(QPen(QColor(40, 70, 130), 1));
        p.setBrush(open ? QColor(255, 255, 255) : QColor(225, 232, 245));
        p.drawRoundedRect(QRectF(1.5, 3.5, 13, 10), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(open ? QColor(30, 110, 200) : QColor(90, 110, 150));
        p.drawEllipse(QPointF(5, 7), 1.6, 1.6);
        p.drawPie(QRectF(2.5, 8.5, 5, 5), 0, 180 * 16);
        p.setPen(QPen(open ? QColor(30, 110, 200) : QColor(90, 110, 150), 1));
        p.drawLine(QPointF(9, 6.5), QPointF(13, 6.5));
        p.drawLine(QPointF(9, 9), QPointF(13, 9));
        p.drawLine(QPointF(9, 11.5), QPointF(12, 11.5));
    }
    return picture;
}

// The icon of a node kind: its closed picture, and the open one while the node is selected.
QIcon treeIcon(const QString& kind)
{
    const auto make = [](const QString& kind) {
        QIcon icon;
        icon.addPixmap(treePicture(kind + QStringLiteral("Closed")), QIcon::Normal);
        icon.addPixmap(treePicture(kind + QStringLiteral("Open")), QIcon::Selected);
        return icon;
    };
    // Each kind's icon is built once, on the first call. Any kind other than "Category" gets the
    // card.
    static const QIcon categoryIcon = make(QStringLiteral("Category"));
    static const QIcon vendorIcon = make(QStringLiteral("Vendor"));
    return kind == QLatin1String("Category") ? categoryIcon : vendorIcon;
}

// The key minus its leading letter, for example "V42" gives 42. A null node gives 0.
qint64 idOf(const QTreeWidgetItem* node) { return node ? node->data(0, KeyRole).toString().mid(1).toLongLong() : 0; }

// A professional's node gives its category, a category gives itself, and null gives null.
QTreeWidgetItem* categoryNodeOf(QTreeWidgetItem* node) { return node && node->parent() ? node->parent() : node; }

QString categoryKey(qint64 id) { return QStringLiteral("C%1").arg(id); }
QString vendorKey(qint64 id) { return QStringLiteral("V%1").arg(id); }

QTableWidgetItem* moneyItem(const Money& value)
{
    auto* item = new QTableWidgetItem(budget::AmountTexts::of()(value));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

frmWedPros::frmWedPros(QWidget* parent)
    : platform::EventWindow(parent, QStringLiteral("frmWedPros"), tr("Wedding Professionals"))
{
    // connectFields uses the widgets that buildControls creates, so it must run second.
    buildControls();
    connectFields();
}

void frmWedPros::buildControls()
{
    const platform::ChildFrame frame = platform::childFrame(*this, tr("Wedding Professionals"));

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    tvwVendors = named<QTreeWidget>(splitter, QStringLiteral("tvwVendors"));
    tvwVendors->setHeaderHidden(true);
    tvwVendors->setColumnCount(1);
    tvwVendors->setIconSize(QSize(16, 16));
    // Given less room than its widest name (a larger font, the splitter drawn left), the list
    // scrolls sideways rather than cutting names short.
    const auto keepNamesWhole = [this] {
        const int widest = static_cast<const QAbstractItemView*>(tvwVendors)->sizeHintForColumn(0);
        if (tvwVendors->header()->minimumSectionSize() != widest)
            tvwVendors->header()->setMinimumSectionSize(widest);
    };
    // Queued, so the measurement runs after the view has taken in the new or changed rows.
    connect(tvwVendors->model(), &QAbstractItemModel::rowsInserted, this, keepNamesWhole, Qt::QueuedConnection);
    connect(tvwVendors->model(), &QAbstractItemModel::dataChanged, this, keepNamesWhole, Qt::QueuedConnection);
    connect(tvwVendors, &QTreeView::expanded, this, keepNamesWhole);
    vstWeddingPros = named<QTabWidget>(splitter, QStringLiteral("vstWeddingPros"));
    vstWeddingPros->addTab(buildSummaryTab(), tr("Category &Summary"));
    vstWeddingPros->addTab(buildCompanyTab(), tr("&Company Information"));
    splitter->addWidget(tvwVendors);
    splitter->addWidget(vstWeddingPros);
    // Extra width goes 1 part to the tree and 3 parts to the tabs.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({260, 760});
    frame.setBody(splitter);
}

QWidget* frmWedPros::buildSummaryTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(named<QLabel>(tab, QStringLiteral("lblNote"),
                                    tr("Note: Only one wedding professional may be selected per category.")));
    auto* choice = new QHBoxLayout;
    cboSelect = named<QComboBox>(tab, QStringLiteral("cboSelect"));
    cboSelect->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cboSelect->setMinimumContentsLength(24);
    QLabel* caption = platform::captionFor(cboSelect, tr("Selected Wedding Professional:"));
    caption->setObjectName(QStringLiteral("lblSelect"));
    choice->addWidget(caption);
    choice->addWidget(cboSelect);
    choice->addStretch(1);
    layout->addLayout(choice);

    vsfCompare = named<QTableWidget>(tab, QStringLiteral("vsfCompare"));
    grid::setup(*vsfCompare, {{tr("Item"), grid::Editable}});
    // Read-only without the shading of read-only columns: nothing here is ever edited.
    vsfCompare->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vsfCompare->setSelectionMode(QAbstractItemView::SingleSelection);
    vsfCompare->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    layout->addWidget(vsfCompare, 1);
    return tab;
}

QWidget* frmWedPros::buildCompanyTab()
{
    auto* tab = new QWidget;
    chkContractSigned = named<QCheckBox>(tab, QStringLiteral("chkContractSigned"), tr("Contract Signed"));
    txtCoName = named<QLineEdit>(tab, QStringLiteral("txtCoName"));
    // Single-line boxes get the field's length as their hard limit. Address and Notes have no such
    // limit and are checked by leaveField instead.
    txtCoName->setMaxLength(budget::CompanyNameLength);
    for (int i = 0; i < int(txtSPInfo.size()); ++i) {
        const int limit = budget::contactLength(InfoFields[i]);
        if (i == AddressBox || i == NotesBox) {
            auto* edit = named<QPlainTextEdit>(tab, indexed("txtSPInfo", i));
            edit->setTabChangesFocus(true);
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            txtSPInfo[i] = edit;
        } else {
            auto* edit = named<QLineEdit>(tab, indexed("txtSPInfo", i));
            edit->setMaxLength(limit);
            txtSPInfo[i] = edit;
        }
    }
    for (int i = 0; i < int(cboSPInfo.size()); ++i) {
        auto* combo = named<QComboBox>(tab, indexed("cboSPInfo", i));
        platform::installAutoComplete(*combo);
        platform::setSortedList(*combo);
        combo->lineEdit()->setMaxLength(budget::contactLength(PickFields[i]));
        cboSPInfo[i] = combo;
    }
    // Three lines of the box's font, plus 12 pixels, is the Address box's fixed height.
    static_cast<QPlainTextEdit*>(txtSPInfo[AddressBox])->setFixedHeight(txtSPInfo[AddressBox]->fontMetrics().lineSpacing() * 3 + 12);

    // City and State come from the pick-list combos and sit between Address and Postal Code.
    QFormLayout* left = platform::captionedForm({{txtCoName, tr("Company Name:")},
                                                 {txtSPInfo[0], tr("Address:")},
                                                 {cboSPInfo[0], tr("City:")},
                                                 {cboSPInfo[1], tr("State:")},
                                                 {txtSPInfo[1], tr("Postal Code:")},
                                                 {txtSPInfo[2], tr("Country:")},
                                                 {txtSPInfo[3], tr("Contact:")},
                                                 {txtSPInfo[4], tr("E-Mail:")},
                                                 {txtSPInfo[5], tr("WEB site:")}});
    QGroupBox* phones = platform::captionedGroup(tab, QStringLiteral("fraPhoneNumbers"), tr("Phone Numbers"),
                                                 {{txtSPInfo[6], tr("Business:")},
                                                  {txtSPInfo[7], tr("Fax:")},
                                                  {txtSPInfo[8], tr("Mobile:")},
                                                  {txtSPInfo[9], tr("Pager:")}});
    QFormLayout* notes = platform::captionedForm({{txtSPInfo[10], tr("Notes:")}});
    auto* right = new QVBoxLayout;
    right->addWidget(phones);
    right->addLayout(notes, 1);

    auto* columns = new QHBoxLayout;
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addLayout(left);
    leftColumn->addStretch(1);
    columns->addLayout(leftColumn, 3);
    columns->addLayout(right, 2);

    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(chkContractSigned, 0, Qt::AlignLeft);
    layout->addLayout(columns, 1);
    return tab;
}

void frmWedPros::connectFields()
{
    // Each change of current node shows that node. While the program sets the current node, it
    // blocks this signal and calls ShowNode itself.
    connect(tvwVendors, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { ShowNode(current); });
    connect(vstWeddingPros, &QTabWidget::currentChanged, this, &frmWedPros::tabSwitched);
    // Leaving the combo stores the chosen professional for the category.
    platform::onLeave(*cboSelect, [this] { return leaveSelection(); });
    // clicked, not toggled: every toggle by the user, mouse or keyboard, and none by the program.
    connect(chkContractSigned, &QCheckBox::clicked, this, &frmWedPros::contractClicked);
    connect(txtCoName, &QLineEdit::textEdited, this, &frmWedPros::companyNameTyped);
    platform::onLeave(*txtCoName, [this] { return leaveCompanyName(); });
    for (int i = 0; i < int(txtSPInfo.size()); ++i)
        platform::onLeave(*txtSPInfo[i], [this, i] { return leaveField(InfoFields[i], boxText(txtSPInfo[i])); });
    for (int i = 0; i < int(cboSPInfo.size()); ++i)
        platform::onLeave(*cboSPInfo[i], [this, i] {
            const QString text = cboSPInfo[i]->currentText();
            if (!leaveField(PickFields[i], text))
                return false;
            // A City or State value that was written is added to that combo's list, so it is
            // offered again.
            platform::AddComboItem(*cboSPInfo[i], text.trimmed());
            return true;
        });
    // The e-mail and web boxes are single-line edits, which makes the cast safe. textChanged also
    // follows text set by the program, not only typing.
    const auto followAddress = [this](int box, const char* tool) {
        const QString name = QString::fromLatin1(tool);
        connect(static_cast<QLineEdit*>(txtSPInfo[box]), &QLineEdit::textChanged, this,
                [name](const QString& text) { platform::setSharedTool(name, !text.trimmed().isEmpty()); });
    };
    followAddress(EMailBox, "btnEMail");
    followAddress(WebBox, "btnInternet");
}

void frmWedPros::Load()
{
    const platform::WaitCursor wait;
    // Each Load opens a fresh connection for this window.
    m_db = std::make_unique<CDBConnection>();
    if (const platform::MainWindowHost* host = platform::mainWindow())
        setEventID(host->EventID());
    const DbRows<budget::ProCategory> categories = budget::loadProCategories(*m_db);
    // Only an empty list that was read without error gets the warning. A read failure is reported
    // by FillTree.
    if (categories.result && categories.rows.empty())
        platform::msgBox(this,
                         tr("You do not have any expense categories.  Before you can add wedding professionals you "
                            "must add expense categories.  You can add expense categories only on the Master Budget "
                            "screen."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information);
    FillTree(QString());
    fillPickLists();
}

void frmWedPros::fillPickLists()
{
    for (int i = 0; i < int(cboSPInfo.size()); ++i) {
        const DbRows<QString> values = budget::contactValues(*m_db, PickFields[i]);
        QComboBox& combo = *cboSPInfo[i];
        // The text being edited survives the refill. Signals are blocked, so clearing does not
        // count as a change.
        const QString shown = combo.currentText();
        const QSignalBlocker block(&combo);
        combo.clear();
        for (const QString& value : values.rows)
            combo.addItem(value);
        combo.setEditText(shown);
    }
}

// Returns null for a key that has no node.
QTreeWidgetItem* frmWedPros::node(const QString& key) const { return m_nodes.value(key, nullptr); }

QTreeWidgetItem* frmWedPros::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text, NodeKind kind)
{
    auto* item = new QTreeWidgetItem({text});
    item->setData(0, KeyRole, key);
    item->setIcon(0, treeIcon(kind == NodeKind::Category ? QStringLiteral("Category") : QStringLiteral("Vendor")));
    // Among its siblings in the one order, also when added after the tree was filled.
    const platform::ListCollator collator = platform::listCollator();
    // The new node is inserted at its collated place among existing siblings, so nodes added later
    // keep the same order as a full fill.
    const int siblings = parent ? parent->childCount() : tvwVendors->topLevelItemCount();
    const int at = platform::sortedPosition(collator, siblings, [&](int i) {
        return (parent ? parent->child(i) : tvwVendors->topLevelItem(i))->text(0);
    }, text);
    if (parent)
        parent->insertChild(at, item);
    else
        tvwVendors->insertTopLevelItem(at, item);
    // m_nodes holds every node in the tree, so removeNode must take keys out again.
    m_nodes.insert(key, item);
    return item;
}

void frmWedPros::removeNode(QTreeWidgetItem* item)
{
    m_nodes.remove(item->data(0, KeyRole).toString());
    // Only direct children are removed from the map; a category's children are its professionals.
    for (int i = 0; i < item->childCount(); ++i)
        m_nodes.remove(item->child(i)->data(0, KeyRole).toString());
    // Deleting the current node would fire currentItemChanged and so ShowNode for a node being
    // deleted. Qt deletes the children along with the item.
    const QSignalBlocker block(tvwVendors);
    delete item;
}

void frmWedPros::FillTree(const QString& companyName)
{
    const DbRows<budget::ProCategory> categories = budget::loadProCategories(*m_db);
    const DbRows<budget::ProNode> professionals = budget::loadProNodes(*m_db);
    // The first failure wins: a failed category read, otherwise the professionals' result.
    const DbResult& read = categories.result ? professionals.result : categories.result;
    if (!read) {
        reportFailure(read);
        return;
    }
    // The emptied state applies only when there are no categories and the tree is already empty.
    // Otherwise nodes already present are kept.
    if (categories.rows.empty() && tvwVendors->topLevelItemCount() == 0) {
        vstWeddingPros->setCurrentIndex(SummaryTab);
        vstWeddingPros->setTabEnabled(CompanyTab, false);
        cboSelect->clear();
        clearSummary();
        EnableDetails(false);
        m_vendorId = 0;
        for (const char* tool : {"btnAdd", "btnDelete", "btnDetail", "btnInternet", "btnEMail"})
            platform::setSharedTool(QString::fromLatin1(tool), false);
        return;
    }
    EnableDetails(true);
    QTreeWidgetItem* toShow = nullptr;
    QTreeWidgetItem* lastAdded = nullptr;
    {
        // With signals blocked, filling the tree does not call ShowNode for each node; ShowNode
        // runs once at the end.
        const QSignalBlocker block(tvwVendors);
        // Only keys not in the tree are added, so refilling adds new nodes and never duplicates
        // existing ones.
        for (const budget::ProCategory& category : categories.rows)
            if (!node(categoryKey(category.categoryId)))
                addNode(nullptr, categoryKey(category.categoryId), text::singleBlanked(category.category), NodeKind::Category);
        for (const budget::ProNode& professional : professionals.rows) {
            QTreeWidgetItem* parent = node(categoryKey(professional.categoryId));
            // A professional whose category has no node, or who is already shown, is skipped.
            if (!parent || node(vendorKey(professional.vendorId)))
                continue;
            QTreeWidgetItem* added = addNode(parent, vendorKey(professional.vendorId), text::singleBlanked(professional.companyName),
                                               NodeKind::Professional);
            parent->setExpanded(true);
            lastAdded = added;
            // The professional whose company name matches the one passed in becomes the node
            // shown, for example one just added.
            if (!companyName.isEmpty() && professional.companyName == companyName)
                toShow = added;
        }
        // Scrolling to each node added in turn ends at the last one.
        if (lastAdded)
            tvwVendors->scrollToItem(lastAdded);
        if (toShow)
            tvwVendors->setCurrentItem(toShow);
    }
    if (!toShow)
        toShow = tvwVendors->currentItem() ? tvwVendors->currentItem() : tvwVendors->topLevelItem(0);
    ShowNode(toShow);
}

void frmWedPros::ShowNode(QTreeWidgetItem* item)
{
    // With no node or no connection, nothing is shown.
    if (!item || !m_db)
        return;
    const platform::WaitCursor wait;
    const QString key = item->data(0, KeyRole).toString();
    if (key.startsWith(QLatin1Char('V'))) {
        vstWeddingPros->setTabEnabled(CompanyTab, true);
        const DbRow<budget::Professional> read = budget::loadProfessional(*m_db, idOf(item));
        // If the row was read but is empty, the professional has been deleted; that case gets its
        // own message instead of the database's.
        if (read.row) {
            showProfessional(*read.row);
            vstWeddingPros->setCurrentIndex(CompanyTab);
        } else {
            // Reported once; the tab stays closed, so nothing is written to a professional not shown.
            m_vendorId = 0;
            {
                const QSignalBlocker block(vstWeddingPros);
                vstWeddingPros->setCurrentIndex(SummaryTab);
                vstWeddingPros->setTabEnabled(CompanyTab, false);
            }
            platform::setSharedTool(QStringLiteral("btnInternet"), false);
            platform::setSharedTool(QStringLiteral("btnDetail"), false);
            reportFailure(read.result ? DbResult::failure(tr("%1 is no longer in the database.").arg(item->text(0)))
                                      : read.result);
        }
    } else if (key.startsWith(QLatin1Char('C'))) {
        m_vendorId = 0;
        {
            // Switching tabs refreshes the summary; it is refreshed once, below.
            const QSignalBlocker block(vstWeddingPros);
            vstWeddingPros->setCurrentIndex(SummaryTab);
        }
        vstWeddingPros->setTabEnabled(CompanyTab, false);
        {
            // When a category is shown from FillTree or Delete, making it current here must not
            // call ShowNode a second time.
            const QSignalBlocker block(tvwVendors);
            tvwVendors->setCurrentItem(item);
        }
        RefreshSummary(idOf(item));
        platform::setSharedTool(QStringLiteral("btnInternet"), false);
        platform::setSharedTool(QStringLiteral("btnDetail"), false);
        // Mail goes to the professional on show; a category shows none.
        platform::setSharedTool(QStringLiteral("btnEMail"), false);
    }
    updateTools();
}

void frmWedPros::showProfessional(const budget::Professional& professional)
{
    // Set first: from here on, field saves go to this professional.
    m_vendorId = professional.vendorId;
    // setChecked does not emit clicked, and setText does not emit textEdited, so showing a
    // professional writes nothing back.
    chkContractSigned->setChecked(professional.selected);
    txtCoName->setText(professional.companyName);
    for (int i = 0; i < int(txtSPInfo.size()); ++i)
        setBoxText(txtSPInfo[i], professional.field(InfoFields[i]));
    for (int i = 0; i < int(cboSPInfo.size()); ++i)
        cboSPInfo[i]->setEditText(professional.field(PickFields[i]));
    platform::setSharedTool(QStringLiteral("btnEMail"), !boxText(txtSPInfo[EMailBox]).trimmed().isEmpty());
    platform::setSharedTool(QStringLiteral("btnInternet"), !boxText(txtSPInfo[WebBox]).trimmed().isEmpty());
    platform::setSharedTool(QStringLiteral("btnDetail"), true);
}

void frmWedPros::clearSummary()
{
    // The last row loses its totals marking before the rows go, so the next fill starts unmarked.
    grid::setTotalsRow(*vsfCompare, vsfCompare->rowCount() - 1, false);
    vsfCompare->setRowCount(0);
    vsfCompare->setColumnCount(ItemColumn + 1);
}

void frmWedPros::RefreshSummary(qint64 categoryId)
{
    const platform::WaitCursor wait;
    const DbRows<budget::QuoteChoice> quotes = budget::loadQuoteChoices(*m_db, categoryId);
    // The comparison is read only when the quotes could be read.
    const DbRow<budget::QuoteComparison> comparison =
        quotes.result ? budget::compareQuotes(*m_db, categoryId) : DbRow<budget::QuoteComparison>{};
    const DbResult& read = quotes.result ? comparison.result : quotes.result;
    if (!read || !comparison.row) {
        platform::msgBox(this, tr("Error ocurred in RefreshSummary\n%1").arg(read.message()));
        return;
    }

    {
        const QSignalBlocker block(cboSelect);
        cboSelect->clear();
        // "Undecided" carries id 0. If the chosen quote is not in the list, findData gives -1 and
        // std::max falls back to "Undecided".
        cboSelect->addItem(tr("Undecided"), qint64(0));
        for (const budget::QuoteChoice& quote : quotes.rows)
            cboSelect->addItem(text::singleBlanked(quote.companyName), quote.vendorId);
        cboSelect->setCurrentIndex(std::max(0, cboSelect->findData(budget::chosenQuote(quotes.rows))));
    }

    const budget::QuoteComparison& c = *comparison.row;
    const int quoteCount = static_cast<int>(c.columns.size());
    const int itemCount = static_cast<int>(c.rows.size());
    vsfCompare->setUpdatesEnabled(false);
    clearSummary();
    vsfCompare->setColumnCount(ItemColumn + 1 + quoteCount);
    for (int i = 0; i < quoteCount; ++i)
        vsfCompare->setHorizontalHeaderItem(ItemColumn + 1 + i,
                                            new QTableWidgetItem(c.columns[static_cast<std::size_t>(i)].columnName.mid(2)));
    vsfCompare->setRowCount(itemCount + 1);
    for (int row = 0; row < itemCount; ++row) {
        const budget::ComparisonRow& line = c.rows[static_cast<std::size_t>(row)];
        vsfCompare->setItem(row, ItemColumn, new QTableWidgetItem(line.item));
        for (int i = 0; i < quoteCount; ++i)
            if (const std::optional<Money>& amount = line.amounts[static_cast<std::size_t>(i)])
                vsfCompare->setItem(row, ItemColumn + 1 + i, moneyItem(*amount));
    }
    // The last row holds each quote's total, in bold.
    vsfCompare->setItem(itemCount, ItemColumn, new QTableWidgetItem(tr("Total")));
    for (int i = 0; i < quoteCount; ++i)
        vsfCompare->setItem(itemCount, ItemColumn + 1 + i, moneyItem(c.totals[static_cast<std::size_t>(i)]));
    for (int column = ItemColumn; column < vsfCompare->columnCount(); ++column) {
        QTableWidgetItem* cell = vsfCompare->item(itemCount, column);
        QFont bold = cell->font();
        bold.setBold(true);
        cell->setFont(bold);
    }
    grid::setTotalsRow(*vsfCompare, itemCount, true);

    // A pad of 25 twips in pixels: at 96 dpi, 25/1440 inch × 96 ≈ 1.7, which rounds to 2 pixels.
    const int pad = qRound(Length::twips(25).toPixels(logicalDpiX()));
    // The heading and the longest texts of each column measured, not every cell.
    grid::fitColumns(*vsfCompare, ItemColumn, vsfCompare->columnCount() - 1);
    for (int column = ItemColumn; column < vsfCompare->columnCount(); ++column)
        vsfCompare->setColumnWidth(column, vsfCompare->columnWidth(column) + pad);
    // The marker column is made square, as wide as the header is tall.
    vsfCompare->setColumnWidth(grid::MarkerColumn, vsfCompare->horizontalHeader()->sizeHint().height());
    vsfCompare->setUpdatesEnabled(true);
}

void frmWedPros::EnableDetails(bool enabled)
{
    txtCoName->setEnabled(enabled);
    for (QWidget* box : txtSPInfo)
        box->setEnabled(enabled);
    for (QComboBox* combo : cboSPInfo)
        combo->setEnabled(enabled);
    cboSelect->setEnabled(enabled);
    chkContractSigned->setEnabled(enabled);
}

// The main window enables no tool for this window, and the tools keep the previous window's states.
void frmWedPros::updateTools()
{
    // Add needs a category to add to. Delete needs a current node.
    platform::setSharedTool(QStringLiteral("btnAdd"), tvwVendors->topLevelItemCount() > 0);
    platform::setSharedTool(QStringLiteral("btnDelete"), tvwVendors->currentItem() != nullptr);
}

void frmWedPros::tabSwitched(int index)
{
    if (index == SummaryTab && tvwVendors->currentItem())
        RefreshSummary(idOf(categoryNodeOf(tvwVendors->currentItem())));
}

void frmWedPros::reportFailure(const DbResult& result)
{
    platform::showDbError(this, result, {}, {}, platform::MsgIcon::None);
}

bool frmWedPros::leaveSelection()
{
    QTreeWidgetItem* category = categoryNodeOf(tvwVendors->currentItem());
    if (!category || !m_db)
        return true;
    const qint64 categoryId = idOf(category);
    // The combo's data is the chosen professional's id, or 0 for "Undecided".
    const DbResult chosen = budget::chooseProfessional(*m_db, categoryId, cboSelect->currentData().toLongLong());
    if (!chosen) {
        platform::msgBox(this, tr("The choice of wedding professional for %1 could not be saved.\n%2")
                                   .arg(category->text(0), chosen.message()),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        // After a failed write, the summary is reloaded so the combo shows the stored choice. The
        // leave is always allowed.
        RefreshSummary(categoryId);
    }
    return true;
}

void frmWedPros::contractClicked(bool checked)
{
    QTreeWidgetItem* professional = node(vendorKey(m_vendorId));
    if (!professional || !professional->parent())
        return;
    // Checking the box makes this professional the category's choice, and unchecking sets it to 0.
    // The combo on the summary tab writes the same choice.
    const DbResult chosen = budget::chooseProfessional(*m_db, idOf(professional->parent()), checked ? m_vendorId : 0);
    if (!chosen) {
        platform::msgBox(this, tr("The contract of %1 could not be saved.\n%2").arg(professional->text(0), chosen.message()),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        // Undoing the tick does not emit clicked, so nothing is written again.
        chkContractSigned->setChecked(!checked);
    }
}

bool frmWedPros::leaveField(ContactField field, const QString& text)
{
    // With no professional on show, nothing is written and the leave is allowed.
    if (!m_vendorId)
        return true;
    const int limit = budget::contactLength(field);
    // The check uses the trimmed length. With a limit of 50, 52 characters where two are trailing
    // spaces still pass. A limit of 0 or less means no check.
    if (limit > 0 && text.trimmed().size() > limit) {
        platform::msgBox(this, tr("This box holds at most %1 characters.  Please shorten the text.").arg(limit),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return false;
    }
    if (const DbResult saved = budget::saveContactField(*m_db, m_vendorId, field, text); !saved) {
        platform::showDbError(this, saved, tr("The change could not be saved.\n%1"));
        return false;
    }
    return true;
}

void frmWedPros::companyNameTyped(const QString& text)
{
    // The tree label follows each keystroke. The name is written only when focus leaves, and the
    // node is not re-sorted.
    if (QTreeWidgetItem* professional = node(vendorKey(m_vendorId)))
        professional->setText(0, text);
}

bool frmWedPros::leaveCompanyName()
{
    if (!m_vendorId)
        return true;
    if (const DbResult saved = budget::renameProfessional(*m_db, m_vendorId, txtCoName->text()); !saved) {
        platform::showDbError(this, saved, tr("The company name could not be saved.\n%1"));
        return false;
    }
    return true;
}

void frmWedPros::Add()
{
    // validateFocused writes the field being edited before anything else happens.
    if (!m_db || !platform::validateFocused(*this))
        return;
    QTreeWidgetItem* category = categoryNodeOf(tvwVendors->currentItem());
    if (!category) {
        frmEditCategories dialog(this);
        qint64 categoryId = 0;
        const bool added = dialog.Add(EventID(), categoryId);
        // Delete is enabled only if a category was added.
        platform::setSharedTool(QStringLiteral("btnDelete"), added);
        if (added)
            FillTree(QString());
        return;
    }
    frmAddSP dialog(this);
    const QString name = dialog.Add(idOf(category), category->text(0), *m_db);
    if (name.isEmpty())
        return;
    // The new professional is selected. The pick lists are refreshed because the new entry may
    // bring new City or State values.
    FillTree(name);
    fillPickLists();
}

void frmWedPros::Delete()
{
    QTreeWidgetItem* item = tvwVendors->currentItem();
    if (!item || !m_db || !platform::validateFocused(*this))
        return;
    const bool sure = platform::confirmDelete(
        this,
        item->parent()
            ? tr("Are you sure that you want to delete %1 from the %2 category?  You will lose all information about "
                 "this vendor.")
                  .arg(item->text(0), item->parent()->text(0))
            : tr("Are you sure that you want to delete the %1 category? This will remove all wedding professionals that "
                 "you have entered for this category, and remove it from your master budget.")
                  .arg(item->text(0)));
    if (!sure)
        return;

    const platform::WaitCursor wait;
    if (!item->parent()) {
        if (const DbResult deleted = budget::deleteCategory(*m_db, idOf(item)); !deleted) {
            reportFailure(deleted);
            return;
        }
        // A category's node goes along with its professionals' nodes. FillTree then shows a
        // remaining node or clears the window.
        removeNode(item);
        if (tvwVendors->topLevelItemCount() == 0)
            tvwVendors->setCurrentItem(nullptr);
        FillTree(QString());
        updateTools();
        return;
    }

    QTreeWidgetItem* parent = item->parent();
    const int index = parent->indexOfChild(item);
    // The sibling to show next is worked out before the node is gone, from its index and the child
    // count.
    const std::optional<int> sibling = budget::rowAfterRemoving(index, parent->childCount());
    const budget::ProfessionalDeleted deleted = budget::deleteProfessional(*m_db, idOf(item));
    if (!deleted.result) {
        reportFailure(deleted.result);
        return;
    }
    removeNode(item);
    // With no sibling left, the category itself is shown.
    QTreeWidgetItem* next = sibling ? parent->child(*sibling) : parent;
    {
        const QSignalBlocker block(tvwVendors);
        tvwVendors->setCurrentItem(next);
    }
    // ShowNode is called directly because the change of current node above had signals blocked.
    ShowNode(next);
}

void frmWedPros::email()
{
    const QString address = boxText(txtSPInfo[EMailBox]).trimmed();
    // A blank address opens nothing.
    if (!address.isEmpty())
        platform::OpenURL(this, QStringLiteral("mailto:") + address);
}

void frmWedPros::VisitWebSite()
{
    const QString address = boxText(txtSPInfo[WebBox]).trimmed();
    if (address.isEmpty())
        return;
    // A mail address in the web box is no web site.
    if (const platform::AddressCheck check = platform::checkAddress(address);
        check.accepted() && check.url.scheme() == QLatin1String("mailto")) {
        platform::msgBox(this,
                         tr("The address \"%1\" is not a web address.  Only web addresses (http or https) can be "
                            "visited.")
                             .arg(address),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, tr("URL Failed"));
        return;
    }
    platform::OpenURL(this, address);
}

// The quote editor works on a connection of its own; this window lets go of its connection meanwhile
// and takes it up again however the editor ends. The professional on show stays the one written to.
void frmWedPros::Details()
{
    QTreeWidgetItem* professional = tvwVendors->currentItem();
    if (!m_db || !professional || !professional->parent() || !platform::validateFocused(*this))
        return;
    const QTreeWidgetItem* category = professional->parent();
    // The connection is closed before the quote editor opens and is reopened whatever the editor
    // returns. A reopen failure is reported rather than thrown.
    m_db->close();
    frmQuote::Edit(category->text(0), idOf(category), idOf(professional), QString(), this);
    try {
        m_db->reopen();
    } catch (const DbOpenError& error) {
        reportFailure(DbResult::failure(error.message()));
    }
}

void frmWedPros::closeEvent(QCloseEvent* event)
{
    // The field being edited is written first; the window never refuses to close.
    platform::validateFocused(*this);
    event->accept();
}

#include "moc_frmWedPros.cpp"
