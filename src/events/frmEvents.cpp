/*
 * The events window: a list of the wedding's parties beside the fields of the chosen one, plus
 * family and person RSVP counts. Load opens the connection and fills the list. Choosing a row
 * resets m_party, clears the fields and loads that party, and each field writes its own column
 * when focus leaves it. m_party holds the loaded record and is empty whenever no party is shown,
 * which turns every save into a no-op. m_filling marks filling from code, so the guest-count spin
 * box does not save then.
 */
#include "events/frmEvents.h"

#include "checklists/CheckListPrompts.h"
#include "events/frmAddEvent.h"
#include "events/frmMenu.h"
#include "events/frmMusic.h"
#include "platform/CDBConnection.h"
#include "platform/ComboHelpers.h"
#include "platform/ContentsLengthCombo.h"
#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/ListNavigation.h"
#include "platform/MainWindowHost.h"
#include "platform/NullableDateTimeEdit.h"
#include "platform/SaveOnLeave.h"
#include "platform/SortedInsert.h"
#include "platform/TextValues.h"
#include "platform/WindowKit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

namespace {

using events::PartyText;

// txtPInfo(i) writes this column.
constexpr std::array<PartyText, 7> textColumns = {PartyText::GivenBy,    PartyText::Theme,   PartyText::Address,
                                                  PartyText::PostalCode, PartyText::Country, PartyText::Colors,
                                                  PartyText::Notes};
// cboPInfo(i) writes this column.
constexpr std::array<PartyText, 4> comboColumns = {PartyText::City, PartyText::State, PartyText::Style,
                                                   PartyText::FoodService};

// The events window's own captions of the counts.
const std::array<QString, invitations::AttendanceCountSize>& countCaptions()
{
    // Seven captions in the order of the count indices; the same caption can stand in both the
    // family and the person panel.
    static const std::array<QString, invitations::AttendanceCountSize> captions = {
        QStringLiteral("Invitations Sent:"), QStringLiteral("Received:"),  QStringLiteral("Outstanding:"),
        QStringLiteral("Invitees:"),         QStringLiteral("Attending:"), QStringLiteral("Not Attending:"),
        QStringLiteral("Outstanding:"),
    };
    return captions;
}

} // namespace

frmEvents::frmEvents(QWidget* parent)
    : platform::EventWindow(parent, QStringLiteral("frmEvents"), tr("Events and Parties"))
{
    // The controls must exist before connectFields hooks them and before list navigation is
    // installed on lstParties.
    buildControls();
    connectFields();
    platform::installListNavigation(*this, *lstParties);
}

void frmEvents::formatChanged(Format which)
{
    // Only the edit whose format changed is updated.
    if (which == Format::Date)
        dtmEventDate->setDateFormat(DateFormat());
    else if (which == Format::Time)
        dtmEventTime->setTimeFormat(TimeFormat());
}

