#pragma once
#include "guests/GuestRules.h"

#include <optional>

// Saving the names of a family's primary person and significant other, with what follows from
// them: the placeholder's names, a last name handed on within the family, the placeholder turned
// into a person and back, and the text the family is listed under. Each save is one transaction.
namespace guests {

enum class NameField { Title, FirstName, LastName, Suffix, CasualName };

struct NameSave {
    DbResult result;
    bool changed = false; // what is stored now differs from what was stored before
};

// Writes one name of the family's primary person, trimmed. A title, first name, last name or
// suffix composes the placeholder's names again. A new last name is handed on to the significant
// other and the children who carried the old one exactly (letter case and blanks counting);
// anyone with another last name keeps it.
NameSave savePrimaryName(CDBConnection& db, qint64 groupId, NameField field, const QString& shown);

struct PartnerTitleSave {
    DbResult result;
    bool changed = false;
    std::optional<QString> lastName; // the last name the title gave the significant other
};
// Writes the significant other's title on the family's Type 1 row, placeholder or not (a
// placeholder stays one). "Mrs." exactly, with the last-name box exactly empty, also gives the
// significant other the primary person's last name.
PartnerTitleSave savePartnerTitle(CDBConnection& db, qint64 groupId, const QString& shownTitle,
                                  bool lastNameBoxEmpty);

// Writes the significant other's suffix, trimmed, placeholder or not.
NameSave savePartnerSuffix(CDBConnection& db, qint64 groupId, const QString& shown);

// The significant other's first, last and casual name boxes as shown.
struct PartnerBoxes {
    QString firstName;
    QString lastName;
    QString casualName;
};

struct PartnerNameSave {
    DbResult result;
    bool changed = false;
    std::optional<QString> casualName; // given from the first name
    std::optional<QString> lastName;   // given from the primary person when a placeholder got a first name
};
// Writes one name box of the significant other while its first or last name box holds a name: the
// Type 1 row becomes (or stays) a real person. A placeholder named by its first name takes the
// primary person's last name without the suffix; named by its last or casual name, its other names
// are emptied.
PartnerNameSave savePartnerName(CDBConnection& db, qint64 groupId, NameField field, const PartnerBoxes& boxes);

// Removes the significant other and gives the family a placeholder in its place. The person's
// invitations and role go with it; at each of its parties the family keeps one primary invitee,
// and a party where nobody of the family is left invited loses the family's row.
DbResult replacePartnerWithPlaceholder(CDBConnection& db, qint64 groupId, qint64 partnerId);

struct EntryText {
    DbResult result;
    QString text;
    platform::PersonName name; // what the list orders it by (GuestListEntry::name)
};
// The text the family is listed under, from its names as stored.
EntryText familyEntryText(const CDBConnection& db, qint64 groupId);

} // namespace guests
