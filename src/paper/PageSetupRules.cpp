/*
 * Holds the page setup rules for envelopes, label sheets and stationery sheets, together with
 * their database reads and writes. Envelope pieces move between EnvelopeSetup and a CDocument with
 * its EnvelopePositions. Label sheets live in LabelDefinitions: they are read through one shared
 * column list and reader, and written by writeSheet, which builds its INSERT or UPDATE from the
 * names of the bound parameters. The position and margin checks name the box that breaks a rule,
 * and build texts that give the allowed range in the unit shown. Lengths stay Length values until
 * bound: the envelope positions are stored as whole twips, the other lengths as twips with
 * fractions.
 */
#include "paper/PageSetupRules.h"

#include "paper/PaperText.h"
#include "platform/DbOutcome.h"
#include "platform/DbValues.h"
#include "platform/SheetGeometry.h"
#include "platform/TextValues.h"

#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace paper {
namespace {

constexpr qint32 PaperTypeEnvelope = 1;
constexpr qint32 PaperTypeLabelSheet = 2;
constexpr qint32 PaperTypeStationery = 8;

// True when paperType has no bit outside kind: 1 with kind 1 gives true, while 3 with kind 1 gives
// false.
bool applies(qint32 paperType, qint32 kind) { return paperType == (paperType & kind); }

// Twips with their fraction kept, for columns that take them.
QVariant stored(Length length) { return length.toTwips(); }
// A length of a column that holds whole twips.
QVariant storedWhole(Length length) { return length.wholeTwips(); }

// The orientation and unit every piece must hold for the dialog to show them.
DbResult checkOrientationAndUnit(const CDocument& settings, const QString& piece)
{
    // The message names the piece and the value it holds, so the user sees which row is out of
    // range.
    if (!isOrientation(settings.Orientation))
        return DbResult::failure(paperText("The %1 holds the orientation %2, which is neither portrait nor landscape. "
                                    "The page setup cannot be shown.")
                                     .arg(piece)
                                     .arg(settings.Orientation));
    if (!unitOf(settings.UnitsOfMeasure))
        return DbResult::failure(paperText("The %1 holds the unit of measure %2, which is neither inches nor millimeters. "
                                    "The page setup cannot be shown.")
                                     .arg(piece)
                                     .arg(settings.UnitsOfMeasure));
    // An empty result is success.
    return {};
}

// The trailing space lets a caller append its WHERE clause directly.
QString selectSheets() { return QStringLiteral("SELECT %1 FROM LabelDefinitions ").arg(sheetColumns()); }

// The values of a sheet row that both kinds of caller write, each bound under its column's name.
SqlParams sheetValues(const CDocument& settings)
{
    // Each name without its colon is the column it fills; writeSheet builds its statements from
    // that, so a key must match its column exactly.
    return {{QStringLiteral(":ManufacturerID"), settings.ManufacturerID},
            {QStringLiteral(":PartNumber"), settings.PartNumber},
            {QStringLiteral(":Description"), settings.Description},
            {QStringLiteral(":NumberAcross"), settings.NumberAcross},
            {QStringLiteral(":NumberDown"), settings.NumberDown},
            {QStringLiteral(":UnitsOfMeasure"), settings.UnitsOfMeasure},
            {QStringLiteral(":LabelHeight"), stored(settings.LabelHeight)},
            {QStringLiteral(":LabelWidth"), stored(settings.LabelWidth)},
            {QStringLiteral(":VPitch"), stored(settings.VPitch)},
            {QStringLiteral(":HPitch"), stored(settings.HPitch)},
            {QStringLiteral(":TopMargin"), stored(settings.TopMargin)},
            {QStringLiteral(":LeftMargin"), stored(settings.LeftMargin)},
            {QStringLiteral(":Height"), stored(settings.Height)},
            {QStringLiteral(":Width"), stored(settings.Width)},
            {QStringLiteral(":Orientation"), settings.Orientation}};
}

// Adds a sheet (the table's defaults in every column not in `values`) or updates sheet `labelId`,
// inside the caller's transaction; the id of the row written. The column names are this file's own.
DbRow<qint64> writeSheet(CDBConnection& db, qint64 labelId, bool add, const SqlParams& values)
{
    QStringList columns;
    QStringList names;
    QStringList sets;
    for (const auto& value : values) {
        // Dropping the colon gives the column: ":PartNumber" becomes the column PartNumber and the
        // assignment "PartNumber = :PartNumber".
        const QString column = value.first.mid(1);
        columns << column;
        names << value.first;
        sets << QStringLiteral("%1 = %2").arg(column, value.first);
    }
    DbRow<qint64> written;
    if (add) {
        written.result = db.exec(QStringLiteral("INSERT INTO LabelDefinitions (%1) VALUES (%2)")
                                     .arg(columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))),
                                 values);
        // The new id is read only after a successful insert; on failure the row stays empty.
        if (written.result)
            written.row = db.lastInsertId();
        return written;
    }
    SqlParams params = values;
    // The id is bound only for the WHERE clause; it is not in the assignments, so the row's
    // LabelID is never rewritten.
    params.emplace_back(QStringLiteral(":labelId"), labelId);
    int changed = 0;
    written.result = db.exec(QStringLiteral("UPDATE LabelDefinitions SET %1 WHERE LabelID = :labelId")
                                 .arg(sets.join(QStringLiteral(", "))),
                             params, changed);
    // No changed row means the sheet is gone, which is reported as a failure instead of a silent
    // success.
    if (written.result && changed == 0)
        written.result = DbResult::failure(paperText("The label sheet %1 is no longer in the database.").arg(labelId));
    if (written.result)
        written.row = labelId;
    return written;
}

} // namespace

