#pragma once
#include "names/NameConfig.h"
#include "platform/CDBConnection.h"
#include "platform/TextValues.h"

#include <QString>
#include <optional>
#include <vector>

// The family name composer: one family's persons and address turned into lines of text by a name
// configuration. It works on plain records and touches no database; the functions of
// COrvFunctions read the records and store what it composes.
namespace names {

inline const QString Crlf = QStringLiteral("\r\n");

// One person as read from GuestNames. A column without a value is std::nullopt.
struct PersonRecord {
    qint64 guestId = 0;
    std::optional<int> type;        // 0 primary, 1 significant other or placeholder, 2 child
    std::optional<QString> title;
    std::optional<QString> firstName;
    std::optional<QString> casualName;
    std::optional<QString> lastName;
    std::optional<QString> suffix;
    std::optional<bool> guestOf;    // true only on a "Guest Of" placeholder
};

// The family's address fields and how its children were entered.
struct FamilyRecord {
    std::optional<QString> address;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> postalCode;
    std::optional<QString> country;
    std::optional<bool> childFlag;  // true: the children's names were entered; false: only their number
};

// Which composition runs. The family label (GroupIDs.Label) and the per-party names (the party's
// formal and casual names, and the per-family name rows of printed pieces) differ in small ways:
// the shared-surname form without titles, the children's own line and the country.
enum class Composition { FamilyLabel, PartyNames };

struct ComposedNames {
    QString name;     // the lines, separated by CR LF
    QString lookup;   // sort key: last name, suffix, ", ", first name
    QString guestIds; // ids of the persons visited, first person first, joined by ";"
};

struct Composed {
    DbResult result;                    // failure: an adult's name part or ChildFlag holds no value
    std::optional<ComposedNames> names; // none when no person is left to name
};

// Composes one family. `persons` are in the order the composition reads them (the family label:
// type, then age descending; party names: the party's primary invitee first). Children are
// dropped here unless the options include them, and placeholders when the options exclude them,
// so the caller may pass every person of the family.
Composed composeFamily(const FamilyRecord& family, const std::vector<PersonRecord>& persons,
                       const NameConfig& config, Composition composition);

// One person's name row of a printed piece (one row per invited person): the parts the options
// choose in the order title, first name, last name, suffix (the last name alone when none is
// chosen), then the address block and the country as the family rows add them. A part used that
// holds no value leaves the label without one, and the last name, suffix or first name the sort
// key without one.
struct PersonLine {
    std::optional<QString> label;
    std::optional<QString> lookup;
};
PersonLine composePerson(const FamilyRecord& family, const PersonRecord& person, qint32 options);

// Address, CR LF, City, ",  ", State, "  ", PostalCode, each part trimmed and single-blanked (the
// street's line breaks kept, as CR LF), an empty part without its separator or line
// (text::addressBlock); none when any of the four holds no value.
std::optional<QString> addressBlock(const FamilyRecord& family);

// The program's one trim of blanks; a composed text of several lines keeps its line breaks.
using text::trimBlanks;
using text::trimBlanksKeepingLineBreaks;

} // namespace names
