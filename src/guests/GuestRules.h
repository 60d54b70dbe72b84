#pragma once
#include "names/PersonName.h"
#include "platform/CDBConnection.h"
#include "platform/Collation.h"
#include "platform/TextValues.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

namespace db {
class RawRow;
}

// Families and persons: a family has one primary person, at most one significant other or a
// "Guest Of" placeholder in its place, and any number of children. These rules are what every
// window and composer of families relies on.
namespace guests {

// GuestNames.Type.
enum class PersonType { Primary = 0, Partner = 1, Child = 2 };

// The families window trims its names with the program's one trim of blanks.
using text::trimBlanks;
// Trailing blanks removed only.
QString rightTrimBlanks(const QString& text);

// The category that FillGuestList takes to mean every family.
inline const QString AllCategories = QStringLiteral("*?~");

// The name fields of a person; a field without a value counts as empty text.
struct PersonNames {
    QString title;
    QString firstName;
    QString lastName;
    QString suffix;

    bool operator==(const PersonNames&) const = default;
};

// GFName and GLName of the placeholder that stands for an unnamed companion of the primary person.
struct PlaceholderNames {
    QString firstName;
    QString lastName;
};

// "Guest Of " + title + " " + first name, and last name + " " + suffix, each part and each whole trimmed,
// each cut to what its column holds.
PlaceholderNames placeholderNames(const PersonNames& primary);

// The most characters a name column of GuestNames (GFName, GLName, GCName) holds.
inline constexpr qsizetype NameColumnLength = 50;
// A composed name cut to what its column holds, never refused for its length; trailing blanks go.
QString fitNameColumn(const QString& name);

// The names with the first name of names::formalFirstName: the casual name where neither a first
// name nor a title is stored.
PersonNames formallyNamed(PersonNames names, const QString& casualName);

// The text a family is listed under: "Smith Jr., John and Mary Jones". `partner` is the significant
// other, never the placeholder. The partner's suffix and children are not shown, a title only where
// the first name is unknown ("Smith, Dr. and Mrs. Smith"); the first names given are those of
// names::formalFirstName, so a person known by a casual name alone is listed by it.
QString familyListEntry(const PersonNames& primary, const std::optional<PersonNames>& partner);
// The room the entry is composed in, counted from its parts, and the entry composed in a room of
// `room` characters: a room counted short stops the program there (text::checkRoom).
inline qsizetype familyListEntryRoom(const PersonNames& primary, const std::optional<PersonNames>& partner)
{
    // The last name and suffix, ", " and the given name, " and " and the partner, each as its
    // writer counts it.
    qsizetype room = text::joinedRoom({{}, {}, primary.lastName, primary.suffix}) + 2
        + names::listedRoom(primary.title, primary.firstName, {}, {});
    if (partner)
        room += 5 + platform::listedPartnerRoom(partner->title, partner->firstName, {}, partner->lastName);
    return room;
}
QString familyListEntry(const PersonNames& primary, const std::optional<PersonNames>& partner, qsizetype room);

struct GuestListEntry {
    qint64 groupId = 0;
    QString text;
    // What the list is ordered by, in the order of the entry's text read word by word: the
    // primary person's last name, the given name or title the entry shows after its comma, the
    // suffix, then the partner, so that "Smith, Ann" comes before "Smith, Dr.", "Smith, Dr."
    // before "Smith, Dr. and Mrs. Smith", and "Smith" before "Smithers"; an entry without a last
    // name ("Nora") is ordered by the name it shows among the others' last names. The same order
    // as platform::listedOrderName and, in SQL, platform::listedOrderBy.
    platform::PersonName name;
};

// Where a row read straight from SQLite holds a person's name parts.
struct ListedColumns {
    int title = 0;
    int first = 0;
    int casual = 0;
    int last = 0;
    int suffix = 0;
};
enum class ListedSuffix { Read, Skipped };
// A person as a list entry names them, formally named: the title and the casual name are read only
// where they may stand (thousands of rows at every opening of a list).
PersonNames listedPerson(const db::RawRow& row, const ListedColumns& columns, ListedSuffix suffix);

// The adults a family's list entry names, gathered from its rows of the primary person and the
// significant other (placeholders left out) as they come, in any order: the first of them by type,
// then id, and the second beside it where that one is a significant other, as familyEntries names
// a family. A row's names are read only where it may be one of the two.
class ListedAdults {
public:
    template <typename ReadNames>
    void add(int type, qint64 guestId, ReadNames&& readNames)
    {
        const Rank rank{type, guestId};
        if (!m_first || rank < m_first->rank) {
            m_second = std::move(m_first);
            m_first = Adult{rank, readNames()};
        } else if (!m_second || rank < m_second->rank) {
            m_second = Adult{rank, readNames()};
        }
    }
    bool empty() const { return !m_first; }
    // The family's entry; the adults are handed over.
    GuestListEntry entry(qint64 id);

private:
    struct Rank {
        int type = 0;
        qint64 guestId = 0;
        bool operator<(const Rank& other) const { return type != other.type ? type < other.type : guestId < other.guestId; }
    };
    struct Adult {
        Rank rank;
        PersonNames names; // a significant other's suffix is never shown
    };
    std::optional<Adult> m_first;
    std::optional<Adult> m_second;
};

// The entry of familyListEntry with the name it is ordered by.
GuestListEntry familyListEntry(qint64 groupId, PersonNames primary, const std::optional<PersonNames>& partner);

struct GuestList {
    DbResult result;                     // a failure leaves `entries` as far as they were read
    std::vector<GuestListEntry> entries; // in the order of the primary persons' names
};

// One entry per family, of one category (every category that reads the same: alike but for its
// blanks or letter case) or of every family (AllCategories).
GuestList FillGuestList(const CDBConnection& db, const QString& category);

// The entries of the families that `familyCondition` (a fixed "AND ..." term on GroupIDs, its
// values bound by `params`; empty for every family) selects, as the families list shows them and
// in its order: every window that lists families names them so.
GuestList familyEntries(const CDBConnection& db, const QString& familyCondition, const SqlParams& params);

// Sorts entries by the names they are ordered by (platform::compareNames), without regard to case,
// as the families list shows them; entries alike keep their order.
void sortGuestList(std::vector<GuestListEntry>& entries);

// Gives the family its placeholder when it has no Type 1 row; `created` tells whether one was added.
DbResult ensurePlaceholder(CDBConnection& db, qint64 groupId, bool* created = nullptr);

// Composes the placeholder's names again from the primary person (after the primary person's
// title, first name, last name or suffix changed). A family without a placeholder is left alone.
DbResult refreshPlaceholder(CDBConnection& db, qint64 groupId);

// ---- What the families window reads and writes ---------------------------------------------

// The name texts of the current event that the families window composes family labels with.
struct EventNameTexts {
    QString separator;
    QString showChildNamesAs;
};
struct EventNameTextsRead {
    DbResult result;
    std::optional<EventNameTexts> texts; // none when the event has no row
};
EventNameTextsRead readEventNameTexts(const CDBConnection& db, qint64 eventId);

// The contact columns of a family, in the order the window lists them.
enum class ContactField { Category, Address, City, State, PostalCode, Country, HPhone, WPhone, MPhone, FPhone, EMail, Notes };
inline constexpr int ContactFieldCount = 12;

// The text a contact box stores: trimmed of outer blanks, except the state and the notes, which are
// stored exactly as shown.
QString storedContactText(ContactField field, const QString& shown);

// True for the parts of the address block (street, city, state, postal code, country): a change of
// them changes the family's composed formal names.
bool isAddressField(ContactField field);

// Writes one contact column of the family's row; an emptied box stores empty text, never Null.
DbResult saveContactField(const CDBConnection& db, qint64 groupId, ContactField field, const QString& shown);

// A family's row with its primary person, as the families window shows it.
struct FamilyRecord {
    qint64 groupId = 0;
    qint64 guestId = 0; // the primary person
    PersonNames names;
    QString casualName;
    std::array<QString, ContactFieldCount> contact;
    int childFlag = 0;

