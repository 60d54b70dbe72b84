#include "guests/frmGuests.h"

#include "guests/ChildrenGrid.h"
#include "guests/GuestWindowSupport.h"
#include "names/NameConfig.h"
#include "names/NameErrorMessage.h"
#include "platform/ComboHelpers.h"
#include "platform/DialogSeam.h"
#include "platform/ListNavigation.h"
#include "platform/SaveOnLeave.h"
#include "platform/SortedInsert.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStringList>
#include <QTabWidget>
#include <stdexcept>

using guests::ContactField;

namespace {

// The filter's entry that lists every family carries 1 as its item data; categories carry 0.
constexpr int AllEntry = 1;
using guests::GroupIdRole;

} // namespace

frmGuests::frmGuests(QWidget* parent)
    : platform::EventWindow(parent, QStringLiteral("frmGuests"), tr("Family and Friends"))
{
    buildControls();

    connect(cboShowCtgry, &QComboBox::activated, this, &frmGuests::filterChosen);
    connect(lstPGuests->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!m_listQuiet)
            familyChosen();
    });
    // Switching the page saves the field being edited first.
    connect(tabGuestInfo, &QTabWidget::currentChanged, this, [this] { platform::validateFocused(*this); });
    platform::installListNavigation(*this, *lstPGuests);

    // Every change of a box's text sets its changed flag, the window's own filling included.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(edit->parentWidget()))
            continue;
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { m_changed[edit] = true; });
    }
    for (QComboBox* combo : findChildren<QComboBox*>())
        if (combo->isEditable())
            connect(combo, &QComboBox::editTextChanged, this, [this, combo] { m_changed[combo] = true; });
    for (QPlainTextEdit* text : {txtGAddress0, txtGNotes})
        connect(text, &QPlainTextEdit::textChanged, this, [this, text] { m_changed[text] = true; });
    for (QComboBox* combo : {cboTitle[0], cboTitle[1], cboCategory, cboCity, cboState})
        platform::installAutoComplete(*combo);
    for (QComboBox* combo : {cboShowCtgry, cboCategory, cboCity, cboState})
        platform::setSortedList(*combo);
    for (QComboBox* combo : {cboTitle[0], cboTitle[1], cboSuffix[0], cboSuffix[1], cboCategory, cboRole[0], cboRole[1],
                             cboCity, cboState})
        platform::showTextFromStart(*combo);
    connectContactFields();
    connectNameBoxes();
    // A change of the children changes the family's label and its names per party.
    connect(m_children, &guests::ChildrenGrid::namesChanged, this, &frmGuests::markNamesChanged);
    cboCategory->installEventFilter(this);
}

frmGuests::~frmGuests()
{
    // The children page outlives the connection as the window is taken apart.
    m_children->dropContext();
}

void frmGuests::Load()
{
    m_formalNamesChanged = false;
    m_casualNamesChanged = false;
    m_db = std::make_unique<CDBConnection>();

    const guests::EventNameTextsRead texts = guests::readEventNameTexts(*m_db, EventID());
    if (!texts.result)
        throw std::runtime_error(texts.result.message().toStdString());
    if (!texts.texts)
        throw std::runtime_error(tr("The wedding's name settings could not be found.").toStdString());
    m_labelTexts = *texts.texts;

    // One read of the categories serves the family's pick list and the filter.
    const guests::TextList categories = guests::categoryChoices(*m_db);
    if (!categories.result)
        throw std::runtime_error(categories.result.message().toStdString());
    fillPickLists(categories.values);
    m_uniqueRoles = guests::loadUniqueRoles(*m_db, m_eventTypeId);
    m_children->setContext(*m_db, EventID(), m_uniqueRoles, [this] { return txtGName[1]->text(); });
    cboRole[1]->clear();
    // In one insertion: the box takes the roles as one change, not one change per role.
    QStringList roles;
    for (const guests::RoleChoice& role : guests::ordinaryRoles(*m_db, m_eventTypeId, EventID()).roles)
        roles << role.value;
    cboRole[1]->addItems(roles);
    cboRole[1]->setCurrentIndex(-1);
    fillFilter(categories.values);
}