// Checked in order envelope, label sheet, stationery, the first match winning: 2 gives LabelSheet,
// 8 gives Stationery, and a value mixing two kinds, such as 3, gives None.
PaperKind paperKindOf(qint32 paperType)
{
    if (applies(paperType, PaperTypeEnvelope))
        return PaperKind::Envelope;
    if (applies(paperType, PaperTypeLabelSheet))
        return PaperKind::LabelSheet;
    if (applies(paperType, PaperTypeStationery))
        return PaperKind::Stationery;
    return PaperKind::None;
}

bool isOrientation(qint32 orientation) { return orientation == 1 || orientation == 2; }
bool isTextAngle(qint32 textAngle) { return textAngle == 0 || textAngle == 90; }

namespace {

platform::EnvelopeEdge edgeOf(EnvelopeBox box)
{
    // Top boxes measure their position from the top edge; left boxes measure from the left edge.
    const bool top = box == EnvelopeBox::ContentTop || box == EnvelopeBox::ReturnTop;
    return top ? platform::EnvelopeEdge::Top : platform::EnvelopeEdge::Left;
}

// The envelope as it prints. A driver's size shows its height and width as the orientation turns
// them; a size of the envelope's own is turned on the page by a landscape orientation.
std::pair<Length, Length> printedSize(const CDocument& settings)
{
    // Only a size of the envelope's own, printed landscape, swaps the pair: Height 4 in. and Width
    // 9 in. print 4 in. wide and 9 in. tall. A driver's size keeps Width then Height.
    const bool turned = settings.PaperSize >= platform::FirstOwnPaperSize && settings.Orientation == 2;
    return turned ? std::pair{settings.Height, settings.Width} : std::pair{settings.Width, settings.Height};
}

bool isTop(EnvelopeBox box) { return box == EnvelopeBox::ContentTop || box == EnvelopeBox::ReturnTop; }

// The length a box's position runs along, measured on the envelope as it prints, with the text
// turned when the angle is not 0.
Length spanOf(const CDocument& settings, EnvelopeBox box)
{
    const auto [width, height] = printedSize(settings);
    return platform::envelopeSpan(edgeOf(box), width, height, settings.TextAngle != 0);
}

} // namespace

DbRow<AddressFont> loadAddressFont(const CDBConnection& db, qint64 envelopeId)
{
    DbRow<AddressFont> font = db.readRow(
        QStringLiteral("SELECT FontName, FontSize, FontBold, FontItalic, ReturnAddress FROM EnvelopeSetup WHERE EnvelopeID = :id"),
        {{QStringLiteral(":id"), envelopeId}}, [](const QSqlQuery& row) {
            AddressFont font;
            // A blank font name falls back to Arial.
            font.name = db::toText(row.value(0)).trimmed();
            if (font.name.isEmpty())
                font.name = QStringLiteral("Arial");
            const double points = row.value(1).toDouble();
            // A size of 0 or less, or one that is not a number, falls back to 8 points.
            font.points = points > 0 ? points : 8;
            font.bold = db::toBool(row.value(2));
            font.italic = db::toBool(row.value(3));
            font.returnAddress = db::toText(row.value(4));
            return font;
        });
    // A piece that is missing comes back with success and no row; its addresses are then never
    // read.
    if (!font.result || !font.row)
        return font;
    const DbRows<QString> addresses =
        db.readRows(QStringLiteral("SELECT Label FROM EnvelopeText WHERE EnvelopeID = :id"), {{QStringLiteral(":id"), envelopeId}},
                    [](const QSqlQuery& row) { return text::printedLines(db::toText(row.value(0))); });
    if (!addresses.result) {
        // A failure of the address read is returned alongside the font that was already read.
        font.result = addresses.result;
        return font;
    }
    for (const QString& address : addresses.rows)
        if (!address.isEmpty())
            font.row->deliveryAddresses << address;
    return font;
}