void frmEvents::buildControls()
{
    const platform::ChildFrame frame = platform::childFrame(*this, tr("Events and Parties"));
    auto* body = new QGridLayout;

    lstParties = platform::named<QListWidget>(this, QStringLiteral("lstParties"));
    lstParties->setToolTip(tr("Events and Parties (Alt + Up/Down)"));
    body->addWidget(new QLabel(QStringLiteral("Events \\ Parties"), this), 0, 0);
    body->addWidget(lstParties, 1, 0);

    // The local makers keep each box's object name and length limit together. txtPInfo holds both
    // single-line and multi-line boxes, and fieldText and setFieldText tell them apart.
    auto lineEdit = [this](const QString& name, int maxLength) { return platform::lineEdit(this, name, maxLength); };
    auto multiLine = [this](const QString& name) {
        auto* edit = platform::noteEdit(this, name);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return edit;
    };
    // The sorted flag places typed entries alphabetically; City and State use it, while Style and
    // Food Service keep their fixed order.
    auto combo = [this](const QString& name, const QStringList& items, bool sorted) {
        QComboBox* box = platform::named<platform::ContentsLengthCombo>(this, name);
        platform::installAutoComplete(*box);
        if (sorted)
            box->setInsertPolicy(QComboBox::InsertAlphabetically);
        box->addItems(items);
        return box;
    };

    txtParty = lineEdit(QStringLiteral("txtParty"), 50);
    txtPInfo[0] = lineEdit(QStringLiteral("txtPInfo0"), 100);
    txtPInfo[1] = lineEdit(QStringLiteral("txtPInfo1"), 75);
    txtPInfo[2] = multiLine(QStringLiteral("txtPInfo2"));
    txtPInfo[3] = lineEdit(QStringLiteral("txtPInfo3"), 10);
    txtPInfo[4] = lineEdit(QStringLiteral("txtPInfo4"), 50);
    txtPInfo[5] = lineEdit(QStringLiteral("txtPInfo5"), 50);
    txtPInfo[6] = multiLine(QStringLiteral("txtPInfo6"));
    dtmEventDate = platform::named<platform::NullableDateEdit>(this, QStringLiteral("dtmEventDate"));
    dtmEventTime = platform::named<platform::NullableTimeEdit>(this, QStringLiteral("dtmEventTime"));
    lngEstNumGuests = platform::named<QSpinBox>(this, QStringLiteral("lngEstNumGuests"));
    lngEstNumGuests->setRange(0, std::numeric_limits<int>::max());
    // City and State start empty here; Load fills them with the values already stored in the
    // parties.
    cboPInfo[0] = combo(QStringLiteral("cboPInfo0"), {}, true);
    cboPInfo[1] = combo(QStringLiteral("cboPInfo1"), {}, true);
    for (int i = 0; i < 2; ++i)
        platform::setSortedList(*cboPInfo[i]);
    cboPInfo[2] = combo(QStringLiteral("cboPInfo2"),
                        {QStringLiteral("Formal"), QStringLiteral("Semi-Formal"), QStringLiteral("Casual"),
                         QStringLiteral("Military")},
                        false);
    cboPInfo[3] = combo(QStringLiteral("cboPInfo3"),
                        {QStringLiteral("None"), QStringLiteral("Buffet"), QStringLiteral("Sit down")}, false);

    // Captions stand beside their boxes, in two columns of fields that share the width. Each column
    // is its own form, so that a tall box in one never pulls the other's captions away from their boxes.
    auto makeForm = [] {
        QFormLayout* form = platform::captionedForm();
        form->setRowWrapPolicy(QFormLayout::DontWrapRows);
        return form;
    };
    auto addField = [](QFormLayout& form, QWidget* field, const char* caption) {
        platform::addCaptioned(form, field, QString::fromUtf8(caption));
    };
    QFormLayout* left = makeForm();
    addField(*left, txtParty, "Event \\ Party:");
    addField(*left, dtmEventDate, "Date:");
    addField(*left, dtmEventTime, "Time:");
    addField(*left, txtPInfo[2], "Location:");
    addField(*left, cboPInfo[0], "City:");
    addField(*left, cboPInfo[1], "State:");
    addField(*left, txtPInfo[3], "Postal Code:");
    addField(*left, txtPInfo[4], "Country:");
    addField(*left, txtPInfo[6], "Notes:");
    // Location shows four lines of text plus 10 pixels.
    txtPInfo[2]->setFixedHeight(txtPInfo[2]->fontMetrics().lineSpacing() * 4 + 10);
    txtPInfo[6]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    QFormLayout* right = makeForm();
    // Where the row is too narrow for a caption beside its box (a larger font), the caption stands
    // above it.
    right->setRowWrapPolicy(QFormLayout::WrapLongRows);
    addField(*right, txtPInfo[0], "Given By:");
    addField(*right, txtPInfo[1], "Theme:");
    addField(*right, txtPInfo[5], "Colors:");
    addField(*right, lngEstNumGuests, "Estimated # of Guests:");
    addField(*right, cboPInfo[2], "Style:");
    addField(*right, cboPInfo[3], "Food Service:");
    // Each combo's width is set from its own minimum contents length.
    for (QComboBox* box : cboPInfo)
        platform::sizeToContentsLength(*box, box->minimumContentsLength());
    // Hosts named as families usually are show whole at any font.
    platform::fitWidest(*static_cast<QLineEdit*>(txtPInfo[0]), QStringLiteral("The Henderson and Williams families"));

    QGroupBox* fraRSVPTotals = platform::named<QGroupBox>(this, QStringLiteral("fraRSVPTotals"));
    QGroupBox* szrInviteeSummary = platform::named<QGroupBox>(this, QStringLiteral("szrInviteeSummary"));
    auto* familyGrid = new QGridLayout(fraRSVPTotals);
    auto* personGrid = new QGridLayout(szrInviteeSummary);
    // Persons: invitees and outstanding on the first line, attending and not attending below.
    const std::array<std::pair<int, int>, invitations::AttendanceCountSize> cells = {
        std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 0}, std::pair{0, 0},
        std::pair{1, 0}, std::pair{1, 2}, std::pair{0, 2}};
    // Counts before invitations::Invitees go to the family panel, the rest to the person panel.
    // Each caption takes cells[i] and its value the next column, so the last count sits at row 0,
    // columns 2 and 3.
    for (int i = 0; i < invitations::AttendanceCountSize; ++i) {
        QWidget* panel = i < invitations::Invitees ? static_cast<QWidget*>(fraRSVPTotals) : szrInviteeSummary;
        lblRSVPTotals[i] = new QLabel(countCaptions()[i], panel);
        lblRSVPTotals[i]->setObjectName(QStringLiteral("lblRSVPTotals%1").arg(i));
        lblValue[i] = new QLabel(QStringLiteral("0"), panel);
        lblValue[i]->setObjectName(QStringLiteral("lblValue%1").arg(i));
        QGridLayout* grid = i < invitations::Invitees ? familyGrid : personGrid;
        grid->addWidget(lblRSVPTotals[i], cells[i].first, cells[i].second);
        grid->addWidget(lblValue[i], cells[i].first, cells[i].second + 1);
    }
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addLayout(right);
    rightColumn->addWidget(fraRSVPTotals);
    rightColumn->addWidget(szrInviteeSummary);
    rightColumn->addStretch(1);

    body->addLayout(left, 0, 1, 2, 1);
    body->addLayout(rightColumn, 0, 2, 2, 1);
    // The right column's long captions ("Estimated # of Guests:") leave its boxes less room, so it
    // takes the larger share: a host's names ("Given By") fit whole.
    body->setColumnStretch(0, 2);
    body->setColumnStretch(1, 3);
    body->setColumnStretch(2, 5);
    // Row 1 holds the list and takes spare height. Spare width splits 2:3:5, so 1000 spare pixels
    // give the list 200, the left form 300 and the right column 500.
    body->setRowStretch(1, 1);
    frame.setBody(body);
}

