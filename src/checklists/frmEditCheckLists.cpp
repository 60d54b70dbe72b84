/*
 * A modal dialog that adds a checklist or a task, or asks which of the two to delete; the
 * constructor builds the controls once, and the static Add and Delete set it up, run it with exec
 * and turn its outcome into Cancelled, ChecklistChosen or TaskChosen. Two framed option buttons
 * choose between task and checklist: choose records the pick in m_choice, checks one button, in
 * add mode enables only the chosen frame's boxes, and refreshes OK through updateOk. accept closes
 * only while OK is enabled and, in add mode, only after addChosen has written the row through
 * m_db. Add then copies m_addedId and m_addedText back into the caller's references, while Delete
 * writes nothing and only reports the choice.
 */
#include "checklists/frmEditCheckLists.h"

#include "checklists/CheckListEdits.h"
#include "platform/CDBConnection.h"
#include "platform/ComboHelpers.h"
#include "platform/DialogSeam.h"
#include "platform/MainWindowHost.h"
#include "platform/NullableDateTimeEdit.h"
#include "platform/SaveOnLeave.h"
#include "platform/TextLimits.h"
#include "platform/TextValues.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using platform::indexed;
using platform::named;

namespace {

// Indexes into optCheckList and fraCheckList, and the values m_choice holds.
constexpr int TaskChoice = 0;
constexpr int ChecklistChoice = 1;

// The main window's date format, or "MM/dd/yyyy" when there is no main window or its format is
// empty.
QString hostDateFormat()
{
    const platform::MainWindowHost* host = platform::mainWindow();
    return host && !host->DateFormat().isEmpty() ? host->DateFormat() : QStringLiteral("MM/dd/yyyy");
}

QString hostTimeFormat()
{
    const platform::MainWindowHost* host = platform::mainWindow();
    // Falls back the same way when there is no main window or it gives an empty time format.
    return host && !host->TimeFormat().isEmpty() ? host->TimeFormat() : QStringLiteral("h:nn AP");
}

} // namespace