void frmGuests::fillPickLists(const QStringList& categories)
{
    const std::pair<QComboBox*, guests::TextList> lists[] = {
        {cboCity, guests::citiesInUse(*m_db)},
        {cboState, guests::statesInUse(*m_db)},
    };
    for (const auto& [combo, list] : lists) {
        if (!list.result)
            throw std::runtime_error(list.result.message().toStdString());
        combo->clear();
        combo->addItems(list.values);
        combo->setCurrentIndex(-1);
    }
    fillCategoryChoices(categories);
}

void frmGuests::fillCategoryChoices(const QStringList& categories)
{
    cboCategory->clear();
    for (const QString& category : categories)
        platform::addStoredName(*cboCategory, category);
    cboCategory->setCurrentIndex(-1);
}

void frmGuests::fillFilter(const QStringList& categories)
{
    cboShowCtgry->clear();
    for (const QString& category : categories)
        platform::addStoredName(*cboShowCtgry, category, 0);
    platform::insertSorted(*cboShowCtgry, QStringLiteral("All"), AllEntry);
    cboShowCtgry->setCurrentIndex(cboShowCtgry->findData(AllEntry));
    filterChosen();
}

void frmGuests::filterChosen()
{
    const platform::WaitCursor busy;
    if (m_formalNamesChanged || m_casualNamesChanged)
        leaveFamily();
    m_formalNamesChanged = false;
    m_casualNamesChanged = false;
    tabGuestInfo->setCurrentIndex(0);

    const bool all = cboShowCtgry->currentData().toInt() == AllEntry;
    // The category is handed over as data: a category holding quotes lists its own families.
    guests::GuestList list
        = guests::FillGuestList(*m_db, all ? guests::AllCategories : platform::storedText(*cboShowCtgry));
    if (!list.result)
        platform::msgBox(this, tr("The list of family and friends could not be read.  %1").arg(list.result.message()),
                         platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QCoreApplication::applicationName());

    const bool empty = list.entries.empty();
    {
        // The entries as read, in one go: the list lays itself out once, not once per family.
        const QScopedValueRollback quiet(m_listQuiet, true);
        m_familyList->setEntries(std::move(list.entries));
    }
    if (empty) {
        showEmptyState();
        return;
    }
    setDetailsEnabled(true);
    setCurrentEntry(0);
}

void frmGuests::setCurrentEntry(int row)
{
    lstPGuests->selectionModel()->setCurrentIndex(m_familyList->index(row), QItemSelectionModel::ClearAndSelect);
}

void frmGuests::setDetailsEnabled(bool enabled)
{
    for (QWidget* w : {static_cast<QWidget*>(lstPGuests), static_cast<QWidget*>(cboTitle[0]),
                       static_cast<QWidget*>(txtGName[0]), static_cast<QWidget*>(txtGName[1]),
                       static_cast<QWidget*>(cboSuffix[0]), static_cast<QWidget*>(txtGName[2]), tabGuestInfo->widget(0),
                       static_cast<QWidget*>(tabGuestInfo), static_cast<QWidget*>(szrPhoneNumbers),
                       static_cast<QWidget*>(cboTitle[1]), static_cast<QWidget*>(txtAGName[0]),
                       static_cast<QWidget*>(txtAGName[1]), static_cast<QWidget*>(txtAGName[2])})
        w->setEnabled(enabled);
    if (!enabled) {
        for (QWidget* w : {static_cast<QWidget*>(cboCategory), static_cast<QWidget*>(cboRole[0]),
                           static_cast<QWidget*>(szrSignificantOther)})
            w->setEnabled(false);
        return;
    }
    // While the list is filtered by category a family's category cannot be changed.
    cboCategory->setEnabled(cboShowCtgry->currentData().toInt() == AllEntry);
    // Only a real significant other has a role; a placeholder's role box stays off. The primary
    // person's role box and the significant-other group follow the family as loaded.
    cboRole[1]->setEnabled(m_partner && !m_partner->guestOf);
}

void frmGuests::familyChosen()
{
    const QModelIndex entry = lstPGuests->currentIndex();
    if (!entry.isValid())
        return;
    loadFamily(entry.data(GroupIdRole).toLongLong());
}