void frmEvents::connectFields()
{
    // Any change of current row, including one made from code, loads a party, so code that
    // reshuffles the list blocks signals first.
    connect(lstParties, &QListWidget::currentRowChanged, this, &frmEvents::partyChosen);

    platform::onLeave(*txtParty, [this] { return leaveName(); });
    platform::onLeave(*dtmEventDate, [this] { return leaveDate(); });
    platform::onLeave(*dtmEventTime, [this] { return leaveTime(); });
    // Text boxes and combos always let focus go; only the name and date handlers can return false.
    for (int i = 0; i < int(txtPInfo.size()); ++i) {
        platform::onLeave(*txtPInfo[i], [this, i] {
            saveTextField(textColumns[i], fieldText(i));
            return true;
        });
    }
    for (int i = 0; i < int(cboPInfo.size()); ++i) {
        platform::onLeave(*cboPInfo[i], [this, i] {
            saveCombo(*cboPInfo[i], comboColumns[i]);
            return true;
        });
    }
    // The spin box saves on every value change, not on leaving.
    connect(lngEstNumGuests, &QSpinBox::valueChanged, this, &frmEvents::estGuestsChanged);
}

// A box that is not a line edit is read as a QPlainTextEdit.
QString frmEvents::fieldText(int index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(txtPInfo[index]))
        return edit->text();
    return static_cast<QPlainTextEdit*>(txtPInfo[index])->toPlainText();
}

