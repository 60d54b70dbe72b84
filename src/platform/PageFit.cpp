#include "platform/PageFit.h"

#include "platform/Length.h"
#include "platform/PageSink.h"
#include "platform/PlacedPages.h"
#include "platform/PlatformText.h"

#include <QPainter>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// A paint engine that draws nothing and notes where everything would land on the device: each
// shape's box (widened by half its pen), each run of text's advance, ascent and descent, each
// picture's target, cut to the painter's clip.
class ExtentEngine final : public QPaintEngine {
public:
    ExtentEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QRectF extent() const { return m_extent; }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPath(const QPainterPath& path) override { note(path.boundingRect(), Stroke::Pen); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        QPolygonF polygon;
        polygon.reserve(count);
        for (int i = 0; i < count; ++i)
            polygon << points[i];
        note(polygon.boundingRect(), Stroke::Pen);
    }
    void drawPixmap(const QRectF& target, const QPixmap&, const QRectF&) override { note(target, Stroke::None); }
    void drawImage(const QRectF& target, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        note(target, Stroke::None);
    }
    void drawTiledPixmap(const QRectF& target, const QPixmap&, const QPointF&) override { note(target, Stroke::None); }
    void drawTextItem(const QPointF& at, const QTextItem& text) override
    {
        const QRectF run = note(QRectF(at.x(), at.y() - text.ascent(), text.width(), text.ascent() + text.descent()), Stroke::None);
        if (run.isNull())
            return;
        // The way the run reads: where the painter's transform takes a step along its baseline.
        const QTransform& turn = painter()->transform();
        const QPointF step = turn.map(at + QPointF(1, 0)) - turn.map(at);
        const Reading reading = std::abs(step.x()) >= std::abs(step.y()) ? Reading::Across
                                : step.y() < 0                           ? Reading::Up
                                                                         : Reading::Down;
        m_runs.push_back({text.text(), run, reading});
    }

    const std::vector<TextRun>& runs() const { return m_runs; }

private:
    enum class Stroke { None, Pen };

    // Where `box` lands on the device, noted in the extent; null where nothing of it is drawn.
    QRectF note(QRectF box, Stroke stroke)
    {
        const QPainter& by = *painter();
        if (stroke == Stroke::Pen && by.pen().style() != Qt::NoPen) {
            const double half = std::max(by.pen().widthF(), 1.0) / 2;
            box.adjust(-half, -half, half, half);
        }
        if (by.hasClipping())
            box &= by.clipBoundingRect();
        if (box.width() <= 0 && box.height() <= 0)
            return {};
        const QRectF onDevice = by.transform().mapRect(box);
        m_extent = m_extent.isNull() ? onDevice : m_extent.united(onDevice);
        return onDevice;
    }

    QRectF m_extent;
    std::vector<TextRun> m_runs;
};

// A device as large as any sheet, at a printer's resolution, that keeps only where things land.
class ExtentDevice final : public QPaintDevice {
public:
    static constexpr int DotsPerInch = 1200;

