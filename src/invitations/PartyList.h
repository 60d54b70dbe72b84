#pragma once
#include <QtGlobal>

class CDBConnection;
class QComboBox;

namespace invitations {

// Fills `list` with the wedding's parties and selects the one the main window picked last (the
// first when none has its name). Throws DbOpenError when the parties cannot be read: the window
// has nothing to show without them.
void loadPartyList(QComboBox& list, const CDBConnection& db, qint64 eventId);

} // namespace invitations