Length positionLimit(const CDocument& settings, EnvelopeBox box, const AddressRoom& room)
{
    // The top runs across the lines of the address, the left along them. Upright, the box an
    // address is printed in stops short of the bottom edge.
    const bool sender = box == EnvelopeBox::ReturnTop || box == EnvelopeBox::ReturnLeft;
    // A top box needs the depth of its lines: a return address of 3 lines at 200 twips needs 600,
    // and any other top box one line. A left box needs the return address's width when it is
    // known, and the address width otherwise.
    Length needed = isTop(box) ? room.line * (sender ? std::max(room.returnLines, 1) : 1)
                               : (sender && room.returnWidth > Length() ? room.returnWidth : room.width);
    if (isTop(box) && settings.TextAngle == 0)
        needed += box == EnvelopeBox::ContentTop ? room.line + platform::DeliveryAddressFoot : platform::ReturnAddressFoot;
    // Every address must print whole at some size: the deepest at the smallest decides, whether
    // that needs less room than a line at the set size or more.
    if (box == EnvelopeBox::ContentTop && settings.TextAngle == 0 && room.fittedRoom > Length())
        needed = room.fittedRoom;
    // Never below zero: a span of 5760 twips with 600 needed gives 5160, and a need larger than
    // the span gives 0.
    return std::max(spanOf(settings, box) - needed, Length());
}

// The limit as the box shows it in the unit, then taken to the nearest whole twip, so a typed end
// of the range is accepted.
Length shownPositionLimit(const CDocument& settings, EnvelopeBox box, const AddressRoom& room, Unit unit)
{
    // In whole twips, as a typed length is taken: the end named, typed, is taken.
    return Length::twips(std::nearbyint(shownWithin(positionLimit(settings, box, room), unit).toTwips()));
}

// Gives the first box, in the order content top, content left, return top, return left, that is
// placed by hand and lies below 0 or past its limit; automatically placed boxes are never checked.
std::optional<EnvelopeBox> positionOffEnvelope(const CDocument& settings, const EnvelopePositions& positions,
                                               const AddressRoom& room, std::optional<Unit> unit)
{
    const std::pair<EnvelopeBox, Length> placed[] = {
        {EnvelopeBox::ContentTop, positions.contentTopMargin},
        {EnvelopeBox::ContentLeft, positions.contentLeftMargin},
        {EnvelopeBox::ReturnTop, positions.returnTopMargin},
        {EnvelopeBox::ReturnLeft, positions.returnLeftMargin},
    };
    for (const auto& [box, position] : placed) {
        const bool content = box == EnvelopeBox::ContentTop || box == EnvelopeBox::ContentLeft;
        const bool byHand = (content ? positions.contentPosition : positions.returnAddressPosition) != 0;
        // With a unit, the limit is the one the box shows; without one, the exact limit is used.
        const Length limit = unit ? shownPositionLimit(settings, box, room, *unit) : positionLimit(settings, box, room);
        if (byHand && (position < Length() || position > limit))
            return box;
    }
    return std::nullopt;
}

QStringList deliveriesMeetingReturn(const CDocument& settings, const EnvelopePositions& positions, const AddressRoom& room)
{
    // Without a measured return width there is nothing to compare against, so no delivery is
    // reported.
    if (room.returnWidth <= Length())
        return {};
    const auto [width, height] = printedSize(settings);
    const platform::EnvelopeAddressPlaces places{width,
                                                 height,
                                                 settings.TextAngle != 0,
                                                 positions.contentPosition == 0,
                                                 positions.contentTopMargin,
                                                 positions.contentLeftMargin,
                                                 positions.returnAddressPosition == 0,
                                                 positions.returnTopMargin,
                                                 positions.returnLeftMargin,
                                                 room.line};
    // The sender's box is narrowed by the slack and holds at least one line.
    const platform::AddressMeasure sender{room.returnWidth - platform::AddressBoxSlack, std::max(room.returnLines, 1),
                                          room.returnDepth};
    if (room.deliveries.empty())
        return platform::deliveryMeetsReturn(places, {room.width, 1, Length()}, sender) ? QStringList{QString()} : QStringList{};
    QStringList over;
    for (std::size_t i = 0; i < room.deliveries.size(); ++i)
        if (platform::deliveryMeetsReturn(places, room.deliveries[i], sender))
            over << room.deliveryNames.value(static_cast<qsizetype>(i));
    return over;
}

