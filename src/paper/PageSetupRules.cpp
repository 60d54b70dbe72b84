#include "paper/PageSetupRules.h"

#include "platform/DbValues.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QStringList>

namespace paper {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("paper", text); }

constexpr qint32 PaperTypeEnvelope = 1;
constexpr qint32 PaperTypeLabelSheet = 2;
constexpr qint32 PaperTypeStationery = 8;

bool applies(qint32 paperType, qint32 kind) { return paperType == (paperType & kind); }

Length lengthOf(const QVariant& value) { return Length::twips(value.toDouble()); }
QVariant stored(Length length) { return length.toTwips(); }

// The orientation and unit every piece must hold for the dialog to show them.
DbResult checkOrientationAndUnit(const CDocument& settings, const QString& piece)
{
    if (!isOrientation(settings.Orientation))
        return DbResult::failure(tr("The %1 holds the orientation %2, which is neither portrait nor landscape. "
                                    "The page setup cannot be shown.")
                                     .arg(piece)
                                     .arg(settings.Orientation));
    if (!unitOf(settings.UnitsOfMeasure))
        return DbResult::failure(tr("The %1 holds the unit of measure %2, which is neither inches nor millimeters. "
                                    "The page setup cannot be shown.")
                                     .arg(piece)
                                     .arg(settings.UnitsOfMeasure));
    return {};
}

const QString SheetColumns = QStringLiteral(
    "SELECT LabelID, ManufacturerID, TentCard, PartNumber, Description, LabelHeight, LabelWidth, NumberAcross, "
    "NumberDown, TopMargin, LeftMargin, HPitch, VPitch, Orientation, PrinterName, PaperSize, PaperBin, Width, "
    "Height, UnitsOfMeasure FROM LabelDefinitions ");

// A sheet row as the record holds it; the maker is the caller's.
void readSheet(const QSqlQuery& row, CDocument& settings)
{
    settings.LabelID = row.value(0).toLongLong();
    settings.PartNumber = db::toText(row.value(3));
    settings.Description = db::toText(row.value(4));
    settings.LabelHeight = lengthOf(row.value(5));
    settings.LabelWidth = lengthOf(row.value(6));
    settings.NumberAcross = row.value(7).toInt();
    settings.NumberDown = row.value(8).toInt();
    settings.TopMargin = lengthOf(row.value(9));
    settings.LeftMargin = lengthOf(row.value(10));
    settings.HPitch = lengthOf(row.value(11));
    settings.VPitch = lengthOf(row.value(12));
    settings.Orientation = row.value(13).toInt();
    settings.PrinterName = db::toText(row.value(14));
    settings.PaperSize = row.value(15).toInt();
    settings.PaperBin = row.value(16).toInt();
    settings.Width = lengthOf(row.value(17));
    settings.Height = lengthOf(row.value(18));
    settings.UnitsOfMeasure = row.value(19).toInt();
}

// The values of a sheet row that both kinds of caller write, each bound under its column's name.
SqlParams sheetValues(const CDocument& settings)
{
    return {{QStringLiteral(":ManufacturerID"), settings.ManufacturerID},
            {QStringLiteral(":PartNumber"), settings.PartNumber},
            {QStringLiteral(":Description"), settings.Description},
            {QStringLiteral(":NumberAcross"), settings.NumberAcross},
            {QStringLiteral(":NumberDown"), settings.NumberDown},
            {QStringLiteral(":UnitsOfMeasure"), settings.UnitsOfMeasure},
            {QStringLiteral(":LabelHeight"), stored(settings.LabelHeight)},
            {QStringLiteral(":LabelWidth"), stored(settings.LabelWidth)},
            {QStringLiteral(":VPitch"), stored(settings.VPitch)},
            {QStringLiteral(":HPitch"), stored(settings.HPitch)},
            {QStringLiteral(":TopMargin"), stored(settings.TopMargin)},
            {QStringLiteral(":LeftMargin"), stored(settings.LeftMargin)},
            {QStringLiteral(":Height"), stored(settings.Height)},
            {QStringLiteral(":Width"), stored(settings.Width)},
            {QStringLiteral(":Orientation"), settings.Orientation}};
}