void frmEvents::setFieldText(int index, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(txtPInfo[index]))
        edit->setText(text);
    else
        static_cast<QPlainTextEdit*>(txtPInfo[index])->setPlainText(text);
}

void frmEvents::Load()
{
    // Each Load opens a fresh connection and replaces any earlier one. Until the first Load,
    // partyChosen and the commands return early.
    m_db = std::make_unique<CDBConnection>();
    // The City and State lists are rebuilt from the distinct values already stored in the parties.
    for (int i = 0; i < 2; ++i) {
        cboPInfo[i]->clear();
        const QStringList values = events::distinctPartyValues(*m_db, comboColumns[i]);
        for (const QString& value : values)
            platform::AddComboItem(*cboPInfo[i], value);
    }
    DbResult result;
    const std::vector<events::PartyEntry> parties = events::listParties(*m_db, EventID(), &result);
    // A failed listing leaves Load through DbOpenError instead of a message box.
    if (!result)
        throw DbOpenError(result.message());
    // With no parties the fields are blanked and the Delete tool is left as it is.
    if (parties.empty()) {
        clearFields();
        return;
    }
    fillList(parties);

    // The party picked last in the program: the first entry beginning with its name, in any case.
    const QString current = text::singleBlanked(platform::mainWindow() ? platform::mainWindow()->CurrentParty() : QString());
    int row = 0;
    for (int i = 0; i < lstParties->count(); ++i) {
        if (lstParties->item(i)->text().startsWith(current, Qt::CaseInsensitive)) {
            row = i;
            break;
        }
    }
    lstParties->setCurrentRow(row);
    platform::setSharedTool(QStringLiteral("btnDelete"), true);
}

void frmEvents::fillList(const std::vector<events::PartyEntry>& parties)
{
    // Signals are blocked so clearing and refilling loads no party; the caller selects a row
    // afterwards.
    const QSignalBlocker block(lstParties);
    lstParties->clear();
    for (const events::PartyEntry& party : parties)
        insertSorted(party.name, party.partyId);
}

int frmEvents::insertSorted(const QString& name, qint64 partyId)
{
    // The user's alphabetical order, whatever order the rows come in. The name shows as names show
    // (single-blanked); the stored one comes back into the name box when a rename is refused.
    auto* item = new QListWidgetItem(text::singleBlanked(name));
    // UserRole holds the party key and StoredTextRole the name as stored, so loading and renaming
    // never depend on the shown text.
    item->setData(Qt::UserRole, partyId);
    item->setData(platform::StoredTextRole, name);
    return platform::insertSorted(*lstParties, item);
}

void frmEvents::clearFields()
{
    // m_filling keeps the spin box's reset to 0 from being saved.
    m_filling = true;
    txtParty->clear();
    for (int i = 0; i < int(txtPInfo.size()); ++i)
        setFieldText(i, {});
    for (QComboBox* box : cboPInfo)
        box->setEditText({});
    dtmEventDate->setDate(std::nullopt);
    dtmEventTime->setTime(std::nullopt);
    lngEstNumGuests->setValue(0);
    for (QLabel* value : lblValue)
        value->setText(QStringLiteral("0"));
    m_filling = false;
}

void frmEvents::partyChosen()
{
    // Nothing of the previous party may stay in the fields: a field left after a failed read would
    // otherwise write the previous party's value into this one.
    m_party.reset();
    clearFields();
    QListWidgetItem* item = lstParties->currentItem();
    if (!item || !m_db)
        return;
    if (platform::MainWindowHost* host = platform::mainWindow())
        host->setCurrentParty(item->data(platform::StoredTextRole).toString());
    DbResult result;
    std::optional<events::PartyRecord> party = events::loadParty(*m_db, item->data(Qt::UserRole).toLongLong(), &result);
    if (!result) {
        platform::showDbError(this, result, {}, {}, platform::MsgIcon::None);
        return;
    }
    // When no row has this key, the fields stay blank and m_party empty, so leaving them saves
    // nothing.
    if (!party)
        return;
    showParty(*party);
}

