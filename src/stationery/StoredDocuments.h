#pragma once
#include "platform/CDBConnection.h"
#include "stationery/StationeryDesignRules.h"

#include <QString>

namespace stationery {

// A stored document opened: its whole text, or the sentence that refuses it and no text.
struct OpenedDocument {
    QString text;
    QString refusal;
};

// Opens the stored document of row `id` of `table`: refused from its length or its first
// StoredStart characters where they tell, else read whole. Every window that shows or prints a stored
// document opens it here.
OpenedDocument openStored(const CDBConnection& db, DocumentTable table, qint64 id);

} // namespace stationery
