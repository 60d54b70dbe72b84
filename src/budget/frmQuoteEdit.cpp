// Opening the worksheet editor: the sheet is found and held in one transaction the editor keeps,
// and the category's totals are brought up to date after it closes.
#include "budget/frmQuote.h"

#include "budget/WorksheetEditing.h"
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/WindowKit.h"

#include <QTabWidget>
#include <memory>
#include <optional>

bool frmQuote::Edit(const QString& strCategory, qint64 lngCategoryID, qint64 lngVendorID, const QString& ColKey,
                    QWidget* parent)
{
    // The mode decides which sheet findEditorSheet looks for and, below, which tab opens first.
    const budget::EditorMode mode = budget::editorModeFromKey(ColKey);
    std::unique_ptr<CDBConnection> db = platform::openDatabase(parent);
    if (!db)
        return false;
    bool result = false;
    std::optional<budget::EditorSheet> sheet;
    {
        // Scoped to this block, so the transaction and the window are gone before the connection
        // is dropped and the totals are stored.
        DbTransaction transaction(*db);
        if (!transaction.active()) {
            platform::msgBox(parent, tr("The worksheet cannot be edited now; please try again.\n%1")
                                         .arg(transaction.result().message()));
            return false;
        }
        const budget::EditorOpening opening =
            budget::findEditorSheet(*db, lngCategoryID, strCategory, lngVendorID, mode);
        if (!opening.sheet) {
            // The exclamation icon is kept for the case where no professional has been chosen;
            // every other refusal is shown with MsgIcon::None.
            platform::msgBox(parent, opening.refusal, platform::MsgButtons::Ok,
                             opening.noChosenProfessional ? platform::MsgIcon::Exclamation : platform::MsgIcon::None);
            return false;
        }
        // Copied outside the block so the sheet's vendor and totals can still be read after the
        // window and transaction end.
        sheet = opening.sheet;
        frmQuote window(*db, transaction, lngCategoryID, strCategory, *sheet, parent);
        if (!window.load())
            return false;
        // Tab 1 holds the payments; a sheet without them disables it, so Payments mode switches
        // there only when the tab can be used.
        if (!sheet->paymentsTab)
            window.tabQuote->setTabEnabled(1, false);
        else if (mode == budget::EditorMode::Payments)
            window.tabQuote->setCurrentIndex(1);
        result = window.exec() == QDialog::Accepted;
    }
    db.reset();

    // After Cancel too: the totals are read from what the transaction's end left.
    if (sheet->totalled) {
        DbResult stored;
        try {
            // A separate connection opened after the editor's is reset; a failure to open becomes
            // a failed result and is reported the same way as a failed store.
            CDBConnection totals;
            stored = budget::storeEditorTotals(totals, lngCategoryID, sheet->vendorId, *sheet->totalled);
        } catch (const DbOpenError& error) {
            stored = DbResult::failure(error.message());
        }
        platform::showDbError(parent, stored,
                              tr("The totals of %1 could not be brought up to date and stay as they were.\n%2"),
                              {strCategory}, platform::MsgIcon::None);
    }
    return result;
}