QString deliveriesMeetingReturnText(const QStringList& over)
{
    const QString apart = paperText("Please place the two addresses at least a line apart.");
    // Several envelopes are counted, and only the first one is named.
    if (over.size() > 1)
        return paperText("The delivery addresses of %1 envelopes, the first \"%2\", print over or too close to the return "
                         "address.  %3")
            .arg(QString::number(over.size()), over.first(), apart);
    if (over.size() == 1 && !over.first().isEmpty())
        return paperText("The delivery address of \"%1\" prints over or too close to the return address.  %2")
            .arg(over.first(), apart);
    // One unnamed delivery, or an empty list, gets the general wording.
    return paperText("The delivery address is placed over or too close to the return address.  %1").arg(apart);
}

QString positionRangeText(const CDocument& settings, const CDocument& shown, EnvelopeBox box, const AddressRoom& room,
                          Unit unit, const QString& what, const QLocale& locale)
{
    // The size as stored, to the decimals it needs, and the range's end as the box steps; the room
    // said is what lies between, so that the numbers add up as shown.
    const Length span = asTyped(spanOf(shown, box), unit);
    // Both lengths are taken as the box shows them, so span minus the upper end matches the
    // numbers the user reads.
    const Length upTo = shownWithin(positionLimit(settings, box, room), unit);
    const auto text = [&](Length length) { return typedText(length, unit, locale) + QLatin1Char(' ') + unitCaption(unit); };
    const QString kept = text(std::max(span - upTo, Length()));
    // Turned text measures its top across the envelope's width, its left up its height.
    const bool tall = isTop(box) == (settings.TextAngle == 0);
    const QString size = tall ? paperText("the envelope is %1 tall").arg(text(span)) : paperText("the envelope is %1 wide").arg(text(span));
    // A return address of several lines says how much its lines need together, for example 3
    // lines.
    if (box == EnvelopeBox::ReturnTop && room.returnLines > 1)
        return paperText("Please enter a length from 0 to %1 in the box \"%2\": %3, and the %4 lines of the return address "
                  "need %5 of it.")
            .arg(text(upTo), what, size)
            .arg(room.returnLines)
            .arg(kept);
    // Where the addresses print smaller to stand there, the room is theirs, not one line's.
    const bool fitted = box == EnvelopeBox::ContentTop && settings.TextAngle == 0 && room.fittedRoom > Length() &&
                        room.fittedRoom != room.line * 2 + platform::DeliveryAddressFoot;
    // Left boxes always get the wording of the whole address.
    return isTop(box) && !fitted
               ? paperText("Please enter a length from 0 to %1 in the box \"%2\": %3, and one line of the address needs %4 of it.")
                     .arg(text(upTo), what, size, kept)
               : paperText("Please enter a length from 0 to %1 in the box \"%2\": %3, and the address needs %4 of it.")
                     .arg(text(upTo), what, size, kept);
}

namespace {

bool isDown(MarginBox box) { return box == MarginBox::Top || box == MarginBox::Bottom; }

// Whole twips of a sum of typed lengths, taken first to the nearest millionth of a twip: a decimal
// that binary fractions only approach never rounds the wrong way at a half.
long long judgedTwips(Length length)
{
    // Taking the sum to the nearest millionth first makes a total computed as 1439.4999999 twips
    // read as 1439.5 before it is taken to whole twips.
    constexpr double Millionths = 1e6;
    return Length::twips(std::nearbyint(length.toTwips() * Millionths) / Millionths).wholeTwips();
}

// Margins of `total` leave room on a page `paper` long: judged in whole twips, each rounded once.
bool leavesRoom(Length total, Length paper) { return judgedTwips(total) < judgedTwips(paper); }

} // namespace

// Gives the margin box to correct when a pair of margins fills its page, or nothing when both
// pairs leave room; only the first pair found full decides.
std::optional<MarginBox> marginWithoutRoom(const CDocument& page, std::optional<MarginBox> changed)
{
    const struct {
        MarginBox first, second;
        Length firstMargin, secondMargin, paper;
    } pairs[] = {
        {MarginBox::Top, MarginBox::Bottom, page.TopMargin, page.BottomMargin, page.Height},
        {MarginBox::Left, MarginBox::Right, page.LeftMargin, page.RightMargin, page.Width},
    };
    // The changed box's pair first: it is the one the user is at.
    const bool changedAcross = changed && !isDown(*changed);
    for (int i = 0; i < 2; ++i) {
        // Top and bottom are checked first, unless the changed box is left or right.
        const auto& pair = pairs[changedAcross ? 1 - i : i];
        if (leavesRoom(pair.firstMargin + pair.secondMargin, pair.paper))
            continue;
        // A box gives room when the other margin alone leaves some; one of 0 never does.
        const bool firstGives = leavesRoom(pair.secondMargin, pair.paper);
        const bool secondGives = leavesRoom(pair.firstMargin, pair.paper);
        // The changed box is chosen when lowering it can help, since the other margin alone leaves
        // room, or when lowering the other cannot help either.
        if (changed && *changed == pair.first && (firstGives || !secondGives))
            return *changed;
        if (changed && *changed == pair.second && (secondGives || !firstGives))
            return *changed;
        // Without a changed box in the pair, the box whose lowering helps is chosen: a top of 12
        // in. and a bottom of 1 in. on an 11 in. page gives Top.
        if (firstGives != secondGives)
            return firstGives ? pair.first : pair.second;
        // When both boxes can help, or neither can, the larger margin is chosen, and a tie goes to
        // the first box.
        return pair.secondMargin > pair.firstMargin ? pair.second : pair.first;
    }
    return std::nullopt;
}

