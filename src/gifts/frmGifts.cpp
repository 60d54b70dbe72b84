/*
 * Runs the Gifts Received window for one event: a party chooser, the families invited to that
 * party, and the gift record of the chosen family. Choosing a party loads its families. Choosing a
 * family reads its record and its other-gift rows and only then sets m_partyGroupId, which every
 * save handler checks first, so nothing is written while the fields are filled. Ticks save when
 * clicked, other fields when left, and grid cells through checkCell. A description, a non-zero
 * amount or a new other gift ticks Received as well. selectFromRegistry opens frmGiftSelection and
 * shows the description it returns.
 */
#include "gifts/frmGifts.h"

#include "gifts/RegistryOutline.h"
#include "gifts/frmGiftSelection.h"
#include "names/COrvFunctions.h"
#include "platform/CDBConnection.h"
#include "platform/Collation.h"
#include "platform/ComboHelpers.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelperFit.h"
#include "platform/GridLook.h"
#include "platform/ListNavigation.h"
#include "platform/MainWindowHost.h"
#include "platform/MoneyEdit.h"
#include "platform/NullableDateTimeEdit.h"
#include "platform/SaveOnLeave.h"
#include "platform/TextLimits.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QTableWidget>
#include <QVariant>
#include <QVBoxLayout>

using gifts::OtherGiftColumn;
using platform::indexed;

namespace {

// The Item cell of each other-gift row keeps its database row id under this role.
constexpr int RowIdRole = Qt::UserRole + 1;

// Maps a grid column to its database column. Any column not listed, ItemCol included, maps to
// Item.
OtherGiftColumn otherColumn(int column)
{
    switch (column) {
    case frmGifts::ManufacturerCol: return OtherGiftColumn::Manufacturer;
    case frmGifts::DescriptionCol: return OtherGiftColumn::Description;
    case frmGifts::QtyCol: return OtherGiftColumn::Qty;
    case frmGifts::ReturnCol: return OtherGiftColumn::ReturnQty;
    case frmGifts::StoreCol: return OtherGiftColumn::Store;
    default: return OtherGiftColumn::Item;
    }
}

} // namespace

frmGifts::frmGifts(QWidget* parent) : platform::EventWindow(parent, QStringLiteral("frmGifts"), tr("Gifts Received"))
{
    buildControls();
    connectFields();
    platform::installListNavigation(*this, *lstInvitees);
}

frmGifts::~frmGifts() = default;

