#pragma once
#include "paper/CDocument.h"
#include "paper/PaperKind.h"
#include "paper/PaperLengths.h"
#include "platform/CDBConnection.h"
#include "platform/EnvelopePlaces.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QSqlQuery;

// The page settings rows behind the page setup dialog: an envelope piece's row, a label sheet's
// row, and the sheet a stationery piece prints on several per sheet. The dialog holds what the user
// changes as pending values; these read them once when it opens and write them together on OK.
namespace paper {

// Where an envelope's two addresses print. Positions 0 automatic, 1 custom; the margins are stored
// in whole twips.
struct EnvelopePositions {
    qint32 contentPosition = 0;
    Length contentTopMargin;
    Length contentLeftMargin;
    qint32 returnAddressPosition = 0;
    Length returnTopMargin;
    Length returnLeftMargin;

    bool operator==(const EnvelopePositions&) const = default;
};

// The four positions of an envelope's addresses, as the page setup's boxes hold them.
enum class EnvelopeBox { ContentTop, ContentLeft, ReturnTop, ReturnLeft };

// What an address needs of the envelope beyond where it is placed: one line of it in its font
// across its lines, and a short line's width along them. The return address, the same on every
// envelope, needs its lines across them and the box it prints in along them (none: as `width`).
// The delivery addresses the envelopes hold, each measured as it prints in their font, with their
// first lines, judge where the two addresses meet.
struct AddressRoom {
    explicit AddressRoom(Length line = {}, Length width = Length::inches(1)) : line(line), width(width) {}