void frmEvents::showParty(const events::PartyRecord& party)
{
    // m_party is set only after every field is filled, and m_filling blocks the spin box's save
    // meanwhile.
    m_filling = true;
    // Shown as names show; left as shown, the stored name stays as it is.
    txtParty->setText(text::singleBlanked(party.name));
    setFieldText(0, party.givenBy);
    dtmEventDate->setDate(party.date);
    dtmEventTime->setTime(party.time);
    setFieldText(1, party.theme);
    setFieldText(2, party.address);
    cboPInfo[0]->setEditText(party.city);
    cboPInfo[1]->setEditText(party.state);
    setFieldText(3, party.postalCode);
    setFieldText(4, party.country);
    lngEstNumGuests->setValue(int(party.estGuests.value_or(0)));
    cboPInfo[2]->setEditText(party.style);
    setFieldText(5, party.colors);
    cboPInfo[3]->setEditText(party.foodService);
    setFieldText(6, party.notes);
    m_filling = false;
    m_party = party;

    // The wedding's own parties are named by combining and separating only.
    const bool ordinary = party.primaryFlag <= 0;
    // A disabled box cannot keep focus, so when the name box had it, focus moves to Given By.
    const bool nameHadFocus = txtParty->hasFocus();
    txtParty->setEnabled(ordinary);
    if (!ordinary && nameHadFocus)
        txtPInfo[0]->setFocus();

    showCounts(party.partyId);
}

void frmEvents::showCounts(qint64 partyId)
{
    invitations::AttendanceCounts counts{};
    // The counts start at zero and are shown even after a failed read, formatted in the default
    // locale, for example 1234 as "1,234" in an English locale.
    if (DbResult r = invitations::AttendanceSummary(partyId, counts, *m_db); !r)
        platform::showDbError(this, r, {}, {}, platform::MsgIcon::None);
    const QLocale locale;
    for (int i = 0; i < invitations::AttendanceCountSize; ++i)
        lblValue[i]->setText(locale.toString(counts[i]));
}

bool frmEvents::leaveName()
{
    // Nothing is saved when no party is loaded or when the name box is disabled for a wedding
    // party.
    if (!m_party || !txtParty->isEnabled())
        return true;
    // The box shows the single-blanked name, so leaving it unchanged writes nothing and the stored
    // spelling stays.
    if (txtParty->text() == text::singleBlanked(m_party->name))
        return true;
    QListWidgetItem* item = lstParties->currentItem();
    // The box's text goes to renameParty as typed.
    const DbResult result = events::renameParty(*m_db, m_party->partyId, txtParty->text());
    if (!result) {
        if (result.isDuplicateKey()) {
            platform::msgBox(this,
                             tr("You already have a party with this name.  You cannot have two parties with the "
                                "same name."),
                             platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
            if (item)
                txtParty->setText(item->data(platform::StoredTextRole).toString());
            // Only a duplicate name returns false, after the stored name is put back in the box.
            return false;
        }
        // Any other refusal is reported, and the stored name comes back into the box.
        showError(result);
        if (item)
            txtParty->setText(item->data(platform::StoredTextRole).toString());
        return true;
    }
    // On success the entry is taken out and reinserted at its sorted place under the trimmed name.
    // Setting the row to -1 with signals blocked makes the final setCurrentRow signal a change
    // even when the row number is the same, so the party is reloaded.
    const qint64 partyId = m_party->partyId;
    const QString stored = txtParty->text().trimmed();
    m_party->name = stored;
    {
        const QSignalBlocker block(lstParties);
        delete lstParties->takeItem(lstParties->currentRow());
    }
    const int row = insertSorted(stored, partyId);
    {
        const QSignalBlocker block(lstParties);
        lstParties->setCurrentRow(-1);
    }
    lstParties->setCurrentRow(row);
    return true;
}

bool frmEvents::leaveDate()
{
    if (!m_party)
        return true;
    const std::optional<QDate> date = dtmEventDate->date();
    if (date != m_party->date) {
        // A new ceremony date goes through changeWeddingDate, which may ask the checklist
        // questions. If the change is refused, the box gets the old date back and false is
        // returned.
        if (m_party->primaryFlag == events::CeremonyFlag) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const events::WeddingDateChange change = events::changeWeddingDate(
                *m_db, EventID(), m_party->partyId, date, checklists::messageBoxPrompts(this));
            QApplication::restoreOverrideCursor();
            if (change.refused) {
                dtmEventDate->setDate(m_party->date);
                return false;
            }
            // After a failed write m_party->date keeps the old date, so the next leave tries the
            // write again.
            if (!change.result) {
                showError(change.result);
                return true;
            }
        } else if (DbResult r = events::saveDate(*m_db, m_party->partyId, date); !r) {
            showError(r);
            return true;
        }
        m_party->date = date;
    }
    return true;
}

