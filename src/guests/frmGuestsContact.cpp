// The contact details of the family shown: category, address, phones, e-mail and notes. Each box
// writes its column of the family's row when it is left.
#include "guests/FamilyActions.h"
#include "guests/frmGuests.h"
#include "guests/GuestWindowSupport.h"
#include "platform/ComboHelpers.h"
#include "platform/TextValues.h"
#include "platform/DialogSeam.h"
#include "platform/SaveOnLeave.h"
#include "platform/WindowKit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

using guests::ContactField;

namespace {

// The street address has several lines but no more room than its column.
constexpr int StreetAddressLimit = 255;

void limitLength(QPlainTextEdit& edit, int limit)
{
    const QString text = edit.toPlainText();
    if (text.size() <= limit)
        return;
    QTextCursor cursor = edit.textCursor();
    const int position = std::min(cursor.position(), limit);
    edit.setPlainText(text.left(limit));
    cursor = edit.textCursor();
    cursor.setPosition(position);
    edit.setTextCursor(cursor);
}

} // namespace

void frmGuests::connectContactFields()
{
    for (int i = 0; i < guests::ContactFieldCount; ++i) {
        const auto field = static_cast<ContactField>(i);
        platform::onLeave(*contactBox(field), [this, field] {
            saveContactField(field);
            return true; // the contact boxes never keep the focus
        });
    }
    connect(txtGAddress0, &QPlainTextEdit::textChanged, this, [this] { limitLength(*txtGAddress0, StreetAddressLimit); });
    connect(txtEMail, &QLineEdit::textChanged, this, &frmGuests::emailTextChanged);
}

QWidget* frmGuests::contactBox(ContactField field) const
{
    switch (field) {
    case ContactField::Category: return cboCategory;
    case ContactField::Address: return txtGAddress0;
    case ContactField::City: return cboCity;
    case ContactField::State: return cboState;
    case ContactField::PostalCode: return txtGAddress[1];
    case ContactField::Country: return txtGAddress[2];
    case ContactField::HPhone: return txtPhone[0];
    case ContactField::WPhone: return txtPhone[1];
    case ContactField::MPhone: return txtPhone[2];
    case ContactField::FPhone: return txtPhone[3];
    case ContactField::EMail: return txtEMail;
    case ContactField::Notes: return txtGNotes;
    }
    return nullptr;
}

QString frmGuests::shownText(ContactField field) const
{
    // A category picked from the list is the stored one it shows, so the family joins its filter.
    if (field == ContactField::Category)
        return platform::storedText(*cboCategory);
    QWidget* box = contactBox(field);
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        return edit->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        return text->toPlainText();
    return {};
}

void frmGuests::setShownText(ContactField field, const QString& text)
{
    QWidget* box = contactBox(field);
    // A stored category shows as names show; left untouched it is not written back.
    if (field == ContactField::Category)
        cboCategory->setCurrentText(text::singleBlanked(text));
    else if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->setCurrentText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        // Filling the box is a change of its text only when the text differs.
        if (plain->toPlainText() != text)
            plain->setPlainText(text);
    }
}

void frmGuests::saveContactField(ContactField field)
{
    QWidget* box = contactBox(field);
    // The state is written on every leave; the other boxes once their text has changed.
    if (field != ContactField::State && !m_changed.value(box))
        return;
    // With no family shown (an empty list) there is no row to write to.
    if (m_groupId == 0 || !m_family || !m_db)
        return;
    const QString shown = shownText(field);
    const DbResult saved = guests::saveContactField(*m_db, m_groupId, field, shown);
    if (!saved) {
        if (field == ContactField::Address || field == ContactField::PostalCode || field == ContactField::Country)
            platform::msgBox(this, tr("%1:%2").arg(saved.nativeCode(), saved.message()), platform::MsgButtons::Ok,
                             platform::MsgIcon::None, QCoreApplication::applicationName());
        else
            platform::showDbError(this, saved, tr("The change could not be saved.  %1"));
        return;
    }
    const QString stored = guests::storedContactText(field, shown);
    // Whatever way the address changed (typed, pasted, picked with the mouse), the family's
    // formal names follow it when the family is left.
    if (guests::isAddressField(field) && stored != m_family->value(field))
        m_formalNamesChanged = true;
    m_family->value(field) = stored;

    switch (field) {
    case ContactField::Category:
        // The lists show it as the box does.
        platform::AddComboItem(*cboCategory, cboCategory->currentText());
        platform::AddComboItem(*cboShowCtgry, cboCategory->currentText());
        break;
    case ContactField::City:
        platform::AddComboItem(*cboCity, shown);
        break;
    case ContactField::State:
        platform::AddComboItem(*cboState, shown);
        break;
    default:
        break;
    }
}

void frmGuests::emailTextChanged(const QString& text)
{
    platform::setSharedTool(QStringLiteral("btnEMail"), !text.trimmed().isEmpty());
}

void frmGuests::email()
{
    guests::sendEmail(this, txtEMail->text());
}