QString marginRoomText(const CDocument& page, MarginBox box, Unit unit, const QString& what, const QLocale& locale)
{
    // The margins summed as typed, to the decimals typed: never a sum of lengths rounded each,
    // which may read as the page it is past.
    const auto text = [&](Length length) { return typedText(length, unit, locale) + QLatin1Char(' ') + unitCaption(unit); };
    const auto texts = [&](Length one, Length other, Length paper) {
        // Each margin is taken as typed before summing, and the page's length is given as stored.
        return std::pair{text(asTyped(one, unit) + asTyped(other, unit)), text(paper)};
    };
    if (isDown(box)) {
        const auto [margins, height] = texts(page.TopMargin, page.BottomMargin, page.Height);
        return paperText("The top and bottom margins together (%1) leave no room on the page, which is %2 tall.  "
                  "Please enter a smaller \"%3\".")
            .arg(margins, height, what);
    }
    const auto [margins, width] = texts(page.LeftMargin, page.RightMargin, page.Width);
    return paperText("The left and right margins together (%1) leave no room on the page, which is %2 wide.  "
              "Please enter a smaller \"%3\".")
        .arg(margins, width, what);
}

QString envelopePageColumns()
{
    // The order readEnvelopePage reads by index; the two must change together.
    return QStringLiteral("PrinterName, PaperSize, UnitsOfMeasure, Orientation, Height, Width, TextAngle, PaperBin, "
                          "ContentPosition, ContentTopMargin, ContentLeftMargin, ReturnAddressPosition, "
                          "ReturnTopMargin, ReturnLeftMargin");
}

void readEnvelopePage(const QSqlQuery& row, int first, CDocument& settings, EnvelopePositions& positions)
{
    // The index is offset by `first`, so these columns can follow others in a select.
    const auto column = [&](int index) { return row.value(first + index); };
    settings.PrinterName = db::toText(column(0));
    settings.PaperSize = column(1).toInt();
    settings.UnitsOfMeasure = column(2).toInt();
    settings.Orientation = column(3).toInt();
    settings.Height = storedLength(column(4));
    settings.Width = storedLength(column(5));
    settings.TextAngle = column(6).toInt();
    settings.PaperBin = column(7).toInt();
    // In column order: the content flag with its top and left, then the return flag with its top
    // and left.
    positions = {column(8).toInt(), storedLength(column(9)),  storedLength(column(10)),
                 column(11).toInt(), storedLength(column(12)), storedLength(column(13))};
}

DbResult loadEnvelope(const CDBConnection& db, qint64 envelopeId, CDocument& settings, EnvelopePositions& positions)
{
    // Reads into a separate copy, so `settings` and `positions` stay untouched on every failure.
    const auto read = db.readRow(
        QStringLiteral("SELECT %1 FROM EnvelopeSetup WHERE EnvelopeID = :id").arg(envelopePageColumns()),
        {{QStringLiteral(":id"), envelopeId}}, [](const QSqlQuery& row) {
            std::pair<CDocument, EnvelopePositions> loaded;
            readEnvelopePage(row, 0, loaded.first, loaded.second);
            return loaded;
        });
    if (!read.result)
        return read.result;
    // A missing piece is a failure, not an empty success.
    if (!read.row)
        return DbResult::failure(paperText("The envelope piece %1 is no longer in the database.").arg(envelopeId));
    const CDocument& loaded = read.row->first;
    if (const DbResult checked = checkOrientationAndUnit(loaded, paperText("envelope piece")); !checked)
        return checked;
    if (!isTextAngle(loaded.TextAngle))
        return DbResult::failure(paperText("The envelope piece holds the text angle %1, which is neither 0 nor 90 degrees. "
                                    "The page setup cannot be shown.")
                                     .arg(loaded.TextAngle));
    // Only the page fields are copied over; the other fields of `settings`, such as those of a
    // label sheet, keep their values.
    settings.PrinterName = loaded.PrinterName;
    settings.PaperSize = loaded.PaperSize;
    settings.UnitsOfMeasure = loaded.UnitsOfMeasure;
    settings.Orientation = loaded.Orientation;
    settings.Height = loaded.Height;
    settings.Width = loaded.Width;
    settings.TextAngle = loaded.TextAngle;
    settings.PaperBin = loaded.PaperBin;
    positions = read.row->second;
    return {};
}