bool frmEvents::leaveTime()
{
    if (!m_party)
        return true;
    const std::optional<QTime> time = dtmEventTime->time();
    // The time is written on every leave, changed or not.
    if (DbResult r = events::saveTime(*m_db, m_party->partyId, time); !r) {
        showError(r);
        return true;
    }
    m_party->time = time;
    return true;
}

void frmEvents::saveTextField(PartyText column, const QString& text)
{
    if (!m_party)
        return;
    if (DbResult r = events::saveText(*m_db, m_party->partyId, column, text); !r)
        showError(r);
}

void frmEvents::saveCombo(QComboBox& combo, PartyText column)
{
    if (!m_party)
        return;
    // For example, "  Boston " is shown and saved as "Boston" and then added to the box's list.
    const QString text = combo.currentText().trimmed();
    combo.setEditText(text);
    if (DbResult r = events::saveText(*m_db, m_party->partyId, column, text); !r) {
        showError(r);
        return;
    }
    platform::AddComboItem(combo, text);
}

void frmEvents::estGuestsChanged(int value)
{
    // Runs for every step of the spin box.
    if (m_filling || !m_party)
        return;
    if (DbResult r = events::saveEstGuests(*m_db, m_party->partyId, value); !r)
        showError(r);
}

void frmEvents::Add()
{
    if (!m_db)
        return;
    // Saves the field being edited before the dialog opens.
    platform::validateFocused(*this);
    frmAddEvent dialog(*m_db, EventID(), this);
    // A new party enters the list at its sorted place and becomes current, which loads it.
    if (dialog.exec() == QDialog::Accepted && dialog.addedPartyId() != 0) {
        const int row = insertSorted(dialog.addedName(), dialog.addedPartyId());
        lstParties->setCurrentRow(row);
    }
    if (lstParties->count() > 0)
        platform::setSharedTool(QStringLiteral("btnDelete"), true);
}

void frmEvents::MenuSelections()
{
    QListWidgetItem* item = lstParties->currentItem();
    // A field that fails validation stops the command.
    if (!m_db || !item || !platform::validateFocused(*this))
        return;
    frmMenu editor(this);
    editor.EditSelections(item->text(), item->data(Qt::UserRole).toLongLong(), *m_db);
}

void frmEvents::MusicOrvelle()
{
    QListWidgetItem* item = lstParties->currentItem();
    if (!m_db || !item || !platform::validateFocused(*this))
        return;
    frmMusic editor(this);
    if (const platform::MainWindowHost* host = platform::mainWindow()) {
        // Time formats come from the main window when there is one; otherwise the editor keeps its
        // own.
        editor.setTimeFormat(host->TimeFormat());
        editor.setGridTimeFormat(host->GridTimeFormat());
    }
    editor.Edit(item->data(Qt::UserRole).toLongLong(), item->text(), *m_db);
}

