/*
 * Implements the family rules and the families window's database reads and writes. familyEntries
 * reads each family's primary person and significant other straight from SQLite in family order.
 * It holds each primary row until the next row shows whether a significant other of the same
 * family follows, then hands both to familyListEntry. composeEntry writes the entry text into one
 * buffer and records where the given name and the partner begin, so orderOf can build the name the
 * list is sorted by without parsing the text again. The placeholder functions read the primary
 * person through readPrimary and compose the "Guest Of" names with placeholderNames and
 * fitNameColumn. The pick lists come from SQL and are then collated here in the user's order.
 */
#include "guests/GuestRules.h"

#include "names/PersonName.h"
#include "platform/Collation.h"
#include "platform/DbRawRows.h"

#include <QLocale>
#include <QVarLengthArray>
#include <algorithm>

namespace guests {

namespace {

// The text without the blanks at its end, without a copy.
QStringView withoutTrailingBlanks(QStringView text)
{
    // Walks back from the end over blanks; an empty or all-blank text gives an empty view.
    qsizetype end = text.size();
    while (end > 0 && text::isBlank(text.at(end - 1).unicode()))
        --end;
    return text.first(end);
}

} // namespace

QString rightTrimBlanks(const QString& text)
{
    const QStringView kept = withoutTrailingBlanks(text);
    // When nothing was trimmed the given QString is returned as is, so no new text is built; "Ann
    // " becomes "Ann".
    return kept.size() == text.size() ? text : kept.toString();
}

namespace {

// A negative titleColumn leaves the title empty, for reads that select no title; Null columns
// become empty text through toString.
PersonNames namesOf(const QSqlQuery& query, int titleColumn, int firstColumn, int lastColumn, int suffixColumn)
{
    PersonNames names;
    if (titleColumn >= 0)
        names.title = query.value(titleColumn).toString();
    names.firstName = query.value(firstColumn).toString();
    names.lastName = query.value(lastColumn).toString();
    names.suffix = query.value(suffixColumn).toString();
    return names;
}

struct PrimaryRead {
    DbResult result;
    std::optional<PersonNames> names;
};

// The primary person with the lowest GuestID; `names` is empty when the family has no Type 0 row,
// and `result` carries a failed read.
PrimaryRead readPrimary(const CDBConnection& db, qint64 groupId)
{
    DbRow<PersonNames> primary = db.readRow(QStringLiteral("SELECT GTitle, GFName, GLName, GSuffix FROM GuestNames "
                                                           "WHERE GroupID = :groupId AND \"Type\" = 0 ORDER BY GuestID"),
                                            {{QStringLiteral(":groupId"), groupId}},
                                            [](const QSqlQuery& row) { return namesOf(row, 0, 1, 2, 3); });
    return {primary.result, std::move(primary.row)};
}

} // namespace

PlaceholderNames placeholderNames(const PersonNames& primary)
{
    // Every part is trimmed, then the joined whole is trimmed again, so empty parts leave no outer
    // blanks: a primary with no names gives "Guest Of" and an empty last name, and last "Smith"
    // with no suffix gives "Smith" rather than "Smith ".
    return {fitNameColumn(trimBlanks(QStringLiteral("Guest Of ") + trimBlanks(primary.title) + u' '
                                     + trimBlanks(primary.firstName))),
            fitNameColumn(trimBlanks(trimBlanks(primary.lastName) + u' ' + trimBlanks(primary.suffix)))};
}

QString fitNameColumn(const QString& name)
{
    // Counted in UTF-16 code units, as QString sizes are.
    if (name.size() <= NameColumnLength)
        return name;
    qsizetype length = NameColumnLength;
    // Never half a character outside the Basic Multilingual Plane.
    if (name.at(length - 1).isHighSurrogate())
        --length;
    // The cut may end in blanks, which go, so the result can be shorter than 49; a 60-character
    // name with its 50th unit a high surrogate is cut to 49 units first.
    return rightTrimBlanks(name.left(length));
}

PersonNames formallyNamed(PersonNames names, const QString& casualName)
{
    // Only the first name changes; `names` is taken by value, so the caller's copy is untouched.
    names.firstName = names::formalFirstName(names.title, names.firstName, casualName);
    return names;
}

namespace {

} // namespace

PersonNames listedPerson(const db::RawRow& row, const ListedColumns& columns, ListedSuffix suffix)
{
    // The entry shows a title only in place of a missing first name (familyListEntry), so most
    // titles are never read.
    QString first = row.text(columns.first);
    // The blank check trims a view only, so a first name that is present costs no title read and
    // no copy.
    QString title = text::trimBlanks(QStringView(first)).isEmpty() ? row.text(columns.title) : QString();
    PersonNames names{std::move(title), std::move(first), row.text(columns.last),
                      suffix == ListedSuffix::Read ? row.text(columns.suffix) : QString()};
    // The casual column is read only when names::firstNameUnknown holds for the title and first
    // name.
    if (names::firstNameUnknown(names.title, names.firstName))
        names.firstName = names::formalFirstName(names.title, names.firstName, row.text(columns.casual));
    return names;
}

namespace {

// Where the parts of an entry lie: the given name after the listed last name and its comma, and
// the partner after " and " (none: -1).
struct EntryParts {
    qsizetype givenStart = 0;
    qsizetype partnerStart = -1;
};

QString composeEntry(const PersonNames& primary, const std::optional<PersonNames>& partner, EntryParts& parts,
                     qsizetype room)
{
    // Composed in one buffer and made a text once: thousands of entries at every opening of the
    // families list. Every character goes through a writer that checks what is left of the room first.
    QVarLengthArray<QChar, 256> buffer(room);
    QChar* const begin = buffer.data();
    const QChar* const end = begin + buffer.size();
    QChar* const lastNameEnd = names::writeFormalName(begin, end, {}, {}, primary.lastName, primary.suffix);
    // The given name starts two places on, leaving room for ", "; without a last name there is
    // nothing to separate, so it starts at the buffer's beginning.
    QChar* const givenStart = lastNameEnd == begin ? begin : lastNameEnd + 2;
    QChar* out = names::writeListedName(givenStart, end, primary.title, primary.firstName, {}, {});
    // When no given name was written, the two reserved places are given back by moving `out` back
    // to the end of the last name, so no comma is left dangling.
    if (out == givenStart) {
        out = lastNameEnd;
    } else if (givenStart != lastNameEnd) {
        // The comma is written only once both sides are known to be present; "Smith Jr." and
        // "John" give "Smith Jr., John".
        lastNameEnd[0] = u',';
        lastNameEnd[1] = u' ';
    }
    // Without a given name, givenStart is the end of the last name, so the order name's given part
    // is empty.
    parts.givenStart = (out == lastNameEnd ? lastNameEnd : givenStart) - begin;
    if (partner) {
        // The significant other by first name, with the last name where it differs (exactly: case
        // counts); one without a first name by title and last name, so no "and" ends the entry.
        static constexpr QStringView And = u" and ";
        // Room for " and " is reserved unless nothing was written before the partner, in which
        // case the partner starts the entry.
        QChar* const named = out == begin ? begin : out + And.size();
        QChar* const written = platform::writeListedPartner(named, end, primary.lastName, partner->title,
                                                            partner->firstName, {}, partner->lastName);
        // " and " is copied only when the partner writer produced text, so a partner with nothing
        // to show leaves the entry and partnerStart (-1) unchanged.
        if (written != named) {
            if (named != out)
                std::copy(And.begin(), And.end(), out);
            parts.partnerStart = named - begin;
            out = written;
        }
    }
    // Only the written part of the buffer becomes the text; the room counted may be larger than
    // what the names took.
    return QString(begin, out - begin);
}

// The name an entry is ordered by (GuestListEntry::name): its primary person's listed order name,
// then the partner the entry shows.
platform::PersonName orderOf(PersonNames primary, const QString& entry, const EntryParts& parts)
{
    // listedPerson has put the casual name in place of a missing first name and title already.
    platform::PersonName order = platform::listedOrderName(std::move(primary.lastName), std::move(primary.title),
                                                           std::move(primary.firstName), {}, std::move(primary.suffix));
    // The partner part is the entry's own text from its start: "Mary Jones" for "Smith Jr., John
    // and Mary Jones".
    if (parts.partnerStart >= 0)
        order.rest = entry.sliced(parts.partnerStart);
    return order;
}

} // namespace

QString familyListEntry(const PersonNames& primary, const std::optional<PersonNames>& partner, qsizetype room)
{
    // A room given from outside is held to the entry's count whatever the names take.
    if (const qsizetype asked = familyListEntryRoom(primary, partner); asked > room)
        text::roomOverrun(asked, room);
    EntryParts parts;
    return composeEntry(primary, partner, parts, room);
}

QString familyListEntry(const PersonNames& primary, const std::optional<PersonNames>& partner)
{
    return familyListEntry(primary, partner, familyListEntryRoom(primary, partner));
}

GuestListEntry familyListEntry(qint64 groupId, PersonNames primary, const std::optional<PersonNames>& partner)
{
    EntryParts parts;
    QString text = composeEntry(primary, partner, parts, familyListEntryRoom(primary, partner));
    // The entry is composed before `primary` is moved into orderOf, because composeEntry reads the
    // names by reference.
    platform::PersonName order = orderOf(std::move(primary), text, parts);
    return {groupId, std::move(text), std::move(order)};
}

GuestListEntry ListedAdults::entry(qint64 id)
{
    std::optional<PersonNames> partner;
    // A second adult of any other type, such as a primary person's second Type 0 row, is not shown
    // in the entry.
    if (m_second && m_second->rank.type == static_cast<int>(PersonType::Partner))
        partner = std::move(m_second->names);
    // m_first is dereferenced, so call this only when empty() is false; the names are moved out,
    // so a second call finds them emptied.
    return familyListEntry(id, std::move(m_first->names), partner);
}

void sortGuestList(std::vector<GuestListEntry>& entries)
{
    // Thousands of names at every opening: the cheap first order, then the collator's compares.
    platform::sortRowsByName(entries, [](const GuestListEntry& entry) -> const platform::PersonName& { return entry.name; });
}

GuestList familyEntries(const CDBConnection& db, const QString& familyCondition, const SqlParams& params)
{
    // Type <= 1 with GuestOf = 0 leaves out children and placeholders; ordering by family, then
    // type, then id puts each family's primary person right before its significant other.
    const QString sql = QStringLiteral("SELECT GuestNames.GroupID AS ID, GuestNames.\"Type\", GuestNames.GLName, "
                                       "GuestNames.GSuffix, GuestNames.GFName, GuestNames.GTitle, GuestNames.GCName "
                                       "FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                                       "WHERE \"Type\" <= 1 AND GuestOf = 0 ")
        + familyCondition + QStringLiteral(" ORDER BY GuestNames.GroupID, GuestNames.\"Type\", GuestNames.GuestID");
    GuestList list;
    // Read straight from SQLite and each entry made as its rows come: a list of thousands of
    // families is read at every opening. A significant other belongs to the entry of the person
    // before it only when it is of the same family.
    struct Pending {
        qint64 groupId = 0;
        PersonNames names;
    };
    std::optional<Pending> pending;
    // Turns the held row into an entry and clears it, so every held row is flushed exactly once.
    const auto flush = [&list, &pending](const std::optional<PersonNames>& partner) {
        list.entries.push_back(familyListEntry(pending->groupId, std::move(pending->names), partner));
        pending.reset();
    };
    // The column numbers follow the SELECT: 2 GLName, 3 GSuffix, 4 GFName, 5 GTitle, 6 GCName.
    static constexpr ListedColumns columns{.title = 5, .first = 4, .casual = 6, .last = 2, .suffix = 3};
    list.result = db::forEachRawRow(db, sql, params, [&](const db::RawRow& row) {
        const qint64 groupId = row.int64(0);
        // A Type 1 row joins the held row only when it is of the same family. A significant other
        // whose family has no primary row is held like a primary and gets an entry of its own. A
        // family with two Type 0 rows gives one entry for each, the partner going to the second.
        if (pending && row.int64(1) == static_cast<int>(PersonType::Partner) && groupId == pending->groupId) {
            // The entry names a significant other by first and last name, or by title and last
            // name without a first name.
            flush(listedPerson(row, columns, ListedSuffix::Skipped));
            return;
        }
        if (pending)
            flush(std::nullopt);
        pending = Pending{groupId, listedPerson(row, columns, ListedSuffix::Read)};
    });
    // The last family's row is still held after the final row and is flushed here.
    if (pending)
        flush(std::nullopt);
    // The SQL order is by id, so the list's name order is made here.
    sortGuestList(list.entries);
    return list;
}

GuestList FillGuestList(const CDBConnection& db, const QString& category)
{
    // AllCategories adds no condition at all, so it can never be matched as a real category.
    if (category == AllCategories)
        return familyEntries(db, QString(), {});
    return familyEntries(db, QStringLiteral("AND Category = :category COLLATE LOCALE"), {{QStringLiteral(":category"), category}});
}

DbResult ensurePlaceholder(CDBConnection& db, qint64 groupId, bool* created)
{
    // `created` is cleared first, so it reads false on every early return.
    if (created)
        *created = false;
    DbTransaction transaction(db);
    // The count and the insert run in one transaction, so no other write can slip in between them.
    if (!transaction.active())
        return transaction.result();
    const QVariant partners = db.value(
        QStringLiteral("SELECT count(*) FROM GuestNames WHERE GroupID = :groupId AND \"Type\" = 1"),
        {{QStringLiteral(":groupId"), groupId}});
    if (!partners.isValid())
        return DbResult::failure(QObject::tr("The persons of family %1 could not be read.").arg(groupId));
    // A Type 1 row already there, significant other or placeholder, means nothing is written; the
    // transaction is committed empty.
    if (partners.toLongLong() > 0)
        return transaction.commit();
    const PrimaryRead primary = readPrimary(db, groupId);
    if (!primary.result)
        return primary.result;
    // Without a primary person the placeholder is named from empty names: "Guest Of" and an empty
    // last name.
    const PlaceholderNames names = placeholderNames(primary.names.value_or(PersonNames{}));
    // GuestOf -1 marks the row as a placeholder; refreshPlaceholder and loadPartner tell it apart
    // from a significant other by GuestOf being nonzero.
    const DbResult inserted = db.exec(
        QStringLiteral("INSERT INTO GuestNames (GroupID, GTitle, GFName, GLName, GSuffix, GCName, \"Type\", GuestOf) "
                       "VALUES (:groupId, '', :first, :last, '', 'Guest', 1, -1)"),
        {{QStringLiteral(":groupId"), groupId},
         {QStringLiteral(":first"), names.firstName},
         {QStringLiteral(":last"), names.lastName}});
    if (!inserted)
        return inserted;
    const DbResult committed = transaction.commit();
    // `created` is set only after the commit succeeds.
    if (committed && created)
        *created = true;
    return committed;
}

DbResult refreshPlaceholder(CDBConnection& db, qint64 groupId)
{
    const PrimaryRead primary = readPrimary(db, groupId);
    // A family without a primary person returns the successful read with nothing written.
    if (!primary.result || !primary.names)
        return primary.result;
    const PlaceholderNames names = placeholderNames(*primary.names);
    // GuestOf <> 0 keeps a real significant other's names out of the update.
    return db.exec(QStringLiteral("UPDATE GuestNames SET GFName = :first, GLName = :last "
                                  "WHERE GroupID = :groupId AND \"Type\" = 1 AND GuestOf <> 0"),
                   {{QStringLiteral(":first"), names.firstName},
                    {QStringLiteral(":last"), names.lastName},
                    {QStringLiteral(":groupId"), groupId}});
}

EventNameTextsRead readEventNameTexts(const CDBConnection& db, qint64 eventId)
{
    EventNameTextsRead read;
    // `texts` stays empty when the event has no row, with a successful result.
    DbRow<EventNameTexts> texts =
        db.readRow(QStringLiteral("SELECT Separator, ShowChildNamesAs FROM Events WHERE EventID = :eventId"),
                   {{QStringLiteral(":eventId"), eventId}},
                   [](const QSqlQuery& row) { return EventNameTexts{row.value(0).toString(), row.value(1).toString()}; });
    read.result = texts.result;
    read.texts = std::move(texts.row);
    return read;
}

namespace {

// The column each contact box writes. Fixed here, never taken from outside.
const char* contactColumn(ContactField field)
{
    switch (field) {
    case ContactField::Category: return "Category";
    case ContactField::Address: return "Address";
    case ContactField::City: return "City";
    case ContactField::State: return "State";
    case ContactField::PostalCode: return "PostalCode";
    case ContactField::Country: return "Country";
    case ContactField::HPhone: return "HPhone";
    case ContactField::WPhone: return "WPhone";
    case ContactField::MPhone: return "MPhone";
    case ContactField::FPhone: return "FPhone";
    // The one column name with a hyphen; saveContactField quotes every column name as an
    // identifier, which this one needs.
    case ContactField::EMail: return "E-Mail";
    case ContactField::Notes: return "Notes";
    }
    // Reached only for a value outside the enumeration.
    return "";
}

TextList readTexts(const CDBConnection& db, const QString& sql)
{
    TextList list;
    // Straight from SQLite: the pick lists walk every family at each opening of the window.
    list.result = db::forEachRawRow(db, sql, {}, [&](const db::RawRow& row) { list.values.push_back(row.text(0)); });
    return list;
}

RoleChoices readRoles(const CDBConnection& db, const QString& sql, const SqlParams& params)
{
    DbRows<RoleChoice> read = db.readRows(sql, params, [](const QSqlQuery& row) {
        return RoleChoice{row.value(0).toString(), row.value(1).toLongLong()};
    });
    return {read.result, std::move(read.rows)};
}

} // namespace

QString storedContactText(ContactField field, const QString& shown)
{
    // State and Notes keep their blanks; every other box goes through text::storedInput.
    if (field == ContactField::State || field == ContactField::Notes)
        return shown;
    return text::storedInput(shown);
}

bool isAddressField(ContactField field)
{
    switch (field) {
    case ContactField::Address:
    case ContactField::City:
    case ContactField::State:
    case ContactField::PostalCode:
    case ContactField::Country:
        return true;
    default:
        return false;
    }
}

DbResult saveContactField(const CDBConnection& db, qint64 groupId, ContactField field, const QString& shown)
{
    const QString sql = QStringLiteral("UPDATE GroupIDs SET \"%1\" = :value WHERE GroupID = :groupId")
                            .arg(QLatin1String(contactColumn(field)));
    // QString() would be bound as Null; an emptied box stores the empty text.
    const QString stored = storedContactText(field, shown);
    return db.exec(sql, {{QStringLiteral(":value"), stored.isNull() ? QStringLiteral("") : stored},
                         {QStringLiteral(":groupId"), groupId}});
}

// The primary person with the lowest GuestID supplies the names; the family is empty when no Type
// 0 row joins its GroupIDs row.
FamilyRead loadFamily(const CDBConnection& db, qint64 groupId)
{
    DbRow<FamilyRecord> family = db.readRow(
        QStringLiteral("SELECT GroupIDs.GroupID, GuestNames.GuestID, GTitle, GFName, GLName, GSuffix, GCName, "
                       "Category, Address, City, State, PostalCode, Country, HPhone, WPhone, MPhone, FPhone, "
                       "\"E-Mail\", Notes, ChildFlag "
                       "FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                       "WHERE GuestNames.\"Type\" = 0 AND GroupIDs.GroupID = :groupId ORDER BY GuestNames.GuestID"),
        {{QStringLiteral(":groupId"), groupId}}, [](const QSqlQuery& row) {
            FamilyRecord read;
            read.groupId = row.value(0).toLongLong();
            read.guestId = row.value(1).toLongLong();
            read.names = namesOf(row, 2, 3, 4, 5);
            read.casualName = row.value(6).toString();
            // Columns 7 to 18 are Category through Notes in the same order as ContactField, which
            // is why the loop can index `contact` by the field's number; ChildFlag follows at 7 +
            // 12 = 19.
            for (int i = 0; i < ContactFieldCount; ++i)
                read.contact[static_cast<size_t>(i)] = row.value(7 + i).toString();
            read.childFlag = row.value(19).toInt();
            return read;
        });
    return {family.result, std::move(family.row)};
}

PartnerRead loadPartner(const CDBConnection& db, qint64 groupId)
{
    DbRow<PartnerRecord> partner = db.readRow(
        QStringLiteral("SELECT GuestID, GTitle, GFName, GLName, GSuffix, GCName, GuestOf "
                       "FROM GuestNames WHERE \"Type\" = 1 AND GroupID = :groupId ORDER BY GuestID"),
        {{QStringLiteral(":groupId"), groupId}}, [](const QSqlQuery& row) {
            // Any nonzero GuestOf marks the placeholder, such as the -1 that ensurePlaceholder
            // writes.
            return PartnerRecord{row.value(0).toLongLong(), namesOf(row, 1, 2, 3, 4), row.value(5).toString(),
                                 row.value(6).toLongLong() != 0};
        });
    return {partner.result, std::move(partner.row)};
}

ChildrenRead loadChildren(const CDBConnection& db, qint64 groupId)
{
    DbRows<ChildRecord> children = db.readRows(
        QStringLiteral("SELECT GuestID, GTitle, GFName, GLName, GSuffix, Age "
                       "FROM GuestNames WHERE \"Type\" = 2 AND GroupID = :groupId ORDER BY Age, GFName COLLATE LOCALE, GuestID"),
        {{QStringLiteral(":groupId"), groupId}}, [](const QSqlQuery& row) {
            // The age is kept as a QVariant so that a Null age stays distinct from 0.
            return ChildRecord{row.value(0).toLongLong(), namesOf(row, 1, 2, 3, 4), row.value(5)};
        });
    return {children.result, std::move(children.rows)};
}

QString roleOfGuest(const CDBConnection& db, qint64 eventId, qint64 guestId)
{
    // When the person holds several roles in the event, the earliest row by rowid is taken.
    return db.value(QStringLiteral("SELECT Role FROM Roles WHERE EventID = :eventId AND GuestID = :guestId "
                                   "ORDER BY rowid LIMIT 1"),
                    {{QStringLiteral(":eventId"), eventId}, {QStringLiteral(":guestId"), guestId}})
        .toString();
}

QStringList loadUniqueRoles(const CDBConnection& db, qint64 eventTypeId)
{
    QStringList roles;
    // No list read means no role is held to one person.
    db.forEachRow(QStringLiteral("SELECT \"Value\" FROM Picklists WHERE ValueID > 0 AND EventTypeID = :type"),
                  {{QStringLiteral(":type"), eventTypeId}},
                  [&](const QSqlQuery& row) { roles.push_back(row.value(0).toString().toUpper()); });
    return roles;
}

// Both sides are upper-cased, so "Bride" matches a stored "BRIDE".
bool isUniqueRole(const QStringList& uniqueRoles, const QString& role)
{
    return uniqueRoles.contains(role.toUpper());
}

namespace {

// The pick lists are shown in the user's alphabetical order, which the database does not know.
TextList collated(TextList list)
{
    platform::sortTexts(list.values);
    return list;
}

RoleChoices collated(RoleChoices choices)
{
    const platform::ListCollator collator = platform::listCollator();
    // A stable sort keeps the SQL order for values the collator finds equal.
    std::stable_sort(choices.roles.begin(), choices.roles.end(), [&collator](const RoleChoice& a, const RoleChoice& b) {
        return collator.compare(a.value, b.value) < 0;
    });
    return choices;
}

} // namespace

RoleChoices ordinaryRoles(const CDBConnection& db, qint64 eventTypeId, qint64 eventId)
{
    // ValueID 0 selects the ordinary pick-list roles. The UNION adds roles typed into this event
    // that are in none of the type's role lists, each with ValueID 0. The same type is bound twice
    // under two names, once for each use.
    return collated(readRoles(db,
                     QStringLiteral("SELECT \"Value\", ValueID FROM Picklists "
                                    "WHERE ListType = 'Role' AND ValueID = 0 AND EventTypeID = :type "
                                    "UNION SELECT DISTINCT Role, 0 FROM Roles "
                                    "WHERE EventID = :eventId AND Role IS NOT NULL AND Role NOT IN "
                                    "(SELECT \"Value\" FROM Picklists WHERE ListType = 'Role' AND EventTypeID = :type2) "
                                    "ORDER BY 1"),
                     {{QStringLiteral(":type"), eventTypeId},
                      {QStringLiteral(":eventId"), eventId},
                      {QStringLiteral(":type2"), eventTypeId}}));
}

RoleChoices uniqueRoleChoices(const CDBConnection& db, qint64 eventTypeId)
{
    // ValueID <> 0 selects the unique roles; the SQL order is replaced by the collator's.
    return collated(readRoles(db,
                     QStringLiteral("SELECT \"Value\", ValueID FROM Picklists "
                                    "WHERE ListType = 'Role' AND ValueID <> 0 AND EventTypeID = :type ORDER BY \"Value\""),
                     {{QStringLiteral(":type"), eventTypeId}}));
}

TextList citiesInUse(const CDBConnection& db)
{
    return collated(readTexts(db, QStringLiteral("SELECT DISTINCT City FROM GroupIDs ORDER BY City")));
}

TextList statesInUse(const CDBConnection& db)
{
    return collated(readTexts(db, QStringLiteral("SELECT DISTINCT State FROM GroupIDs ORDER BY State")));
}

TextList categoryChoices(const CDBConnection& db)
{
    // Categories alike but for their blanks are one, which finds the families of both.
    TextList list = readTexts(db, QStringLiteral("SELECT \"Value\" FROM Picklists WHERE ListType = 'Category' "
                                                 "UNION SELECT DISTINCT Category FROM GroupIDs"));
    platform::sortDistinctTexts(list.values);
    return list;
}

TextList lastNamesInUse(const CDBConnection& db)
{
    // Not collated here: COLLATE LOCALE in the SQL gives the order, and Null last names are left
    // out.
    return readTexts(db, QStringLiteral("SELECT DISTINCT GLName FROM GuestNames WHERE GLName IS NOT NULL AND \"Type\" = 0 "
                                        "ORDER BY GLName COLLATE LOCALE"));
}

} // namespace guests
