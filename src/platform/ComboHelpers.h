#pragma once
#include <QString>
#include <QVariant>
#include <Qt>
#include <utility>
#include <vector>

class QComboBox;

// The editable combo boxes of every window complete what the user types from their own list and
// grow their list with the values the user stores.
namespace platform {

// Completes `combo`'s text after the key `key` was released. Only the letter keys, the digit keys of
// the main keyboard, "." and "'" (with or without Shift, as the same keys) complete; every other key
// leaves the box alone. The typed part is the text before the caret; the first entry in list order
// that begins with it, compared case-sensitively, is selected and fills the box with the caret after
// the typed part. When none does, the box holds exactly the typed part.
void ComboAutoComplete(QComboBox& combo, int key, Qt::KeyboardModifiers modifiers);

// Adds `text` to the list unless an entry equal to it in the same case is there already; an empty
// text adds nothing. Called after the value typed into the box has been stored. The entry goes at
// the end, or, in a box marked by setSortedList, at its place in the user's alphabetical order.
void AddComboItem(QComboBox& combo, const QString& text);

// Marks `combo` as a box whose list is shown sorted (Collation.h): what AddComboItem adds to it
// goes where the order puts it. Filling the list in that order is the window's.
void setSortedList(QComboBox& combo);
bool isSortedList(const QComboBox& combo);

// Selects the list entry equal to the box's current text, ignoring case.
void SelectComboItem(QComboBox& combo);

// Makes the editable `combo` show its text from the start when the text is longer than the box:
// after the window sets it, with the focus in the box or not, and after the user leaves the box
// (a line edit otherwise keeps the caret at the end in view). While the user types, the caret
// stays where it is.
void showTextFromStart(QComboBox& combo);

// Which completer a box made editable by makeEditable carries: Qt's own (inline, ignoring case, as
// QComboBox::setEditable gives it), the same built when the box first takes the focus (keys reach a
// box only through the focus; a window with many boxes opens sooner), or none.
enum class ComboCompleter { Qt, QtOnFocus, None };

// Makes `combo` editable as QComboBox::setEditable(true) does, but builds its drop-down list only
// when the list is first needed and, with ComboCompleter::None, no completer at all (Qt's own would
// only be thrown away by a box that completes on its own). A box whose list exists already is made
// editable by setEditable. A box that is editable already keeps its line edit; with None, its
// completer is removed, and one still to come with the focus no longer comes.
void makeEditable(QComboBox& combo, ComboCompleter completer);

// Makes `combo` editable with the completion above on key release, in place of Qt's own completer
// (which ignores case), and keeps Enter from adding entries: the list grows through AddComboItem.
void installAutoComplete(QComboBox& combo);

// A list of stored names (categories to filter by) shows each as names show (single-blanked: a tab
// or a wide space an earlier build stored inside one blank) and keeps the stored text under
// StoredTextRole, which the window reads the database by.
inline constexpr int StoredTextRole = Qt::UserRole + 0x5A1;
void addStoredName(QComboBox& combo, const QString& stored, const QVariant& data = {});
// The stored text of the entry the box shows, or the box's own text where it shows none.
QString storedText(const QComboBox& combo);

// Fills a window's party box with the parties' names as names show (single-blanked), each keeping
// its id, with its signals blocked and nothing selected. Returns the index of the party the main window picked last (the
// first party when none has its name), or -1 when there are no parties; selecting it is the
// caller's, so that the window loads the party its own way.
int fillPartyChoices(QComboBox& combo, const std::vector<std::pair<QString, QVariant>>& parties);
template <typename Party>
int fillPartyChoices(QComboBox& combo, const std::vector<Party>& parties)
{
    std::vector<std::pair<QString, QVariant>> entries;
    entries.reserve(parties.size());
    for (const Party& party : parties)
        entries.emplace_back(party.name, party.partyId);
    return fillPartyChoices(combo, entries);
}

} // namespace platform
