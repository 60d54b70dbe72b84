// The names of the family shown (title, first, last, suffix and casual name of the primary person
// and of the significant other) and the two role boxes. Each box writes when it is left, and the
// names it changes reach the significant other, the children, the family's list entry, the
// wedding's name and the guest categories.
#include "guests/FamilyWrites.h"
#include "guests/frmGuests.h"
#include "guests/GuestWindowSupport.h"
#include "guests/RolesAndCategories.h"
#include "platform/ComboHelpers.h"
#include "platform/DialogSeam.h"
#include "platform/TextValues.h"
#include "platform/WindowKit.h"
#include "platform/MainWindowHost.h"
#include "platform/SaveOnLeave.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QScopedValueRollback>
#include <QTimer>

using guests::NameField;

namespace {

// Shared by the primary and partner name boxes, whose index 0 is the first name, 1 the last name
// and 2 the casual name; the leave handlers turn a box's index into its field through this table.
constexpr NameField NameBoxFields[] = {NameField::FirstName, NameField::LastName, NameField::CasualName};

} // namespace

// Each leave handler returns whether the focus may go; false keeps it in the box. The ten name,
// title and suffix boxes also get this window as their event filter, so their focus and key events
// pass through it before the box sees them.
void frmGuests::connectNameBoxes()
{
    for (int i = 0; i < 3; ++i) {
        platform::onLeave(*txtGName[i], [this, i] { return primaryNameLeft(i); });
        platform::onLeave(*txtAGName[i], [this, i] { return partnerNameLeft(i); });
    }
    platform::onLeave(*cboTitle[0], [this] { return primaryTitleOrSuffixLeft(NameField::Title); });
    platform::onLeave(*cboSuffix[0], [this] { return primaryTitleOrSuffixLeft(NameField::Suffix); });
    platform::onLeave(*cboTitle[1], [this] { return partnerTitleLeft(); });
    platform::onLeave(*cboSuffix[1], [this] { return partnerSuffixLeft(); });
    for (int i = 0; i < 2; ++i) {
        platform::onLeave(*cboRole[i], [this, i] { return roleLeft(i); });
        // The role boxes complete on their own and are left out of the event filter, so typing a
        // role never marks the composed names as changed.
        platform::installAutoComplete(*cboRole[i]);
    }
    for (QWidget* box : {static_cast<QWidget*>(txtGName[0]), static_cast<QWidget*>(txtGName[1]),
                         static_cast<QWidget*>(txtGName[2]), static_cast<QWidget*>(txtAGName[0]),
                         static_cast<QWidget*>(txtAGName[1]), static_cast<QWidget*>(txtAGName[2]),
                         static_cast<QWidget*>(cboTitle[0]), static_cast<QWidget*>(cboTitle[1]),
                         static_cast<QWidget*>(cboSuffix[0]), static_cast<QWidget*>(cboSuffix[1])})
        box->installEventFilter(this);
}

