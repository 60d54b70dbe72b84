/*
 * A dialog that names a new piece of paper for a party. Add records the party and kind, takes the
 * window title, caption and duplicate message from the kind's texts, and fills an editable combo
 * box with the names the party lacks, each with its type id. It then runs modally and returns
 * m_result, which only a successful accept sets. Typing or picking a name enables OK whenever the
 * trimmed text is non-empty. accept stores the name through addPaperName and closes only on
 * success; on a duplicate key or any other failure the dialog stays open.
 */
#include "paper/frmAddPaperName.h"

#include "paper/PaperNameRules.h"
#include "platform/CDBConnection.h"
#include "platform/ComboHelpers.h"
#include "platform/DialogSeam.h"
#include "platform/WindowKit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::named;

namespace {

// caption is the window title, boxCaption the combo box's label, and duplicate the refusal with %1
// for the typed name. They stay untranslated until tr runs in the class's context.
struct KindTexts {
    const char* caption;
    const char* boxCaption;
    const char* duplicate;
};

// Each kind's texts; a kind that is none has no texts.
const KindTexts* textsOf(paper::PaperKind kind)
{
    // Static storage keeps the returned pointers valid for the whole program; QT_TRANSLATE_NOOP
    // only marks each string for extraction.
    static const KindTexts envelope{QT_TRANSLATE_NOOP("frmAddPaperName", "Add an Envelope Name"),
                                    QT_TRANSLATE_NOOP("frmAddPaperName", "Envelope Name:"),
                                    QT_TRANSLATE_NOOP("frmAddPaperName",
                                                      "You already have an envelope named %1.  Please enter another "
                                                      "name for paper.")};
    static const KindTexts label{QT_TRANSLATE_NOOP("frmAddPaperName", "Add a Label Name"),
                                 QT_TRANSLATE_NOOP("frmAddPaperName", "Label Name:"),
                                 QT_TRANSLATE_NOOP("frmAddPaperName",
                                                   "You already have a label named %1.  Please enter another name for "
                                                   "paper.")};
    static const KindTexts stationery{QT_TRANSLATE_NOOP("frmAddPaperName", "Add a Stationery Name"),
                                      QT_TRANSLATE_NOOP("frmAddPaperName", "Stationery Name:"),
                                      QT_TRANSLATE_NOOP("frmAddPaperName",
                                                        "You already have a stationery named %1.  Please enter another "
                                                        "name for paper.")};
    switch (kind) {
    case paper::PaperKind::Envelope:
        return &envelope;
    case paper::PaperKind::LabelSheet:
        return &label;
    case paper::PaperKind::Stationery:
        return &stationery;
    case paper::PaperKind::None:
        break;
    }
    return nullptr;
}

} // namespace

frmAddPaperName::frmAddPaperName(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAddPaperName"));
    lblCaption = named<QLabel>(this, QStringLiteral("lblCaption"));
    cboPaperNames = named<QComboBox>(this, QStringLiteral("cboPaperNames"));
    platform::installAutoComplete(*cboPaperNames);
    cboPaperNames->setMinimumWidth(300);
    lblCaption->setBuddy(cboPaperNames);
    const platform::OkCancelRow buttons = platform::stackedDialogLayout(*this, {lblCaption, cboPaperNames});
    cmdOk = buttons.ok;

    // Both routes to a name go through nameEdited: editTextChanged for typing, and activated for
    // picking an item, which passes the combo box's current text.
    connect(cboPaperNames, &QComboBox::editTextChanged, this, &frmAddPaperName::nameEdited);
    connect(cboPaperNames, &QComboBox::activated, this, [this] { nameEdited(cboPaperNames->currentText()); });
}

QString frmAddPaperName::Add(qint64 PartyID, qint32 enmPapertype)
{
    m_partyId = PartyID;
    // The kind is derived before anything else, because a value with no kind has no texts and ends
    // Add before the dialog opens.
    m_kind = paper::paperKindOf(enmPapertype);
    // Cleared so that a cancel after an earlier successful call returns an empty text and not the
    // previous name.
    m_result.clear();
    const KindTexts* texts = textsOf(m_kind);
    if (!texts) {
        platform::msgBox(this, tr("Pieces of this kind of paper cannot be named."), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        return {};
    }
    setWindowTitle(tr(texts->caption));
    lblCaption->setText(tr(texts->boxCaption));
    cboPaperNames->clear();
    // If the connection fails to open it throws DbOpenError. The catch shows the error's message
    // and returns an empty text without showing the dialog.
    try {
        const CDBConnection db;
        platform::limitText(cboPaperNames, paper::nameLimit(db, m_kind));
        const DbRows<paper::PaperName> names = paper::namesPartyLacks(db, m_partyId, m_kind);
        // A failed read is reported, but the dialog still opens with whatever rows came back,
        // possibly none, so a name can still be typed.
        if (!names.result)
            platform::msgBox(this, names.result.message());
        for (const paper::PaperName& name : names.rows)
            cboPaperNames->addItem(name.name, name.typeId);
    } catch (const DbOpenError& error) {
        platform::msgBox(this, error.message());
        return {};
    }
    // The dialog starts with nothing selected and no text. OK is disabled last, so it starts
    // disabled whatever the calls above emitted.
    cboPaperNames->setCurrentIndex(-1);
    cboPaperNames->setEditText(QString());
    cmdOk->setEnabled(false);
    cboPaperNames->setFocus();
    // exec blocks until the dialog closes; only accept writes m_result, so a cancel or close
    // returns the cleared text.
    exec();
    return m_result;
}

void frmAddPaperName::nameEdited(const QString& text)
{
    cmdOk->setEnabled(!text.trimmed().isEmpty());
}

void frmAddPaperName::accept()
{
    // accept is refused while OK is disabled, that is, while the trimmed name is empty.
    if (!cmdOk->isEnabled())
        return;
    paper::PaperNameAdded added;
    try {
        // Each attempt opens its own connection. An open failure becomes a failure result that
        // carries the error's message and native code.
        CDBConnection db;
        added = paper::addPaperName(db, m_partyId, m_kind, cboPaperNames->currentText());
    } catch (const DbOpenError& error) {
        added.result = DbResult::failure(error.message(), error.nativeCode());
    }
    // m_kind has texts here, because Add returns before exec for a kind without them. The message
    // names the trimmed text; clearing the entry fires editTextChanged, which disables OK again.
    if (added.result.isDuplicateKey()) {
        platform::msgBox(this, tr(textsOf(m_kind)->duplicate).arg(cboPaperNames->currentText().trimmed()),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        cboPaperNames->setEditText(QString());
        cboPaperNames->setFocus();
        return;
    }
    // Other failures show their message and leave the text in place so the user can try again.
    if (!added.result) {
        platform::msgBox(this, added.result.message());
        return;
    }
    // The trimmed name that was stored becomes Add's return value.
    m_result = added.name;
    QDialog::accept();
}

#include "moc_frmAddPaperName.cpp"
