/*
 * Runs the stores window: a sorted list of store names whose entries carry each StoreID, beside a
 * form for the chosen store. Load opens the connection, sets field lengths, fills the City and
 * State pick lists and the store list, then selects the first entry. Choosing an entry reads that
 * store by its id, fills the form and only then sets m_storeId. Each field writes its own column
 * when left, and only while m_storeId is non-zero, so nothing is saved while the form is filled or
 * empty. Add, rename and Delete change the database first and touch the list only when that
 * succeeds.
 */
#include "gifts/frmGiftStores.h"

#include "platform/CDBConnection.h"
#include "platform/ComboHelpers.h"
#include "platform/DialogSeam.h"
#include "platform/ListNavigation.h"
#include "platform/OpenURL.h"
#include "platform/SaveOnLeave.h"
#include "platform/SortedInsert.h"
#include "platform/TextLimits.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <array>
#include <cstddef>
#include <functional>

using gifts::StoreField;
using platform::boxText;
using platform::indexed;
using platform::setBoxText;

namespace {

// txtInfo(i) holds this column.
constexpr std::array<StoreField, 11> infoFields = {
    StoreField::Contact, StoreField::Address, StoreField::PostalCode, StoreField::Country,
    StoreField::Phone,   StoreField::Fax,     StoreField::Mobile,     StoreField::TollFree,
    StoreField::EMail,   StoreField::WebAddress, StoreField::Notes};
// cboInfo(i) edits this column: City first, then State.
constexpr std::array<StoreField, 2> pickFields = {StoreField::City, StoreField::State};
// The positions of E-Mail and Web in both txtInfo and infoFields.
constexpr int EMailBox = 8;
constexpr int WebBox = 9;

// City and State refill their pick lists from the stores each time they drop down.
class RefillingCombo final : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Runs just before the list drops down; buildControls sets it to refill from the database.
    std::function<void()> beforePopup;
    void showPopup() override
    {
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};

} // namespace

// Builds the widgets only; the connection, the limits and the lists come in Load.
frmGiftStores::frmGiftStores(QWidget* parent)
    : platform::EventWindow(parent, QStringLiteral("frmGiftStores"), tr("Gift Registry Stores"))
{
    buildControls();
    platform::installListNavigation(*this, *lstStores);
}

frmGiftStores::~frmGiftStores() = default;

