/*
 * Saves the names of a family's primary person and significant other, each save in its own
 * DbTransaction. A save reads the person's row inside the transaction, writes single columns
 * through setName, and commits through finish or finishPartnerSave. Those read the row again and
 * compare it with the snapshot taken before, to report whether anything changed. Any failed step
 * returns its DbResult before the commit, so a failed save never reaches transaction.commit(). The
 * partner's saves go through beginPartnerEdit, which adds a Type 1 row when the family has none;
 * savePartnerSuffix does not.
 */
#include "guests/FamilyNames.h"

#include "platform/DbOutcome.h"
#include "platform/TextValues.h"

namespace guests {

namespace {

// The column a name box writes. Fixed here, never taken from outside.
QString nameColumn(NameField field)
{
    switch (field) {
    case NameField::Title: return QStringLiteral("GTitle");
    case NameField::FirstName: return QStringLiteral("GFName");
    case NameField::LastName: return QStringLiteral("GLName");
    case NameField::Suffix: return QStringLiteral("GSuffix");
    case NameField::CasualName: return QStringLiteral("GCName");
    }
    // Reached only for a value outside the enum; the empty column name would leave the UPDATE
    // statement without a column.
    return {};
}

// QString() would be bound as Null; an emptied name stores the empty text.
QString stored(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// A snapshot of one GuestNames row; the defaulted operator== compares every field, guestOf
// included, so finish can tell whether a save changed anything.
struct PersonRow {
    qint64 guestId = 0;
    PersonNames names;
    QString casualName;
    bool guestOf = false;

    // Maps a NameField to the field it was read into, so savePrimaryName can compare the old value
    // with the new one.
    QString value(NameField field) const
    {
        switch (field) {
        case NameField::Title: return names.title;
        case NameField::FirstName: return names.firstName;
        case NameField::LastName: return names.lastName;
        case NameField::Suffix: return names.suffix;
        case NameField::CasualName: return casualName;
        }
        return {};
    }
    bool operator==(const PersonRow&) const = default;
};

// A good result with no person means the family has no row of that type.
struct PersonRead {
    DbResult result;
    std::optional<PersonRow> person;
};

// The family's person of `type` (the first one, should there be more).
PersonRead readPerson(const CDBConnection& db, qint64 groupId, PersonType type)
{
    // The lambda reads the columns by position, so its indices 0 to 6 must follow the SELECT list.
    // The names go to PersonNames in the order title, first, last, suffix. Any nonzero GuestOf
    // counts as true.
    DbRow<PersonRow> person = db.readRow(
        QStringLiteral("SELECT GuestID, GTitle, GFName, GLName, GSuffix, GCName, GuestOf "
                       "FROM GuestNames WHERE GroupID = :groupId AND \"Type\" = :type ORDER BY GuestID LIMIT 1"),
        {{QStringLiteral(":groupId"), groupId}, {QStringLiteral(":type"), static_cast<int>(type)}},
        [](const QSqlQuery& query) {
            PersonRow row;
            row.guestId = query.value(0).toLongLong();
            row.names = {query.value(1).toString(), query.value(2).toString(), query.value(3).toString(),
                         query.value(4).toString()};
            row.casualName = query.value(5).toString();
            row.guestOf = query.value(6).toLongLong() != 0;
            return row;
        });
    return {person.result, std::move(person.row)};
}

// The person of `type` read for an edit inside `transaction`; its failure when it did not begin.
PersonRead readPersonToEdit(const CDBConnection& db, const DbTransaction& transaction, qint64 groupId,
                            PersonType type)
{
    // When the transaction did not begin, its own result is the failure and no row is read.
    if (!transaction.active())
        return {transaction.result(), std::nullopt};
    return readPerson(db, groupId, type);
}

DbResult setName(CDBConnection& db, qint64 guestId, NameField field, const QString& value)
{
    // The column name is pasted into the statement text, which is why nameColumn only returns
    // fixed literals; the value itself is bound as a parameter.
    return db.exec(QStringLiteral("UPDATE GuestNames SET %1 = :value WHERE GuestID = :guestId").arg(nameColumn(field)),
                   {{QStringLiteral(":value"), stored(value)}, {QStringLiteral(":guestId"), guestId}});
}

// The family's Type 1 row, added as a person without names when the family has none.
PersonRead partnerRow(CDBConnection& db, qint64 groupId)
{
    // A failed read, or a row that already exists, is returned as it is. Otherwise the new row
    // gets only GroupID and Type 1, leaving names and GuestOf to the column defaults. It is then
    // read again so the caller gets its GuestID.
    PersonRead read = readPerson(db, groupId, PersonType::Partner);
    if (!read.result || read.person)
        return read;
    const DbResult added = db.exec(QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\") VALUES (:groupId, 1)"),
                                   {{QStringLiteral(":groupId"), groupId}});
    if (!added) {
        read.result = added;
        return read;
    }
    return readPerson(db, groupId, PersonType::Partner);
}

struct Changed {
    DbResult result;
    bool changed = false;
};

// Commits, and tells whether the person's row differs from `before`.
Changed finish(const CDBConnection& db, DbTransaction& transaction, qint64 groupId, PersonType type,
               const std::optional<PersonRow>& before)
{
    // The row is read before the commit, inside the same transaction, so it shows the save's own
    // writes. A failed read returns without committing. For example, writing "Mr." over "Mr."
    // commits, but reports no change.
    const PersonRead after = readPerson(db, groupId, type);
    if (!after.result)
        return {after.result};
    const DbResult committed = transaction.commit();
    return {committed, committed && after.person != before};
}

// The significant other's row inside a save's transaction: as it was, and as the save writes it
// (added as a person without names when the family has none). The save goes on only with a row.
struct PartnerEdit {
    // The first failure among the transaction, the read and the add; partner holds the row to
    // write, and before holds nothing when the row was only just added.
    DbResult result;
    std::optional<PersonRow> before;
    std::optional<PersonRow> partner;