void frmGuests::loadFamily(qint64 groupId)
{
    const platform::WaitCursor busy;
    QWidget* focusBefore = focusWidget();
    if (m_formalNamesChanged || m_casualNamesChanged)
        leaveFamily();
    m_formalNamesChanged = false;
    m_casualNamesChanged = false;
    m_groupId = groupId;
    if (groupId == 0)
        return;

    const auto fail = [this](const DbResult& result) {
        platform::msgBox(this, tr("The family could not be shown.  %1").arg(result.message()), platform::MsgButtons::Ok,
                         platform::MsgIcon::None,
                         QCoreApplication::applicationName());
    };
    const guests::FamilyRead read = guests::loadFamily(*m_db, groupId);
    if (!read.result) {
        fail(read.result);
        return;
    }
    // A family that is gone leaves the boxes as they were and gets no role.
    bool holdsUniqueRole = false;
    QString role;
    if (read.family) {
        m_family = read.family;
        const guests::FamilyRecord& family = *m_family;
        cboTitle[0]->setCurrentText(family.names.title);
        txtGName[0]->setText(family.names.firstName);
        txtGName[1]->setText(family.names.lastName);
        cboSuffix[0]->setCurrentText(family.names.suffix);
        txtGName[2]->setText(family.casualName);
        for (int i = 0; i < guests::ContactFieldCount; ++i)
            setShownText(static_cast<ContactField>(i), family.contact[static_cast<size_t>(i)]);
        // When a family is shown the tool follows the address as stored, blanks included.
        platform::setSharedTool(QStringLiteral("btnEMail"), !txtEMail->text().isEmpty());
        role = guests::roleOfGuest(*m_db, EventID(), family.guestId);
        holdsUniqueRole = guests::isUniqueRole(m_uniqueRoles, role);
    }

    guests::PartnerRead partner = guests::loadPartner(*m_db, groupId);
    if (partner.result && !partner.partner) {
        const DbResult created = guests::ensurePlaceholder(*m_db, groupId);
        if (!created) {
            fail(created);
            return;
        }
        partner = guests::loadPartner(*m_db, groupId);
    }
    if (!partner.result) {
        fail(partner.result);
        return;
    }
    showPartner(partner.partner);
    m_children->showFamily(groupId, m_family ? m_family->childFlag : 0);

    fillPrimaryRoles(holdsUniqueRole && m_eventTypeId == 1);
    cboRole[0]->setCurrentText(role);
    platform::SelectComboItem(*cboRole[0]);
    const bool uniqueSelected = cboRole[0]->currentIndex() >= 0 && cboRole[0]->currentData().toLongLong() != 0;
    // The bride's and the groom's role cannot change and their families cannot be deleted.
    cboRole[0]->setEnabled(!uniqueSelected);
    platform::setSharedTool(QStringLiteral("btnDelete"), !uniqueSelected);

    placeFocusAfterLoad(focusBefore);
    m_formalNamesChanged = false;
    m_casualNamesChanged = false;
}

void frmGuests::showPartner(const std::optional<guests::PartnerRecord>& partner)
{
    m_partner = partner;
    const bool real = partner && !partner->guestOf;
    // A placeholder's names are never shown: the boxes stay empty.
    cboTitle[1]->setCurrentText(real ? partner->names.title : QString());
    txtAGName[0]->setText(real ? partner->names.firstName : QString());
    txtAGName[1]->setText(real ? partner->names.lastName : QString());
    txtAGName[2]->setText(real ? partner->casualName : QString());
    cboSuffix[1]->setCurrentText(real ? partner->names.suffix : QString());
    cboRole[1]->setCurrentText(real ? guests::roleOfGuest(*m_db, EventID(), partner->guestId) : QString());
    cboRole[1]->setEnabled(real);
}

void frmGuests::fillPrimaryRoles(bool holdsUniqueRole)
{
    guests::RoleChoices roles = holdsUniqueRole ? guests::uniqueRoleChoices(*m_db, m_eventTypeId)
                                                : guests::ordinaryRoles(*m_db, m_eventTypeId, EventID());
    szrSignificantOther->setEnabled(!holdsUniqueRole);
    cboRole[0]->clear();
    // Sorted once, in the order inserting each role in its place would give, then appended.
    platform::sortRowsByText(roles.roles, [](const guests::RoleChoice& role) { return role.value; });
    for (const guests::RoleChoice& role : roles.roles)
        cboRole[0]->addItem(role.value, role.valueId);
}