void frmGifts::buildControls()
{
    // The party list sits in the header band, after its caption.
    QLabel* lblHeader = platform::headerBand(this, QStringLiteral("Gifts Received for the:"));
    cboParties = platform::headerBandList(*lblHeader, QStringLiteral("cboParties"));
    const platform::ChildFrame frame = platform::childFrame(*this, lblHeader);
    auto* body = new QGridLayout;

    lstInvitees = platform::named<QListWidget>(this, QStringLiteral("lstInvitees"));
    auto* left = new QVBoxLayout;
    left->addWidget(platform::captionFor(lstInvitees, QStringLiteral("Invited Guests:")));
    left->addWidget(lstInvitees, 1);
    body->addLayout(left, 0, 0);

    auto* right = new QVBoxLayout;
    auto* givenBy = new QHBoxLayout;
    givenBy->addWidget(new QLabel(QStringLiteral("Gift Given by..."), this));
    lblInvitees = platform::named<QLabel>(this, QStringLiteral("lblInvitees"));
    QFont bold = lblInvitees->font();
    bold.setBold(true);
    lblInvitees->setFont(bold);
    givenBy->addWidget(lblInvitees, 1);
    right->addLayout(givenBy);

    auto* dates = new QGridLayout;
    const std::array<const char*, 2> ticks = {"Gift Received?", "Thankyou Sent?"};
    const std::array<const char*, 2> dateCaptions = {"Date Received:", "Date Thankyou Sent:"};
    // Row i=0 is Received and i=1 is Thank-you, each with its tick, caption and date box.
    // connectFields and leaveDate depend on this order.
    for (int i = 0; i < 2; ++i) {
        chkGifts[i] = platform::named<QCheckBox>(this, indexed("chkGifts", i), QString::fromLatin1(ticks[i]));
        dtmGifts[i] = platform::named<platform::NullableDateEdit>(this, indexed("dtmGifts", i));
        dates->addWidget(chkGifts[i], i, 0);
        dates->addWidget(platform::captionFor(dtmGifts[i], QString::fromLatin1(dateCaptions[i])), i, 1, Qt::AlignRight);
        dates->addWidget(dtmGifts[i], i, 2);
    }
    dates->setColumnStretch(3, 1);
    right->addLayout(dates);

    // szrGifts[1] is the registry group shown above, and szrGifts[0] the other-gifts group below.
    szrGifts[1] = platform::named<QGroupBox>(this, indexed("szrGifts", 1), QStringLiteral("Gifts in your Gift Registry"));
    cmdRegistry = platform::named<QPushButton>(szrGifts[1], QStringLiteral("cmdRegistry"),
                                               QStringLiteral("&Select From Gift Registry..."));
    txtGift[0] = platform::noteEdit(szrGifts[1], indexed("txtGift", 0));
    auto* registry = new QVBoxLayout(szrGifts[1]);
    auto* registryButton = new QHBoxLayout;
    registryButton->addWidget(cmdRegistry);
    registryButton->addStretch(1);
    registry->addLayout(registryButton);
    registry->addWidget(txtGift[0]);
    right->addWidget(szrGifts[1], 2);

    szrGifts[0] = platform::named<QGroupBox>(this, indexed("szrGifts", 0), QStringLiteral(" Other Gifts"));
    cncMonetaryGift = platform::named<platform::MoneyEdit>(szrGifts[0], QStringLiteral("cncMonetaryGift"));
    // The amount box takes whole amounts from minus to plus nine billion.
    cncMonetaryGift->setRange(Money::whole(-9000000000), Money::whole(9000000000));
    cmdButton[0] = platform::named<QPushButton>(szrGifts[0], indexed("cmdButton", 0), QStringLiteral("&Add"));
    cmdButton[1] = platform::named<QPushButton>(szrGifts[0], indexed("cmdButton", 1), QStringLiteral("&Delete"));
    vsfOtherGifts = platform::named<QTableWidget>(szrGifts[0], QStringLiteral("vsfOtherGifts"));
    // Manufacturer edits as a combo that also takes free text, Store as a combo only. Load fills
    // both lists.
    grid::setup(*vsfOtherGifts, {{QStringLiteral("Item"), grid::Editable},
                                 {QStringLiteral("Manufacturer"), grid::ComboText},
                                 {QStringLiteral("Description"), grid::Editable},
                                 {QStringLiteral("Qty"), grid::Editable},
                                 {QStringLiteral("ReturnQty"), grid::Editable},
                                 {QStringLiteral("Store"), grid::Combo}});
    vsfOtherGifts->setSelectionMode(QAbstractItemView::SingleSelection);
    vsfOtherGifts->verticalHeader()->setDefaultSectionSize(vsfOtherGifts->fontMetrics().height() + 8);
    grid::showRowsWhole(*vsfOtherGifts);
    vsfOtherGifts->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid::stretchKeepingHeading(*vsfOtherGifts, DescriptionCol);
    auto* other = new QGridLayout(szrGifts[0]);
    auto* moneyRow = new QHBoxLayout;
    moneyRow->addWidget(platform::captionFor(cncMonetaryGift, QStringLiteral("Monetary Gift:")));
    moneyRow->addWidget(cncMonetaryGift);
    moneyRow->addStretch(1);
    moneyRow->addWidget(cmdButton[0]);
    moneyRow->addWidget(cmdButton[1]);
    other->addLayout(moneyRow, 0, 0);
    other->addWidget(vsfOtherGifts, 1, 0);
    right->addWidget(szrGifts[0], 3);

    txtGift[1] = platform::noteEdit(this, indexed("txtGift", 1));
    right->addWidget(platform::captionFor(txtGift[1], QStringLiteral("Notes:")));
    right->addWidget(txtGift[1], 1);

    body->addLayout(right, 0, 1);
    // The family list gets a quarter of the width and the gift fields three quarters.
    body->setColumnStretch(0, 1);
    body->setColumnStretch(1, 3);
    body->setRowStretch(0, 1);
    frame.setBody(body);
}

