/*
 * Dialog that collects a new family's primary person, an optional significant other, and the
 * family's category. Typing links the boxes: the first name is copied into the casual name, and
 * the partner's first name into the partner's casual name. OK is enabled while either name is
 * non-empty. accept stores every value through text::storedInput into m_values. The static Add
 * runs the dialog, writes the family with guests::addFamily only after the dialog is gone, and
 * inserts the returned entry into the caller's list.
 */
#include "guests/frmAddGuest.h"

#include "guests/GuestRules.h"
#include "guests/GuestWindowSupport.h"
#include "guests/PersonTitles.h"
#include "names/NameComposer.h"
#include "platform/CDBConnection.h"
#include "platform/ComboHelpers.h"
#include "platform/DialogSeam.h"
#include "platform/SaveOnLeave.h"
#include "platform/TextValues.h"
#include "platform/WindowKit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using platform::indexed;
using platform::named;

// Name boxes accept at most 50 characters.
QLineEdit* nameBox(QWidget* parent, const QString& name)
{
    auto* edit = named<QLineEdit>(parent, name);
    edit->setMaxLength(50);
    return edit;
}

// An empty pick list that completes what is typed from its items.
QComboBox* pickList(QWidget* parent, const QString& name, const QStringList& items)
{
    QComboBox* combo = platform::editableCombo(parent, name, items, platform::ComboStart::Empty);
    platform::installAutoComplete(*combo);
    return combo;
}

} // namespace

// The lists are filled before the signals are connected, so clearing the last-name text in
// fillLists does not run lastNameChanged.
frmAddGuest::frmAddGuest(const CDBConnection& cnnOrvelle, const QString& category, qint64 categoryId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAddGuest"));
    setWindowTitle(tr("Add  Family or Friend"));
    buildControls();
    fillLists(cnnOrvelle, category, categoryId);

    connect(txtGFName, &QLineEdit::textChanged, this, &frmAddGuest::firstNameChanged);
    connect(cboGLName, &QComboBox::editTextChanged, this, &frmAddGuest::lastNameChanged);
    // Picking a name from the list also updates OK, not only typing one.
    connect(cboGLName, &QComboBox::activated, this, &frmAddGuest::lastNameChanged);
    // Every change of the partner's first name overwrites the partner's casual name.
    connect(txtSOName[0], &QLineEdit::textChanged, txtSOName[2], &QLineEdit::setText);
    // Only an edit of the partner title arms partnerTitleLeft; leaving the box unchanged fills
    // nothing.
    connect(cboTitle[1], &QComboBox::editTextChanged, this, [this] { m_partnerTitleChanged = true; });
    platform::onLeave(*cboTitle[1], [this] { return partnerTitleLeft(); });
    connect(cmdButton[0], &QPushButton::clicked, this, &frmAddGuest::accept);
    connect(cmdButton[1], &QPushButton::clicked, this, &frmAddGuest::reject);
    // Each of these boxes selects all its text when it gains focus (see eventFilter).
    for (QLineEdit* edit : {txtGFName, txtGCName, txtSOName[0], txtSOName[1], txtSOName[2]})
        edit->installEventFilter(this);
}

void frmAddGuest::buildControls()
{
    buildBoxes();
    const platform::OkCancelRow buttons = platform::okCancelRow(this);
    cmdButton = {buttons.ok, buttons.cancel};
    // Both names start empty, so OK starts disabled.
    cmdButton[0]->setEnabled(false);

    // A name of 20 characters shows whole in every name box.
    for (QLineEdit* name : {txtGFName, txtGCName, txtSOName[0], txtSOName[1], txtSOName[2]})
        platform::fitWidest(*name, guests::longName());
    platform::fitWidest(*cboGLName, guests::longName());
    // The categories the wizard makes show whole, from their start.
    platform::fitWidest(*cboCategory, guests::longCategory());
    platform::showTextFromStart(*cboCategory);
    layOutBoxes(buttons.row);
}

void frmAddGuest::buildBoxes()
{
    cboTitle[0] = pickList(this, indexed("cboTitle", 0), guests::AdultTitlesMostUsedFirst);
    // The list is ordered most used first, so the first title is preselected.
    cboTitle[0]->setCurrentIndex(0);
    txtGFName = nameBox(this, QStringLiteral("txtGFName"));
    cboGLName = pickList(this, QStringLiteral("cboGLName"), {});
    // The column holds 50 characters; a longer name cannot be typed, so OK never fails on it.
    cboGLName->lineEdit()->setMaxLength(50);
    cboSuffix[0] = pickList(this, indexed("cboSuffix", 0), guests::SuffixesMostUsedFirst);
    txtGCName = nameBox(this, QStringLiteral("txtGCName"));
    cboCategory = pickList(this, QStringLiteral("cboCategory"), {});
    cboCategory->lineEdit()->setMaxLength(255);

    szrSignificantOther = named<QGroupBox>(this, QStringLiteral("szrSignificantOther"));
    szrSignificantOther->setTitle(tr("Significant Other:"));
    // The partner group is enabled only from lastNameChanged, following OK's state at that moment.
    szrSignificantOther->setEnabled(false);
    cboTitle[1] = pickList(szrSignificantOther, indexed("cboTitle", 1), guests::AdultTitles);
    for (int i = 0; i < 3; ++i)
        txtSOName[i] = nameBox(szrSignificantOther, indexed("txtSOName", i));
    cboSuffix[1] = pickList(szrSignificantOther, indexed("cboSuffix", 1), guests::SuffixesMostUsedFirst);
}