void frmGiftStores::buildControls()
{
    const platform::ChildFrame frame = platform::childFrame(*this, QStringLiteral("Gift Registry Stores"));
    auto* body = new QGridLayout;

    lstStores = platform::named<QListWidget>(this, QStringLiteral("lstStores"));
    body->addWidget(platform::captionFor(lstStores, QStringLiteral("Stores:")), 0, 0);
    body->addWidget(lstStores, 1, 0);

    txtStore = platform::lineEdit(this, QStringLiteral("txtStore"));
    // Address (1) and Notes (10) are multi-line note boxes and the other nine are single-line
    // edits. That is why the code reads and writes them through boxText and setBoxText, and casts
    // only E-Mail and Web to QLineEdit.
    for (int i = 0; i < int(txtInfo.size()); ++i)
        txtInfo[i] = (i == 1 || i == 10) ? static_cast<QWidget*>(platform::noteEdit(this, indexed("txtInfo", i)))
                                         : platform::lineEdit(this, indexed("txtInfo", i));
    for (int i = 0; i < int(cboInfo.size()); ++i) {
        auto* combo = platform::named<RefillingCombo>(this, indexed("cboInfo", i));
        platform::installAutoComplete(*combo);
        platform::setSortedList(*combo);
        // The index i is captured so that each popup refills the list for its own column.
        combo->beforePopup = [this, i] { refillPickList(i); };
        cboInfo[i] = combo;
    }

    QFormLayout* left = platform::captionedForm({{txtStore, QStringLiteral("Store Name:")},
                                                 {txtInfo[0], QStringLiteral("Contact:")},
                                                 {txtInfo[1], QStringLiteral("Address:")},
                                                 {cboInfo[0], QStringLiteral("City:")},
                                                 {cboInfo[1], QStringLiteral("State:")},
                                                 {txtInfo[2], QStringLiteral("Postal Code:")},
                                                 {txtInfo[3], QStringLiteral("Country:")}});
    // Address shows three lines: line spacing times 3 plus 12 pixels, so 48 pixels at a spacing of
    // 12.
    txtInfo[1]->setFixedHeight(txtInfo[1]->fontMetrics().lineSpacing() * 3 + 12);

    QGroupBox* szrPhoneNumbers =
        platform::captionedGroup(this, QStringLiteral("szrPhoneNumbers"), QStringLiteral("Phone Numbers"),
                                 {{txtInfo[4], QStringLiteral("Business:")},
                                  {txtInfo[5], QStringLiteral("Fax:")},
                                  {txtInfo[6], QStringLiteral("Mobile:")},
                                  {txtInfo[7], QStringLiteral("Toll Free Order:")}});
    QFormLayout* right = platform::captionedForm({{txtInfo[8], QStringLiteral("E-Mail:")},
                                                  {txtInfo[9], QStringLiteral("WEB site:")},
                                                  {txtInfo[10], QStringLiteral("Notes:")}});
    // A store's usual addresses show whole at any font; the store list gives way.
    platform::fitWidest(*static_cast<QLineEdit*>(txtInfo[EMailBox]), QStringLiteral("registry@bellwethers.example.com"));
    platform::fitWidest(*static_cast<QLineEdit*>(txtInfo[WebBox]), QStringLiteral("www.bellwethers.example.com"));
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(szrPhoneNumbers);
    rightColumn->addLayout(right, 1);

    auto* leftColumn = new QVBoxLayout;
    leftColumn->addLayout(left);
    leftColumn->addStretch(1);
    body->addLayout(leftColumn, 0, 1, 2, 1);
    body->addLayout(rightColumn, 0, 2, 2, 1);
    // Width is shared 2:3:3 between the list, the left form and the right form. Row 1, which holds
    // the list, takes the spare height.
    body->setColumnStretch(0, 2);
    body->setColumnStretch(1, 3);
    body->setColumnStretch(2, 3);
    body->setRowStretch(1, 1);
    frame.setBody(body);

    // Changes made in code block this signal first, so only the changes meant to reload the form
    // reach storeChosen.
    connect(lstStores, &QListWidget::currentRowChanged, this, &frmGiftStores::storeChosen);
    // leaveName returns false only after it has refused a name and put the old one back.
    platform::onLeave(*txtStore, [this] { return leaveName(); });
    for (int i = 0; i < int(txtInfo.size()); ++i)
        platform::onLeave(*txtInfo[i], [this, i] {
            saveField(infoFields[i], boxText(txtInfo[i]));
            return true;
        });
    for (int i = 0; i < int(cboInfo.size()); ++i)
        platform::onLeave(*cboInfo[i], [this, i] {
            // City and State save the typed text and also add it to the combo's own list, so a new
            // value is offered at once without a refill.
            const QString text = cboInfo[i]->currentText();
            saveField(pickFields[i], text);
            platform::AddComboItem(*cboInfo[i], text);
            return true;
        });
    // The shared btnEMail and btnInternet tools follow their box as the text turns between blank
    // and non-blank; text of blanks only leaves the tool off.
    const auto followAddress = [](QWidget* box, const char* tool) {
        const QString name = QString::fromLatin1(tool);
        connect(static_cast<QLineEdit*>(box), &QLineEdit::textChanged, box,
                [name](const QString& text) { platform::setSharedTool(name, !text.trimmed().isEmpty()); });
    };
    followAddress(txtInfo[EMailBox], "btnEMail");
    followAddress(txtInfo[WebBox], "btnInternet");
}

void frmGiftStores::Load()
{
    const platform::WaitCursor wait;
    m_db = std::make_unique<CDBConnection>();
    // Runs after the connection exists, since the limits are read through it.
    limitFields();
    for (int i = 0; i < int(cboInfo.size()); ++i)
        refillPickList(i);
    const DbRows<gifts::StoreName> stores = gifts::storeNames(*m_db);
    // A failed read of the stores throws DbOpenError to Load's caller.
    if (!stores.result)
        throw DbOpenError(stores.result.message());
    {
        // Signals are blocked so that inserting entries does not select and load each store in
        // turn.
        const QSignalBlocker block(lstStores);
        for (const gifts::StoreName& store : stores.rows)
            insertEntry(store.name, store.storeId);
    }
    // With no stores the fields are cleared and disabled and the Delete and Internet tools turned
    // off; otherwise the first store is shown.
    const bool any = lstStores->count() > 0;
    EnableStoreFields(any);
    platform::setSharedTool(QStringLiteral("btnDelete"), any);
    if (!any)
        platform::setSharedTool(QStringLiteral("btnInternet"), false);
    if (any)
        selectRow(0);
}