    QPaintEngine* paintEngine() const override { return &m_engine; }
    QRectF extent() const { return m_engine.extent(); }
    const std::vector<TextRun>& runs() const { return m_engine.runs(); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        constexpr int Inches = 100;
        switch (metric) {
        case PdmWidth:
        case PdmHeight: return Inches * DotsPerInch;
        case PdmWidthMM:
        case PdmHeightMM: return Inches * 254 / 10;
        case PdmNumColors: return std::numeric_limits<int>::max();
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return DotsPerInch;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    mutable ExtentEngine m_engine;
};

} // namespace

QRectF withinAllowance(const QRectF& sheet, double perPoint)
{
    const double by = EdgeAllowance * perPoint;
    return sheet.adjusted(-by, -by, by, by);
}

namespace {

// Page `index` of `pages` drawn on `device` as the printer's page loop draws it: one unit to the point.
double drawOnExtentDevice(ExtentDevice& device, PageSource& pages, int index)
{
    QPainter painter(&device);
    const double perPoint = Length::pixelsPerPoint(ExtentDevice::DotsPerInch);
    painter.scale(perPoint, perPoint);
    pages.drawPage(painter, index);
    painter.end();
    return perPoint;
}

QRectF inPoints(const QRectF& onDevice, double perPoint)
{
    return {onDevice.left() / perPoint, onDevice.top() / perPoint, onDevice.width() / perPoint, onDevice.height() / perPoint};
}

} // namespace

QRectF drawnExtent(PageSource& pages, int index)
{
    ExtentDevice device;
    const double perPoint = drawOnExtentDevice(device, pages, index);
    const QRectF drawn = device.extent();
    if (drawn.isEmpty())
        return {};
    return inPoints(drawn, perPoint);
}

std::vector<TextRun> drawnTextRuns(PageSource& pages, int index)
{
    ExtentDevice device;
    const double perPoint = drawOnExtentDevice(device, pages, index);
    std::vector<TextRun> runs = device.runs();
    for (TextRun& run : runs)
        run.ink = inPoints(run.ink, perPoint);
    return runs;
}

bool fitsOnSheet(const QRectF& extent, const QSizeF& sheet)
{
    if (extent.isEmpty())
        return true;
    return withinAllowance(QRectF(QPointF(0, 0), sheet)).contains(extent);
}

std::vector<int> pagesPastSheet(PageSource& pages, const std::vector<int>& chosen, const QSizeF& sheet)
{
    // A long merge is then not laid out twice, once for the check and once for the job.
    if (pages.drawsWithinPage() && fitsOnSheet(QRectF(QPointF(0, 0), pages.pageSize()), sheet))
        return {};
    std::vector<int> cut;
    for (const int page : chosen)
        if (!fitsOnSheet(drawnExtent(pages, page - 1), sheet))
            cut.push_back(page);
    return cut;
}

std::optional<QPageRanges> readPageRanges(const QString& typed)
{
    static const QRegularExpression item(QStringLiteral("^\\s*(\\d{1,9})\\s*(?:-\\s*(\\d{1,9})\\s*)?$"));
    QPageRanges ranges;
    for (const QString& each : typed.split(QLatin1Char(','))) {
        const QRegularExpressionMatch found = item.match(each);
        if (!found.hasMatch())
            return std::nullopt;
        const int from = found.captured(1).toInt();
        const int to = found.hasCaptured(2) ? found.captured(2).toInt() : from;
        if (from < 1 || to < from)
            return std::nullopt;
        ranges.addRange(from, to);
    }
    return ranges;
}

namespace {

// Notes the edges the lines `atEdge` stand at, each judged by its own margin: a line reaches an
// edge where its letters pass into that edge's margin of `printed`, the part of the sheet the
// printer prints.
void noteEdgesReached(SheetCheck& check, const QRectF& printed, const std::vector<PrintedLine>& atEdge)
{
    for (const PrintedLine& line : atEdge) {
        if (line.ink.isEmpty())
            continue;
        const std::pair<PageEdge, bool> edges[] = {
            {PageEdge::Top, line.ink.top() < printed.top()},
            {PageEdge::Bottom, line.ink.bottom() > printed.bottom()},
            {PageEdge::Left, line.ink.left() < printed.left()},
            {PageEdge::Right, line.ink.right() > printed.right()},
        };
        for (const auto& [edge, reached] : edges)
            if (reached && std::find(check.edgesReached.begin(), check.edgesReached.end(), edge) == check.edgesReached.end())
                check.edgesReached.push_back(edge);
    }
    std::sort(check.edgesReached.begin(), check.edgesReached.end());
}

} // namespace

SheetCheck checkSheet(PageSource& pages, const std::vector<int>& chosen, const QPageLayout& sheet, bool paperOffered,
                      const QString& printer, const QString& paperName, const QMarginsF& unprintable, EdgeLoss accepted,
                      const SheetTerms& terms)
{
    SheetCheck check;
    check.terms = terms;
    check.printer = printer;
    check.paper = paperName;
    check.landscape = sheet.orientation() == QPageLayout::Landscape;
    check.paperOffered = paperOffered;
    if (!paperOffered)
        return check;
    const QSizeF size = sheet.fullRectPoints().size();
    const QRectF within = withinAllowance(QRectF(QPointF(0, 0), size));
    if (accepted == EdgeLoss::Judged) {
        check.pagesCut = pagesPastSheet(pages, chosen, size);
        for (const int page : check.pagesCut)
            for (const PrintedLine& line : pages.linesOutside(page - 1, within))
                check.linesCut.note(line, page);
    }
    if (unprintable.isNull())
        return check;
    check.unprintable = unprintable;
    const QRectF printed = withinAllowance(QRectF(QPointF(0, 0), size).marginsRemoved(unprintable));
    for (const int page : chosen) {
        std::vector<PrintedLine> atEdge = pages.linesOutside(page - 1, printed);
        if (atEdge.empty())
            continue;
        // A line that leaves the sheet is said as cut there, or its loss was accepted before.
        const std::vector<PrintedLine> past = pages.linesOutside(page - 1, within);
        std::erase_if(atEdge, [&past](const PrintedLine& line) {
            return std::any_of(past.begin(), past.end(),
                               [&line](const PrintedLine& cut) { return cut.text == line.text && cut.top == line.top; });
        });
        if (atEdge.empty())
            continue;
        check.pagesAtEdge.push_back(page);
        for (const PrintedLine& line : atEdge)
            check.linesAtEdge.note(line, page);
        noteEdgesReached(check, printed, atEdge);
    }
    if (!check.pagesAtEdge.empty() && (terms.remedy == EdgeRemedy::SheetMargins || terms.remedy == EdgeRemedy::AddressPlace ||
                                       terms.remedy == EdgeRemedy::LargerPaper)) {
        // Every word of the chosen pages: a move keeps them all or helps none.
        check.sheetSize = size;
        check.pieceSize = pages.pageSize();
        const QRectF nowhere(QPointF(-1e9, -1e9), QSizeF(0, 0));
        for (const int page : chosen)
            for (const PrintedLine& line : pages.linesOutside(page - 1, nowhere))
                if (!line.ink.isEmpty())
                    check.wordsInk = check.wordsInk.isNull() ? line.ink : check.wordsInk.united(line.ink);
    }
    return check;
}

namespace {

// A length's number as the question says it: inches to the hundredth, millimetres to the tenth.
QString lengthNumber(double points, bool millimetres, const QLocale& locale = QLocale())
{
    const Length length = Length::points(points);
    if (millimetres)
        return locale.toString(std::round(length.toMillimetres() * 10) / 10, 'g', 6);
    return locale.toString(std::round(length.toInches() * 100) / 100, 'g', 6);
}

// What leaves the sheet, said without the question; empty where nothing does.
QString pagesCutSaid(const SheetCheck& check)
{
    if (check.pagesCut.empty())
        return {};
    const QString paper = check.landscape ? platformText("landscape %1 paper").arg(check.paper)
                                          : platformText("%1 paper").arg(check.paper);
    const bool one = check.pagesCut.size() == 1;
    const QString pages = one ? QString::number(check.pagesCut.front()) : pageList(check.pagesCut);
    if (!check.linesCut.isEmpty())
        return (one ? platformText("Page %1 does not fit on %2: %3 would be cut off at the edge of the sheet.")
                    : platformText("Pages %1 do not fit on %2: %3 would be cut off at the edge of the sheet."))
            .arg(pages, paper, one ? check.linesCut.joined() : check.linesCut.joined(onPages));
    return (one ? platformText("Page %1 does not fit on %2: what it prints past the edge of the sheet would be cut off.")
                : platformText("Pages %1 do not fit on %2: what they print past the edge of the sheet would be cut off."))
        .arg(pages, paper);
}

QString edgeName(PageEdge edge)
{
    switch (edge) {
    case PageEdge::Top:
        return platformText("top");
    case PageEdge::Bottom:
        return platformText("bottom");
    case PageEdge::Left:
        return platformText("left");
    case PageEdge::Right:
        return platformText("right");
    }
    return {};
}

double marginOf(const QMarginsF& margins, PageEdge edge)
{
    switch (edge) {
    case PageEdge::Top:
        return margins.top();
    case PageEdge::Bottom:
        return margins.bottom();
    case PageEdge::Left:
        return margins.left();
    case PageEdge::Right:
        return margins.right();
    }
    return 0;
}

// "a", "a and b", "a, b and c".
QString listed(const QStringList& items)
{
    if (items.size() < 2)
        return items.value(0);
    return platformText("%1 and %2").arg(items.mid(0, items.size() - 1).join(QStringLiteral(", ")), items.last());
}

// What would keep the words at the edge: each edge they stand at widened to the printer's margin
// there, edges alike in length named together ("Widen the top and left margins to at least 0.17 in.
// in Page Setup to keep them."); empty where no edge is known.
QString marginsToWiden(const SheetCheck& check)
{
    std::vector<std::pair<QString, QStringList>> byLength;
    if (const auto& now = check.terms.pageMargins)
        for (const PageEdge edge : check.edgesReached)
            if (marginOf(*now, edge) >= marginOf(check.unprintable, edge) - 0.01)
                return {};
    for (const PageEdge edge : check.edgesReached) {
        const QString length = sheetLengthText(marginOf(check.unprintable, edge), check.terms.millimetres);
        auto same = std::find_if(byLength.begin(), byLength.end(), [&length](const auto& each) { return each.first == length; });
        if (same == byLength.end())
            byLength.push_back({length, {edgeName(edge)}});
        else
            same->second << edgeName(edge);
    }
    if (byLength.empty())
        return {};
    QStringList parts;
    for (const auto& [length, edges] : byLength)
        parts << (edges.size() == 1 ? platformText("the %1 margin to at least %2") : platformText("the %1 margins to at least %2"))
                     .arg(listed(edges), length);
    const QString margins = listed(parts);
    if (check.terms.marginsSetIn.isEmpty())
        return platformText("Widen %1 to keep them.").arg(margins);
    return platformText("Widen %1 in %2 to keep them.").arg(margins, check.terms.marginsSetIn);
}

// A length said to the precision the question says lengths in, rounded up or down.
double shownLength(double points, bool millimetres, bool up)
{
    const double perPoint = millimetres ? 254.0 / 72.0 : 100.0 / 72.0; // tenths of a millimetre, hundredths of an inch
    const double steps = points * perPoint;
    const double whole = up ? std::ceil(steps - 1e-6) : std::floor(steps + 1e-6);
    return whole / perPoint;
}

// The place along one direction that keeps the words off both edges there, by moving what prints:
// none where no move both clears them and stays within the room to move. `low`, `high`: the words'
// reach past the printer's margin at the near and far edge (positive where they stand in it);
// `room`: how far they may move to either side and still be taken.
struct Move {
    bool needed = false;
    bool possible = true;
    bool atLeast = true;
    double to = 0;
};
Move moveAlong(double now, double low, double high, double roomLow, double roomHigh, double clearLow, double clearHigh,
               bool millimetres)
{
    Move move;
    if (low <= 0 && high <= 0)
        return move;
    move.needed = true;
    if (low > 0 && high > 0) {
        move.possible = false;
        return move;
    }
    if (low > 0) {
        // Away from the near edge: no further than the room, nor than the far edge's words allow.
        move.to = shownLength(now + low, millimetres, true);
        move.possible = move.to - now <= std::min(roomHigh, clearHigh) + 1e-6;
        return move;
    }
    move.atLeast = false;
    move.to = shownLength(now - high, millimetres, false);
    move.possible = move.to >= 0 && now - move.to <= std::min(roomLow, clearLow) + 1e-6;
    return move;
}

// What would keep the words at the edge by moving what prints (a sheet's labels by its margins, an
// address by its place), each direction to a length the couple types; empty where no move keeps them.
QString placeToMove(const SheetCheck& check)
{
    if (check.wordsInk.isNull())
        return {};
    const QMarginsF& edge = check.unprintable;
    const QRectF& ink = check.wordsInk;
    const QSizeF& sheet = check.sheetSize;
    const SheetTerms& terms = check.terms;
    const Move across = moveAlong(terms.placedAt.x(), edge.left() - ink.left(), ink.right() - (sheet.width() - edge.right()),
                                  terms.roomToMove.left(), terms.roomToMove.right(), ink.left() - edge.left(),
                                  sheet.width() - edge.right() - ink.right(), terms.millimetres);
    const Move down = moveAlong(terms.placedAt.y(), edge.top() - ink.top(), ink.bottom() - (sheet.height() - edge.bottom()),
                                terms.roomToMove.top(), terms.roomToMove.bottom(), ink.top() - edge.top(),
                                sheet.height() - edge.bottom() - ink.bottom(), terms.millimetres);
    if (!across.possible || !down.possible || (!across.needed && !down.needed))
        return {};
    const bool address = terms.remedy == EdgeRemedy::AddressPlace;
    QStringList parts;
    const auto said = [&](const Move& move, const QString& atLeast, const QString& atMost) {
        if (move.needed)
            parts << (move.atLeast ? atLeast : atMost).arg(sheetLengthText(move.to, terms.millimetres));
    };
    if (address) {
        said(down, platformText("its top at least %1 from the top edge"), platformText("its top at most %1 from the top edge"));
        said(across, platformText("its left at least %1 from the left edge"), platformText("its left at most %1 from the left edge"));
    } else {
        said(down, platformText("the top margin to at least %1"), platformText("the top margin to at most %1"));
        said(across, platformText("the left margin to at least %1"), platformText("the left margin to at most %1"));
    }
    const QString moves = listed(parts);
    if (address)
        return terms.marginsSetIn.isEmpty() ? platformText("Place the address with %1 to keep them.").arg(moves)
                                            : platformText("Place the address with %1 in %2 to keep them.").arg(moves, terms.marginsSetIn);
    return terms.marginsSetIn.isEmpty() ? platformText("Set %1 to keep them.").arg(moves)
                                        : platformText("Set %1 in %2 to keep them.").arg(moves, terms.marginsSetIn);
}

// The least paper, as the card feeds, on which the card is placed with its words clear of the
// printer's edges ("Choose landscape paper of at least 8.9 x 5.5 in. in the print dialog to keep
// them."); empty where the paper fed is already as large, so that no paper would help.
QString paperToChoose(const SheetCheck& check)
{
    if (check.wordsInk.isNull())
        return {};
    const QSizeF least = paperClearOf(check.pieceSize, check.wordsInk, check.unprintable);
    const bool mm = check.terms.millimetres;
    const double across = shownLength(least.width(), mm, true);
    const double down = shownLength(least.height(), mm, true);
    if (across <= check.sheetSize.width() + EdgeAllowance && down <= check.sheetSize.height() + EdgeAllowance)
        return {};
    // The lengths as the question says them, the unit once at the end.
    const QString size = mm ? platformText("%1 x %2 mm.").arg(lengthNumber(across, mm), lengthNumber(down, mm))
                            : platformText("%1 x %2 in.").arg(lengthNumber(across, mm), lengthNumber(down, mm));
    return (check.landscape ? platformText("Choose landscape paper of at least %1 in the print dialog to keep them.")
                            : platformText("Choose paper of at least %1 in the print dialog to keep them."))
        .arg(size);
}

// What would keep the words at the edge, as the couple can change it; empty where nothing they
// can set does.
QString adviceFor(const SheetCheck& check)
{
    switch (check.terms.remedy) {
    case EdgeRemedy::PageMargins:
        return marginsToWiden(check);
    case EdgeRemedy::SheetMargins:
    case EdgeRemedy::AddressPlace:
        return placeToMove(check);
    case EdgeRemedy::LargerPaper:
        return paperToChoose(check);
    case EdgeRemedy::Nothing:
        return {};
    }
    return {};
}

// What the printer cannot print of the words within the sheet, said without the question; empty
// where it prints them all.
QString pagesAtEdgeSaid(const SheetCheck& check)
{
    if (check.pagesAtEdge.empty())
        return {};
    const QString paper = check.landscape ? platformText("landscape %1 paper").arg(check.paper)
                                          : platformText("%1 paper").arg(check.paper);
    const bool one = check.pagesAtEdge.size() == 1;
    const QString pages = one ? QString::number(check.pagesAtEdge.front()) : pageList(check.pagesAtEdge);
    const QString lines = one ? check.linesAtEdge.joined() : check.linesAtEdge.joined(onPages);
    const QMarginsF& edge = check.unprintable;
    // A printer that keeps the same clear edge all round is told by it; any other only so.
    const bool even = qFuzzyCompare(edge.left(), edge.top()) && qFuzzyCompare(edge.left(), edge.right()) &&
                      qFuzzyCompare(edge.left(), edge.bottom());
    QString said;
    if (even)
        said = (one ? platformText("Page %1 prints words where the printer \"%2\" cannot print, within %3 of the edge of "
                                   "%4: %5 would be cut off.")
                    : platformText("Pages %1 print words where the printer \"%2\" cannot print, within %3 of the edge of "
                                   "%4: %5 would be cut off."))
                   .arg(pages, check.printer, sheetLengthText(edge.left(), check.terms.millimetres), paper, lines);
    else
        said = (one ? platformText("Page %1 prints words where the printer \"%2\" cannot print, near the edge of %3: %4 "
                                   "would be cut off.")
                    : platformText("Pages %1 print words where the printer \"%2\" cannot print, near the edge of %3: %4 "
                                   "would be cut off."))
                   .arg(pages, check.printer, paper, lines);
    const QString advice = adviceFor(check);
    return advice.isEmpty() ? said : platformText("%1  %2").arg(said, advice);
}

} // namespace

QString sheetLengthText(double points, bool millimetres, const QLocale& locale)
{
    return (millimetres ? platformText("%1 mm.") : platformText("%1 in.")).arg(lengthNumber(points, millimetres, locale));
}

QString sheetQuestion(const SheetCheck& check)
{
    if (!check.paperOffered)
        return platformText("The printer \"%1\" does not offer %2 paper, so the page may be cut off or out of place.  "
                            "Do you want to print anyway?")
            .arg(check.printer, check.paper);
    const QString cut = pagesCutSaid(check);
    const QString atEdge = pagesAtEdgeSaid(check);
    if (cut.isEmpty() && atEdge.isEmpty())
        return {};
    if (cut.isEmpty() || atEdge.isEmpty())
        return platformText("%1  Do you want to print anyway?").arg(cut.isEmpty() ? atEdge : cut);
    return platformText("%1  %2  Do you want to print anyway?").arg(cut, atEdge);
}

} // namespace platform
