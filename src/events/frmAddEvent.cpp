/*
 * A dialog that asks for one name and adds a party with it. OK stays disabled until the box holds
 * something other than blanks. accept trims the name, refuses reserved names, and then lets
 * events::addParty write the party, reading a duplicate-key failure as a name already taken. The
 * key and name are kept for the caller, and the dialog closes, only after a successful add.
 */
#include "events/frmAddEvent.h"

#include "events/PartyRules.h"
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/WindowKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmAddEvent::frmAddEvent(CDBConnection& db, qint64 eventId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_db(db)
    , m_eventId(eventId)
{
    setObjectName(QStringLiteral("frmAddEvent"));
    setWindowTitle(tr("Add Event \\ Party"));

    QLabel* lblCaption = platform::named<QLabel>(this, QStringLiteral("lblCaption"), tr("Event \\ Party Name:"));
    txtPartyName = platform::named<QLineEdit>(this, QStringLiteral("txtPartyName"));
    // At most 100 characters can be typed.
    txtPartyName->setMaxLength(100);
    const platform::OkCancelRow buttons =
        platform::stackedDialogLayout(*this, {lblCaption, txtPartyName}, platform::ButtonNames::Numbered);
    cmdOk = buttons.ok;
    cmdOk->setEnabled(false);
    // The dialog is as wide as its title needs: the title bar shows "Add Event \ Party" whole.
    const QMargins margins = layout()->contentsMargins();
    txtPartyName->setMinimumWidth(platform::titleBarWidth(*this) - margins.left() - margins.right());

    connect(txtPartyName, &QLineEdit::textChanged, this, &frmAddEvent::nameEdited);
}

void frmAddEvent::nameEdited(const QString& text)
{
    cmdOk->setEnabled(!text.trimmed().isEmpty());
}

// The refused name is cleared and focus goes back to the box, so the user types another while the
// dialog stays open.
void frmAddEvent::refuseName(const QString& message)
{
    platform::msgBox(this, message, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    txtPartyName->clear();
    txtPartyName->setFocus();
}

void frmAddEvent::accept()
{
    const QString name = txtPartyName->text().trimmed();
    // Guards a call while the box is blank, though nameEdited keeps OK disabled then.
    if (name.isEmpty())
        return;
    if (events::isReservedPartyName(name)) {
        refuseName(tr("%1 is an illegal party name.  Please enter another name.").arg(name));
        return;
    }
    const events::AddedParty added = events::addParty(m_db, m_eventId, name);
    if (!added.result) {
        // A duplicate key means another party already has this name. Any other failure is shown as
        // a database error, and the dialog stays open with the name unchanged.
        if (added.result.isDuplicateKey())
            refuseName(tr("You already have an event \\ party named %1.  Please enter another name for this event "
                          "\\ party.")
                           .arg(name));
        else
            platform::showDbError(this, added.result, {}, {}, platform::MsgIcon::None);
        return;
    }
    m_partyId = added.partyId;
    m_name = name;
    QDialog::accept();
}

#include "moc_frmAddEvent.cpp"