    Length line;
    Length width;
    int returnLines = 1;
    // How deep the return address's lines print, the gaps between them included.
    Length returnDepth;
    Length returnWidth;
    std::vector<platform::AddressMeasure> deliveries;
    QStringList deliveryNames;
    // The room from its top to the bottom edge the deepest delivery address needs, placed by hand
    // upright, to print whole at the smallest size it may print at (platform::placedDeliveryRoom);
    // none where the envelope holds no address.
    Length fittedRoom;
};
// The font the addresses of envelope piece `envelopeId` print in, as the envelopes window keeps
// it: "Arial" for an empty name, 8 points for no size; and the return address it stores.
struct AddressFont {
    QString name = QStringLiteral("Arial");
    double points = 8;
    bool bold = false;
    bool italic = false;
    QString returnAddress;
    // Every delivery address the envelope holds, printed or not, as it prints.
    QStringList deliveryAddresses;
};
DbRow<AddressFont> loadAddressFont(const CDBConnection& db, qint64 envelopeId);

// How far from its edge the position in `box` may lie on the envelope `settings` describe (its paper
// size, height, width and orientation, and its text angle), as it prints, with `room` left for the
// address (upright, with the foot its printed box keeps above the bottom edge); never below 0. The
// delivery address's top lies no lower than every address of the envelope prints whole at some size
// there, as the report then prints them (the deepest at the smallest size it may print at).
Length positionLimit(const CDocument& settings, EnvelopeBox box, const AddressRoom& room);
// The limit as a box of `unit` shows it (shownWithin), in whole twips as a typed length is taken:
// what the page setup accepts, so that the range it names is the range it takes.
Length shownPositionLimit(const CDocument& settings, EnvelopeBox box, const AddressRoom& room, Unit unit);
// The first position of an address placed by hand past its limit (as `unit` shows it, where given);
// none when all lie within.
std::optional<EnvelopeBox> positionOffEnvelope(const CDocument& settings, const EnvelopePositions& positions,
                                               const AddressRoom& room, std::optional<Unit> unit = std::nullopt);
// The first lines of the delivery addresses of `room` that print over the return address on the
// envelope as it prints, or less than a line from it, placed automatically or by hand, judged as the
// label report judges them (platform::deliveryMeetsReturn);
// where the envelope holds no address yet, one line `room.width` long stands for it and is named
// by an empty text. None without a return address.
QStringList deliveriesMeetingReturn(const CDocument& settings, const EnvelopePositions& positions, const AddressRoom& room);
// The sentence refusing those placements: naming the address, or the first of several.
QString deliveriesMeetingReturnText(const QStringList& over);
// The sentence refusing a position past its limit in the box `what`, in `unit`. The range ends at
// the last length the box steps to within the limit, and the sentence says how the envelope's size,
// as stored, parts into that range and the room the address keeps. `shown` is the envelope with
// its size as the unit names it (#10 is 104.775 mm. tall, as given in inches):
// "... from 0 to 91 mm. in the box "From top edge of envelope": the envelope is 104.775 mm. tall,
// and one line of the address needs 13.775 mm. of it."
QString positionRangeText(const CDocument& settings, const CDocument& shown, EnvelopeBox box, const AddressRoom& room,
                          Unit unit, const QString& what, const QLocale& locale = QLocale());

// The four margins of a page printed one per sheet, as the page setup's boxes hold them.
enum class MarginBox { Top, Bottom, Left, Right };
// Margins leave room on their page when the top and bottom together are less than its height, and
// the left and right less than its width, each sum and the page judged in whole twips, rounded once:
// margins given as typed are judged as typed. Where a pair leaves none, the box to change, one that
// can give room (the other margin alone leaves some): `changed` when it is one of that pair and can,
// else the one that can, else the larger of the two (the top or left one when equal), `changed`
// when neither can; none when both pairs leave room.
std::optional<MarginBox> marginWithoutRoom(const CDocument& page, std::optional<MarginBox> changed = std::nullopt);
// The sentence refusing the margins of `box`'s pair, naming the box `what`, lengths in `unit`: the
// margins' sum to the decimals they were typed to, the page's width and height as the caller gives
// them (as its unit names them).
QString marginRoomText(const CDocument& page, MarginBox box, Unit unit, const QString& what,
                       const QLocale& locale = QLocale());

// Reads envelope piece `envelopeId` into `settings` (printer, paper size and bin, unit,
// orientation, height, width, text angle) and `positions`. Fails with a whole sentence when the
// piece is missing or holds an orientation, unit or text angle outside its values.
DbResult loadEnvelope(const CDBConnection& db, qint64 envelopeId, CDocument& settings, EnvelopePositions& positions);
// The columns of an envelope's setup row that hold its page settings (printer, paper size and bin,
// unit, orientation, height, width, text angle) and positions, for a statement that reads them
// with more of the row; readEnvelopePage takes them from column `first` on, and checks nothing.
QString envelopePageColumns();
void readEnvelopePage(const QSqlQuery& row, int first, CDocument& settings, EnvelopePositions& positions);
// Writes the envelope's settings and positions in one transaction.
DbResult saveEnvelope(CDBConnection& db, qint64 envelopeId, const CDocument& settings,
                      const EnvelopePositions& positions);
// Who describes an envelope: the envelopes window on loading a piece ("4.125 in. x 9.5 in.", no
// orientation), or the page setup after OK ("   4.125 in.  x 9.5 in.", with the orientation).
enum class DescriptionForm { Window, PageSetup };
// The envelope's description in that form: its size, where the addresses go and, for the page
// setup, its orientation, one line each with CR LF between them, each length in `unit` to the
// decimals it needs, as the page setup shows it (the size as the caller gives it).
QString envelopeDescription(DescriptionForm form, const CDocument& settings, const EnvelopePositions& positions,
                            Unit unit, const QLocale& locale = QLocale());

// The columns of a label sheet's row (LabelDefinitions), for a statement that reads them with more;
// `table` names the sheets' table where the statement joins others ("d"). readSheet takes them from
// column `first` on into the sheet's values, its maker included, and checks nothing.
QString sheetColumns(const QString& table = {});
void readSheet(const QSqlQuery& row, int first, CDocument& settings);

struct LabelMaker {
    qint64 manufacturerId = 0;
    QString manufacturer;
};
// The label makers in the order they were added.
DbRows<LabelMaker> loadLabelMakers(const CDBConnection& db);
// The maker named `name` without its leading and trailing blanks: the stored one whatever its
// letter case, else a new one stored at once. Fails with a sentence for an empty name.
DbRow<LabelMaker> storeLabelMaker(CDBConnection& db, const QString& name);
// The maker's sheets offered for stationery several per sheet, in the order they were added, each
// as a record holding the sheet's values (its maker included).
DbRows<CDocument> loadCardSheets(const CDBConnection& db, qint64 manufacturerId);
// The maker of sheet `labelId`; 0 when the sheet is not stored or has none.
DbRow<qint64> makerOfSheet(const CDBConnection& db, qint64 labelId);

// Reads label sheet `labelId` into `settings` with `manufacturerId` as its maker. A sheet not
// stored yet (`isNew` comes back true) takes the table's defaults; it is added by saveLabelSheet
// only. Fails with a whole sentence for an orientation or unit outside its values.
DbResult loadLabelSheet(CDBConnection& db, qint64 labelId, qint64 manufacturerId, CDocument& settings,
                        bool& isNew);
// Writes the sheet's maker, printer, paper, part number, description, counts, unit, lengths,
// orientation and bin in one transaction, adding the sheet when `isNew`. `settings.LabelID` and
// `settings.DocID` become the sheet's id.
DbResult saveLabelSheet(CDBConnection& db, CDocument& settings, bool isNew);
// Writes the sheet a stationery piece prints on several per sheet: marked as such, with the
// piece's maker, part number, description, counts, unit, lengths, paper size and orientation.
// A `LabelID` of -1 adds the sheet; `settings.LabelID` becomes its id. A `LabelID` of 0 names no
// sheet and fails.
DbResult saveSheetForStationery(CDBConnection& db, CDocument& settings);

// The stored values a loaded piece must hold for the dialog to show it.
bool isOrientation(qint32 orientation);
bool isTextAngle(qint32 textAngle);

} // namespace paper
