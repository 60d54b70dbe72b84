#pragma once
#include "platform/TextValues.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// How one person is named, the same in every composition: the family label, the party's formal
// and casual names, the name rows of printed pieces, the RSVP caption and the families list.
namespace names {

// The first name a composition asks for: the formal first name, or else the casual name where one
// is given and the first name where none is. A casual name without a value counts as a blank one,
// so an imported partner (no casual name) is named by the first name. A formal composition, too,
// takes the casual name where neither a first name nor a title is stored: a person known as
// "Jamie" is "Jamie Taylor", never a bare "Taylor", while a title keeps "Mr. Taylor". None only
// when the first name that is needed holds no value.
std::optional<QString> chosenFirstName(const std::optional<QString>& title, const std::optional<QString>& firstName,
                                       const std::optional<QString>& casualName, bool formal);

// Whether a formal text knows nothing of its own for the person's first name, neither a first
// name nor a title: there the casual name stands. A list of thousands reads the casual name only then.
bool firstNameUnknown(const QString& title, const QString& firstName);

// The first name of formal texts, by the rule of chosenFirstName, a missing value counting as empty.
QString formalFirstName(const QString& title, const QString& firstName, const QString& casualName);

// One person's name in a grid, a tree or a caption: the formal name of formalFirstName's first
// name ("Dr. Smith", "Jamie Taylor"), never a double or a leading blank.
QString personName(const QString& title, const QString& firstName, const QString& casualName, const QString& last,
                   const QString& suffix);

// What stands where a person's first name belongs. A person with neither a first nor a casual name
// is named by what is stored: the title stands for the first name where the composition shows no
// titles ("John and Mrs. Smith", "Dr. Smith"), and the last name joins it where the composition
// shows no last names ("John and Mrs. Smith" for first names only). So no text puts a bare last
// name, or nothing, where a person's name belongs while more is known. All parts trimmed.
QString givenName(const QString& title, const QString& first, const QString& last, bool titlesShown,
                  bool lastNamesShown);

// The formal name of a person as the labels compose it: title, first name, last name and suffix,
// each trimmed, the empty ones left out, joined by single blanks ("Dr. Smith", "Amy Smith").
QString formalName(const QString& title, const QString& first, const QString& last, const QString& suffix);
// The same written at `out`, for a text composed of several names in one buffer: up to `end` there
// is room for the four parts and a blank after each (text::checkRoom). Returns the end of what was
// written.
inline QChar* writeFormalName(QChar* out, const QChar* end, QStringView title, QStringView first, QStringView last,
                              QStringView suffix)
{
    return text::writeJoined(out, end, {title, first, last, suffix});
}

// A person as a list names them, last name first: last name and suffix, then ", " and the first
// name, or the title where there is no first name ("Smith, Dr."); the last name alone where
// neither is known, never with a comma left at its end.
QString listedName(const QString& title, const QString& first, const QString& last, const QString& suffix);
// The same written at `out`, with room up to `end` for the four parts and three characters more
// (listedRoom, text::checkRoom).
QChar* writeListedName(QChar* out, const QChar* end, QStringView title, QStringView first, QStringView last,
                       QStringView suffix);
constexpr qsizetype listedRoom(QStringView title, QStringView first, QStringView last, QStringView suffix)
{
    return title.size() + first.size() + last.size() + suffix.size() + 3;
}

// The seven guest categories named from the bride and the groom, in the order they are offered,
// as names print (single-blanked, a tab or a zero-width space pasted in costing no letter). Where
// their last names read the same (case tells them apart), each side is told apart by the first
// letter of the first name ("M. Smith"), or by "Bride's" and "Groom's" where there is none.
QStringList guestCategoryNames(const QString& brideFirst, const QString& brideLast, const QString& groomFirst,
                               const QString& groomLast);

} // namespace names
