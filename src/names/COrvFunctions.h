#pragma once
#include "names/NameConfig.h"
#include "platform/CDBConnection.h"

#include <QString>
#include <vector>

// The shared name functions. They hold no state and run every statement on the connection they
// are given, so their writes join a transaction the caller has open there (the setup wizard's);
// several writes of one call are undone together when one of them fails.
namespace names {

class COrvFunctions {
public:
    // Composes the family's label (names, then the address block when asked) and stores it in
    // GroupIDs.Label. A family without a person left by the options keeps its label. On failure
    // the family keeps its previous label; show the result with reportComposerError.
    DbResult CreateLabelForGroup(qint64 groupId, qint32 options, const QString& separator,
                                 const QString& showChildNamesAs, CDBConnection& cnnOrvelle) const;

    // The same for many families at once (the import's families, a whole wedding), reading the
    // families in one pass; all labels or none are stored. A family id that does not exist is
    // passed over, as CreateLabelForGroup passes it over.
    DbResult CreateLabelsForGroups(const std::vector<qint64>& groupIds, qint32 options, const QString& separator,
                                   const QString& showChildNamesAs, CDBConnection& cnnOrvelle) const;

    // Recomposes the family's formal (paperId 1) or casual (any other paperId) names at every party
    // of the event to which it is invited: the formal names with the fixed set 112629, the casual
    // ones with the party's LabelConfiguration2, both with the party's separator and children
    // text. All parties or none are rewritten.
    DbResult UpdateFamilyNames(qint64 groupId, qint64 paperId, qint64 eventId, CDBConnection& db) const;

    // UpdateFamilyNames for many families at once (a whole wedding): each party's invited families
    // and persons are read in one pass and the names written through one prepared statement. All
    // of it is stored or none; a family invited nowhere in the event is passed over.
    DbResult UpdateFamilyNamesForGroups(const std::vector<qint64>& groupIds, qint64 paperId, qint64 eventId,
                                        CDBConnection& db) const;

    // Regenerates the name rows of an envelope (paperType 1, or 0), label (2) or stationery piece
    // (4) of the party, paperId being its setup row, by the piece's name configuration: one row per
    // invited family (option 0x1) or per invited person (0x2, without 0x1); with neither the rows
    // stay as they are. Frozen rows are kept, and their family (per family) or person (per person)
    // gets no second row. For the party itself (16) the formal (paperId 1) or casual names of every
    // invited family are recomposed instead; per person nothing is done there.
    // All of one regeneration is stored or none of it: on failure the previous rows are still
    // there. Show a failure with reportComposerError.
    DbResult GetMergeNames(qint64 partyId, qint64 paperId, qint32 paperType, CDBConnection& db) const;

private:
    DbResult BuildGroupMergeNames(qint64 partyId, qint64 paperId, const NameConfig& config, PaperKind kind,
                                  CDBConnection& db) const;
    DbResult BuildGuestMergeNames(qint64 partyId, qint64 paperId, qint32 options, PaperKind kind,
                                  CDBConnection& db) const;
};

// The short display name of a family as invited to one party, from the first and last names of
// its invited persons: "John and Mary Smith", "John Smith and Mary Jones and Amy, Ben". Empty
// when nobody with a first name is invited, or when the names cannot be read.
QString GetPartyGroupNames(qint64 partyGroupId, const CDBConnection& db);

} // namespace names