void frmAddGuest::layOutBoxes(QHBoxLayout* buttonRow)
{
    auto* person = new QGridLayout;
    platform::addCaptionedCells(*person, {
        {0, 0, QStringLiteral("Title:"), cboTitle[0]},
        {1, 0, QStringLiteral("First Name:"), txtGFName},
        {2, 0, QStringLiteral("Last Name:"), cboGLName},
        {3, 0, QStringLiteral("Suffix:"), cboSuffix[0]},
        {4, 0, QStringLiteral("Casual Name:"), txtGCName},
        {5, 0, QStringLiteral("Category:"), cboCategory},
    });
    auto* partner = new QGridLayout(szrSignificantOther);
    platform::addCaptionedCells(*partner, {
        {0, 0, QStringLiteral("Title:"), cboTitle[1]},
        {1, 0, QStringLiteral("First Name:"), txtSOName[0]},
        {2, 0, QStringLiteral("Last Name:"), txtSOName[1]},
        {3, 0, QStringLiteral("Suffix:"), cboSuffix[1]},
        {4, 0, QStringLiteral("Casual Name:"), txtSOName[2]},
    });
    auto* columns = new QHBoxLayout;
    columns->addLayout(person);
    columns->addWidget(szrSignificantOther);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttonRow);
    // The dialog's size follows its layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmAddGuest::fillLists(const CDBConnection& db, const QString& category, qint64 categoryId)
{
    // A list that cannot be read stays short; the name can still be typed.
    cboGLName->addItems(guests::lastNamesInUse(db).values);
    // No item is selected and the text is blank, so the last name starts empty although names are
    // offered.
    cboGLName->setCurrentIndex(-1);
    cboGLName->setEditText(QString());

    // A categoryId of 1 lets the user choose any category. Any other value fixes the family to the
    // given category and disables the box.
    if (categoryId == 1) {
        // Shown as names show; the family gets the category as shown, which finds its twins.
        for (const QString& stored : guests::categoryChoices(db).values)
            platform::addStoredName(*cboCategory, stored);
        cboCategory->setCurrentIndex(-1);
        cboCategory->setEditText(QString());
    } else {
        // A family added while the window shows one category gets that category.
        platform::addStoredName(*cboCategory, category);
        cboCategory->setCurrentIndex(0);
        cboCategory->setEnabled(false);
    }
}

void frmAddGuest::firstNameChanged(const QString& text)
{
    // The casual name is overwritten on every first-name change, even after it was typed
    // separately.
    txtGCName->setText(text::storedInput(text));
    updateOk();
}

void frmAddGuest::lastNameChanged()
{
    updateOk();
    // The partner group is enabled exactly when OK is, for example once "Smith" is typed as the
    // last name.
    szrSignificantOther->setEnabled(cmdButton[0]->isEnabled());
}

void frmAddGuest::updateOk()
{
    // For example, an empty first name with the last name "Smith" enables OK; both empty disables
    // it.
    cmdButton[0]->setEnabled(!text::storedInput(txtGFName->text()).isEmpty()
                             || !text::storedInput(cboGLName->currentText()).isEmpty());
}

bool frmAddGuest::partnerTitleLeft()
{
    // Exactly "Mrs.": a partner called Mrs. takes the family's last name unless one is typed.
    if (m_partnerTitleChanged && cboTitle[1]->currentText() == QStringLiteral("Mrs.") && txtSOName[1]->text().isEmpty())
        txtSOName[1]->setText(text::storedInput(cboGLName->currentText()));
    // Always returns true, whatever was filled.
    return true;
}

bool frmAddGuest::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void frmAddGuest::accept()
{
    // Guards any route into accept while OK is disabled.
    if (!cmdButton[0]->isEnabled())
        return;
    const auto take = [](const QString& text) { return text::storedInput(text); };
    m_values.category = take(cboCategory->currentText());
    m_values.primary = {take(cboTitle[0]->currentText()), take(txtGFName->text()), take(cboGLName->currentText()),
                        take(cboSuffix[0]->currentText())};
    m_values.primaryCasual = take(txtGCName->text());
    m_values.partner = {take(cboTitle[1]->currentText()), take(txtSOName[0]->text()), take(txtSOName[1]->text()),
                        take(cboSuffix[1]->currentText())};
    m_values.partnerCasual = take(txtSOName[2]->text());
    QDialog::accept();
}

bool frmAddGuest::Add(QAbstractItemView& lstPGuests, CDBConnection& cnnOrvelle, const QString& Category,
                      qint64 CategoryID, QWidget* owner)
{
    guests::NewFamily values;
    {
        // The dialog lives in its own scope, so it is destroyed before the database is written.
        frmAddGuest dialog(cnnOrvelle, Category, CategoryID, owner);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // The values are copied out while the dialog still exists.
        values = dialog.values();
    }
    // The write happens only after OK, and its failure is reported below.
    guests::AddedFamily added = guests::addFamily(cnnOrvelle, values);
    if (!added.result) {
        // The program's sentence first, the database's reason after it.
        platform::msgBox(owner, tr("The family could not be added.  %1").arg(added.result.message()),
                         platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QCoreApplication::applicationName());
        return false;
    }
    // Selecting the entry makes the families window show the new family.
    guests::insertFamilyEntry(lstPGuests, std::move(added.entry));
    return true;
}

#include "moc_frmAddGuest.cpp"