void frmGifts::connectFields()
{
    connect(cboParties, &QComboBox::currentIndexChanged, this, &frmGifts::partyChosen);
    connect(lstInvitees, &QListWidget::currentRowChanged, this, &frmGifts::familyChosen);
    for (int i = 0; i < 2; ++i) {
        const gifts::GiftFlag flag = i == 0 ? gifts::GiftFlag::Received : gifts::GiftFlag::ThankYou;
        // clicked fires on user clicks and not on setChecked, so loading a family writes no flag.
        // The flag is saved only while a family is shown.
        connect(chkGifts[i], &QCheckBox::clicked, this, [this, flag](bool ticked) {
            if (m_partyGroupId)
                report(gifts::setGiftFlag(*m_db, m_partyGroupId, flag, ticked));
        });
        platform::onLeave(*dtmGifts[i], [this, i] { return leaveDate(i); });
    }
    // Visible text ticks Received before the text is saved. Blank text is saved without unticking
    // anything.
    platform::onLeave(*txtGift[0], [this] {
        if (!m_partyGroupId)
            return true;
        const QString text = txtGift[0]->toPlainText();
        if (!text.trimmed().isEmpty())
            tickReceived();
        report(gifts::setGiftText(*m_db, m_partyGroupId, gifts::GiftText::Description, text));
        return true;
    });
    platform::onLeave(*txtGift[1], [this] {
        if (m_partyGroupId)
            report(gifts::setGiftText(*m_db, m_partyGroupId, gifts::GiftText::Note, txtGift[1]->toPlainText()));
        return true;
    });
    // Runs after the box's own check, so the amount is valid here.
    platform::onLeave(*cncMonetaryGift, [this] {
        if (!m_partyGroupId)
            return true;
        // A non-zero amount, negative ones included, ticks Received.
        if (!cncMonetaryGift->value().isZero())
            tickReceived();
        report(gifts::setMonetaryGift(*m_db, m_partyGroupId, cncMonetaryGift->value()));
        return true;
    });
    connect(cmdButton[0], &QPushButton::clicked, this, &frmGifts::addOtherGift);
    connect(cmdButton[1], &QPushButton::clicked, this, &frmGifts::deleteOtherGift);
    connect(cmdRegistry, &QPushButton::clicked, this, &frmGifts::selectFromRegistry);
    grid::setCellCheck(*vsfOtherGifts, [this](int row, int column, const QString& text) {
        return checkCell(row, column, text);
    });
}

void frmGifts::Load()
{
    const platform::WaitCursor wait;
    m_db = std::make_unique<CDBConnection>();
    // The item, manufacturer and description columns are limited to the OtherGifts lengths.
    gifts::limitItemColumns(*vsfOtherGifts, *m_db, QStringLiteral("OtherGifts"), ItemCol, ManufacturerCol, DescriptionCol);
    const platform::MainWindowHost* host = platform::mainWindow();
    for (platform::NullableDateEdit* date : dtmGifts)
        date->setDateFormat(host && !host->DateFormat().isEmpty() ? host->DateFormat() : QStringLiteral("MM/dd/yyyy"));

    const DbRows<QString> makers = gifts::registryManufacturers(*m_db);
    grid::setColumnList(*vsfOtherGifts, ManufacturerCol, QStringList(makers.rows.begin(), makers.rows.end()));
    const DbRows<gifts::StoreName> stores = gifts::storeNames(*m_db);
    // Stores that read the same (a tab or two blanks inside) are offered once, as they show.
    QStringList storeList;
    for (const gifts::StoreName& store : stores.rows)
        storeList << store.name;
    platform::sortDistinctTexts(storeList);
    // Empty names are dropped and one empty entry is put first, so a gift's store can be left
    // blank.
    storeList.removeAll(QString());
    storeList.prepend(QString());
    grid::setStoredNameColumn(*vsfOtherGifts, StoreCol);
    grid::setColumnList(*vsfOtherGifts, StoreCol, storeList);

    const DbRows<gifts::PartyChoice> parties = gifts::eventParties(*m_db, EventID());
    // A failed read of the parties throws DbOpenError to Load's caller.
    if (!parties.result)
        throw DbOpenError(parties.result.message());
    // Returns the index to show, negative when there is no party.
    const int chosen = platform::fillPartyChoices(*cboParties, parties.rows);
    {
        // The index is set quietly and partyChosen called directly, so the party loads exactly
        // once.
        const QSignalBlocker block(cboParties);
        cboParties->setCurrentIndex(chosen);
    }
    if (chosen < 0) {
        // Nothing to record gifts for.
        EnableGiftFields(false);
        return;
    }
    partyChosen(chosen);
}