void frmGuests::placeFocusAfterLoad(QWidget* focusBefore)
{
    if (!isVisible())
        return;
    // Stepping through the families with Alt+Up/Down keeps the user in the field being edited.
    const bool inDetails = focusBefore && focusBefore != lstPGuests && focusBefore != cboShowCtgry
                           && isAncestorOf(focusBefore);
    if (!inDetails) {
        lstPGuests->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!focusBefore->isEnabled())
        txtGAddress0->setFocus(Qt::OtherFocusReason);
}

void frmGuests::showEmptyState()
{
    {
        const QScopedValueRollback quiet(m_listQuiet, true);
        m_familyList->setEntries({});
    }
    lstPGuests->setEnabled(false);
    m_groupId = 0;
    m_family.reset();
    m_partner.reset();
    for (QComboBox* combo : {cboTitle[0], cboSuffix[0], cboCategory, cboRole[0], cboCity, cboState, cboTitle[1],
                             cboSuffix[1], cboRole[1]})
        combo->setCurrentText(QString());
    for (QLineEdit* edit : {txtGName[0], txtGName[1], txtGName[2], txtGAddress[1], txtGAddress[2], txtEMail, txtPhone[0],
                            txtPhone[1], txtPhone[2], txtPhone[3], txtAGName[0], txtAGName[1], txtAGName[2]})
        edit->clear();
    txtGAddress0->clear();
    txtGNotes->clear();
    m_children->clearFamily();
    // Nothing blanked here is a change to write.
    m_changed.clear();
    setDetailsEnabled(false);
    platform::setSharedTool(QStringLiteral("btnDelete"), false);
    platform::setSharedTool(QStringLiteral("btnEMail"), false);
}

bool frmGuests::leaveFamily(LabelWhen when)
{
    const bool formal = m_formalNamesChanged;
    const bool casual = m_casualNamesChanged;
    m_formalNamesChanged = false;
    m_casualNamesChanged = false;
    if (m_groupId == 0 || !m_db || !(when == LabelWhen::Always || formal || casual))
        return true;
    DbResult result = m_names.CreateLabelForGroup(m_groupId, names::FamilyWindowLabelOptions, m_labelTexts.separator,
                                                  m_labelTexts.showChildNamesAs, *m_db);
    if (result && formal)
        result = m_names.UpdateFamilyNames(m_groupId, names::FormalPaperId, EventID(), *m_db);
    if (result && casual)
        result = m_names.UpdateFamilyNames(m_groupId, names::CasualPaperId, EventID(), *m_db);
    if (!result) {
        // Kept, so that closing again tries once more.
        m_formalNamesChanged = formal;
        m_casualNamesChanged = casual;
        names::reportComposerError(this, result);
        return false;
    }
    return true;
}

void frmGuests::closeEvent(QCloseEvent* event)
{
    if (!platform::validateFocused(*this)) {
        event->ignore();
        return;
    }
    // The label composed on every close is only refreshed from names already stored: when it
    // cannot be written (another program holds the database) the window closes all the same,
    // after saying so. Names changed and not yet composed keep it open for another try.
    const bool namesChanged = m_formalNamesChanged || m_casualNamesChanged;
    if (m_db && lstPGuests->currentIndex().isValid() && !leaveFamily(LabelWhen::Always) && namesChanged) {
        event->ignore();
        return;
    }
    m_formalNamesChanged = false;
    m_casualNamesChanged = false;
    m_children->dropContext();
    m_db.reset();
    event->accept();
}

bool frmGuests::eventFilter(QObject* watched, QEvent* event)
{
    // Opening the category list shows the entry the box holds.
    if (event->type() == QEvent::MouseButtonPress && watched == cboCategory)
        platform::SelectComboItem(*cboCategory);
    nameBoxEvent(watched, event);
    return QWidget::eventFilter(watched, event);
}


#include "moc_frmGuests.cpp"
