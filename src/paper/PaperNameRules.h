#pragma once
#include "paper/PageSetupRules.h"
#include "platform/CDBConnection.h"
#include "platform/TextLimits.h"

#include <QString>

// The names of a party's printed pieces. A piece's name is its type's description (envelope,
// label or stationery types); a party has a piece of a type when its setup table holds a row for
// the party and the type. Names compare without regard to case.
namespace paper {

struct PaperName {
    qint32 typeId = 0;
    QString name;
};

// The names of `kind`'s types that party `partyId` has no piece of, in the user's alphabetical
// order. A kind that is none reads nothing.
DbRows<PaperName> namesPartyLacks(const CDBConnection& db, qint64 partyId, PaperKind kind);

// How long a name of `kind` can be, as its type table holds it; no limit for a kind that is none.
platform::TextLimit nameLimit(const CDBConnection& db, PaperKind kind);

// What adding a name did: the name stored (trimmed), or the failure.
struct PaperNameAdded {
    QString name;
    DbResult result;
};

// Gives party `partyId` a piece named `typed` (trimmed): adds the type when no type has that name
// and the piece when the party has none of that type, in one transaction. A name the party has
// already adds nothing and still succeeds.
PaperNameAdded addPaperName(CDBConnection& db, qint64 partyId, PaperKind kind, const QString& typed);

} // namespace paper
