#pragma once
#include "platform/CDBConnection.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// A name configuration: the option bits that say how the names of a family or a person are
// written, the word that joins two names and the text that stands for unnamed children.
namespace names {

namespace option {
inline constexpr qint32 PerFamily = 0x1;           // one name row per invited family
inline constexpr qint32 PerPerson = 0x2;           // one per invited person (only when PerFamily is clear)
inline constexpr qint32 FormalNames = 0x4;         // first names from GFName; clear: casual names
inline constexpr qint32 CasualNames = 0x8;         // stored by the dialog, never tested
inline constexpr qint32 Titles = 0x10;
inline constexpr qint32 FirstNames = 0x20;
inline constexpr qint32 OmitPartnerFirstName = 0x40; // with titles and a shared last name
inline constexpr qint32 LastNames = 0x80;
inline constexpr qint32 Suffixes = 0x100;
inline constexpr qint32 SeparateLines = 0x200;     // adults with different last names on lines of their own
inline constexpr qint32 ExcludeGuestOf = 0x400;    // leave out "Guest Of" placeholders
inline constexpr qint32 IncludeChildren = 0x800;
inline constexpr qint32 ChildrenOwnLine = 0x1000;
inline constexpr qint32 ChildNamesWhereEntered = 0x2000;
inline constexpr qint32 ChildrenAsFormat = 0x4000; // always ShowChildNamesAs
inline constexpr qint32 IncludeAddress = 0x8000;
inline constexpr qint32 IncludeCountry = 0x10000;  // only read with IncludeAddress
} // namespace option

// The formal names of a party's families always use this set; the party's own
// LabelConfiguration1 is not consulted.
inline constexpr qint32 FormalPartyOptions = 112629;
// The family label that the families window composes.
inline constexpr qint32 FamilyWindowLabelOptions = 114601;

static_assert(FormalPartyOptions
              == (option::PerFamily | option::FormalNames | option::Titles | option::FirstNames
                  | option::OmitPartnerFirstName | option::LastNames | option::Suffixes | option::SeparateLines
                  | option::ExcludeGuestOf | option::ChildrenOwnLine | option::ChildNamesWhereEntered
                  | option::IncludeAddress | option::IncludeCountry));
static_assert(FamilyWindowLabelOptions
              == (option::PerFamily | option::CasualNames | option::FirstNames | option::LastNames
                  | option::Suffixes | option::SeparateLines | option::ExcludeGuestOf | option::IncludeChildren
                  | option::ChildrenOwnLine | option::ChildNamesWhereEntered | option::IncludeAddress
                  | option::IncludeCountry));

struct NameConfig {
    qint32 options = 0;
    QString separator;        // used exactly as stored, never trimmed
    QString showChildNamesAs; // likewise
};

// Kinds of printed piece, passed as PaperType together with the piece's id.
enum class PaperKind { Envelope = 1, Label = 2, Stationery = 4, Party = 16 };

// The first kind k, in the order 1, 2, 4, 16, for which paperType equals (paperType & k): 0 is an
// envelope; 3, 5, 8 and every other value select none.
std::optional<PaperKind> paperKindOf(qint32 paperType);

// For the party kind, PaperID 1 means the formal names; any other value the casual ones.
inline constexpr qint64 FormalPaperId = 1;
inline constexpr qint64 CasualPaperId = 2;

struct NameConfigRead {
    DbResult result;
    NameConfig config;
};

// The configuration of a printed piece: the setup row of an envelope, label or stationery piece
// (paperId is its key), or for the party kind the Parties row of partyId (formal names with
// paperId 1, else casual). A kind that selects none, a missing row, or an option set, separator
// or children text without a value is a failure.
NameConfigRead readPieceConfig(const CDBConnection& db, qint32 paperType, qint64 paperId, qint64 partyId);

// The formal (paperId 1) or casual names configuration of a party.
NameConfigRead readPartyConfig(const CDBConnection& db, qint64 partyId, qint64 paperId);

// The stored configuration of an envelope, label or stationery piece as the name-configuration
// dialog edits it: a separator or children text without a value reads as empty text. A missing
// row, an option set without a value or the party kind is a failure.
NameConfigRead readPieceSetup(const CDBConnection& db, PaperKind kind, qint64 paperId);

// Stores the three values on the piece's setup row exactly as given.
DbResult writePieceSetup(CDBConnection& db, PaperKind kind, qint64 paperId, const NameConfig& config);

// The event's default configuration, used for family labels by the setup wizard and the import.
NameConfigRead readEventConfig(const CDBConnection& db, qint64 eventId);

} // namespace names