// Adds a sheet (the table's defaults in every column not in `values`) or updates sheet `labelId`,
// inside the caller's transaction; the id of the row written. The column names are this file's own.
DbRow<qint64> writeSheet(CDBConnection& db, qint64 labelId, bool add, const SqlParams& values)
{
    QStringList columns;
    QStringList names;
    QStringList sets;
    for (const auto& value : values) {
        const QString column = value.first.mid(1);
        columns << column;
        names << value.first;
        sets << QStringLiteral("%1 = %2").arg(column, value.first);
    }
    DbRow<qint64> written;
    if (add) {
        written.result = db.exec(QStringLiteral("INSERT INTO LabelDefinitions (%1) VALUES (%2)")
                                     .arg(columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))),
                                 values);
        if (written.result)
            written.row = db.lastInsertId();
        return written;
    }
    SqlParams params = values;
    params.emplace_back(QStringLiteral(":labelId"), labelId);
    int changed = 0;
    written.result = db.exec(QStringLiteral("UPDATE LabelDefinitions SET %1 WHERE LabelID = :labelId")
                                 .arg(sets.join(QStringLiteral(", "))),
                             params, changed);
    if (written.result && changed == 0)
        written.result = DbResult::failure(tr("The label sheet %1 is no longer in the database.").arg(labelId));
    if (written.result)
        written.row = labelId;
    return written;
}

} // namespace

PaperKind paperKindOf(qint32 paperType)
{
    if (applies(paperType, PaperTypeEnvelope))
        return PaperKind::Envelope;
    if (applies(paperType, PaperTypeLabelSheet))
        return PaperKind::LabelSheet;
    if (applies(paperType, PaperTypeStationery))
        return PaperKind::Stationery;
    return PaperKind::None;
}

bool isOrientation(qint32 orientation) { return orientation == 1 || orientation == 2; }
bool isTextAngle(qint32 textAngle) { return textAngle == 0 || textAngle == 90; }

DbResult loadEnvelope(const CDBConnection& db, qint64 envelopeId, CDocument& settings, EnvelopePositions& positions)
{
    const auto read = db.readRow(
        QStringLiteral("SELECT PrinterName, PaperSize, UnitsOfMeasure, Orientation, Height, Width, TextAngle, "
                       "ContentPosition, ContentTopMargin, ContentLeftMargin, ReturnAddressPosition, ReturnTopMargin, "
                       "ReturnLeftMargin, PaperBin FROM EnvelopeSetup WHERE EnvelopeID = :id"),
        {{QStringLiteral(":id"), envelopeId}}, [](const QSqlQuery& row) {
            std::pair<CDocument, EnvelopePositions> loaded;
            CDocument& s = loaded.first;
            s.PrinterName = db::toText(row.value(0));
            s.PaperSize = row.value(1).toInt();
            s.UnitsOfMeasure = row.value(2).toInt();
            s.Orientation = row.value(3).toInt();
            s.Height = lengthOf(row.value(4));
            s.Width = lengthOf(row.value(5));
            s.TextAngle = row.value(6).toInt();
            s.PaperBin = row.value(13).toInt();
            loaded.second = {row.value(7).toInt(), row.value(8).toInt(), row.value(9).toInt(),
                             row.value(10).toInt(), row.value(11).toInt(), row.value(12).toInt()};
            return loaded;
        });
    if (!read.result)
        return read.result;
    if (!read.row)
        return DbResult::failure(tr("The envelope piece %1 is no longer in the database.").arg(envelopeId));
    const CDocument& loaded = read.row->first;
    if (const DbResult checked = checkOrientationAndUnit(loaded, tr("envelope piece")); !checked)
        return checked;
    if (!isTextAngle(loaded.TextAngle))
        return DbResult::failure(tr("The envelope piece holds the text angle %1, which is neither 0 nor 90 degrees. "
                                    "The page setup cannot be shown.")
                                     .arg(loaded.TextAngle));
    settings.PrinterName = loaded.PrinterName;
    settings.PaperSize = loaded.PaperSize;
    settings.UnitsOfMeasure = loaded.UnitsOfMeasure;
    settings.Orientation = loaded.Orientation;
    settings.Height = loaded.Height;
    settings.Width = loaded.Width;
    settings.TextAngle = loaded.TextAngle;
    settings.PaperBin = loaded.PaperBin;
    positions = read.row->second;
    return {};
}

