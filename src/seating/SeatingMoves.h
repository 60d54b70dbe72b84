#pragma once
#include "platform/CDBConnection.h"
#include "seating/SeatingModel.h"

#include <QString>
#include <optional>
#include <vector>

// Everything that rearranges a party's seating in memory: drops between the two trees, adding and
// removing tables, changing a table's number of seats. Each operation changes the model and says
// what the trees must show afterwards; the window only mirrors that.
namespace seating {

// The two trees of the seating window: guests waiting by family, and tables with their seats.
enum class Tree { Unseated = 0, Seated = 1 };

// The parts of a node key: "TBL07SET03" is seat 3 of table 7, "GST245" person 245, "GRP31"
// family 31. A seat key has ten characters, its first five are its table's key.
bool isTableKey(const QString& key);
bool isSeatKey(const QString& key);
bool isGuestKey(const QString& key);
bool isFamilyKey(const QString& key);
qint32 tableIdOf(const QString& tableOrSeatKey);
qint32 seatNumberOf(const QString& seatKey);
qint64 idOf(const QString& guestOrFamilyKey);

// A seat's text: its number in two digits and ":", then the guest's name. A single guest dropped
// from the unseated tree gets a blank before the name, as it always has; every other way none.
enum class NameSpacing { Direct, Blank };
QString seatText(qint32 seat, const QString& guestName = {}, NameSpacing spacing = NameSpacing::Direct);

// The first seat of `table`, in seat order, that nobody holds; 0 when none is free.
qint32 firstFreeSeat(const CTable& table);

// Whether a press on the node `key` of `tree` may start a drag: any family or guest waiting, and
// a seat that holds a guest; never a root, a table or a free seat.
bool startsDrag(Tree tree, const QString& key, const CTables& tables);

struct DropRequest {
    Tree source = Tree::Unseated;
    QString dragged; // key of the node the drag started on
    Tree target = Tree::Unseated;
    QString onto;    // key of the node dropped on; empty for empty space
};

enum class DropOutcome {
    Nothing,  // nothing changes
    Reselect, // dropped back on the tree it came from: the dragged node is selected again
    Refused,  // a message says why; nothing changes
    Changed,  // the seating changed: the trees follow `TreeUpdate`, then the refreshes run
};
enum class Refusal { None, NotHere, SeatTaken, NoSeats };

// What the trees must show after an operation changed the model.
struct TreeUpdate {
    std::vector<std::pair<QString, QString>> seatTexts; // seat key, its new text, in this order
    std::vector<qint64> seated;   // guests whose nodes leave the unseated tree
    std::vector<qint64> unseated; // guests that join the unseated tree, in this order
};

struct DropResult {
    DropOutcome outcome = DropOutcome::Nothing;
    Refusal refusal = Refusal::None;
    bool clearDropHighlight = false;
    TreeUpdate update;
};

// A drop of `request.dragged` onto `request.onto`. A family that does not fit the table is not
// seated at all, so a refusal never leaves part of a family behind.
DropResult drop(CGuests& guests, CTables& tables, const DropRequest& request);

// The lowest table number from 1 to 99 that no table has; 0 when all are taken.
qint32 nextTableNumber(const CTables& tables);
// A new table with that number, named "Table 03", with one free seat; null when all 99 exist.
CTable* addTable(CTables& tables);

// Unseats the guests of table `tableId` (seat 1 upwards) and removes the table. The unseated
// guests, in that order.
std::vector<qint64> removeTable(CGuests& guests, CTables& tables, qint32 tableId);

struct SeatCountChange {
    std::vector<qint64> unseated;     // from the highest seat down
    std::vector<QString> removedSeats; // seat keys, highest first
    std::vector<qint32> addedSeats;    // seat numbers, lowest first
};
// Gives the table `count` seats: lowering unseats the guests of the seats that go, raising adds
// free seats.
SeatCountChange setSeatCount(CGuests& guests, CTables& tables, qint32 tableId, int count);

// The number of seats a "# Seats" cell's text asks for: a number of digits and at most one point,
// rounded half to even (".5" 0, ".6" 1, "7." 7). Nothing for a text without a number ("", ".").
std::optional<int> seatCountFromText(const QString& text);

struct PartyEntry {
    qint64 partyId = 0;
    QString name;
};
// The event's parties by name.
DbRows<PartyEntry> listParties(const CDBConnection& db, qint64 eventId);

} // namespace seating
