#pragma once
#include "platform/CDBConnection.h"
#include "rtf/MergeSubstitution.h"

#include <QString>
#include <vector>

class QTextDocument;

// What a guest's copy of a piece is filled with: the name row's label, and the guests' menu
// choices, tables and seats looked up by the row's guest ids. The sheet report and the one-a-page
// print preview both merge through here, so a piece reads the same on either.
namespace rtf {

// The placeholders whose text occurs in `document`, in the order of AllPlaceholders.
std::vector<Placeholder> placeholdersIn(const QTextDocument& document);

// A ticked name row of a piece: its label and its guest ids ("12;15").
struct NameRow {
    QString guestIds;
    QString label;
};

// The piece's ticked name rows in the order of the names (platform::nameRowOrder).
DbRows<NameRow> tickedNames(const CDBConnection& db, qint64 stationeryId);
// The party the piece belongs to; no row when the piece is gone.
DbRow<qint64> pieceParty(const CDBConnection& db, qint64 stationeryId);

// Looks up the values of a party's name rows, reading only what the document holds.
class GuestLookup {
public:
    GuestLookup(const CDBConnection& db, qint64 partyId, const std::vector<Placeholder>& inDocument);

    // Every placeholder's value for one row: the label as the guest's name; each guest's menu
    // choice, and table and seat when seated (seat not 0), joined by ", " (a table named twice
    // in a row once). A guest id that is no number, or a look-up that fails, adds nothing.
    MergeValues valuesFor(const QString& label, const QString& guestIds);
    // How many table, seat and menu look-ups were made.
    int lookups() const { return m_lookups; }

private:
    const CDBConnection& m_db;
    qint64 m_partyId;
    bool m_menu = false;
    bool m_seating = false;
    int m_lookups = 0;
};

} // namespace rtf
