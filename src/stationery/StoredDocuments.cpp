#include "stationery/StoredDocuments.h"

#include "rtf/RtfReader.h"

#include <QCoreApplication>

namespace stationery {

OpenedDocument openStored(const CDBConnection& db, DocumentTable table, qint64 id, qsizetype length)
{
    OpenedDocument opened;
    opened.refusal = rtf::storedPrefixRefusal(QString(), length);
    if (opened.refusal.isEmpty() && length > StoredStart) {
        const DbRow<QString> start = documentText(db, table, id, StoredStart);
        opened.refusal = rtf::storedPrefixRefusal(start.row.value_or(QString()), length);
    }
    if (!opened.refusal.isEmpty())
        return opened;
    // Whole, whatever its length now: a document read in part would be saved in part.
    const DbRow<QString> whole = documentText(db, table, id);
    if (!whole.result || !whole.row)
        opened.refusal = QCoreApplication::translate("stationery", "The stationery document could not be read.");
    else
        opened.text = *whole.row;
    return opened;
}

} // namespace stationery
