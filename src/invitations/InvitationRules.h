#pragma once
#include "platform/CDBConnection.h"

#include <QString>
#include <functional>
#include <vector>

// Who of a family is invited to a party. A family has a PartyDetails row at a party exactly while
// one of its persons has an Invitees row there, and exactly one of those rows is "Primary": the
// first invited person in the family's order (primary person, partner or "Guest Of" placeholder,
// children by last and first name). Every save keeps both true, or writes nothing.
namespace invitations {

// One person cell of a family row.
struct PersonCell {
    qint64 guestId = 0;
    QString name;          // the display name; a cell without one is left as the database has it
    bool invited = false;  // the state the cell shows, which the save writes
};

// One family as the invitation grid shows it. `cells` are the person columns from "Primary Guest"
// on, in the family's order; a family without a partner has an empty cell in the partner's place,
// so that its first child stays under "Child".
struct FamilyRow {
    qint64 groupId = 0;
    QString lastName;
    std::vector<PersonCell> cells;
    bool changed = false; // a cell changed since the grid was filled: the party's names are stale
};

enum class SaveOutcome { Saved, Declined, Failed };

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Saved;
    DbResult result; // the database's reason when Failed
};

// Whether withdrawing a family's last invitation asks first. The bulk un-invitation asks once for
// every family, so its saves go ahead as if each family had been answered Yes.
enum class Withdrawal { Ask, Suppressed };

// A Yes/No question put to the user; true is Yes.
using AskQuestion = std::function<bool(const QString& question)>;

// What a family's row at a party holds that a withdrawal would lose.
struct FamilyAnswers {
    bool answered = false;  // RSVPd
    bool sentGifts = false; // gift received, a gift description, registry gifts or other gifts
};

// The question asked before a family's last invitation at a party is withdrawn.
QString withdrawalWarning(const QString& lastName, const FamilyAnswers& lost);

// Writes the invitations of one family row to the party, in one transaction (a savepoint when
// the caller has one open). When the save would delete a family row that holds an answer or gifts
// and `withdrawal` is Ask, `ask` gets the warning before anything is written; No writes nothing
// and comes back Declined. Withdrawing the family deletes its PartyDetails row with its gifts,
// hotel rooms and name rows, and recounts the registry quantities of its gifts.
SaveResult SaveFamilyRow(CDBConnection& db, qint64 partyId, const FamilyRow& row, Withdrawal withdrawal,
                         const AskQuestion& ask);

// Saves many family rows of the party as SaveFamilyRow saves each, in one transaction (a savepoint
// when the caller has one open): what is stored is read for all of them at once and the writes go
// through statements prepared once. A row whose withdrawal `ask` declines is passed over; the
// first failure writes nothing at all.
SaveResult SaveFamilyRows(CDBConnection& db, qint64 partyId, const std::vector<const FamilyRow*>& rows,
                          Withdrawal withdrawal, const AskQuestion& ask);

// Recomposes the party's formal and casual family names when any row carries the changed mark;
// both or neither are stored.
DbResult RefreshMergeNames(CDBConnection& db, qint64 partyId, const std::vector<FamilyRow>& rows);

} // namespace invitations
