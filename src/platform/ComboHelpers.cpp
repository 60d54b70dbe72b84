#include "platform/ComboHelpers.h"
#include "platform/MainWindowHost.h"
#include "platform/SortedInsert.h"
#include "platform/TextValues.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QSignalBlocker>

namespace platform {
namespace {

// The keys that complete, named by what they give without Shift; with Shift the same physical keys
// give the characters in the second half of the list (US keyboard).
bool isCompletionKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::KeypadModifier))
        return false;
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return true;
    switch (key) {
    case Qt::Key_Period:
    case Qt::Key_Apostrophe:
    case Qt::Key_Greater:
    case Qt::Key_QuoteDbl:
    case Qt::Key_Exclam:
    case Qt::Key_At:
    case Qt::Key_NumberSign:
    case Qt::Key_Dollar:
    case Qt::Key_Percent:
    case Qt::Key_AsciiCircum:
    case Qt::Key_Ampersand:
    case Qt::Key_Asterisk:
    case Qt::Key_ParenLeft:
    case Qt::Key_ParenRight:
        return true;
    default:
        return false;
    }
}

class CompletionFilter final : public QObject {
public:
    CompletionFilter(QComboBox& combo) : QObject(&combo), m_combo(combo) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat())
                ComboAutoComplete(m_combo, key->key(), key->modifiers());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox& m_combo;
};

// QComboBox::setLineEdit builds Qt's completer for a line edit that has none. A box that wants none
// lends its new line edit this one while the box takes it, so that no completer is built to be
// thrown away; one completer without a model serves every box.
QCompleter& standInCompleter()
{
    static QPointer<QCompleter> standIn;
    if (!standIn)
        standIn = new QCompleter(QCoreApplication::instance());
    return *standIn;
}

// Qt's own completer of an editable box, as QComboBox::setLineEdit builds it.
void giveQtCompleter(QComboBox& combo)
{
    auto* completer = new QCompleter(combo.model(), combo.lineEdit());
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    completer->setCompletionColumn(combo.modelColumn());
    combo.setCompleter(completer);
}

const QString LateCompleterName = QStringLiteral("orvCompleterOnFocus");
constexpr char SortedListProperty[] = "orvSortedList";

// Gives its box Qt's completer as the box takes the focus, before the box passes the focus on to
// its line edit, then goes.
class LateCompleter final : public QObject {
public:
    LateCompleter(QComboBox& combo) : QObject(&combo), m_combo(combo) { setObjectName(LateCompleterName); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            if (m_combo.lineEdit() && !m_combo.completer())
                giveQtCompleter(m_combo);
            m_combo.removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox& m_combo;
};

// Puts the caret of its box's line edit home as the box loses the focus.
class HomeOnLeave final : public QObject {
public:
    HomeOnLeave(QComboBox& combo) : QObject(&combo), m_combo(combo) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A box that has the focus as its destruction starts loses it then, when it may no longer
        // be called as a box.
        if (event->type() == QEvent::FocusOut && qobject_cast<const QComboBox*>(watched) && m_combo.lineEdit())
            m_combo.lineEdit()->setCursorPosition(0);
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox& m_combo;
};

// The entry an editable box's text names: the one equal to it, else one equal but for case; -1
// when the text is none of the entries.
int entryShown(const QComboBox& combo)
{
    const QString text = combo.currentText();
    const int exact = combo.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return exact >= 0 ? exact : combo.findText(text, Qt::MatchFixedString);
}

// An editable box's text is set by its window or typed, and its current entry stays where it was:
// the list Qt opens starts on that entry, and Enter there would put it in the box. So the open list
// starts on the entry the box shows (or on none), for every box of the program, and Enter with no
// entry highlighted closes the list keeping the box's text. The list is watched as it is shown,
// after Qt chose its entry and before it scrolls to it.
class ListOpensOnShownText final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // Qt's list takes Enter as a shortcut override, before the key press.
        const bool key = type == QEvent::ShortcutOverride || type == QEvent::KeyPress;
        if ((type != QEvent::Show && !key) || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        QComboBox* combo = editableOwner(*widget->window());
        if (!combo)
            return false;
        if (type == QEvent::Show && widget == combo->view()->window())
            highlightShownEntry(*combo);
        else if (key && widget == combo->view() && enterOnNoEntry(*combo, *event)) {
            combo->hidePopup();
            event->accept();
            return true;
        }
        return false;
    }

private:
    // The editable box whose list `popup` is.
    static QComboBox* editableOwner(QWidget& popup)
    {
        auto* combo = qobject_cast<QComboBox*>(popup.parentWidget());
        return combo && combo->isEditable() && combo->view() && combo->view()->window() == &popup ? combo : nullptr;
    }

    // Qt makes the list's first entry current, unhighlighted, as the list takes the focus.
    static bool enterOnNoEntry(const QComboBox& combo, const QEvent& event)
    {
        const int key = static_cast<const QKeyEvent&>(event).key();
        const QItemSelectionModel* selection = combo.view()->selectionModel();
        return (key == Qt::Key_Return || key == Qt::Key_Enter) && selection
            && !selection->isSelected(combo.view()->currentIndex());
    }

    static void highlightShownEntry(QComboBox& combo)
    {
        QItemSelectionModel* selection = combo.view()->selectionModel();
        if (!selection)
            return;
        const int row = entryShown(combo);
        if (row < 0) {
            selection->clear();
            return;
        }
        const QModelIndex entry = combo.model()->index(row, combo.modelColumn(), combo.rootModelIndex());
        selection->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    }
};

void watchListsOpening()
{
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new ListOpensOnShownText(application));
}

} // namespace

// Every program that shows combo boxes links this file; the watch starts with its application.
Q_COREAPP_STARTUP_FUNCTION(watchListsOpening)