void frmGifts::partyChosen(int index)
{
    if (index < 0)
        return;
    // The focused field is saved before the families change.
    platform::validateFocused(*this);
    m_partyId = cboParties->itemData(index).toLongLong();
    if (platform::MainWindowHost* host = platform::mainWindow())
        host->setCurrentParty(cboParties->itemText(index));
    // An entry whose id is 0 loads no families.
    if (m_partyId != 0)
        LoadPartyFamilies(m_partyId);
}

void frmGifts::LoadPartyFamilies(qint64 partyId)
{
    const platform::WaitCursor wait;
    const DbRows<gifts::FamilyChoice> families = gifts::partyFamilies(*m_db, partyId);
    // A failed read is reported, and the list is filled from whatever rows came back.
    if (!families.result)
        report(families.result);
    {
        const QSignalBlocker block(lstInvitees);
        QStringList labels;
        QVariantList ids;
        labels.reserve(qsizetype(families.rows.size()));
        ids.reserve(qsizetype(families.rows.size()));
        for (const gifts::FamilyChoice& family : families.rows) {
            labels << family.label;
            ids << family.partyGroupId;
        }
        // Each family's partyGroupId is stored under Qt::UserRole for familyChosen to read.
        platform::fillList(*lstInvitees, labels, Qt::UserRole, ids);
    }
    // With no families, every gift field is cleared and disabled.
    if (lstInvitees->count() == 0) {
        EnableGiftFields(false);
        return;
    }
    EnableGiftFields(true);
    {
        // The same quiet clear as in the stores window, so setting row 0 always reaches
        // familyChosen.
        const QSignalBlocker block(lstInvitees);
        lstInvitees->setCurrentRow(-1);
    }
    lstInvitees->setCurrentRow(0);
}

void frmGifts::EnableGiftFields(bool on)
{
    if (!on) {
        // Cleared first, so no save handler writes to the family that was shown before.
        m_partyGroupId = 0;
        for (QCheckBox* tick : chkGifts)
            tick->setChecked(false);
        for (platform::NullableDateEdit* date : dtmGifts)
            date->setDate(std::nullopt);
        for (QPlainTextEdit* text : txtGift)
            text->clear();
        lblInvitees->clear();
        cncMonetaryGift->setValue(Money());
        // The open cell editor is dropped before its rows go.
        grid::discardEdit(*vsfOtherGifts);
        vsfOtherGifts->setRowCount(0);
    }
    // Enabling and disabling cover the same fifteen widgets, the family list among them.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             dtmGifts[0], dtmGifts[1], txtGift[0], txtGift[1], lstInvitees, lblInvitees, cmdRegistry, cncMonetaryGift,
             vsfOtherGifts, chkGifts[0], chkGifts[1], szrGifts[0], szrGifts[1], cmdButton[0], cmdButton[1]})
        widget->setEnabled(on);
}