DbResult saveEnvelope(CDBConnection& db, qint64 envelopeId, const CDocument& settings,
                      const EnvelopePositions& positions)
{
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    int changed = 0;
    const DbResult written = db.exec(
        QStringLiteral("UPDATE EnvelopeSetup SET PrinterName = :printer, TextAngle = :angle, PaperSize = :size, "
                       "Height = :height, Width = :width, Orientation = :orientation, UnitsOfMeasure = :units, "
                       "PaperBin = :bin, ContentPosition = :content, ContentTopMargin = :contentTop, "
                       "ContentLeftMargin = :contentLeft, ReturnAddressPosition = :return, "
                       "ReturnTopMargin = :returnTop, ReturnLeftMargin = :returnLeft WHERE EnvelopeID = :id"),
        {{QStringLiteral(":printer"), settings.PrinterName},
         {QStringLiteral(":angle"), settings.TextAngle},
         {QStringLiteral(":size"), settings.PaperSize},
         {QStringLiteral(":height"), stored(settings.Height)},
         {QStringLiteral(":width"), stored(settings.Width)},
         {QStringLiteral(":orientation"), settings.Orientation},
         {QStringLiteral(":units"), settings.UnitsOfMeasure},
         {QStringLiteral(":bin"), settings.PaperBin},
         {QStringLiteral(":content"), positions.contentPosition},
         {QStringLiteral(":contentTop"), positions.contentTopMargin},
         {QStringLiteral(":contentLeft"), positions.contentLeftMargin},
         {QStringLiteral(":return"), positions.returnAddressPosition},
         {QStringLiteral(":returnTop"), positions.returnTopMargin},
         {QStringLiteral(":returnLeft"), positions.returnLeftMargin},
         {QStringLiteral(":id"), envelopeId}},
        changed);
    if (!written)
        return written;
    if (changed == 0)
        return DbResult::failure(tr("The envelope piece %1 is no longer in the database.").arg(envelopeId));
    return transaction.commit();
}

QString envelopeDescription(const CDocument& settings, const EnvelopePositions& positions, Unit unit,
                            const QLocale& locale)
{
    const QString caption = unitCaption(unit);
    const auto shown = [&](Length length) { return lengthText(length, unit, Places::Length, locale); };
    const auto margins = [&](QStringList& lines, qint32 top, qint32 left) {
        lines << tr("   Top Margin: ") + shown(Length::twips(top)) + caption
              << tr("   Left Margin: ") + shown(Length::twips(left)) + caption;
    };
    QStringList lines;
    lines << tr("Envelope Dimensions:")
          << QStringLiteral("   %1 %2  x %3 %2").arg(shown(settings.Height), caption, shown(settings.Width))
          << tr("Label Postion:");
    if (positions.contentPosition == 0)
        lines << tr("   Auto Position (Centered)");
    else
        margins(lines, positions.contentTopMargin, positions.contentLeftMargin);
    lines << tr("Return Address Position:");
    if (positions.returnAddressPosition == 0)
        lines << tr("   Auto Position (Top Left)");
    else
        margins(lines, positions.returnTopMargin, positions.returnLeftMargin);
    lines << (settings.Orientation == 1 ? tr("Orientation: Portrait") : tr("Orientation: Landscape"));
    return lines.join(QStringLiteral("\r\n"));
}

DbRows<LabelMaker> loadLabelMakers(const CDBConnection& db)
{
    return db.readRows(QStringLiteral("SELECT ManufacturerID, Manufacturer FROM LabelManufacturers ORDER BY ManufacturerID"),
                       {}, [](const QSqlQuery& row) {
                           return LabelMaker{row.value(0).toInt(), db::toText(row.value(1))};
                       });
}

DbRow<LabelMaker> storeLabelMaker(CDBConnection& db, const QString& name)
{
    DbRow<LabelMaker> maker;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        maker.result = DbResult::failure(tr("Please enter the name of the label manufacturer."));
        return maker;
    }
    // The name column compares without regard to case, so " acme " finds "Acme".
    const QString find = QStringLiteral("SELECT ManufacturerID, Manufacturer FROM LabelManufacturers "
                                        "WHERE Manufacturer = :name ORDER BY ManufacturerID LIMIT 1");
    const SqlParams byName{{QStringLiteral(":name"), trimmed}};
    const auto read = [](const QSqlQuery& row) { return LabelMaker{row.value(0).toInt(), db::toText(row.value(1))}; };
    maker = db.readRow(find, byName, read);
    if (!maker.result || maker.row)
        return maker;
    maker.result = db.exec(QStringLiteral("INSERT INTO LabelManufacturers (Manufacturer) VALUES (:name)"), byName);
    if (maker.result)
        maker.row = LabelMaker{db.lastInsertId(), trimmed};
    return maker;
}