DbResult saveEnvelope(CDBConnection& db, qint64 envelopeId, const CDocument& settings,
                      const EnvelopePositions& positions)
{
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    // The positions are bound as whole twips and the other lengths with their fraction; the
    // failure passed last names a missing piece.
    const DbResult written = platform::execOnRow(
        db,
        QStringLiteral("UPDATE EnvelopeSetup SET PrinterName = :printer, TextAngle = :angle, PaperSize = :size, "
                       "Height = :height, Width = :width, Orientation = :orientation, UnitsOfMeasure = :units, "
                       "PaperBin = :bin, ContentPosition = :content, ContentTopMargin = :contentTop, "
                       "ContentLeftMargin = :contentLeft, ReturnAddressPosition = :return, "
                       "ReturnTopMargin = :returnTop, ReturnLeftMargin = :returnLeft WHERE EnvelopeID = :id"),
        {{QStringLiteral(":printer"), settings.PrinterName},
         {QStringLiteral(":angle"), settings.TextAngle},
         {QStringLiteral(":size"), settings.PaperSize},
         {QStringLiteral(":height"), stored(settings.Height)},
         {QStringLiteral(":width"), stored(settings.Width)},
         {QStringLiteral(":orientation"), settings.Orientation},
         {QStringLiteral(":units"), settings.UnitsOfMeasure},
         {QStringLiteral(":bin"), settings.PaperBin},
         {QStringLiteral(":content"), positions.contentPosition},
         {QStringLiteral(":contentTop"), storedWhole(positions.contentTopMargin)},
         {QStringLiteral(":contentLeft"), storedWhole(positions.contentLeftMargin)},
         {QStringLiteral(":return"), positions.returnAddressPosition},
         {QStringLiteral(":returnTop"), storedWhole(positions.returnTopMargin)},
         {QStringLiteral(":returnLeft"), storedWhole(positions.returnLeftMargin)},
         {QStringLiteral(":id"), envelopeId}},
        DbResult::failure(paperText("The envelope piece %1 is no longer in the database.").arg(envelopeId)));
    if (!written)
        return written;
    // The commit's own result is returned, so a failed commit is reported too.
    return transaction.commit();
}

namespace {

// What tells the two descriptions apart; everything else they share.
struct DescriptionWording {
    // The placeholders are filled as height, then width, then unit caption.
    const char* dimensions; // %1 height, %2 width, %3 the unit
    const char* inches;
    const char* millimetres;
    bool orientation;
    // Only the window form ends with an empty line after a hand-placed return address.
    bool breakAfterPlacedReturn; // each margin line of a return address placed by hand ends a line
};

const DescriptionWording& wordingOf(DescriptionForm form)
{
    // The window form reads "4.125 in. x 9.5 in.", while the page setup form reads "   4.125 in.
    // x 9.5 in.".
    static const DescriptionWording window{"%1%3 x %2%3", " in.", " mm", false, true};
    static const DescriptionWording pageSetup{"   %1 %3  x %2 %3", "in.", "mm.", true, false};
    return form == DescriptionForm::Window ? window : pageSetup;
}

} // namespace

QString envelopeDescription(DescriptionForm form, const CDocument& settings, const EnvelopePositions& positions,
                            Unit unit, const QLocale& locale)
{
    const DescriptionWording& wording = wordingOf(form);
    // The caption is chosen from the unit passed in, not from the settings' stored unit.
    const QString caption = QLatin1String(unit == Unit::Inches ? wording.inches : wording.millimetres);
    // Each length to the decimals it needs: 90 twips is 0.0625 in., not 0.062.
    const auto shown = [&](Length length) { return typedText(length, unit, locale); };
    const auto margins = [&](QStringList& lines, Length top, Length left) {
        lines << paperText("   Top Margin: ") + shown(top) + caption << paperText("   Left Margin: ") + shown(left) + caption;
    };
    QStringList lines;
    lines << paperText("Envelope Dimensions:")
          << QLatin1String(wording.dimensions).arg(shown(settings.Height), shown(settings.Width), caption)
          << paperText("Label Postion:");
    // A content position of 0 is automatic, and anything else means placed by hand, which shows
    // its margins.
    if (positions.contentPosition == 0)
        lines << paperText("   Auto Position (Centered)");
    else
        margins(lines, positions.contentTopMargin, positions.contentLeftMargin);
    lines << paperText("Return Address Position:");
    const bool returnPlaced = positions.returnAddressPosition != 0;
    if (returnPlaced)
        margins(lines, positions.returnTopMargin, positions.returnLeftMargin);
    else
        lines << paperText("   Auto Position (Top Left)");
    // The page setup form shows the orientation: 1 is portrait and every other value landscape.
    if (wording.orientation)
        lines << (settings.Orientation == 1 ? paperText("Orientation: Portrait") : paperText("Orientation: Landscape"));
    else if (returnPlaced && wording.breakAfterPlacedReturn)
        lines << QString();
    // The lines are joined with CR LF, so the window form's empty last line leaves the text ending
    // in a line break.
    return lines.join(QStringLiteral("\r\n"));
}