void frmGifts::familyChosen()
{
    const platform::WaitCursor wait;
    // Commits any open cell before the rows are replaced.
    grid::leaveEdit(*vsfOtherGifts);
    // Held at 0 while the record loads, and set only once every field shows the new family.
    m_partyGroupId = 0;
    const QListWidgetItem* entry = lstInvitees->currentItem();
    if (!entry) {
        lblInvitees->clear();
        return;
    }
    const qint64 partyGroupId = entry->data(Qt::UserRole).toLongLong();
    lblInvitees->setText(names::GetPartyGroupNames(partyGroupId, *m_db));
    const DbRow<gifts::GiftRecord> record = gifts::loadGiftRecord(*m_db, partyGroupId);
    // A missing record is reported by the family's name, a failed read by its own message. The
    // fields keep what they showed, with no family set.
    if (!record.result || !record.row) {
        report(record.result ? DbResult::failure(tr("The gifts of %1 could not be found.").arg(entry->text()))
                             : record.result);
        return;
    }
    chkGifts[0]->setChecked(record.row->received);
    chkGifts[1]->setChecked(record.row->thankYou);
    dtmGifts[0]->setDate(record.row->dateReceived);
    dtmGifts[1]->setDate(record.row->dateThankYou);
    txtGift[0]->setPlainText(record.row->description);
    cncMonetaryGift->setValue(record.row->money);
    txtGift[1]->setPlainText(record.row->note);

    const DbRows<gifts::OtherGift> others = gifts::otherGifts(*m_db, partyGroupId);
    // A failed read is reported, but the family still becomes current with whatever rows came
    // back.
    if (!others.result)
        report(others.result);
    showOtherGifts(others.rows);
    m_partyGroupId = partyGroupId;
}

void frmGifts::showOtherGifts(const std::vector<gifts::OtherGift>& rows)
{
    grid::discardEdit(*vsfOtherGifts);
    vsfOtherGifts->setRowCount(0);
    for (const gifts::OtherGift& gift : rows)
        addOtherGiftRow(gift);
    // Columns are fitted from the marker column to the last, then Item, Manufacturer and Store are
    // raised to their least widths.
    grid::fitColumns(*vsfOtherGifts, grid::MarkerColumn, vsfOtherGifts->columnCount() - 1);
    // Least widths that leave the stretched "Description" its heading beside the page bar at 1024 px.
    for (const auto& [column, least] : {std::pair{int(ItemCol), 140}, std::pair{int(ManufacturerCol), 110},
                                        std::pair{int(StoreCol), 110}})
        vsfOtherGifts->setColumnWidth(column, std::max(vsfOtherGifts->columnWidth(column), least));
    // The marker column is made as wide as the header is tall.
    vsfOtherGifts->setColumnWidth(grid::MarkerColumn, vsfOtherGifts->horizontalHeader()->height());
    cmdButton[1]->setEnabled(!rows.empty());
    if (!rows.empty())
        vsfOtherGifts->setCurrentCell(0, ItemCol);
}

void frmGifts::addOtherGiftRow(const gifts::OtherGift& gift)
{
    // Appends one row. The row id sits on the Item cell, where checkCell and deleteOtherGift look
    // for it.
    const int row = vsfOtherGifts->rowCount();
    vsfOtherGifts->insertRow(row);
    auto* item = new QTableWidgetItem(gift.item);
    item->setData(RowIdRole, gift.rowId);
    vsfOtherGifts->setItem(row, ItemCol, item);
    vsfOtherGifts->setItem(row, ManufacturerCol, new QTableWidgetItem(gift.manufacturer));
    vsfOtherGifts->setItem(row, DescriptionCol, new QTableWidgetItem(gift.description));
    for (const auto& [column, value] : {std::pair{int(QtyCol), gift.qty}, std::pair{int(ReturnCol), gift.returnQty}}) {
        auto* number = new QTableWidgetItem(QString::number(value));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        vsfOtherGifts->setItem(row, column, number);
    }
    vsfOtherGifts->setItem(row, StoreCol, new QTableWidgetItem(gift.store));
}

void frmGifts::addOtherGift()
{
    // Commits any open edit first. The database row is added before the grid row, so a failed
    // insert leaves the grid unchanged.
    if (!m_partyGroupId || !grid::finishEdit(*vsfOtherGifts))
        return;
    const gifts::Added added = gifts::addOtherGift(*m_db, m_partyGroupId);
    if (!added.result) {
        report(added.result);
        return;
    }
    // Only the new id is set; the other values are the struct's defaults.
    gifts::OtherGift gift;
    gift.rowId = added.id;
    addOtherGiftRow(gift);
    vsfOtherGifts->setCurrentCell(vsfOtherGifts->rowCount() - 1, ItemCol);
    cmdButton[1]->setEnabled(true);
    // A new gift counts as receiving something.
    tickReceived();
}