DbRows<CDocument> loadCardSheets(const CDBConnection& db, qint64 manufacturerId)
{
    return db.readRows(SheetColumns + QStringLiteral("WHERE ManufacturerID = :maker AND TentCard = :yes ORDER BY LabelID"),
                       {{QStringLiteral(":maker"), manufacturerId}, {QStringLiteral(":yes"), db::yesNo(true)}},
                       [](const QSqlQuery& row) {
                           CDocument sheet;
                           readSheet(row, sheet);
                           sheet.ManufacturerID = row.value(1).toLongLong();
                           return sheet;
                       });
}

DbRow<qint64> makerOfSheet(const CDBConnection& db, qint64 labelId)
{
    DbRow<qint64> maker = db.readRow(
        QStringLiteral("SELECT LabelManufacturers.ManufacturerID FROM LabelManufacturers INNER JOIN LabelDefinitions "
                       "ON LabelManufacturers.ManufacturerID = LabelDefinitions.ManufacturerID "
                       "WHERE LabelDefinitions.LabelID = :id"),
        {{QStringLiteral(":id"), labelId}}, [](const QSqlQuery& row) { return row.value(0).toLongLong(); });
    if (maker.result && !maker.row)
        maker.row = 0;
    return maker;
}

DbResult loadLabelSheet(CDBConnection& db, qint64 labelId, qint64 manufacturerId, CDocument& settings,
                        bool& isNew)
{
    CDocument loaded = settings;
    const SqlParams byId{{QStringLiteral(":id"), labelId}};
    auto read = db.readRow(SheetColumns + QStringLiteral("WHERE LabelID = :id"), byId, [&](const QSqlQuery& row) {
        readSheet(row, loaded);
        return true;
    });
    if (!read.result)
        return read.result;
    isNew = !read.row;
    if (isNew) {
        // A new sheet starts from the table's defaults, read from a row that is added and taken
        // back at once: the sheet is stored only when the dialog is confirmed.
        DbTransaction trial(db);
        if (!trial.active())
            return trial.result();
        if (const DbResult added = db.exec(QStringLiteral("INSERT INTO LabelDefinitions (ManufacturerID) "
                                                                "VALUES (:maker)"),
                                                 {{QStringLiteral(":maker"), manufacturerId}});
            !added)
            return added;
        const SqlParams added{{QStringLiteral(":id"), db.lastInsertId()}};
        read = db.readRow(SheetColumns + QStringLiteral("WHERE LabelID = :id"), added, [&](const QSqlQuery& row) {
            readSheet(row, loaded);
            return true;
        });
        trial.rollback();
        if (!read.result)
            return read.result;
        loaded.LabelID = 0;
    }
    if (const DbResult checked = checkOrientationAndUnit(loaded, tr("label sheet")); !checked)
        return checked;
    loaded.ManufacturerID = manufacturerId;
    settings = loaded;
    return {};
}

DbResult saveLabelSheet(CDBConnection& db, CDocument& settings, bool isNew)
{
    SqlParams values = sheetValues(settings);
    values.emplace_back(QStringLiteral(":PrinterName"), settings.PrinterName);
    values.emplace_back(QStringLiteral(":PaperSize"), settings.PaperSize);
    values.emplace_back(QStringLiteral(":PaperBin"), settings.PaperBin);
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    const DbRow<qint64> written = writeSheet(db, settings.LabelID, isNew, values);
    if (!written.result)
        return written.result;
    if (const DbResult committed = transaction.commit(); !committed)
        return committed;
    settings.LabelID = *written.row;
    settings.DocID = *written.row;
    return {};
}

DbResult saveSheetForStationery(CDBConnection& db, CDocument& settings)
{
    if (settings.LabelID == 0)
        return DbResult::failure(tr("Please choose a label sheet or type the part number of a new one."));
    SqlParams values = sheetValues(settings);
    values.emplace_back(QStringLiteral(":TentCard"), db::yesNo(true));
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    const DbRow<qint64> written = writeSheet(db, settings.LabelID, settings.LabelID == -1, values);
    if (!written.result)
        return written.result;
    if (const DbResult committed = transaction.commit(); !committed)
        return committed;
    settings.LabelID = *written.row;
    return {};
}

} // namespace paper