    bool goesOn() const { return result && partner; }
};

PartnerEdit beginPartnerEdit(CDBConnection& db, const DbTransaction& transaction, qint64 groupId)
{
    PartnerEdit edit;
    if (!transaction.active()) {
        edit.result = transaction.result();
        return edit;
    }
    // The snapshot is taken before partnerRow may add the row. For a family without a Type 1 row,
    // before stays empty, so the save later reports a change.
    PersonRead before = readPerson(db, groupId, PersonType::Partner);
    PersonRead partner = partnerRow(db, groupId);
    // The read's failure wins over the add's.
    edit.result = !before.result ? before.result : partner.result;
    if (edit.result) {
        edit.before = std::move(before.person);
        edit.partner = std::move(partner.person);
    }
    return edit;
}

// Commits a save of the significant other's row, telling whether the row changed.
template <typename Save>
Save finishPartnerSave(const CDBConnection& db, DbTransaction& transaction, qint64 groupId,
                       const std::optional<PersonRow>& before, Save save)
{
    // Save must have a changed field and be something platform::failedWith can build. Fields set
    // earlier, such as lastName, survive because save itself is returned.
    const Changed done = finish(db, transaction, groupId, PersonType::Partner, before);
    if (!done.result)
        return platform::failedWith<Save>(done.result);
    save.changed = done.changed;
    return save;
}

} // namespace

NameSave savePrimaryName(CDBConnection& db, qint64 groupId, NameField field, const QString& shown)
{
    DbTransaction transaction(db);
    const PersonRead primary = readPersonToEdit(db, transaction, groupId, PersonType::Primary);
    // Without a primary row the result is still good, nothing is written, and changed stays false.
    if (!primary.result || !primary.person)
        return {primary.result};
    const QString value = text::storedInput(shown);
    DbResult result = setName(db, primary.person->guestId, field, value);
    // IFNULL lets a Null last name match an old last name that was stored empty. The Type filter
    // leaves out the primary row, which setName has just written.
    if (result && field == NameField::LastName) {
        // Exact comparison: a partner or child whose last name differs only in case keeps it.
        result = db.exec(QStringLiteral("UPDATE GuestNames SET GLName = :value WHERE GroupID = :groupId "
                                        "AND \"Type\" IN (1, 2) AND IFNULL(GLName, '') = :previous COLLATE BINARY"),
                         {{QStringLiteral(":value"), stored(value)},
                          {QStringLiteral(":groupId"), groupId},
                          {QStringLiteral(":previous"), stored(primary.person->names.lastName)}});
    }
    // The placeholder is composed after the last name has been handed on, inside the same
    // transaction, so it sees the new names.
    if (result && field != NameField::CasualName)
        result = refreshPlaceholder(db, groupId);
    if (!result)
        return {result};
    // The old value is compared with the stored input rather than read back. For example, " Smith
    // " shown over a stored "Smith" stores "Smith" and reports no change.
    const bool changed = primary.person->value(field) != value;
    const DbResult committed = transaction.commit();
    return {committed, committed && changed};
}

PartnerTitleSave savePartnerTitle(CDBConnection& db, qint64 groupId, const QString& shownTitle,
                                  bool lastNameBoxEmpty)
{
    DbTransaction transaction(db);
    const PartnerEdit edit = beginPartnerEdit(db, transaction, groupId);
    if (!edit.goesOn())
        return platform::failedWith<PartnerTitleSave>(edit.result);
    PartnerTitleSave save;
    // The title goes to the Type 1 row whatever it is; GuestOf is not touched, so a placeholder
    // stays one.
    DbResult result = setName(db, edit.partner->guestId, NameField::Title, text::storedInput(shownTitle));
    // Only the title exactly as offered in the list, letter case included.
    if (result && lastNameBoxEmpty && shownTitle == QLatin1String("Mrs.")) {
        const PersonRead primary = readPerson(db, groupId, PersonType::Primary);
        // Without a primary row the significant other gets an empty last name, which is reported
        // as the empty text.
        const QString lastName = primary.person ? text::storedInput(primary.person->names.lastName) : QString();
        // A failed read replaces result, so the save stops before anything is committed.
        result = primary.result ? setName(db, edit.partner->guestId, NameField::LastName, lastName) : primary.result;
        save.lastName = stored(lastName);
    }
    if (!result)
        return platform::failedWith<PartnerTitleSave>(result);
    return finishPartnerSave(db, transaction, groupId, edit.before, std::move(save));
}

// No row is added here: a family without a Type 1 row gets a good result with no change.
NameSave savePartnerSuffix(CDBConnection& db, qint64 groupId, const QString& shown)
{
    DbTransaction transaction(db);
    const PersonRead partner = readPersonToEdit(db, transaction, groupId, PersonType::Partner);
    if (!partner.result || !partner.person)
        return {partner.result};
    const DbResult result = setName(db, partner.person->guestId, NameField::Suffix, text::storedInput(shown));
    if (!result)
        return {result};
    return finishPartnerSave(db, transaction, groupId, partner.person, NameSave{});
}

// All writes are collected first and applied in order. A failure at any one of them returns before
// GuestOf is cleared and before the commit.
PartnerNameSave savePartnerName(CDBConnection& db, qint64 groupId, NameField field, const PartnerBoxes& boxes)
{
    DbTransaction transaction(db);
    const PartnerEdit edit = beginPartnerEdit(db, transaction, groupId);
    if (!edit.goesOn())
        return platform::failedWith<PartnerNameSave>(edit.result);
    PartnerNameSave save;
    const qint64 guestId = edit.partner->guestId;
    const bool placeholder = edit.partner->guestOf;
    std::vector<std::pair<NameField, QString>> writes;
    switch (field) {
    case NameField::FirstName: {
        const QString first = text::storedInput(boxes.firstName);
        writes.push_back({NameField::FirstName, first});
        // The casual name is filled only while its box is empty after trimming.
        if (text::storedInput(boxes.casualName).isEmpty()) {
            writes.push_back({NameField::CasualName, first});
            save.casualName = stored(first);
        }
        if (placeholder) {
            // The placeholder's last name carries the primary person's suffix, which is not the
            // new person's: they take the primary person's last name alone.
            const PersonRead primary = readPerson(db, groupId, PersonType::Primary);
            if (!primary.result)
                return platform::failedWith<PartnerNameSave>(primary.result);
            const QString last = primary.person ? text::storedInput(primary.person->names.lastName) : QString();
            writes.push_back({NameField::LastName, last});
            save.lastName = stored(last);
        }
        break;
    }
    case NameField::LastName:
    case NameField::CasualName:
        // For a placeholder with the first name "Guest Of Mr. John", the last name "Smith" and the
        // casual name "Guest", a last name box holding "Jones" stores "Jones" and empties the
        // first and casual names. The null QString becomes the empty text in setName.
        writes.push_back({field, text::storedInput(field == NameField::LastName ? boxes.lastName : boxes.casualName)});
        // A placeholder named by its last or casual name keeps none of its other names.
        if (placeholder) {
            for (const NameField other : {NameField::FirstName, NameField::LastName, NameField::CasualName}) {
                if (other != field)
                    writes.push_back({other, QString()});
            }
        }
        break;
    // Nothing is written for these fields, yet the row below still becomes a real person and the
    // save commits.
    case NameField::Title:
    case NameField::Suffix:
        break;
    }
    for (const auto& [column, value] : writes) {
        if (const DbResult written = setName(db, guestId, column, value); !written)
            return platform::failedWith<PartnerNameSave>(written);
    }
    // The row now stands for a real person.
    const DbResult real = db.exec(QStringLiteral("UPDATE GuestNames SET GuestOf = 0 WHERE GuestID = :guestId"),
                                  {{QStringLiteral(":guestId"), guestId}});
    if (!real)
        return platform::failedWith<PartnerNameSave>(real);
    return finishPartnerSave(db, transaction, groupId, edit.before, std::move(save));
}

DbResult replacePartnerWithPlaceholder(CDBConnection& db, qint64 groupId, qint64 partnerId)
{
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    // The party IDs are read before the delete, since the person's invitations go with the row.
    const DbRows<qint64> parties = db.readRows(QStringLiteral("SELECT PartyID FROM Invitees WHERE GuestID = :guestId"),
                                               {{QStringLiteral(":guestId"), partnerId}},
                                               [](const QSqlQuery& row) { return row.value(0).toLongLong(); });
    if (!parties.result)
        return parties.result;
    // The person's invitations and role go with the row.
    DbResult result = db.exec(QStringLiteral("DELETE FROM GuestNames WHERE GuestID = :guestId AND GroupID = :groupId"),
                              {{QStringLiteral(":guestId"), partnerId}, {QStringLiteral(":groupId"), groupId}});
    // result is checked at the top of each pass, so a step that failed for one party stops the
    // loop. The step of the last party is checked after the loop.
    for (const qint64 partyId : parties.rows) {
        if (!result)
            return result;
        const SqlParams at{{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":groupId"), groupId}};
        // Counts the family's invitees still at this party now that the significant other is gone.
        const QVariant left = db.value(QStringLiteral("SELECT count(*) FROM Invitees INNER JOIN GuestNames "
                                                      "ON Invitees.GuestID = GuestNames.GuestID "
                                                      "WHERE Invitees.PartyID = :partyId AND GuestNames.GroupID = :groupId"),
                                       at);
        // An invalid value is taken as a failed read.
        if (!left.isValid())
            return DbResult::failure(QObject::tr("The invitations of family %1 could not be read.").arg(groupId));
        if (left.toLongLong() == 0) {
            // Nobody of the family is invited there any more: the family's row at the party goes.
            result = db.exec(QStringLiteral("DELETE FROM PartyDetails WHERE PartyID = :partyId AND GroupID = :groupId"), at);
            continue;
        }
        // Somebody must stand for the family at the party; the primary person first.
        result = db.exec(QStringLiteral("UPDATE Invitees SET \"Primary\" = -1 WHERE PartyID = :partyId AND GuestID = "
                                        "(SELECT Invitees.GuestID FROM Invitees INNER JOIN GuestNames "
                                        "ON Invitees.GuestID = GuestNames.GuestID "
                                        "WHERE Invitees.PartyID = :partyId2 AND GuestNames.GroupID = :groupId "
                                        "ORDER BY GuestNames.\"Type\", GuestNames.GuestID LIMIT 1) "
                                        "AND NOT EXISTS (SELECT 1 FROM Invitees INNER JOIN GuestNames "
                                        "ON Invitees.GuestID = GuestNames.GuestID "
                                        "WHERE Invitees.PartyID = :partyId3 AND GuestNames.GroupID = :groupId2 "
                                        "AND Invitees.\"Primary\" <> 0)"),
                         {{QStringLiteral(":partyId"), partyId},
                          {QStringLiteral(":partyId2"), partyId},
                          {QStringLiteral(":partyId3"), partyId},
                          {QStringLiteral(":groupId"), groupId},
                          {QStringLiteral(":groupId2"), groupId}});
    }
    if (!result)
        return result;
    // The placeholder is added inside the same transaction, so the family never commits without a
    // Type 1 row.
    result = ensurePlaceholder(db, groupId);
    if (!result)
        return result;
    return transaction.commit();
}

// Without a primary row the result comes back with empty texts. A placeholder partner is left out,
// so the family is listed as if it had no significant other.
EntryText familyEntryText(const CDBConnection& db, qint64 groupId)
{
    const PersonRead primary = readPerson(db, groupId, PersonType::Primary);
    if (!primary.result || !primary.person)
        return {primary.result, {}, {}};
    const PersonRead partner = readPerson(db, groupId, PersonType::Partner);
    if (!partner.result)
        return {partner.result, {}, {}};
    std::optional<PersonNames> named;
    if (partner.person && !partner.person->guestOf)
        named = formallyNamed(partner.person->names, partner.person->casualName);
    GuestListEntry entry = familyListEntry(groupId, formallyNamed(primary.person->names, primary.person->casualName), named);
    return {DbResult{}, std::move(entry.text), std::move(entry.name)};
}

} // namespace guests