// A fixed-size tool window with only a title and a close button. The constructor is private, so
// the dialog is made only by Add and Delete.
frmEditCheckLists::frmEditCheckLists(Mode mode, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_mode(mode)
{
    setObjectName(QStringLiteral("frmEditCheckLists"));
    setModal(true);
    buildControls();
}

frmEditCheckLists::~frmEditCheckLists() = default;

void frmEditCheckLists::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    // A fixed border: the dialog keeps the size its boxes need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each frame holds its own option button, and a click on either one reaches choose with that
    // frame's index.
    for (int i = 0; i < 2; ++i) {
        fraCheckList[i] = named<QGroupBox>(this, indexed("fraCheckList", i));
        optCheckList[i] = named<QRadioButton>(fraCheckList[i], indexed("optCheckList", i),
                                              i == TaskChoice ? tr("Task") : tr("Checklist"));
        connect(optCheckList[i], &QRadioButton::clicked, this, [this, i] { choose(i); });
    }
    // The two option buttons are one group across the frames.
    optCheckList[TaskChoice]->setAutoExclusive(false);
    // With auto-exclusion off, a click on the checked button would uncheck it; choose then runs on
    // that click and checks it again, so one of the two stays checked.
    optCheckList[ChecklistChoice]->setAutoExclusive(false);

    QGroupBox* task = fraCheckList[TaskChoice];
    txtCheckListItem = named<QLineEdit>(task, QStringLiteral("txtCheckListItem"));
    dtmDate = named<platform::NullableDateEdit>(task, QStringLiteral("dtmDate"));
    dtmTime = named<platform::NullableTimeEdit>(task, QStringLiteral("dtmTime"));
    cboAssignedTo = named<QComboBox>(task, QStringLiteral("cboAssignedTo"));
    // The assignee can be typed or picked; NoInsert keeps typed names out of the list, and
    // addChosen reads the typed text through currentText.
    cboAssignedTo->setEditable(true);
    cboAssignedTo->setInsertPolicy(QComboBox::NoInsert);
    // lblCheckList(0 to 4) caption the description, date, time, assignee and checklist name.
    const auto arrayCaption = [this](int index, QWidget* buddy, const QString& text) {
        // Stores the caption at lblCheckList[index], names it with that index and returns it so it
        // can go straight into the grid.
        lblCheckList[index] = platform::captionFor(buddy, text, Qt::AlignRight | Qt::AlignVCenter);
        lblCheckList[index]->setObjectName(indexed("lblCheckList", index));
        return lblCheckList[index];
    };
    auto* taskGrid = new QGridLayout(task);
    taskGrid->addWidget(optCheckList[TaskChoice], 0, 0, 1, 4);
    taskGrid->addWidget(arrayCaption(0, txtCheckListItem, tr("Description:")), 1, 0);
    taskGrid->addWidget(txtCheckListItem, 1, 1, 1, 3);
    taskGrid->addWidget(arrayCaption(1, dtmDate, tr("Date:")), 2, 0);
    taskGrid->addWidget(dtmDate, 2, 1);
    taskGrid->addWidget(arrayCaption(2, dtmTime, tr("Time:")), 2, 2);
    taskGrid->addWidget(dtmTime, 2, 3);
    taskGrid->addWidget(arrayCaption(3, cboAssignedTo, tr("Assigned to:")), 3, 0);
    taskGrid->addWidget(cboAssignedTo, 3, 1, 1, 3);
    taskGrid->setColumnStretch(1, 1);
    taskGrid->setColumnStretch(3, 1);

    QGroupBox* list = fraCheckList[ChecklistChoice];
    txtCheckListName = named<QLineEdit>(list, QStringLiteral("txtCheckListName"));
    auto* listGrid = new QGridLayout(list);
    listGrid->addWidget(optCheckList[ChecklistChoice], 0, 0, 1, 2);
    listGrid->addWidget(arrayCaption(4, txtCheckListName, tr("Name:")), 1, 0);
    listGrid->addWidget(txtCheckListName, 1, 1);
    // The name column lines up with the task frame's.
    listGrid->setColumnMinimumWidth(0, lblCheckList[3]->sizeHint().width());
    taskGrid->setColumnMinimumWidth(0, lblCheckList[3]->sizeHint().width());
    // The checklist name stays off until choose picks the checklist.
    lblCheckList[4]->setEnabled(false);
    txtCheckListName->setEnabled(false);

    layout->addWidget(task);
    layout->addWidget(list);

    // Only OK is kept as a member, because accept and updateOk read its enabled state.
    cmdOk = named<QPushButton>(this, indexed("cmdButton", 0), tr("&OK"));
    QPushButton* cmdCancel = named<QPushButton>(this, indexed("cmdButton", 1), tr("&Cancel"));
    cmdOk->setDefault(true);
    // A click on a button leaves the focus in the box, so a bad date is told once, by the OK's check.
    cmdOk->setFocusPolicy(Qt::TabFocus);
    cmdCancel->setFocusPolicy(Qt::TabFocus);
    // OK stays off until updateOk finds text in the box that counts for the current choice.
    cmdOk->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(cmdOk, &QPushButton::clicked, this, &frmEditCheckLists::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEditCheckLists::reject);
    // Typing in either box refreshes OK; updateOk decides which box counts.
    connect(txtCheckListItem, &QLineEdit::textChanged, this, &frmEditCheckLists::updateOk);
    connect(txtCheckListName, &QLineEdit::textChanged, this, &frmEditCheckLists::updateOk);

    dtmDate->setDateFormat(hostDateFormat());
    dtmTime->setTimeFormat(hostTimeFormat());
    // Room for about 36 average characters of task text.
    txtCheckListItem->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
}

// Called from Add and Delete to set the first choice, and on each click of an option button.
void frmEditCheckLists::choose(int choice)
{
    const platform::WaitCursor wait;
    m_choice = choice;
    optCheckList[TaskChoice]->setChecked(choice == TaskChoice);
    optCheckList[ChecklistChoice]->setChecked(choice == ChecklistChoice);
    // Only add mode turns the boxes on and off; Delete has already disabled every box, so they
    // stay read-only whatever is chosen.
    if (m_mode == Mode::Add) {
        const bool task = choice == TaskChoice;
        // lblCheckList 0 to 3 caption the task's boxes; lblCheckList[4] captions the checklist
        // name.
        for (int i = 0; i < 4; ++i)
            lblCheckList[i]->setEnabled(task);
        txtCheckListItem->setEnabled(task);
        dtmDate->setEnabled(task);
        dtmTime->setEnabled(task);
        cboAssignedTo->setEnabled(task);
        lblCheckList[4]->setEnabled(!task);
        txtCheckListName->setEnabled(!task);
        (task ? static_cast<QWidget*>(txtCheckListItem) : txtCheckListName)->setFocus();
    }
    // Must run after m_choice is set, because updateOk reads it.
    updateOk();
}