QString sheetColumns(const QString& table)
{
    // An empty table name leaves the columns unqualified; a name such as LabelDefinitions
    // qualifies each one for a join.
    const QString prefix = table.isEmpty() ? QString() : table + QLatin1Char('.');
    return QStringLiteral("%1LabelID, %1ManufacturerID, %1PartNumber, %1Description, %1LabelHeight, %1LabelWidth, "
                          "%1NumberAcross, %1NumberDown, %1TopMargin, %1LeftMargin, %1HPitch, %1VPitch, "
                          "%1Orientation, %1PrinterName, %1PaperSize, %1PaperBin, %1Width, %1Height, %1UnitsOfMeasure")
        .arg(prefix);
}

void readSheet(const QSqlQuery& row, int first, CDocument& settings)
{
    // Indexes follow sheetColumns, offset by `first`; the two must change together.
    const auto column = [&](int index) { return row.value(first + index); };
    settings.LabelID = column(0).toLongLong();
    settings.ManufacturerID = column(1).toLongLong();
    settings.PartNumber = db::toText(column(2));
    settings.Description = db::toText(column(3));
    settings.LabelHeight = storedLength(column(4));
    settings.LabelWidth = storedLength(column(5));
    settings.NumberAcross = column(6).toInt();
    settings.NumberDown = column(7).toInt();
    settings.TopMargin = storedLength(column(8));
    settings.LeftMargin = storedLength(column(9));
    settings.HPitch = storedLength(column(10));
    settings.VPitch = storedLength(column(11));
    settings.Orientation = column(12).toInt();
    settings.PrinterName = db::toText(column(13));
    settings.PaperSize = column(14).toInt();
    settings.PaperBin = column(15).toInt();
    settings.Width = storedLength(column(16));
    settings.Height = storedLength(column(17));
    settings.UnitsOfMeasure = column(18).toInt();
}

DbRows<LabelMaker> loadLabelMakers(const CDBConnection& db)
{
    // Ordered by id, so makers appear in the order they were added.
    return db.readRows(QStringLiteral("SELECT ManufacturerID, Manufacturer FROM LabelManufacturers ORDER BY ManufacturerID"),
                       {}, [](const QSqlQuery& row) {
                           return LabelMaker{row.value(0).toLongLong(), db::toText(row.value(1))};
                       });
}

DbRow<LabelMaker> storeLabelMaker(CDBConnection& db, const QString& name)
{
    DbRow<LabelMaker> maker;
    // An empty or blank name is refused before any read.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        maker.result = DbResult::failure(paperText("Please enter the name of the label manufacturer."));
        return maker;
    }
    // The name column compares without regard to case, so " acme " finds "Acme".
    const QString find = QStringLiteral("SELECT ManufacturerID, Manufacturer FROM LabelManufacturers "
                                        "WHERE Manufacturer = :name ORDER BY ManufacturerID LIMIT 1");
    const SqlParams byName{{QStringLiteral(":name"), trimmed}};
    const auto read = [](const QSqlQuery& row) { return LabelMaker{row.value(0).toLongLong(), db::toText(row.value(1))}; };
    // An existing maker is returned with its stored spelling, so no second row with the same name
    // is added.
    maker = db.readRow(find, byName, read);
    if (!maker.result || maker.row)
        return maker;
    // Only when no maker has the name is a row inserted, carrying the trimmed name.
    maker.result = db.exec(QStringLiteral("INSERT INTO LabelManufacturers (Manufacturer) VALUES (:name)"), byName);
    if (maker.result)
        maker.row = LabelMaker{db.lastInsertId(), trimmed};
    return maker;
}

DbRows<CDocument> loadCardSheets(const CDBConnection& db, qint64 manufacturerId)
{
    // Only sheets of this maker that are marked as tent cards are returned.
    return db.readRows(selectSheets() + QStringLiteral("WHERE ManufacturerID = :maker AND TentCard = :yes ORDER BY LabelID"),
                       {{QStringLiteral(":maker"), manufacturerId}, {QStringLiteral(":yes"), db::yesNo(true)}},
                       [](const QSqlQuery& row) {
                           CDocument sheet;
                           readSheet(row, 0, sheet);
                           return sheet;
                       });
}