void frmGiftStores::refillPickList(int index)
{
    // Does nothing before Load has made the connection.
    if (!m_db)
        return;
    const platform::WaitCursor wait;
    QComboBox& combo = *cboInfo[index];
    // The text on show is kept and put back after the list is replaced by the column's distinct
    // values. Signals are blocked meanwhile, so no change reaches listeners.
    const QString shown = combo.currentText();
    const DbRows<QString> values = gifts::distinctStoreValues(*m_db, pickFields[index]);
    const QSignalBlocker block(&combo);
    combo.clear();
    for (const QString& value : values.rows)
        combo.addItem(value);
    combo.setEditText(shown);
}

int frmGiftStores::insertEntry(const QString& name, qint64 storeId)
{
    auto* item = new QListWidgetItem(name);
    item->setData(Qt::UserRole, storeId);
    // Returns the row where insertSorted placed the entry, which is what selectRow is given.
    return platform::insertSorted(*lstStores, item);
}

void frmGiftStores::selectRow(int row)
{
    {
        // Clearing the current row quietly first makes the next call always emit
        // currentRowChanged. storeChosen therefore reloads even when row was already current, as
        // after a rename puts a store back in its old row.
        const QSignalBlocker block(lstStores);
        lstStores->setCurrentRow(-1);
    }
    lstStores->setCurrentRow(row);
}