void frmEditCheckLists::updateOk()
{
    // In delete mode OK depends only on the checklist name, whatever is chosen: when Delete is
    // given an empty name, OK stays disabled.
    if (m_mode == Mode::Delete) {
        cmdOk->setEnabled(!txtCheckListName->text().trimmed().isEmpty());
        return;
    }
    // Trimmed, so a text of blanks alone, such as "   ", leaves OK disabled.
    const QLineEdit* text = m_choice == TaskChoice ? txtCheckListItem : txtCheckListName;
    cmdOk->setEnabled(!text->text().trimmed().isEmpty());
}

// The dialog lives on the stack, so its connection goes away when Add returns.
int frmEditCheckLists::Add(qint64 eventId, qint64& checklistId, QString& checklistName, QString& item, QWidget* parent)
{
    frmEditCheckLists dialog(Mode::Add, parent);
    dialog.setWindowTitle(tr("Add Checklist or Task"));
    dialog.m_eventId = eventId;
    dialog.m_checklistId = checklistId;
    dialog.m_checklistName = checklistName;
    // Gets the message text and icon for a failure; when no connection comes back, Add answers
    // Cancelled without showing the dialog.
    dialog.m_db = platform::openDatabase(parent, tr("The checklists could not be opened.\n\n%1"),
                                         platform::MsgIcon::Exclamation);
    if (!dialog.m_db)
        return Cancelled;
    const CDBConnection& db = *dialog.m_db;
    // Each box is capped by platform::textLimit for the table column its text goes to.
    platform::limitText(dialog.txtCheckListItem,
                        platform::textLimit(db, QStringLiteral("CheckListItems"), QStringLiteral("Item"), tr("task")));
    platform::limitText(dialog.cboAssignedTo, platform::textLimit(db, QStringLiteral("CheckListItems"),
                                                                  QStringLiteral("AssignedTo"), tr("assignee's name")));
    platform::limitText(dialog.txtCheckListName, platform::textLimit(db, QStringLiteral("CheckLists"),
                                                                     QStringLiteral("CheckListName"), tr("checklist name")));
    // A checklistId of 0 means there is no current checklist, so the task frame and its button are
    // disabled and the checklist is forced as the choice.
    if (checklistId == 0) {
        dialog.optCheckList[TaskChoice]->setEnabled(false);
        dialog.fraCheckList[TaskChoice]->setEnabled(false);
        dialog.choose(ChecklistChoice);
    } else {
        dialog.choose(TaskChoice);
    }
    // The event's stored assignee names fill the list to pick from.
    const DbRows<QString> names = checklists::assigneeNames(*dialog.m_db, eventId);
    for (const QString& name : names.rows)
        platform::addStoredName(*dialog.cboAssignedTo, name);
    // No entry is selected and the edit text is empty, so a new task has no assignee unless one is
    // typed or picked.
    dialog.cboAssignedTo->setCurrentIndex(-1);
    dialog.cboAssignedTo->setEditText(QString());

    // When the dialog is accepted in add mode, addChosen has already written the row.
    if (dialog.exec() != QDialog::Accepted)
        return Cancelled;
    // For a checklist, checklistId and checklistName become the new row's key and typed name, and
    // item is left unchanged.
    if (dialog.m_choice == ChecklistChoice) {
        checklistId = dialog.m_addedId;
        checklistName = dialog.m_addedText;
        return ChecklistChosen;
    }
    // For a task, only item is set; checklistId and checklistName keep the values the caller
    // passed.
    item = dialog.m_addedText;
    return TaskChosen;
}

