#include "stationery/StoredDocuments.h"

#include "rtf/RtfReader.h"

#include <QCoreApplication>

namespace stationery {

OpenedDocument openStored(const CDBConnection& db, DocumentTable table, qint64 id, const QString& start, qsizetype length)
{
    OpenedDocument opened;
    opened.refusal = rtf::storedPrefixRefusal(start, length);
    if (!opened.refusal.isEmpty())
        return opened;
    if (length <= start.size()) {
        opened.text = start;
        return opened;
    }
    const DbRow<QString> whole = wholeDocument(db, table, id);
    if (!whole.result || !whole.row)
        opened.refusal = QCoreApplication::translate("stationery", "The stationery document could not be read.");
    else
        opened.text = *whole.row;
    return opened;
}

} // namespace stationery