void frmGiftStores::storeChosen()
{
    // Cleared before the read, so a failed read leaves no store for the fields to save into.
    m_storeId = 0;
    const QListWidgetItem* entry = lstStores->currentItem();
    if (!entry || !m_db)
        return;
    const DbRow<gifts::StoreRecord> read = gifts::loadStore(*m_db, entry->data(Qt::UserRole).toLongLong());
    // A read that succeeds with no row means the id is gone, and the store is named in the
    // message. A failed read shows the database's own message.
    if (!read.result || !read.row) {
        platform::msgBox(this, read.result ? tr("The store %1 could not be found.").arg(entry->text())
                                           : read.result.message(),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    showStore(*read.row);
}

void frmGiftStores::showStore(const gifts::StoreRecord& store)
{
    txtStore->setText(store.name);
    for (int i = 0; i < int(txtInfo.size()); ++i)
        setBoxText(txtInfo[i], store.field(infoFields[i]));
    for (int i = 0; i < int(cboInfo.size()); ++i)
        cboInfo[i]->setEditText(store.field(pickFields[i]));
    // The Internet tool turns on for any text, while the E-Mail tool ignores blanks.
    platform::setSharedTool(QStringLiteral("btnInternet"), !boxText(txtInfo[WebBox]).isEmpty());
    platform::setSharedTool(QStringLiteral("btnEMail"), !boxText(txtInfo[EMailBox]).trimmed().isEmpty());
    // Set last, so the field writes that follow a change go to this store only once every box
    // shows it.
    m_storeId = store.storeId;
}

void frmGiftStores::limitFields()
{
    const QString stores = QStringLiteral("Stores");
    // Each box is limited to its column's length in the Stores table, with a caption naming the
    // field passed alongside.
    platform::limitText(txtStore, platform::textLimit(*m_db, stores, QStringLiteral("Store"), tr("store name")));
    const std::array<QString, 11> infoCaptions = {tr("contact"),          tr("address"),       tr("postal code"),
                                                  tr("country"),          tr("business phone"), tr("fax number"),
                                                  tr("mobile phone"),     tr("toll free number"), tr("e-mail address"),
                                                  tr("web site"),         tr("notes")};
    for (std::size_t i = 0; i < txtInfo.size(); ++i)
        platform::limitText(txtInfo[i], platform::textLimit(*m_db, stores, gifts::storeColumn(infoFields[i]), infoCaptions[i]));
    const std::array<QString, 2> pickCaptions = {tr("city"), tr("state")};
    for (std::size_t i = 0; i < cboInfo.size(); ++i)
        platform::limitText(cboInfo[i], platform::textLimit(*m_db, stores, gifts::storeColumn(pickFields[i]), pickCaptions[i]));
}

void frmGiftStores::saveField(StoreField field, const QString& text)
{
    // Does nothing while no store is shown. A failed write is reported, and the box keeps its
    // text.
    if (!m_storeId)
        return;
    if (DbResult r = gifts::saveStoreField(*m_db, m_storeId, field, text); !r)
        platform::showDbError(this, r);
}

bool frmGiftStores::leaveName()
{
    QListWidgetItem* entry = lstStores->currentItem();
    // Nothing to check or store without a shown store and a current entry.
    if (!m_storeId || !entry)
        return true;
    // As in the add dialog, a store keeps a name that shows more than blanks.
    if (!gifts::isVisibleName(txtStore->text())) {
        platform::msgBox(this, tr("A store name may not be blank."), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        // The stored name goes back into the box.
        txtStore->setText(entry->text());
        return false;
    }
    const DbResult result = gifts::renameStore(*m_db, m_storeId, txtStore->text());
    if (!result) {
        // A name another store already has gets its own message. The old name is restored, and
        // false is returned.
        if (result.isDuplicateKey()) {
            platform::msgBox(this, gifts::duplicateStoreMessage(), platform::MsgButtons::Ok,
                             platform::MsgIcon::Exclamation);
            txtStore->setText(entry->text());
            return false;
        }
        // Any other failure is reported and the old name restored, but the focus is let go.
        platform::showDbError(this, result, tr("The store's name could not be stored: %1"));
        txtStore->setText(entry->text());
        return true;
    }
    // The id is copied, because selectRow re-enters storeChosen, which zeroes m_storeId before it
    // reloads.
    const qint64 storeId = m_storeId;
    {
        const QSignalBlocker block(lstStores);
        // The old entry is removed quietly and the trimmed name inserted at its sorted place. It
        // is then selected, so the form reloads from the database.
        delete lstStores->takeItem(lstStores->currentRow());
    }
    selectRow(insertEntry(txtStore->text().trimmed(), storeId));
    return true;
}

DbResult frmGiftStores::Add(const QString& strStore)
{
    // Refused while the window has no connection.
    if (!m_db)
        return DbResult::failure(tr("The stores window is not open."));
    // The focused field is stored before the selection moves to the new store.
    platform::validateFocused(*this);
    const gifts::Added added = gifts::addStore(*m_db, strStore);
    if (!added.result)
        return added.result;
    // The entry shows the name exactly as passed in, untrimmed.
    selectRow(insertEntry(strStore, added.id));
    // Only the first store turns the fields on; they stay enabled after that.
    if (lstStores->count() == 1)
        EnableStoreFields(true);
    platform::setSharedTool(QStringLiteral("btnDelete"), true);
    return {};
}

void frmGiftStores::Delete()
{
    QListWidgetItem* entry = lstStores->currentItem();
    // Needs a connection, a current entry, and a focused field that validates.
    if (!m_db || !entry || !platform::validateFocused(*this))
        return;
    const qint64 storeId = entry->data(Qt::UserRole).toLongLong();
    const QString name = entry->text();
    // Confirmation is asked only when the store is in use; an unused store goes without asking.
    if (gifts::storeUseCount(*m_db, storeId) > 0
        && !platform::confirmDelete(this, gifts::deleteStoreQuestion(name)))
        return;
    if (DbResult r = gifts::deleteStore(*m_db, storeId); !r) {
        platform::showDbError(this, r);
        return;
    }
    const int row = lstStores->currentRow();
    {
        const QSignalBlocker block(lstStores);
        delete lstStores->takeItem(row);
    }
    // Cleared so that no field write goes to the deleted store before the next one loads.
    m_storeId = 0;
    if (lstStores->count() == 0) {
        platform::setSharedTool(QStringLiteral("btnDelete"), false);
        EnableStoreFields(false);
        return;
    }
    // The same row is selected, or the new last row. For example, deleting the last of five stores
    // (row 4) selects row 3, while deleting row 1 selects the store that moved up into row 1.
    selectRow(std::min(row, lstStores->count() - 1));
}

void frmGiftStores::VisitWebSite() { platform::OpenURL(this, boxText(txtInfo[WebBox])); }

// The e-mail address is trimmed before it is opened; the web address goes as typed.
void frmGiftStores::email() { platform::OpenURL(this, boxText(txtInfo[EMailBox]).trimmed()); }

void frmGiftStores::EnableStoreFields(bool enabled)
{
    // Disabling also empties every field. Enabling leaves the contents to showStore.
    if (!enabled) {
        txtStore->clear();
        for (QWidget* box : txtInfo)
            setBoxText(box, {});
        for (QComboBox* combo : cboInfo)
            combo->setEditText({});
    }
    txtStore->setEnabled(enabled);
    for (QWidget* box : txtInfo)
        box->setEnabled(enabled);
    for (QComboBox* combo : cboInfo)
        combo->setEnabled(enabled);
}

void frmGiftStores::closeEvent(QCloseEvent* event)
{
    // The focused field is stored; the window never refuses to close.
    platform::validateFocused(*this);
    event->accept();
}

#include "moc_frmGiftStores.cpp"
