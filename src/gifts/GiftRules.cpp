/*
 * Reads and writes a family's gifts at a party. It lists the event's parties and the party's
 * families, reads and updates the gift columns of PartyDetails, edits OtherGifts rows by rowid,
 * and lists the registry joined with the family's GiftsGiven rows. Single-column updates go
 * through setDetail or setOther, which take the column name from an enum mapper and bind the value
 * and key. saveGiftsGiven deletes, reinserts and recounts inside one DbTransaction, stops at the
 * first failed statement and returns that result.
 */
#include "gifts/GiftRules.h"

#include "gifts/RegistryRecount.h"
#include "guests/PartyFamilies.h"
#include "platform/DbColumns.h"
#include "platform/DbRawRows.h"
#include "platform/DbValues.h"

#include <QSqlQuery>
#include <algorithm>

namespace gifts {
namespace {

// Each of these enums has two values, so any value other than the first maps to the second column.
const char* flagColumn(GiftFlag flag) { return flag == GiftFlag::Received ? "GReceived" : "GThankYou"; }
const char* dateColumn(GiftDate date) { return date == GiftDate::Received ? "GDateReceived" : "GDateThankYou"; }
const char* textColumn(GiftText text) { return text == GiftText::Description ? "GDescription" : "GNote"; }

// The switch covers every enumerator; the return after it gives "Item" for a value outside them,
// such as one produced by a cast.
const char* otherColumn(OtherGiftColumn column)
{
    switch (column) {
    case OtherGiftColumn::Item: return "Item";
    case OtherGiftColumn::Manufacturer: return "Manufacturer";
    case OtherGiftColumn::Description: return "Description";
    case OtherGiftColumn::Qty: return "Qty";
    case OtherGiftColumn::ReturnQty: return "ReturnQty";
    case OtherGiftColumn::Store: return "Store";
    }
    return "Item";
}

// The column name is spliced into the SQL text because a placeholder can stand only for a value;
// every caller passes one of the fixed names above, and the value and key are bound.
DbResult setDetail(CDBConnection& db, qint64 partyGroupId, const char* column, const QVariant& value)
{
    return db.exec(QStringLiteral("UPDATE PartyDetails SET %1 = :value WHERE PartyGroupID = :id").arg(QLatin1String(column)),
                   {{QStringLiteral(":value"), value}, {QStringLiteral(":id"), partyGroupId}});
}

// The same pattern as setDetail, keyed by SQLite's rowid because OtherGifts rows have no key of
// their own.
DbResult setOther(CDBConnection& db, qint64 rowId, OtherGiftColumn column, const QVariant& value)
{
    return db.exec(QStringLiteral("UPDATE OtherGifts SET %1 = :value WHERE rowid = :id").arg(QLatin1String(otherColumn(column))),
                   {{QStringLiteral(":value"), value}, {QStringLiteral(":id"), rowId}});
}

} // namespace

DbRows<PartyChoice> eventParties(const CDBConnection& db, qint64 eventId)
{
    // Names are sorted with the LOCALE collation, which the connection must provide for the query
    // to run.
    return db.readRows(QStringLiteral("SELECT PartyID, PartyName FROM Parties WHERE EventID = :eventId ORDER BY PartyName COLLATE LOCALE"),
                       {{QStringLiteral(":eventId"), eventId}},
                       [](const QSqlQuery& q) { return PartyChoice{q.value(0).toLongLong(), db::toText(q.value(1))}; });
}

DbRows<FamilyChoice> partyFamilies(const CDBConnection& db, qint64 partyId)
{
    return guests::asFamilyRows<FamilyChoice>(guests::partyFamilyEntries(db, partyId));
}

DbRow<GiftRecord> loadGiftRecord(const CDBConnection& db, qint64 partyGroupId)
{
    return db.readRow(QStringLiteral("SELECT GReceived, GDateReceived, GThankYou, GDateThankYou, GDescription, "
                                     "MonetaryGift, GNote FROM PartyDetails WHERE PartyGroupID = :id"),
                      {{QStringLiteral(":id"), partyGroupId}}, [](const QSqlQuery& q) {
                          GiftRecord record;
                          // readColumns fills the fields in SELECT order from column 0, so the
                          // field list must match the column list exactly.
                          db::readColumns(q, 0, record.received, record.dateReceived, record.thankYou,
                                          record.dateThankYou, record.description, record.money, record.note);
                          return record;
                      });
}

DbResult setGiftFlag(CDBConnection& db, qint64 partyGroupId, GiftFlag flag, bool value)
{
    return setDetail(db, partyGroupId, flagColumn(flag), db::yesNo(value));
}

DbResult setGiftDate(CDBConnection& db, qint64 partyGroupId, GiftDate column, const std::optional<QDate>& date)
{
    return setDetail(db, partyGroupId, dateColumn(column), db::date(date));
}

DbResult setGiftText(CDBConnection& db, qint64 partyGroupId, GiftText column, const QString& text)
{
    // Surrounding blanks are dropped, for example "  Vase " is stored as "Vase", and all-blank
    // text is stored as empty.
    return setDetail(db, partyGroupId, textColumn(column), text.trimmed());
}

DbResult setMonetaryGift(CDBConnection& db, qint64 partyGroupId, Money amount)
{
    return setDetail(db, partyGroupId, "MonetaryGift", db::money(amount));
}

DbRows<OtherGift> otherGifts(const CDBConnection& db, qint64 partyGroupId)
{
    return db.readRows(QStringLiteral("SELECT rowid, Item, Manufacturer, Description, Qty, ReturnQty, Store "
                                      "FROM OtherGifts WHERE PartyGroupID = :id ORDER BY rowid"),
                       {{QStringLiteral(":id"), partyGroupId}}, [](const QSqlQuery& q) {
                           // Indices follow the SELECT list: rowid comes first and becomes rowId,
                           // and the two quantities are read as 64-bit integers.
                           return OtherGift{q.value(0).toLongLong(), db::toText(q.value(1)), db::toText(q.value(2)),
                                            db::toText(q.value(3)),   q.value(4).toLongLong(),  q.value(5).toLongLong(),
                                            db::toText(q.value(6))};
                       });
}

Added addOtherGift(CDBConnection& db, qint64 partyGroupId)
{
    // inserted() combines the connection with the exec result to give the Added value; the new row
    // starts with empty texts and zero quantities.
    return inserted(db, db.exec(QStringLiteral("INSERT INTO OtherGifts (PartyGroupID, Item, Manufacturer, Description, "
                                               "Qty, ReturnQty, Store) VALUES (:id, '', '', '', 0, 0, '')"),
                                {{QStringLiteral(":id"), partyGroupId}}));
}

DbResult deleteOtherGift(CDBConnection& db, qint64 rowId)
{
    return db.exec(QStringLiteral("DELETE FROM OtherGifts WHERE rowid = :id"), {{QStringLiteral(":id"), rowId}});
}

DbResult setOtherGiftText(CDBConnection& db, qint64 rowId, OtherGiftColumn column, const QString& text)
{
    // Text and quantity setters share setOther; only the type of the bound value differs.
    return setOther(db, rowId, column, text);
}

DbResult setOtherGiftQuantity(CDBConnection& db, qint64 rowId, OtherGiftColumn column, qint64 quantity)
{
    return setOther(db, rowId, column, quantity);
}

DbRows<SelectionRow> selectionRows(const CDBConnection& db, qint64 partyGroupId)
{
    // Every registry item: read straight from SQLite, a QVariant per value cost more than the query.
    DbRows<SelectionRow> read;
    // The LEFT JOIN keeps registry items the family never gave; the final column is 1 only when a
    // matching GiftsGiven row exists. Sorting by category name first puts each category's rows
    // next to each other.
    read.result = db::forEachRawRow(
        db,
        QStringLiteral("SELECT RegistryCategories.CategoryID, RegistryCategories.Category, Registry.GiftID, Registry.Item, "
                       "Registry.Manufacturer, Registry.Description, GiftsGiven.Qty, GiftsGiven.ReturnQty, "
                       "GiftsGiven.GiftID IS NOT NULL "
                       "FROM RegistryCategories "
                       "INNER JOIN Registry ON RegistryCategories.CategoryID = Registry.CategoryID "
                       "LEFT JOIN GiftsGiven ON GiftsGiven.GiftID = Registry.GiftID "
                       "AND GiftsGiven.PartyGroupID = :id "
                       "ORDER BY RegistryCategories.Category COLLATE LOCALE, Registry.Item COLLATE LOCALE, Registry.GiftID"),
        {{QStringLiteral(":id"), partyGroupId}}, [&read](const db::RawRow& r) {
            // The row is appended first and then filled, so read.rows.size() below already counts
            // it.
            SelectionRow& row = read.rows.emplace_back();
            row.categoryId = r.int64(0);
            // The rows come by category: a category's rows share its name rather than read it again.
            const size_t count = read.rows.size();
            // Index count - 2 is the previous row. For three rows of category 5, only the first
            // reads column 1 and the other two copy its name. A category whose rows are not
            // adjacent reads its name again.
            if (count > 1 && read.rows[count - 2].categoryId == row.categoryId)
                row.category = read.rows[count - 2].category;
            else
                row.category = r.text(1);
            row.giftId = r.int64(2);
            row.item = r.text(3);
            row.manufacturer = r.text(4);
            row.description = r.text(5);
            row.qty = r.int64(6);
            row.returnQty = r.int64(7);
            // Column 8 holds the 0 or 1 of the IS NOT NULL test.
            row.given = r.int64(8) != 0;
        });
    return read;
}

QString giftLine(const GivenGift& gift)
{
    // Manufacturer and description are joined by a single space, so an empty description leaves a
    // trailing space before the return note or line break.
    QString line = gift.category + QStringLiteral(": (") + QString::number(gift.qty) + QStringLiteral(") ") + gift.item
                   + QStringLiteral(" - ") + gift.manufacturer + QLatin1Char(' ') + gift.description;
    // The return note is added only for a positive return quantity; 0 or a negative number adds
    // nothing.
    if (gift.returnQty > 0)
        line += QStringLiteral("  (Return ") + QString::number(gift.returnQty) + QLatin1Char(')');
    // Each line ends in CR LF, so concatenated lines read as separate lines.
    return line + QStringLiteral("\r\n");
}

GiftsSaved saveGiftsGiven(CDBConnection& db, qint64 partyGroupId, const std::vector<GivenGift>& gifts)
{
    GiftsSaved saved;
    DbTransaction transaction(db);
    // If the transaction cannot start, nothing has been written; its result is returned with an
    // empty description.
    if (!transaction.active()) {
        saved.result = transaction.result();
        return saved;
    }
    // Records the failing result, clears the partial description so a failed save returns no text,
    // and returns a copy for the caller to pass on.
    const auto fail = [&saved](const DbResult& r) {
        saved.result = r;
        saved.description.clear();
        return saved;
    };
    for (const GivenGift& gift : gifts) {
        const SqlParams key = {{QStringLiteral(":pg"), partyGroupId}, {QStringLiteral(":g"), gift.giftId}};
        // The pair's row is always deleted first and reinserted only for a positive quantity, so a
        // quantity of 0 or less removes the gift and no pair is left with two rows.
        if (DbResult r = db.exec(QStringLiteral("DELETE FROM GiftsGiven WHERE PartyGroupID = :pg AND GiftID = :g"), key); !r)
            return fail(r);
        if (gift.qty > 0) {
            // The line is added before the insert; if the insert fails, fail() clears the whole
            // description.
            saved.description += giftLine(gift);
            if (DbResult r = db.exec(QStringLiteral("INSERT INTO GiftsGiven (PartyGroupID, GiftID, Qty, ReturnQty) "
                                                    "VALUES (:pg, :g, :qty, :ret)"),
                                     {key[0], key[1], {QStringLiteral(":qty"), gift.qty},
                                      {QStringLiteral(":ret"), gift.returnQty}});
                !r)
                return fail(r);
        }
        // The item is recounted after its own row changes and before the next gift, so its totals
        // include this family's new quantities.
        if (DbResult r = recountRegistry(db, {gift.giftId}); !r)
            return fail(r);
        // Manufacturer and description are written back to the registry item even when the
        // quantity removed the family's row.
        if (DbResult r = db.exec(QStringLiteral("UPDATE Registry SET Manufacturer = :m, Description = :d WHERE GiftID = :g"),
                                 {{QStringLiteral(":m"), gift.manufacturer},
                                  {QStringLiteral(":d"), gift.description},
                                  {QStringLiteral(":g"), gift.giftId}});
            !r)
            return fail(r);
    }
    // A failed commit is reported like a failed statement, and the description is cleared.
    if (DbResult r = transaction.commit(); !r)
        return fail(r);
    return saved;
}

} // namespace gifts