void frmEvents::Delete()
{
    if (!m_db || !m_party)
        return;
    if (!platform::validateFocused(*this))
        return;
    const QString productName = edition::productName();
    // A primaryFlag of 0 or below marks an ordinary party, which is deleted outright. Deleting one
    // of the wedding's own parties instead switches between one combined event and two separate
    // ones.
    if (m_party->primaryFlag <= 0) {
        const QString name = txtParty->text();
        const QString question = tr("Are you sure that you want to delete Event \\ Party named %1?  Doing so will "
                                    "also permanently delete all information (i.e. invited guests, gifts received)  "
                                    "about the %1.")
                                     .arg(name);
        if (!platform::confirmDelete(this, question))
            return;
        // The row goes first; the list follows only once it is gone.
        if (DbResult r = events::deleteParty(*m_db, m_party->partyId); !r) {
            platform::showDbError(this, r, {}, {}, platform::MsgIcon::None);
            return;
        }
        // Deleting row 3 selects row 2, and deleting row 0 selects the new row 0. Signals stay
        // blocked while the row goes, so only the final selection loads a party.
        const int row = lstParties->currentRow();
        {
            const QSignalBlocker block(lstParties);
            delete lstParties->takeItem(row);
            lstParties->setCurrentRow(-1);
        }
        m_party.reset();
        if (lstParties->count() == 0) {
            clearFields();
            platform::setSharedTool(QStringLiteral("btnDelete"), false);
            return;
        }
        lstParties->setCurrentRow(row == 0 ? 0 : row - 1);
        return;
    }

    // One primary party means ceremony and reception are combined, so deleting splits them;
    // otherwise deleting combines them.
    const bool combined = events::primaryPartyCount(*m_db, EventID()) == 1;
    const QString entryName = combined ? lstParties->currentItem()->text() : txtParty->text();
    const QString question
        = (combined ? tr("Deleting the %1 will cause %2 to track your wedding as two seperate events.  Is this what "
                         "you want to do?")
                    : tr("Deleting the %1 will cause %2 to track your wedding as one event.  Is this what you want "
                         "to do?"))
              .arg(entryName, productName);
    if (!platform::confirmDelete(this, question))
        return;
    const DbResult r = combined ? events::separateCeremonyAndReception(*m_db, EventID())
                                : events::combineCeremonyAndReception(*m_db, EventID());
    if (!r)
        platform::showDbError(this, r, {}, {}, platform::MsgIcon::None);
    // Reloaded either way, so that the list shows what is stored.
    reloadAfterSwitch();
}

void frmEvents::reloadAfterSwitch()
{
    DbResult result;
    const std::vector<events::PartyEntry> parties = events::listParties(*m_db, EventID(), &result);
    if (!result) {
        platform::showDbError(this, result, {}, {}, platform::MsgIcon::None);
        return;
    }
    fillList(parties);
    m_party.reset();
    QString primary;
    // After a switch the ceremony party is selected, found by its stored name; row 0 is used when
    // none is found.
    for (const events::PartyEntry& party : parties) {
        if (party.primaryFlag == events::CeremonyFlag)
            primary = party.name;
    }
    int row = 0;
    for (int i = 0; i < lstParties->count(); ++i) {
        if (lstParties->item(i)->data(platform::StoredTextRole).toString() == primary) {
            row = i;
            break;
        }
    }
    {
        // The -1 step forces a change signal, so the chosen party is loaded even when the same row
        // number stays current.
        const QSignalBlocker block(lstParties);
        lstParties->setCurrentRow(-1);
    }
    lstParties->setCurrentRow(lstParties->count() > 0 ? row : -1);
}

void frmEvents::showError(const DbResult& result)
{
    // Every field save in this window reports failures in the "Error: %1 - %2" form.
    platform::showDbError(this, result, tr("Error: %1 - %2"), {}, platform::MsgIcon::None);
}

void frmEvents::closeEvent(QCloseEvent* event)
{
    // The focused field is saved; the window never refuses to close.
    platform::validateFocused(*this);
    event->accept();
}


#include "moc_frmEvents.cpp"
