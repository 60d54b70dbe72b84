// Adding and deleting whole families from the families window (the tools Add and Delete).
#include "guests/FamilyActions.h"
#include "guests/FamilyWrites.h"
#include "guests/GuestWindowSupport.h"
#include "guests/frmAddGuest.h"
#include "guests/frmGuests.h"
#include "platform/ComboHelpers.h"
#include "platform/DialogSeam.h"
#include "platform/SaveOnLeave.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTabWidget>

void frmGuests::Add()
{
    if (!m_db)
        return;
    platform::validateFocused(*this);
    // The family shown is finished before the dialog opens; cancelling keeps that work.
    if (m_formalNamesChanged || m_casualNamesChanged)
        leaveFamily();
    m_formalNamesChanged = false;
    m_casualNamesChanged = false;

    // Selecting the new entry loads the new family.
    if (!frmAddGuest::Add(*lstPGuests, *m_db, platform::storedText(*cboShowCtgry), cboShowCtgry->currentData().toLongLong(),
                          this))
        return;
    // The first family of an empty list: the boxes the empty state turned off come back on.
    if (m_familyList->rowCount() == 1)
        setDetailsEnabled(true);

    tabGuestInfo->setCurrentIndex(0);
    if (txtGAddress0->isVisible())
        txtGAddress0->setFocus(Qt::OtherFocusReason);
    // Set only now, so that loading the new entry composed nothing; leaving the family composes
    // its label and its names per party.
    m_formalNamesChanged = true;
    m_casualNamesChanged = true;
}

void frmGuests::Delete()
{
    if (!m_db || m_groupId == 0)
        return;
    // No keeps the family as it is, its pending recomposition included.
    if (!guests::confirmDeleteFamily(this, txtGName[0]->text(), txtGName[1]->text()))
        return;

    const int row = lstPGuests->currentIndex().row();
    // The rows go first, in one transaction; the list entry stays when they could not be removed.
    const DbResult removed = guests::deleteFamily(*m_db, m_groupId);
    if (!removed) {
        platform::msgBox(this, removed.message(), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QCoreApplication::applicationName());
        return;
    }

    m_formalNamesChanged = false;
    m_casualNamesChanged = false;
    {
        const QScopedValueRollback quiet(m_listQuiet, true);
        m_familyList->removeRow(row);
        // No entry is current, so that choosing the neighbour loads it even where Qt already moved there.
        setCurrentEntry(-1);
    }
    // The family is gone: nothing of it may be written when the boxes are left.
    m_groupId = 0;
    m_family.reset();
    m_partner.reset();
    m_changed.clear();

    const int next = guests::rowAfterFamilyRemoved(row, m_familyList->rowCount());
    if (next >= 0) {
        setCurrentEntry(next);
        return;
    }
    showEmptyState();
}