void makeEditable(QComboBox& combo, ComboCompleter completer)
{
    if (combo.isEditable()) {
        // The line edit deletes Qt's own completer, which it owns, as it lets it go.
        if (completer == ComboCompleter::None) {
            combo.setCompleter(nullptr);
            delete combo.findChild<QObject*>(LateCompleterName, Qt::FindDirectChildrenOnly);
        }
        return;
    }
    // A drop-down list built already has the delegate and scroll bars of a box that is not
    // editable: setEditable changes them.
    if (combo.findChild<QAbstractItemView*>()) {
        combo.setEditable(true);
        if (completer != ComboCompleter::Qt)
            combo.setCompleter(nullptr);
        if (completer == ComboCompleter::QtOnFocus)
            combo.installEventFilter(new LateCompleter(combo));
        return;
    }
    // As QComboBox::setEditable(true), less the drop-down list it builds at once: Qt builds the
    // list, with the delegate and scroll bars of an editable box, when the list is first needed.
    auto* edit = new QLineEdit(&combo);
    edit->setPalette(combo.palette());
    if (completer != ComboCompleter::Qt) {
        QCompleter& standIn = standInCompleter();
        edit->setCompleter(&standIn);
        combo.setLineEdit(edit);
        edit->setCompleter(nullptr);
        standIn.setWidget(nullptr);
        if (completer == ComboCompleter::QtOnFocus)
            combo.installEventFilter(new LateCompleter(combo));
    } else {
        combo.setLineEdit(edit);
    }
    if (!combo.testAttribute(Qt::WA_Resized))
        combo.adjustSize();
}

void ComboAutoComplete(QComboBox& combo, int key, Qt::KeyboardModifiers modifiers)
{
    QLineEdit* edit = combo.lineEdit();
    if (!edit || !isCompletionKey(key, modifiers) || combo.count() == 0)
        return;
    const QString typed = edit->text().left(edit->cursorPosition());

    // Drawing stays off during the walk so that the intermediate texts are never painted.
    combo.setUpdatesEnabled(false);
    for (int i = 0; i < combo.count(); ++i) {
        const QString entry = combo.itemText(i);
        if (entry.startsWith(typed, Qt::CaseSensitive)) {
            combo.setCurrentIndex(i);
            edit->setText(entry);
            edit->setCursorPosition(static_cast<int>(typed.size()));
            edit->deselect();
            combo.setUpdatesEnabled(true);
            return;
        }
    }
    edit->setText(typed);
    edit->setCursorPosition(static_cast<int>(typed.size()));
    combo.setUpdatesEnabled(true);
}

void setSortedList(QComboBox& combo) { combo.setProperty(SortedListProperty, true); }

bool isSortedList(const QComboBox& combo) { return combo.property(SortedListProperty).toBool(); }

void AddComboItem(QComboBox& combo, const QString& text)
{
    if (text.isEmpty())
        return;
    if (combo.findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0)
        return;
    // A new entry before the current one, or the first entry of an empty list, would change what
    // an editable box shows: it keeps its text (an empty one stays empty), as the list only offers
    // values.
    const bool keepText = combo.isEditable();
    const QString shown = combo.currentText();
    const bool wasEmpty = combo.count() == 0;
    const QSignalBlocker block(keepText ? &combo : nullptr);
    if (isSortedList(combo))
        insertSorted(combo, text);
    else
        combo.addItem(text);
    if (!keepText)
        return;
    if (wasEmpty)
        combo.setCurrentIndex(-1);
    if (combo.currentText() != shown)
        combo.setEditText(shown);
}

void showTextFromStart(QComboBox& combo)
{
    QLineEdit* edit = combo.lineEdit();
    if (!edit)
        return;
    // A text set by the window reads from its start, the focus in the box or not (Alt+Up/Down
    // keeps it there); setting a text clears the modified flag, which typing sets.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
        if (!edit->isModified())
            edit->setCursorPosition(0);
    });
    combo.installEventFilter(new HomeOnLeave(combo));
}

void SelectComboItem(QComboBox& combo)
{
    const QString text = combo.currentText();
    const int index = combo.findText(text, Qt::MatchFixedString);
    if (index >= 0)
        combo.setCurrentIndex(index);
}

void installAutoComplete(QComboBox& combo)
{
    makeEditable(combo, ComboCompleter::None);
    combo.setInsertPolicy(QComboBox::NoInsert);
    combo.lineEdit()->installEventFilter(new CompletionFilter(combo));
}

void addStoredName(QComboBox& combo, const QString& stored, const QVariant& data)
{
    combo.addItem(text::singleBlanked(stored), data);
    combo.setItemData(combo.count() - 1, stored, StoredTextRole);
}

QString storedText(const QComboBox& combo)
{
    const int index = combo.currentIndex();
    if (index >= 0 && combo.itemText(index) == combo.currentText())
        if (const QVariant stored = combo.itemData(index, StoredTextRole); stored.isValid())
            return stored.toString();
    return combo.currentText();
}

int fillPartyChoices(QComboBox& combo, const std::vector<std::pair<QString, QVariant>>& parties)
{
    // A party's name shows as names do (a tab pasted into it one blank); the windows remember the
    // shown name, the parties window the stored one: both are compared as shown.
    const QString remembered = text::singleBlanked(mainWindow() ? mainWindow()->CurrentParty() : QString());
    int chosen = 0;
    const QSignalBlocker block(&combo);
    combo.clear();
    for (const auto& [name, id] : parties) {
        const QString shown = text::singleBlanked(name);
        if (shown == remembered)
            chosen = combo.count();
        combo.addItem(shown, id);
    }
    combo.setCurrentIndex(-1);
    return parties.empty() ? -1 : chosen;
}

} // namespace platform
