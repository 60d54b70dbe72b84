#pragma once
#include "CDBConnection.h"

#include <QString>
#include <optional>
#include <vector>

// Families and persons: a family has one primary person, at most one significant other or a
// "Guest Of" placeholder in its place, and any number of children. These rules are what every
// window and composer of families relies on.
namespace guests {

// GuestNames.Type.
enum class PersonType { Primary = 0, Partner = 1, Child = 2 };

// The category that FillGuestList takes to mean every family.
inline const QString AllCategories = QStringLiteral("*?~");

// The name fields of a person; a field without a value counts as empty text.
struct PersonNames {
    QString title;
    QString firstName;
    QString lastName;
    QString suffix;
};

// GFName and GLName of the placeholder that stands for an unnamed companion of the primary person.
struct PlaceholderNames {
    QString firstName;
    QString lastName;
};

// "Guest Of " + title + " " + first name, and last name + " " + suffix, each part and each whole trimmed.
PlaceholderNames placeholderNames(const PersonNames& primary);

// The text a family is listed under: "Smith Jr., John and Mary Jones". `partner` is the significant
// other, never the placeholder. Titles, casual names, the partner's suffix and children are not shown.
QString familyListEntry(const PersonNames& primary, const std::optional<PersonNames>& partner);

struct GuestListEntry {
    qint64 groupId = 0;
    QString text;
};

struct GuestList {
    DbResult result;                     // a failure leaves `entries` as far as they were read
    std::vector<GuestListEntry> entries; // sorted by text without regard to case
};

// One entry per family, of one category (its exact text) or of every family (AllCategories).
GuestList FillGuestList(const CDBConnection& db, const QString& category);

// Sorts entries by their text without regard to case, as the families list shows them.
void sortGuestList(std::vector<GuestListEntry>& entries);

// Gives the family its placeholder when it has no Type 1 row; `created` tells whether one was added.
DbResult ensurePlaceholder(const CDBConnection& db, qint64 groupId, bool* created = nullptr);

// Composes the placeholder's names again from the primary person (after the primary person's
// title, first name, last name or suffix changed). A family without a placeholder is left alone.
DbResult refreshPlaceholder(const CDBConnection& db, qint64 groupId);

} // namespace guests
