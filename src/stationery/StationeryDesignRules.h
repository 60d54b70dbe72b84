#pragma once
#include "paper/CDocument.h"
#include "platform/CDBConnection.h"
#include "platform/Length.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// The rows the stationery designer reads and writes: a piece's own document and page, the
// templates of its type, the sheet of a piece printed several to a sheet, and the saves. Every
// save runs in one transaction and changes exactly one row, or nothing.
namespace stationery {

// A piece's StationerySetup row or one StationeryTemplates row: its document and page columns.
struct DocumentRow {
    qint64 id = 0; // StationeryID or TemplateID
    QString style; // the template's name; empty for a piece
    QString printerName;
    qint32 paperSize = 0;
    qint32 paperBin = 0;
    Length height;
    Length width;
    Length topMargin;
    Length bottomMargin;
    Length leftMargin;
    Length rightMargin;
    bool multiplePerPage = false;
    qint64 labelId = 0; // 0 when the row names no sheet
    qint32 unitsOfMeasure = 0;
    qint32 orientation = 0;
};

// Which table the designer's document row is in.
enum class DocumentTable { Piece, Template };

// The label of a sheet that one page of a piece printed several to a sheet stands for.
struct SheetLabel {
    qint64 manufacturerId = 0;
    Length labelHeight;
    Length labelWidth;
};

// A stored document is read when it is shown, in steps: its length, its first StoredStart
// characters when it is longer, and only then the whole, so one far beyond the limits is refused
// before it is fetched and decoded whole.
inline constexpr qsizetype StoredStart = qsizetype(1) << 20;
// The stored document of row `id` of `table`: its first `characters`, or the whole without them.
DbRow<QString> documentText(const CDBConnection& db, DocumentTable table, qint64 id,
                            std::optional<qsizetype> characters = std::nullopt);
// Its length in characters, one byte each as it is stored.
DbRow<qint64> documentLength(const CDBConnection& db, DocumentTable table, qint64 id);

// The type's description; empty when the type has no row.
DbRow<QString> typeDescription(const CDBConnection& db, qint64 stationeryTypeId);
DbRow<DocumentRow> readPiece(const CDBConnection& db, qint64 stationeryId);
// The piece's TemplateID; 0 when it names none.
DbRow<qint64> storedTemplate(const CDBConnection& db, qint64 stationeryId);
// The templates of a type in the order of their names.
DbRows<DocumentRow> readTemplates(const CDBConnection& db, qint64 stationeryTypeId);
DbRow<SheetLabel> readSheetLabel(const CDBConnection& db, qint64 labelId);

// Fills the page settings from a row: printer, paper size and bin, margins, size, several per
// sheet with its sheet, orientation and unit.
void fillPageSettings(CDocument& settings, const DocumentRow& row);

// The document alone (switching templates), or with the page settings' size and margins.
DbResult saveDocument(CDBConnection& db, DocumentTable table, qint64 id, const QString& rtf);
DbResult saveDocumentAndPage(CDBConnection& db, DocumentTable table, qint64 id, const QString& rtf,
                             const CDocument& page);
// What page setup changed: printer, paper size and bin, size, sheet, several per sheet,
// orientation and margins.
DbResult savePageSetup(CDBConnection& db, DocumentTable table, qint64 id, const CDocument& page);
// Gives piece `page.DocID` template `templateId` with `rtf` and every page column of `page`.
DbResult changeTemplate(CDBConnection& db, qint64 templateId, const QString& rtf, const CDocument& page);

} // namespace stationery
