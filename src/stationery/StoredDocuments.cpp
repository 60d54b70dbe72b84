/*
 * Opens a stored document within the rtf limits, checking its stored length first, then its
 * opening characters, and only then reading the text whole. A failed length query or a failed
 * whole read also gives a refusal. The result holds text only when there is no refusal.
 */
#include "stationery/StoredDocuments.h"

#include "rtf/RtfReader.h"

#include <QCoreApplication>

namespace stationery {

OpenedDocument openStored(const CDBConnection& db, DocumentTable table, qint64 id)
{
    OpenedDocument opened;
    const rtf::Limits limits;
    const DbRow<qint64> length = documentLength(db, table, id);
    // A missing length row counts as 0, so it passes both checks and the whole read decides.
    if (length.row.value_or(0) > limits[rtf::Limit::DocumentBytes]) {
        opened.refusal = rtf::refusal(rtf::Limit::DocumentBytes, *length.row, limits);
        return opened;
    }
    // Only a document longer than StoredStart has its opening read on its own; a shorter one goes
    // straight to the whole read.
    if (length.row.value_or(0) > StoredStart) {
        const DbRow<QString> start = documentText(db, table, id, StoredStart);
        opened.refusal = rtf::storedStartRefusal(start.row.value_or(QString()), limits);
        if (!opened.refusal.isEmpty())
            return opened;
    }
    // Whole, whatever its length now: a document read in part would be saved in part.
    const DbRow<QString> whole = documentText(db, table, id);
    if (!length.result || !whole.result)
        opened.refusal = QCoreApplication::translate("stationery", "The stationery document could not be read.");
    else
        opened.text = whole.row.value_or(QString());
    return opened;
}

} // namespace stationery
