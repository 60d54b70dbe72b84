/*
 * Reads and writes the rows that labels and envelopes share: an event's parties, a party's pieces,
 * a piece's name rows and its setup row. Each statement gets its table and column names from a
 * PieceTables and binds the ids and values, so one function serves both kinds. Name-row and
 * setting edits go through EditedColumn, which picks the column and turns the value into its
 * stored form before it is bound.
 */
#include "labels/PieceRules.h"

#include "platform/Collation.h"
#include "platform/DbValues.h"

#include <QSqlQuery>
#include <algorithm>

namespace labels {
namespace {

// A column one edit writes, and how it keeps the value it is given.
enum class Kept { AsGiven, Truth, Text };
struct EditedColumn {
    const char* name = "";
    Kept kept = Kept::AsGiven;
};

// Truth columns bind db::yesNo of the value's bool and Text columns its string form. AsGiven
// columns bind the value untouched, such as a sheet id or a justification number.
QVariant storedValue(const EditedColumn& column, const QVariant& value)
{
    switch (column.kept) {
    case Kept::Truth:
        return db::yesNo(value.toBool());
    case Kept::Text:
        return value.toString();
    case Kept::AsGiven:
        break;
    }
    return value;
}

EditedColumn columnOf(NameField field)
{
    switch (field) {
    case NameField::Print:
        return {"Print", Kept::Truth};
    case NameField::Freeze:
        return {"Freeze", Kept::Truth};
    case NameField::Label:
        return {"Label", Kept::Text};
    }
    return {};
}

// Only the two grid settings convert their value; the sheet, the justification and the return
// address are bound as given.
EditedColumn columnOf(Setting setting)
{
    switch (setting) {
    case Setting::Sheet:
        return {"LabelID"};
    case Setting::Justification:
        return {"ContentJustification"};
    case Setting::ApplySettingsToGrid:
        return {"ApplySettingsToGrid", Kept::Truth};
    case Setting::ViewOneLine:
        return {"ViewOneLine", Kept::Truth};
    case Setting::ReturnAddress:
        return {"ReturnAddress"};
    }
    return {};
}

} // namespace

const PieceTables& labelTables()
{
    // Built on the first call and returned by reference afterwards; paperType 2 marks labels,
    // where envelopes use 1.
    static const PieceTables tables{QStringLiteral("LabelSetup"), QStringLiteral("LabelSetupID"),
                                    QStringLiteral("LabelText"), QStringLiteral("LabelTypes"),
                                    QStringLiteral("LabelTypeID"), 2};
    return tables;
}

const PieceTables& envelopeTables()
{
    static const PieceTables tables{QStringLiteral("EnvelopeSetup"), QStringLiteral("EnvelopeID"),
                                    QStringLiteral("EnvelopeText"), QStringLiteral("EnvelopeTypes"),
                                    QStringLiteral("EnvelopeTypeID"), 1};
    return tables;
}

DbRows<Choice> eventParties(const CDBConnection& db, qint64 eventId)
{
    // PartyName is ordered by the collation named LOCALE, and each row becomes a Choice of id and
    // text.
    return db.readRows(QStringLiteral("SELECT PartyID, PartyName FROM Parties WHERE EventID = :eventId ORDER BY PartyName COLLATE LOCALE"),
                       {{QStringLiteral(":eventId"), eventId}},
                       [](const QSqlQuery& q) { return Choice{q.value(0).toLongLong(), db::toText(q.value(1))}; });
}

// The table and column names below come from the fixed PieceTables, never from input.
DbRows<Choice> partyPieces(const CDBConnection& db, const PieceTables& kind, qint64 partyId)
{
    // %1 is the type key, %2 the type table, %3 the setup table and %4 the setup key. For labels
    // this joins LabelTypes to LabelSetup on LabelTypeID and orders by LabelSetupID.
    const QString sql = QStringLiteral("SELECT t.%1, t.Description FROM %2 t INNER JOIN %3 s ON t.%1 = s.%1 "
                                       "WHERE s.PartyID = :partyId ORDER BY s.%4")
                            .arg(kind.typeKey, kind.typeTable, kind.setupTable, kind.setupKey);
    return db.readRows(sql, {{QStringLiteral(":partyId"), partyId}},
                       [](const QSqlQuery& q) { return Choice{q.value(0).toLongLong(), db::toText(q.value(1))}; });
}

int pieceIndexOf(const std::vector<Choice>& pieces, const QString& name)
{
    if (pieces.empty())
        return -1;
    // For pieces "Menu" and "Place Cards", the name "place cards" gives 1 and the name "Favors"
    // falls through to 0.
    for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return 0;
}

QString pieceJobName(const QString& party, const QString& piece)
{
    return party.isEmpty() ? piece : party + QLatin1Char(' ') + piece;
}

int choiceIndexOf(const std::vector<Choice>& choices, qint64 id)
{
    const auto found = std::find_if(choices.begin(), choices.end(), [id](const Choice& choice) { return choice.id == id; });
    // An absent id falls back to the first entry, so a non-empty list always yields a valid index.
    if (found == choices.end())
        return choices.empty() ? -1 : 0;
    return static_cast<int>(found - choices.begin());
}

DbRows<NameRow> nameRows(const CDBConnection& db, const PieceTables& kind, qint64 pieceId)
{
    // rowid is selected so that each edit can find its row again. The columns' order must match
    // the NameRow fields read below, and platform::nameRowOrder appends the ordering text for the
    // table.
    const QString sql = QStringLiteral("SELECT rowid, %1, Print, Lookup, Freeze, Label FROM %2 WHERE %1 = :id")
                            .arg(kind.setupKey, kind.textTable)
                        + platform::nameRowOrder(kind.textTable);
    return db.readRows(sql, {{QStringLiteral(":id"), pieceId}}, [](const QSqlQuery& q) {
        return NameRow{q.value(0).toLongLong(), q.value(1).toLongLong(), db::toBool(q.value(2)),
                       db::toText(q.value(3)), db::toBool(q.value(4)), db::toText(q.value(5))};
    });
}

DbResult setNameField(const CDBConnection& db, const PieceTables& kind, qint64 rowId, NameField field,
                      const QVariant& value)
{
    const EditedColumn column = columnOf(field);
    // exec fills in how many rows the UPDATE changed, which is checked below.
    int changed = 0;
    const DbResult result = db.exec(QStringLiteral("UPDATE %1 SET %2 = :value WHERE rowid = :rowId")
                                        .arg(kind.textTable, QLatin1String(column.name)),
                                    {{QStringLiteral(":value"), storedValue(column, value)}, {QStringLiteral(":rowId"), rowId}},
                                    changed);
    // A statement that ran but changed no row, or more than one, is turned into a failure; no row
    // changed means the rowid is no longer in the table.
    if (result && changed != 1)
        return DbResult::failure(QStringLiteral("The name row is no longer there; load the piece again."));
    return result;
}

DbResult setAllPrint(const CDBConnection& db, const PieceTables& kind, qint64 pieceId, bool print)
{
    // One UPDATE covers every name row of the piece, with the tick stored through db::yesNo as a
    // single Print edit is.
    return db.exec(QStringLiteral("UPDATE %1 SET Print = :print WHERE %2 = :id").arg(kind.textTable, kind.setupKey),
                   {{QStringLiteral(":print"), db::yesNo(print)}, {QStringLiteral(":id"), pieceId}});
}

DbResult setSetting(const CDBConnection& db, const PieceTables& kind, qint64 pieceId, Setting setting,
                    const QVariant& value)
{
    const EditedColumn column = columnOf(setting);
    // Unlike setNameField, this does not check how many rows changed, so a missing setup row is
    // not reported as a failure.
    return db.exec(QStringLiteral("UPDATE %1 SET %2 = :value WHERE %3 = :id")
                       .arg(kind.setupTable, QLatin1String(column.name), kind.setupKey),
                   {{QStringLiteral(":value"), storedValue(column, value)}, {QStringLiteral(":id"), pieceId}});
}

DbResult setFont(const CDBConnection& db, const PieceTables& kind, qint64 pieceId, const PieceFontValues& font)
{
    // Name, size, bold and italic are written together, and the colour is written by setFontColor
    // alone.
    return db.exec(QStringLiteral("UPDATE %1 SET FontName = :name, FontSize = :size, FontBold = :bold, "
                                  "FontItalic = :italic WHERE %2 = :id")
                       .arg(kind.setupTable, kind.setupKey),
                   {{QStringLiteral(":name"), font.name},
                    {QStringLiteral(":size"), font.size},
                    {QStringLiteral(":bold"), db::yesNo(font.bold)},
                    {QStringLiteral(":italic"), db::yesNo(font.italic)},
                    {QStringLiteral(":id"), pieceId}});
}

DbResult setFontColor(const CDBConnection& db, const PieceTables& kind, qint64 pieceId, qint32 color)
{
    return db.exec(QStringLiteral("UPDATE %1 SET FontColor = :color WHERE %2 = :id").arg(kind.setupTable, kind.setupKey),
                   {{QStringLiteral(":color"), color}, {QStringLiteral(":id"), pieceId}});
}

QString pieceFormatColumns(const PieceTables& kind, const QString& table)
{
    // With table "s" this reads s.LabelSetupID, s.ContentJustification and so on up to
    // s.ViewOneLine; without a table it uses the bare names. The nine columns must stay in the
    // order that pieceFormatOf reads them.
    const QString prefix = table.isEmpty() ? QString() : table + QLatin1Char('.');
    return QStringLiteral("%1%2, %1ContentJustification, %1FontName, %1FontSize, %1FontBold, %1FontItalic, "
                          "%1FontColor, %1ApplySettingsToGrid, %1ViewOneLine")
        .arg(prefix, kind.setupKey);
}

PieceFormat pieceFormatOf(const QSqlQuery& row, int first)
{
    // Indexes are counted from `first`, so the format can sit anywhere in a longer row.
    const auto column = [&](int index) { return row.value(first + index); };
    PieceFormat format;
    format.pieceId = column(0).toLongLong();
    format.justification = column(1).toInt();
    // Bold and italic go through truthOf, so either stored form of a truth reads correctly; no
    // effectiveFont defaults are applied here.
    format.font = {db::toText(column(2)), column(3).toDouble(), truthOf(column(4)), truthOf(column(5)),
                   column(6).toInt()};
    format.applySettingsToGrid = truthOf(column(7));
    format.viewOneLine = truthOf(column(8));
    return format;
}

bool truthOf(const QVariant& value)
{
    // Only a string value is tested for "True" or "False", ignoring case and surrounding spaces,
    // so " true " gives true. Every other value is passed to db::toBool.
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return db::toBool(value);
}

void addFontProperties(ReportProperties& properties, const PieceFontValues& font)
{
    // The five font properties are appended after those already in the list, in this fixed order,
    // since printPiece sets them one after another.
    properties.insert(properties.end(), {{QStringLiteral("FontName"), font.name},
                                         {QStringLiteral("FontBold"), font.bold},
                                         {QStringLiteral("FontItalic"), font.italic},
                                         {QStringLiteral("FontSize"), font.size},
                                         {QStringLiteral("FontColor"), font.color}});
}

PieceFontValues effectiveFont(PieceFontValues stored)
{
    // A name of only spaces counts as empty. Only a size of exactly 0 becomes 8; a negative size
    // is kept as stored.
    if (stored.name.trimmed().isEmpty())
        stored.name = QStringLiteral("Arial");
    if (stored.size == 0)
        stored.size = 8;
    return stored;
}

DbResult deletePiece(const CDBConnection& db, const PieceTables& kind, qint64 partyId, qint64 typeId)
{
    // The setup row is matched by party and type id, not by its setup key.
    return db.exec(QStringLiteral("DELETE FROM %1 WHERE PartyID = :partyId AND %2 = :typeId").arg(kind.setupTable, kind.typeKey),
                   {{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":typeId"), typeId}});
}

} // namespace labels