void frmGifts::deleteOtherGift()
{
    const int row = vsfOtherGifts->currentRow();
    if (!m_partyGroupId || row < 0)
        return;
    // The open edit is dropped, not saved, before the delete.
    grid::discardEdit(*vsfOtherGifts);
    if (DbResult r = gifts::deleteOtherGift(*m_db, vsfOtherGifts->item(row, ItemCol)->data(RowIdRole).toLongLong()); !r) {
        report(r);
        return;
    }
    vsfOtherGifts->removeRow(row);
    const int left = vsfOtherGifts->rowCount();
    cmdButton[1]->setEnabled(left > 0);
    // The last remaining row becomes current.
    if (left > 0)
        vsfOtherGifts->setCurrentCell(left - 1, ItemCol);
}

void frmGifts::tickReceived()
{
    // Does nothing when Received is already ticked, so each call writes the flag only when it
    // changes.
    if (!m_partyGroupId || chkGifts[0]->isChecked())
        return;
    chkGifts[0]->setChecked(true);
    report(gifts::setGiftFlag(*m_db, m_partyGroupId, gifts::GiftFlag::Received, true));
}

bool frmGifts::leaveDate(int index)
{
    // The box's own check has refused text that is no date.
    if (!m_partyGroupId)
        return true;
    // Index 0 writes the received date and index 1 the thank-you date.
    const gifts::GiftDate column = index == 0 ? gifts::GiftDate::Received : gifts::GiftDate::ThankYou;
    report(gifts::setGiftDate(*m_db, m_partyGroupId, column, dtmGifts[index]->date()));
    return true;
}

grid::Verdict frmGifts::checkCell(int row, int column, const QString& text)
{
    const QTableWidgetItem* item = vsfOtherGifts->item(row, ItemCol);
    // Rows without an Item cell are accepted without any check or write.
    if (!item)
        return grid::Verdict::Accept;
    const qint64 rowId = item->data(RowIdRole).toLongLong();
    DbResult result;
    // Quantities are validated and written as numbers, the other columns as text. A refused
    // quantity or a failed write keeps the typed text in the editor.
    if (column == QtyCol || column == ReturnCol) {
        const std::optional<qint64> quantity = gifts::parseWholeQuantity(text);
        if (!quantity || *quantity < 0) {
            platform::msgBox(this, tr("Please enter a whole number of 0 or more."), platform::MsgButtons::Ok,
                             platform::MsgIcon::Exclamation);
            return grid::Verdict::KeepTyped;
        }
        result = gifts::setOtherGiftQuantity(*m_db, rowId, otherColumn(column), *quantity);
    } else {
        result = gifts::setOtherGiftText(*m_db, rowId, otherColumn(column), text);
    }
    if (!result) {
        platform::showDbError(this, result, tr("The gift could not be saved: %1"));
        return grid::Verdict::KeepTyped;
    }
    return grid::Verdict::Accept;
}

void frmGifts::selectFromRegistry()
{
    // Needs a shown family and a focused field that stores.
    if (!m_partyGroupId || !platform::validateFocused(*this))
        return;
    QString description;
    if (!frmGiftSelection::SelectGifts(lblInvitees->text(), m_partyId, m_partyGroupId, description, this))
        return;
    // The returned description replaces the Gifts text and takes the focus, so leaving the box
    // later saves it and ticks Received when it is not blank.
    txtGift[0]->setPlainText(description);
    txtGift[0]->setFocus();
}

void frmGifts::report(const DbResult& result)
{
    // The field handlers pass the result of every save here, whether or not it failed, shown with
    // this format and no icon.
    platform::showDbError(this, result, tr("Error: %1 - %2"), {}, platform::MsgIcon::None);
}

void frmGifts::closeEvent(QCloseEvent* event)
{
    // The field with the focus is saved; the window never refuses to close.
    grid::leaveEdit(*vsfOtherGifts);
    // The grid's open cell is committed first, then whichever other field holds the focus.
    platform::validateFocused(*this);
    event->accept();
}

#include "moc_frmGifts.cpp"