bool frmGuests::nameBoxEvent(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // Only the six line edits count as name boxes; the title and suffix boxes are combos, so the
    // cast fails for them.
    const bool nameBox = edit && (std::find(txtGName.begin(), txtGName.end(), edit) != txtGName.end()
                                  || std::find(txtAGName.begin(), txtAGName.end(), edit) != txtAGName.end());
    if (nameBox && event->type() == QEvent::FocusIn) {
        // After the click that brought the focus, which would place the caret.
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        // The box still handles its own focus event.
        return false;
    }
    // Typing into a name or suffix box, or releasing a key in a title box, means the family's
    // composed names must follow.
    const bool suffixBox = watched == cboSuffix[0] || watched == cboSuffix[1];
    const bool titleBox = watched == cboTitle[0] || watched == cboTitle[1];
    // Only suffix boxes and name boxes mark the names on a key press; title boxes mark them on
    // release instead.
    if (event->type() == QEvent::KeyPress && (nameBox || suffixBox)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys that only move the focus or the caret type nothing.
        if (!key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            markNamesChanged();
    }
    if (event->type() == QEvent::KeyRelease && titleBox)
        markNamesChanged();
    // No event is ever consumed, so every key still reaches the box.
    return false;
}

void frmGuests::markNamesChanged()
{
    // Both flags are always set together; they stay set until leaveFamily composes the names and
    // clears them.
    m_formalNamesChanged = true;
    m_casualNamesChanged = true;
}

bool frmGuests::saved(const DbResult& result)
{
    if (result)
        return true;
    // The message template takes the database's own error text in place of its %1.
    platform::showDbError(this, result, tr("The change could not be saved.  %1"));
    return false;
}

bool frmGuests::namesSaved(const DbResult& result, bool changed)
{
    // On a failed save the flags are left as they were, even when the save reports a change.
    if (!saved(result))
        return false;
    // A name saved from a mouse pick or a paste, without a key typed, must still reach the labels.
    if (changed)
        markNamesChanged();
    return true;
}

bool frmGuests::primaryNameLeft(int index)
{
    // With no family shown there is nothing to write, and the focus may leave.
    if (m_groupId == 0 || !m_family || !m_db)
        return true;
    // Checked before the changed flag, so leaving any of the three boxes, the casual name's
    // included, while both first and last name are blank shows the message and keeps the focus.
    if (text::storedInput(txtGName[0]->text()).isEmpty() && text::storedInput(txtGName[1]->text()).isEmpty()) {
        platform::msgBox(this, tr("A person must have at least a first name or a last name!"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information);
        return false;
    }
    // Read from the stored role before anything is saved; it decides below whether the category
    // pick list is rebuilt.
    const bool holdsUniqueRole
        = guests::isUniqueRole(m_uniqueRoles, guests::roleOfGuest(*m_db, EventID(), m_family->guestId));
    QLineEdit* box = txtGName[index];
    // A disabled box, or one whose text has not changed since it was filled, writes nothing.
    if (!box->isEnabled() || !m_changed.value(box))
        return true;

    const NameField field = NameBoxFields[index];
    // Only a last name names the wedding, and only the holder of a unique role's.
    const bool namesTheWedding = field == NameField::LastName && uniqueRoleSelected();
    const guests::NameSave save = guests::savePrimaryName(*m_db, m_groupId, field, box->text());
    // A failed save is already reported; the focus is still let go.
    if (!namesSaved(save.result, save.changed))
        return true;
    // Every saved name, even a first or casual one, lists the family again under its stored names.
    replaceFamilyEntry(ReplaceEntry::Always);

    // Without a main window the wedding's name is simply not renewed.
    if (namesTheWedding)
        if (platform::MainWindowHost* host = platform::mainWindow())
            host->ChangeEventName();
    if (holdsUniqueRole)
        RebuildCategoryPicklist();
    return true;
}

bool frmGuests::primaryTitleOrSuffixLeft(NameField field)
{
    QComboBox* box = field == NameField::Title ? cboTitle[0] : cboSuffix[0];
    // Title and suffix are written only after their text changed; a title change leaves the list
    // entry as it is.
    if (m_groupId == 0 || !m_family || !m_db || !m_changed.value(box))
        return true;
    const guests::NameSave save = guests::savePrimaryName(*m_db, m_groupId, field, box->currentText());
    if (!namesSaved(save.result, save.changed))
        return true;
    if (field == NameField::Suffix)
        replaceFamilyEntry(ReplaceEntry::Always);
    return true;
}

bool frmGuests::partnerTitleLeft()
{
    if (m_groupId == 0 || !m_db || !m_changed.value(cboTitle[1]))
        return true;
    // The last argument tells the save whether the partner's last-name box is empty; a last name
    // it returns is then shown in that box.
    const guests::PartnerTitleSave save = guests::savePartnerTitle(*m_db, m_groupId, cboTitle[1]->currentText(),
                                                                   txtAGName[1]->text().isEmpty());
    if (!namesSaved(save.result, save.changed))
        return true;
    if (save.lastName)
        txtAGName[1]->setText(*save.lastName);
    // Keeps m_partner and the partner's role box in step with the row the save may have changed.
    refreshPartner();
    return true;
}

bool frmGuests::partnerSuffixLeft()
{
    if (m_groupId == 0 || !m_db || !m_changed.value(cboSuffix[1]))
        return true;
    const guests::NameSave save = guests::savePartnerSuffix(*m_db, m_groupId, cboSuffix[1]->currentText());
    if (!namesSaved(save.result, save.changed))
        return true;
    replaceFamilyEntry(ReplaceEntry::Always);
    return true;
}

bool frmGuests::partnerNameLeft(int index)
{
    QLineEdit* box = txtAGName[index];
    if (m_groupId == 0 || !m_db || !m_changed.value(box))
        return true;
    // All three boxes are passed together, so the save sees the whole name and not only the box
    // left.
    const guests::PartnerBoxes boxes{txtAGName[0]->text(), txtAGName[1]->text(), txtAGName[2]->text()};
    if (!text::storedInput(boxes.firstName).isEmpty() || !text::storedInput(boxes.lastName).isEmpty()) {
        const guests::PartnerNameSave save = guests::savePartnerName(*m_db, m_groupId, NameBoxFields[index], boxes);
        if (!namesSaved(save.result, save.changed))
            return true;
        if (save.casualName)
            txtAGName[2]->setText(*save.casualName);
        if (save.lastName)
            txtAGName[1]->setText(*save.lastName);
    } else if (!partnerNamesEmptied()) {
        return false;
    }
    refreshPartner();
    // The entry is rebuilt, and the family loaded again, only when its stored text differs from
    // what the list shows.
    replaceFamilyEntry(ReplaceEntry::WhenDifferent);
    return true;
}

// Both names of the significant other are empty: the family's companion becomes a placeholder.
// False when the user chose to keep the person.
bool frmGuests::partnerNamesEmptied()
{
    const guests::PartnerRead partner = guests::loadPartner(*m_db, m_groupId);
    // A failed read is reported and the focus may leave with nothing removed.
    if (!saved(partner.result))
        return true;
    // No partner row at all: only a placeholder row is ensured.
    if (!partner.partner) {
        saved(guests::ensurePlaceholder(*m_db, m_groupId));
        return true;
    }
    // A partner with guestOf set is left as it is.
    if (partner.partner->guestOf)
        return true;
    // Any invitation is lost with the person, not only one where they stand for the family. When
    // they cannot be counted, nothing is removed.
    const guests::InvitationCount invited = guests::countInvitations(*m_db, {partner.partner->guestId});
    if (!saved(invited.result))
        return false;
    // With no invitations the person is replaced without asking.
    if (invited.count > 0
        && !platform::confirmDelete(this,
                                    tr("A person requires at least a first name or a last name.  This person has been "
                                       "invited to some of your parties.  You will lose all RSVP and gift information "
                                       "about this person.  Do you want to continue?"),
                                    platform::MsgIcon::Information))
        return false;
    if (!saved(guests::replacePartnerWithPlaceholder(*m_db, m_groupId, partner.partner->guestId)))
        return true;
    // The first and last name boxes are already blank; the other boxes of the removed person are
    // cleared to match.
    markNamesChanged();
    cboTitle[1]->setCurrentText(QString());
    txtAGName[2]->clear();
    cboSuffix[1]->setCurrentText(QString());
    cboRole[1]->setCurrentText(QString());
    return true;
}

void frmGuests::refreshPartner()
{
    const guests::PartnerRead partner = guests::loadPartner(*m_db, m_groupId);
    // A failed read is not reported and leaves m_partner and the role box as they were.
    if (!partner.result)
        return;
    m_partner = partner.partner;
    // The partner's role can be edited only while a partner row exists without guestOf.
    cboRole[1]->setEnabled(m_partner && !m_partner->guestOf);
}

bool frmGuests::uniqueRoleSelected() const
{
    // False when no entry is current or the current entry's data is 0.
    return cboRole[0]->currentIndex() >= 0 && cboRole[0]->currentData().toLongLong() != 0;
}

void frmGuests::replaceFamilyEntry(ReplaceEntry when)
{
    const QModelIndex current = lstPGuests->currentIndex();
    // Nothing to replace when no entry is current or no family is shown.
    if (!current.isValid() || m_groupId == 0)
        return;
    const guests::EntryText entry = guests::familyEntryText(*m_db, m_groupId);
    if (!saved(entry.result))
        return;
    if (when == ReplaceEntry::WhenDifferent && entry.text == current.data().toString())
        return;
    {
        // While quiet, removing and inserting the entry loads nothing; the flag is restored when
        // the block ends, even on an exception.
        const QScopedValueRollback quiet(m_listQuiet, true);
        m_familyList->removeRow(current.row());
        guests::insertFamilyEntry(*lstPGuests, {m_groupId, entry.text, entry.name});
    }
    // Selecting the entry loads the family again, its names recomposed first when they changed.
    familyChosen();
}

bool frmGuests::roleLeft(int index)
{
    QComboBox* box = cboRole[index];
    // A disabled box, such as the partner's without a person of its own, writes nothing.
    if (m_groupId == 0 || !m_db || !box->isEnabled() || !m_changed.value(box))
        return true;
    const QString role = text::storedInput(box->currentText());
    // Naming a unique role here is always refused with a message, and the focus stays in the box.
    if (guests::isUniqueRole(m_uniqueRoles, role)) {
        platform::msgBox(this, tr("You can only have one %1 per wedding!").arg(role), platform::MsgButtons::Ok,
                         platform::MsgIcon::None);
        return false;
    }
    // With no person row to hold the role, nothing is written and the focus still leaves.
    qint64 guestId = 0;
    if (index == 0 && m_family)
        guestId = m_family->guestId;
    else if (index == 1 && m_partner && !m_partner->guestOf)
        guestId = m_partner->guestId;
    if (guestId != 0)
        saved(guests::saveRole(*m_db, EventID(), guestId, role));
    return true;
}

void frmGuests::RebuildCategoryPicklist()
{
    const guests::CategoryRebuild rebuild = guests::rebuildCategoryPicklist(*m_db, m_eventTypeId, EventID());
    // Nothing changes on screen when the rebuild fails or reports that it rebuilt nothing.
    if (!saved(rebuild.result) || !rebuild.rebuilt)
        return;
    const guests::TextList categories = guests::categoryChoices(*m_db);
    if (!saved(categories.result))
        return;
    // The family's category stays shown while the list under it is renewed.
    const QString shown = cboCategory->currentText();
    // Refilling the list counts as a change of the box's text, so the earlier flag is put back;
    // otherwise the category would be written on the next leave.
    const bool changed = m_changed.value(cboCategory);
    fillCategoryChoices(categories.values);
    cboCategory->setCurrentText(shown);
    m_changed[cboCategory] = changed;
}