DbRow<qint64> makerOfSheet(const CDBConnection& db, qint64 labelId)
{
    DbRow<qint64> maker = db.readRow(
        QStringLiteral("SELECT LabelManufacturers.ManufacturerID FROM LabelManufacturers INNER JOIN LabelDefinitions "
                       "ON LabelManufacturers.ManufacturerID = LabelDefinitions.ManufacturerID "
                       "WHERE LabelDefinitions.LabelID = :id"),
        {{QStringLiteral(":id"), labelId}}, [](const QSqlQuery& row) { return row.value(0).toLongLong(); });
    // A sheet that is missing, or whose maker row is missing, since the join is inner, gives maker
    // 0 with success.
    if (maker.result && !maker.row)
        maker.row = 0;
    return maker;
}

DbResult loadLabelSheet(CDBConnection& db, qint64 labelId, qint64 manufacturerId, CDocument& settings,
                        bool& isNew)
{
    // Starts from the caller's settings, so the fields a sheet row lacks keep their values, and
    // `settings` changes only once every step has succeeded.
    CDocument loaded = settings;
    const SqlParams byId{{QStringLiteral(":id"), labelId}};
    auto read = db.readRow(selectSheets() + QStringLiteral("WHERE LabelID = :id"), byId, [&](const QSqlQuery& row) {
        readSheet(row, 0, loaded);
        return true;
    });
    if (!read.result)
        return read.result;
    // Set before the later steps, so it holds even when one of them then fails.
    isNew = !read.row;
    if (isNew) {
        // A new sheet starts from the table's defaults, read from a row that is added and taken
        // back at once: the sheet is stored only when the dialog is confirmed.
        DbTransaction trial(db);
        if (!trial.active())
            return trial.result();
        if (const DbResult added = db.exec(QStringLiteral("INSERT INTO LabelDefinitions (ManufacturerID) "
                                                                "VALUES (:maker)"),
                                                 {{QStringLiteral(":maker"), manufacturerId}});
            !added)
            return added;
        // The id the trial insert was given, which the read of defaults needs before the insert is
        // undone.
        const SqlParams added{{QStringLiteral(":id"), db.lastInsertId()}};
        read = db.readRow(selectSheets() + QStringLiteral("WHERE LabelID = :id"), added, [&](const QSqlQuery& row) {
            readSheet(row, 0, loaded);
            return true;
        });
        // Taken back whatever the read gave, so no row remains.
        trial.rollback();
        if (!read.result)
            return read.result;
        // LabelID 0 marks the sheet as not yet stored.
        loaded.LabelID = 0;
    }
    // The table's defaults must pass the same orientation and unit check as a stored sheet.
    if (const DbResult checked = checkOrientationAndUnit(loaded, paperText("label sheet")); !checked)
        return checked;
    // The chosen maker always wins over the one read from the row.
    loaded.ManufacturerID = manufacturerId;
    settings = loaded;
    return {};
}

DbResult saveLabelSheet(CDBConnection& db, CDocument& settings, bool isNew)
{
    SqlParams values = sheetValues(settings);
    // The printer, size and bin are written only on this path; the stationery save leaves those
    // columns as they are.
    values.emplace_back(QStringLiteral(":PrinterName"), settings.PrinterName);
    values.emplace_back(QStringLiteral(":PaperSize"), settings.PaperSize);
    values.emplace_back(QStringLiteral(":PaperBin"), settings.PaperBin);
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    const DbRow<qint64> written = writeSheet(db, settings.LabelID, isNew, values);
    if (!written.result)
        return written.result;
    if (const DbResult committed = transaction.commit(); !committed)
        return committed;
    // Both ids are updated only after a successful commit, so a new sheet takes its new id only
    // once it is stored.
    settings.LabelID = *written.row;
    settings.DocID = *written.row;
    return {};
}

DbResult saveSheetForStationery(CDBConnection& db, CDocument& settings)
{
    // LabelID 0 means no sheet was chosen, and nothing is written.
    if (settings.LabelID == 0)
        return DbResult::failure(paperText("Please choose a label sheet or type the part number of a new one."));
    SqlParams values = sheetValues(settings);
    // Every sheet written here is marked as a tent card, whether added or updated.
    values.emplace_back(QStringLiteral(":TentCard"), db::yesNo(true));
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    // LabelID -1 adds the typed-in sheet, and any other id updates that sheet.
    const DbRow<qint64> written = writeSheet(db, settings.LabelID, settings.LabelID == -1, values);
    if (!written.result)
        return written.result;
    if (const DbResult committed = transaction.commit(); !committed)
        return committed;
    // Only LabelID takes the id written; DocID is left as it was.
    settings.LabelID = *written.row;
    return {};
}

} // namespace paper