// Only asks the question: the caller does the deleting, based on the answer returned.
int frmEditCheckLists::Delete(const QString& checklistName, const QString& item, const QString& date, const QString& time,
                              const QString& assignedTo, bool itemsExist, QWidget* parent)
{
    frmEditCheckLists dialog(Mode::Delete, parent);
    dialog.setWindowTitle(tr("Delete Checklist or Task"));
    dialog.m_checklistName = checklistName;
    dialog.m_itemsExist = itemsExist;
    // The task text is shown only when the checklist has items; singleBlanked is applied to it
    // before display.
    dialog.txtCheckListItem->setText(itemsExist ? text::singleBlanked(item) : QString());
    dialog.txtCheckListName->setText(checklistName);
    // Shown as the window shows them; the boxes are read-only, so the texts are not checked.
    dialog.dtmDate->setText(date);
    dialog.dtmTime->setText(time);
    dialog.cboAssignedTo->setEditText(text::singleBlanked(assignedTo));
    // All five boxes are display only; choose does not turn them back on, because it toggles boxes
    // only in add mode.
    for (QWidget* box : std::initializer_list<QWidget*>{dialog.txtCheckListItem, dialog.txtCheckListName,
                                                         dialog.dtmDate, dialog.dtmTime, dialog.cboAssignedTo})
        box->setEnabled(false);
    // Without items, only the checklist can be chosen for deleting.
    if (!itemsExist) {
        dialog.optCheckList[TaskChoice]->setEnabled(false);
        dialog.fraCheckList[TaskChoice]->setEnabled(false);
    }
    // The task is the first choice when there is one.
    dialog.choose(itemsExist ? TaskChoice : ChecklistChoice);
    // Focus starts on the checklist button whichever choice is checked.
    dialog.optCheckList[ChecklistChoice]->setFocus();

    if (dialog.exec() != QDialog::Accepted)
        return Cancelled;
    // The answer is taken from the last choice the user made.
    return dialog.m_choice == ChecklistChoice ? ChecklistChosen : TaskChosen;
}

// Reached from the OK button; the check also stops a close by any other call while OK is disabled.
void frmEditCheckLists::accept()
{
    if (!cmdOk->isEnabled())
        return;
    // In add mode the row is written before the dialog closes; a refusal or a failure keeps the
    // dialog open.
    if (m_mode == Mode::Add && !addChosen())
        return;
    QDialog::accept();
}

// Returns true only once a row has been stored, with its key in m_addedId and its text in
// m_addedText.
bool frmEditCheckLists::addChosen()
{
    if (!platform::validateFocused(*this))
        return false;
    checklists::AddOutcome outcome;
    // The typed name is kept before the insert, because Add hands it back as checklistName.
    if (m_choice == ChecklistChoice) {
        m_addedText = txtCheckListName->text();
        outcome = checklists::addChecklist(*m_db, m_eventId, m_addedText);
    } else {
        // The date, then the time, are checked only for a task; the first one that fails takes the
        // focus and nothing is written.
        if (!dtmDate->checkInput()) {
            dtmDate->setFocus();
            return false;
        }
        if (!dtmTime->checkInput()) {
            dtmTime->setFocus();
            return false;
        }
        m_addedText = txtCheckListItem->text();
        // The task goes under the checklist Add was given, with the typed assignee text and the
        // date and time from the boxes.
        outcome = checklists::addTask(*m_db, m_eventId, m_checklistId, m_checklistName,
                                      {m_addedText, dtmDate->date(), dtmTime->time(), cboAssignedTo->currentText()});
    }
    // A refused text, such as a name that is already in use, gets an information message and puts
    // the focus back on the text box so it can be edited.
    if (outcome.refused()) {
        platform::msgBox(this, outcome.refusal, platform::MsgButtons::Ok, platform::MsgIcon::Information);
        (m_choice == ChecklistChoice ? txtCheckListName : txtCheckListItem)->setFocus();
        return false;
    }
    // A database failure gets a warning that tells the user nothing was saved, followed by the
    // failure's own message.
    if (!outcome.result) {
        const QString what = m_choice == ChecklistChoice ? tr("The checklist could not be added.")
                                                         : tr("The task could not be added.");
        platform::msgBox(this, tr("%1  Nothing was saved.\n\n%2").arg(what, outcome.result.message()),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return false;
    }
    // Add passes this key back as checklistId only when a checklist was added.
    m_addedId = outcome.id;
    return true;
}

#include "moc_frmEditCheckLists.cpp"
