/*
 * Reads and writes the stationery designer's rows, either a piece in StationerySetup or a template
 * in StationeryTemplates, chosen by DocumentTable. Each reader hands one SQL query to the
 * connection's readRow or readRows, together with a lambda that maps a result row. The shared page
 * columns are read by readPage at an offset that follows the leading ID columns. Each writer goes
 * through updateOne, so every UPDATE runs in its own transaction and commits only when exactly one
 * row changed. Lengths are stored in twips and are rounded through single precision before they
 * are written, so that what is saved equals what the columns hold.
 */
#include "stationery/StationeryDesignRules.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QVariant>

namespace stationery {
namespace {

// The page columns; the document is read when it is shown (documentText).
const QString PageColumns = QStringLiteral(
    "PrinterName, PaperSize, PaperBin, Height, Width, TopMargin, BottomMargin, LeftMargin, "
    "RightMargin, MultiplePerPage, LabelID, UnitsOfMeasure, Orientation");

// Reads the page columns from `first` on, in the order of PageColumns.
void readPage(const QSqlQuery& row, int first, DocumentRow& read)
{
    // The offsets follow PageColumns exactly, so reordering that list means changing every index
    // here with it.
    read.printerName = row.value(first).toString();
    read.paperSize = row.value(first + 1).toInt();
    read.paperBin = row.value(first + 2).toInt();
    read.height = Length::twips(row.value(first + 3).toDouble());
    read.width = Length::twips(row.value(first + 4).toDouble());
    read.topMargin = Length::twips(row.value(first + 5).toDouble());
    read.bottomMargin = Length::twips(row.value(first + 6).toDouble());
    read.leftMargin = Length::twips(row.value(first + 7).toDouble());
    read.rightMargin = Length::twips(row.value(first + 8).toDouble());
    // Any nonzero value counts as true, which covers the -1 that the saves below write for true.
    read.multiplePerPage = row.value(first + 9).toInt() != 0;
    // A NULL column converts to 0, which DocumentRow treats as naming no sheet.
    read.labelId = row.value(first + 10).toLongLong();
    read.unitsOfMeasure = row.value(first + 11).toInt();
    read.orientation = row.value(first + 12).toInt();
}

// Only Piece maps to StationerySetup, and every other value maps to StationeryTemplates. The names
// are put into the SQL text with arg because table and column names cannot be bound as parameters,
// and they come only from these fixed strings.
QString tableName(DocumentTable table)
{
    return table == DocumentTable::Piece ? QStringLiteral("StationerySetup") : QStringLiteral("StationeryTemplates");
}

// This key column pairs with tableName, so both must be called with the same table.
QString keyName(DocumentTable table)
{
    return table == DocumentTable::Piece ? QStringLiteral("StationeryID") : QStringLiteral("TemplateID");
}

// A length as the single-precision value the columns hold.
QVariant twips(Length length)
{
    // Rounding through float gives the value a single-precision column stores. For example, 1440.1
    // twips is written as 1440.0999755859375.
    return static_cast<double>(static_cast<float>(length.toTwips()));
}

QVariant sheetOf(const CDocument& page)
{
    // A LabelID of 0 is written as NULL rather than 0, and readPage reads it back as 0.
    return page.LabelID == 0 ? QVariant() : QVariant(page.LabelID);
}

// Runs one UPDATE of one row in its own transaction: it must change exactly that row.
DbResult updateOne(CDBConnection& db, const QString& sql, const SqlParams& params)
{
    // Only the final commit keeps the change, so each early return below leaves the UPDATE
    // uncommitted.
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    int changed = 0;
    const DbResult written = db.exec(sql, params, changed);
    if (!written)
        return written;
    // A count of 0 means no row has this key any more. Any count other than 1 fails with the same
    // message, and nothing is committed.
    if (changed != 1)
        return DbResult::failure(QCoreApplication::translate(
            "stationery", "The stationery document is no longer in the database; nothing was saved."));
    return transaction.commit();
}

} // namespace

// With a character count, SQL substr counts from 1 and returns at most that many characters. For
// example, StoredStart, which is 1 << 20, reads the first 1048576 characters. The count is bound
// as a parameter, and without a count the whole column is read.
DbRow<QString> documentText(const CDBConnection& db, DocumentTable table, qint64 id, std::optional<qsizetype> characters)
{
    SqlParams params{{QStringLiteral(":id"), id}};
    QString column = QStringLiteral("Document");
    if (characters) {
        column = QStringLiteral("substr(Document, 1, :characters)");
        params.push_back({QStringLiteral(":characters"), qint64(*characters)});
    }
    return db.readRow(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :id").arg(column, tableName(table), keyName(table)),
                      params, [](const QSqlQuery& read) { return read.value(0).toString(); });
}

// The length is computed by the database, so the document itself is not fetched.
DbRow<qint64> documentLength(const CDBConnection& db, DocumentTable table, qint64 id)
{
    return db.readRow(QStringLiteral("SELECT length(Document) FROM %1 WHERE %2 = :id").arg(tableName(table), keyName(table)),
                      {{QStringLiteral(":id"), id}}, [](const QSqlQuery& read) { return read.value(0).toLongLong(); });
}

DbRow<QString> typeDescription(const CDBConnection& db, qint64 stationeryTypeId)
{
    return db.readRow(QStringLiteral("SELECT Description FROM StationeryTypes WHERE StationeryTypeID = :id"),
                      {{QStringLiteral(":id"), stationeryTypeId}},
                      [](const QSqlQuery& row) { return row.value(0).toString(); });
}

DbRow<DocumentRow> readPiece(const CDBConnection& db, qint64 stationeryId)
{
    // The key is column 0, so the page columns start at index 1.
    return db.readRow(QStringLiteral("SELECT StationeryID, %1 FROM StationerySetup WHERE StationeryID = :id").arg(PageColumns),
                      {{QStringLiteral(":id"), stationeryId}}, [](const QSqlQuery& row) {
                          DocumentRow read;
                          read.id = row.value(0).toLongLong();
                          readPage(row, 1, read);
                          return read;
                      });
}

DbRow<qint64> storedTemplate(const CDBConnection& db, qint64 stationeryId)
{
    // A NULL TemplateID converts to 0.
    return db.readRow(QStringLiteral("SELECT TemplateID FROM StationerySetup WHERE StationeryID = :id"),
                      {{QStringLiteral(":id"), stationeryId}},
                      [](const QSqlQuery& row) { return row.value(0).toLongLong(); });
}

DbRows<DocumentRow> readTemplates(const CDBConnection& db, qint64 stationeryTypeId)
{
    // Templates with the same Style are ordered by TemplateID, which keeps the list order stable
    // across reads. The page columns start at index 2, after TemplateID and Style.
    return db.readRows(
        QStringLiteral("SELECT TemplateID, Style, %1 FROM StationeryTemplates WHERE StationeryTypeID = :type "
                       "ORDER BY Style COLLATE LOCALE, TemplateID")
            .arg(PageColumns),
        {{QStringLiteral(":type"), stationeryTypeId}}, [](const QSqlQuery& row) {
            DocumentRow read;
            read.id = row.value(0).toLongLong();
            read.style = row.value(1).toString();
            readPage(row, 2, read);
            return read;
        });
}

DbRow<SheetLabel> readSheetLabel(const CDBConnection& db, qint64 labelId)
{
    return db.readRow(
        QStringLiteral("SELECT ManufacturerID, LabelHeight, LabelWidth FROM LabelDefinitions WHERE LabelID = :id"),
        {{QStringLiteral(":id"), labelId}}, [](const QSqlQuery& row) {
            // The columns are read in query order: manufacturer, then height (LabelHeight), then
            // width (LabelWidth).
            return SheetLabel{row.value(0).toLongLong(), Length::twips(row.value(1).toDouble()),
                              Length::twips(row.value(2).toDouble())};
        });
}

// The settings' LabelID is assigned only for a row printed several to a sheet. Otherwise the
// settings keep the LabelID they already held.
void fillPageSettings(CDocument& settings, const DocumentRow& row)
{
    settings.PrinterName = row.printerName;
    settings.PaperSize = row.paperSize;
    settings.PaperBin = row.paperBin;
    settings.LeftMargin = row.leftMargin;
    settings.TopMargin = row.topMargin;
    settings.RightMargin = row.rightMargin;
    settings.BottomMargin = row.bottomMargin;
    settings.Width = row.width;
    settings.Height = row.height;
    settings.MultiplePerPage = row.multiplePerPage;
    settings.Orientation = row.orientation;
    settings.UnitsOfMeasure = row.unitsOfMeasure;
    if (row.multiplePerPage)
        settings.LabelID = row.labelId;
}

DbResult saveDocument(CDBConnection& db, DocumentTable table, qint64 id, const QString& rtf)
{
    // Only the Document column changes, and the page columns stay as stored.
    return updateOne(db, QStringLiteral("UPDATE %1 SET Document = :document WHERE %2 = :id").arg(tableName(table), keyName(table)),
                     {{QStringLiteral(":document"), rtf}, {QStringLiteral(":id"), id}});
}

DbResult saveDocumentAndPage(CDBConnection& db, DocumentTable table, qint64 id, const QString& rtf,
                             const CDocument& page)
{
    // Only the document, size and margins are written. Printer, paper, sheet, orientation and unit
    // are left untouched.
    return updateOne(db,
                     QStringLiteral("UPDATE %1 SET Document = :document, Height = :height, Width = :width, "
                                    "TopMargin = :top, BottomMargin = :bottom, LeftMargin = :left, RightMargin = :right "
                                    "WHERE %2 = :id")
                         .arg(tableName(table), keyName(table)),
                     {{QStringLiteral(":document"), rtf},
                      {QStringLiteral(":height"), twips(page.Height)},
                      {QStringLiteral(":width"), twips(page.Width)},
                      {QStringLiteral(":top"), twips(page.TopMargin)},
                      {QStringLiteral(":bottom"), twips(page.BottomMargin)},
                      {QStringLiteral(":left"), twips(page.LeftMargin)},
                      {QStringLiteral(":right"), twips(page.RightMargin)},
                      {QStringLiteral(":id"), id}});
}

DbResult savePageSetup(CDBConnection& db, DocumentTable table, qint64 id, const CDocument& page)
{
    // MultiplePerPage is written as -1 for true and 0 for false. Document and UnitsOfMeasure are
    // not written.
    return updateOne(db,
                     QStringLiteral("UPDATE %1 SET PrinterName = :printer, PaperSize = :size, PaperBin = :bin, "
                                    "Height = :height, Width = :width, LabelID = :sheet, MultiplePerPage = :multiple, "
                                    "Orientation = :orientation, TopMargin = :top, BottomMargin = :bottom, "
                                    "LeftMargin = :left, RightMargin = :right WHERE %2 = :id")
                         .arg(tableName(table), keyName(table)),
                     {{QStringLiteral(":printer"), page.PrinterName},
                      {QStringLiteral(":size"), page.PaperSize},
                      {QStringLiteral(":bin"), page.PaperBin},
                      {QStringLiteral(":height"), twips(page.Height)},
                      {QStringLiteral(":width"), twips(page.Width)},
                      {QStringLiteral(":sheet"), sheetOf(page)},
                      {QStringLiteral(":multiple"), page.MultiplePerPage ? -1 : 0},
                      {QStringLiteral(":orientation"), page.Orientation},
                      {QStringLiteral(":top"), twips(page.TopMargin)},
                      {QStringLiteral(":bottom"), twips(page.BottomMargin)},
                      {QStringLiteral(":left"), twips(page.LeftMargin)},
                      {QStringLiteral(":right"), twips(page.RightMargin)},
                      {QStringLiteral(":id"), id}});
}

DbResult changeTemplate(CDBConnection& db, qint64 templateId, const QString& rtf, const CDocument& page)
{
    // The table is always StationerySetup, and the row is chosen by page.DocID, not by a separate
    // ID parameter. Unlike the other saves, this one also writes UnitsOfMeasure and TemplateID.
    return updateOne(db,
                     QStringLiteral("UPDATE StationerySetup SET TemplateID = :template, Document = :document, "
                                    "UnitsOfMeasure = :units, TopMargin = :top, BottomMargin = :bottom, "
                                    "LeftMargin = :left, RightMargin = :right, MultiplePerPage = :multiple, "
                                    "LabelID = :sheet, Orientation = :orientation, PrinterName = :printer, "
                                    "PaperSize = :size, Height = :height, Width = :width, PaperBin = :bin "
                                    "WHERE StationeryID = :id"),
                     {{QStringLiteral(":template"), templateId},
                      {QStringLiteral(":document"), rtf},
                      {QStringLiteral(":units"), page.UnitsOfMeasure},
                      {QStringLiteral(":top"), twips(page.TopMargin)},
                      {QStringLiteral(":bottom"), twips(page.BottomMargin)},
                      {QStringLiteral(":left"), twips(page.LeftMargin)},
                      {QStringLiteral(":right"), twips(page.RightMargin)},
                      {QStringLiteral(":multiple"), page.MultiplePerPage ? -1 : 0},
                      {QStringLiteral(":sheet"), sheetOf(page)},
                      {QStringLiteral(":orientation"), page.Orientation},
                      {QStringLiteral(":printer"), page.PrinterName},
                      {QStringLiteral(":size"), page.PaperSize},
                      {QStringLiteral(":height"), twips(page.Height)},
                      {QStringLiteral(":width"), twips(page.Width)},
                      {QStringLiteral(":bin"), page.PaperBin},
                      {QStringLiteral(":id"), page.DocID}});
}

} // namespace stationery