    const QString& value(ContactField field) const { return contact[static_cast<size_t>(field)]; }
    QString& value(ContactField field) { return contact[static_cast<size_t>(field)]; }
};
struct FamilyRead {
    DbResult result;
    std::optional<FamilyRecord> family; // none when the family or its primary person is gone
};
FamilyRead loadFamily(const CDBConnection& db, qint64 groupId);

// The Type 1 row of a family: its significant other, or the placeholder (guestOf).
struct PartnerRecord {
    qint64 guestId = 0;
    PersonNames names;
    QString casualName;
    bool guestOf = false;
};
struct PartnerRead {
    DbResult result;
    std::optional<PartnerRecord> partner;
};
PartnerRead loadPartner(const CDBConnection& db, qint64 groupId);

struct ChildRecord {
    qint64 guestId = 0;
    PersonNames names;
    QVariant age; // Null when none was stored
};
struct ChildrenRead {
    DbResult result;
    std::vector<ChildRecord> children; // by age, then first name
};
ChildrenRead loadChildren(const CDBConnection& db, qint64 groupId);

// The role the person holds in the event, or empty text.
QString roleOfGuest(const CDBConnection& db, qint64 eventId, qint64 guestId);

// The unique roles of the event type (the bride's and the groom's), upper-cased, for isUniqueRole.
QStringList loadUniqueRoles(const CDBConnection& db, qint64 eventTypeId);
// A role is unique when it equals one of `uniqueRoles` without regard to case.
bool isUniqueRole(const QStringList& uniqueRoles, const QString& role);

struct RoleChoice {
    QString value;
    qint64 valueId = 0;
};
struct RoleChoices {
    DbResult result;
    std::vector<RoleChoice> roles; // ordered by text
};
// The ordinary roles of the event type, with the free-text roles already given in the event.
RoleChoices ordinaryRoles(const CDBConnection& db, qint64 eventTypeId, qint64 eventId);
// The unique roles of the event type, offered to the primary person who holds one.
RoleChoices uniqueRoleChoices(const CDBConnection& db, qint64 eventTypeId);

struct TextList {
    DbResult result;
    QStringList values; // a missing value is an empty entry
};
// The cities and states in use, for the families window's city and state boxes.
TextList citiesInUse(const CDBConnection& db);
TextList statesInUse(const CDBConnection& db);
// The category pick list together with every category in use, without repeats, ordered by text.
TextList categoryChoices(const CDBConnection& db);
// The primary persons' last names, each once, in the order the database gives them (the add
// dialog's last-name list has always shown them so).
TextList lastNamesInUse(const CDBConnection& db);

} // namespace guests
