// The stationery window's print command: several to a sheet through the sheet report and its
// preview, otherwise one to a page through the stationery print preview.
#include "labels/PieceReport.h"
#include "labels/PieceRules.h"
#include "platform/DialogSeam.h"
#include "stationery/StationeryListRules.h"
#include "stationery/StationeryPrintRules.h"
#include "stationery/frmPrintPreview.h"
#include "stationery/frmStationery.h"

#include <QComboBox>

void frmStationery::PrintStationery()
{
    finishNameEdit();
    const stationery::PieceEntry* piece = currentPiece();
    if (!piece || !m_db) {
        platform::msgBox(this, tr("There is no stationery to print."));
        return;
    }
    // The view shows nothing in place of a document that cannot be opened; nothing prints for it.
    if (!m_refusal.isEmpty()) {
        platform::msgBox(this, m_refusal, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    // Printing merges the names the Mail Merge tab shows: when the tab has not loaded them for this
    // piece yet, they are loaded as opening it would, with the families invited since and the
    // ticks regenerated rows get.
    if (!m_namesLoaded && documentHasFields())
        loadNames();
    // Named as the designer names the piece's jobs.
    const QString jobName = labels::pieceJobName(cboParties->currentText(), piece->description);
    if (!piece->multiplePerPage) {
        frmPrintPreview::ShowPreview(*txcDoc, piece->stationeryId, documentHasFields(), this, piece->entryText(), jobName);
        return;
    }
    const DbRow<stationery::StationerySheet> sheet = stationery::stationerySheet(*m_db, piece->labelId);
    if (!sheet.result) {
        platform::msgBox(this, sheet.result.message());
        return;
    }
    if (!sheet.row) {
        platform::msgBox(this, tr("The label sheet of %1 no longer exists.").arg(piece->entryText()));
        return;
    }
    const QString error = labels::printPiece(this, QStringLiteral("Stationery"),
                                             stationery::sheetReportProperties(*piece, m_text, *sheet.row, m_db->connectionString()), 0,
                                             jobName, labels::labelSheetTerms(stationery::sheetPage(*sheet.row)));
    if (!error.isEmpty())
        platform::msgBox(this, error);
}
