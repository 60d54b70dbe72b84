/*
 * Resolves the point size a character format draws at and uses it throughout: a size stored in
 * points, the font a font dialog opens on and the size it shows. Going back, fontChange turns the
 * dialog's answer into a format holding only what differs from the font it was opened on.
 * pointSizeOf is the one rule for size that withSizeInPoints and drawnFont both rest on.
 * recastCharacters rewrites the formats of the runs in a span as one addition to the last undo
 * step.
 */
#include "rtf/TextFonts.h"

#include "platform/FontStyles.h"
#include "platform/Length.h"
#include "rtf/RtfDocument.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace rtf {

namespace {

// A web page's pixel, a 96th of an inch whatever the screen.
constexpr double CssPixelsPerInch = 96.0;

double pointsOfPixels(double pixels)
{
    return Length::pixels(pixels, CssPixelsPerInch).toPoints();
}

// True only for a size the format sets itself; a size that would come from `byDefault` does not
// count.
bool sizeGiven(const QTextCharFormat& format)
{
    return format.hasProperty(QTextFormat::FontPointSize) || format.hasProperty(QTextFormat::FontPixelSize)
        || format.hasProperty(QTextFormat::FontSizeAdjustment);
}

} // namespace

double pointSizeOf(const QTextCharFormat& format, const QFont& byDefault)
{
    // A point size wins even when a pixel size is set beside it.
    if (format.fontPointSize() > 0)
        return format.fontPointSize();
    if (const int pixels = format.intProperty(QTextFormat::FontPixelSize); pixels > 0)
        return pointsOfPixels(pixels);
    // With neither size given, the format's font is completed from `byDefault`, so a format
    // without a size takes the default's.
    const QFont drawn = format.font().resolve(byDefault);
    if (drawn.pointSizeF() > 0)
        return drawn.pointSizeF();
    if (drawn.pixelSize() > 0)
        return pointsOfPixels(drawn.pixelSize());
    // Reached only when neither the format nor `byDefault` gives a positive size.
    return DefaultPointSize;
}

QTextCharFormat withSizeInPoints(const QTextCharFormat& format, const QFont& byDefault)
{
    // Left as it is when no size is set, or when a point size is the only size set; a format of 24
    // px becomes one of 18 points.
    if (!sizeGiven(format) || (format.fontPointSize() > 0 && !format.hasProperty(QTextFormat::FontPixelSize)
                               && !format.hasProperty(QTextFormat::FontSizeAdjustment)))
        return format;
    QTextCharFormat inPoints = format;
    const double points = pointSizeOf(format, byDefault);
    // Both other sizes are cleared so that the points are the only size the format carries.
    inPoints.clearProperty(QTextFormat::FontPixelSize);
    inPoints.clearProperty(QTextFormat::FontSizeAdjustment);
    inPoints.setFontPointSize(points);
    return inPoints;
}

QFont drawnFont(const QTextCharFormat& format, const QFont& byDefault)
{
    QFont font = format.font().resolve(byDefault);
    const QStringList families = format.fontFamilies().toStringList();
    // The format's first family, else the default's; further families in the format's list are
    // dropped.
    font.setFamilies({families.isEmpty() ? byDefault.family() : families.first()});
    // A family that is not installed is drawn in another, which the dialog shows.
    const QString family = QFontDatabase::hasFamily(font.family()) ? font.family() : QFontInfo(font).family();
    font.setFamilies({family});
    // Through pointSizeOf, so a pixel size shows in points.
    font.setPointSizeF(pointSizeOf(format, byDefault));
    font.setStyleName(platform::styleNameOf(family, font.weight(), font.italic()));
    return font;
}

int shownPointSize(double points)
{
    // The dialog shows QFont's own rounding of the size it is opened on.
    QFont font;
    // Kept at 0.5 or above so that a zero or negative size still gives a valid font; pointSize()
    // then rounds it to whole points.
    font.setPointSizeF(std::max(points, 0.5));
    return font.pointSize();
}

QTextCharFormat fontChange(const QFont& shown, const QFont& chosen)
{
    // The dialog shows the weight and slant of the face `shown` names.
    QFont face = shown;
    // Only a style the family really has resets the weight and slant; otherwise those of `shown`
    // stand.
    if (!shown.styleName().isEmpty() && QFontDatabase::styles(shown.family()).contains(shown.styleName())) {
        // The size is of no account: only the weight and slant of the named style are read.
        const QFont named = QFontDatabase::font(shown.family(), shown.styleName(), 12);
        face.setWeight(named.weight());
        face.setItalic(named.italic());
    }
    QTextCharFormat change;
    if (chosen.family() != shown.family())
        change.setFontFamilies({chosen.family()});
    // A dialog of whole points shows 13.5 as 14: a size left as shown is the size the text had.
    const auto same = [](double a, double b) { return std::abs(a - b) < 0.01; };
    // A chosen size of zero or less never changes the size.
    if (chosen.pointSizeF() > 0 && !same(chosen.pointSizeF(), shown.pointSizeF())
        && !same(chosen.pointSizeF(), shown.pointSize()))
        change.setFontPointSize(chosen.pointSizeF());
    if (chosen.weight() != face.weight())
        change.setFontWeight(chosen.weight());
    if (chosen.italic() != face.italic())
        change.setFontItalic(chosen.italic());
    // Underline and strike-out are compared with `shown` itself, not with its named style.
    if (chosen.underline() != shown.underline())
        change.setFontUnderline(chosen.underline());
    if (chosen.strikeOut() != shown.strikeOut())
        change.setFontStrikeOut(chosen.strikeOut());
    return change;
}

bool recastCharacters(QTextDocument& document, int from, int to,
                      const std::function<QTextCharFormat(const QTextCharFormat&)>& recast)
{
    // The ranges are gathered before any format changes: a new format splits and merges the
    // fragments an iterator would still be walking.
    struct Recast {
        int from;
        int to;
        QTextCharFormat format;
    };
    std::vector<Recast> recasts;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to; block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Runs wholly outside [from, to) are skipped; a run crossing either end is cut to the
            // span.
            if (fragment.position() + fragment.length() <= from || fragment.position() >= to)
                continue;
            const QTextCharFormat came = fragment.charFormat();
            // Only runs whose format `recast` actually changes are kept; when there are none, the
            // document is left unedited and false comes back.
            if (QTextCharFormat format = recast(came); format != came)
                recasts.push_back({std::max(from, fragment.position()),
                                   std::min(to, fragment.position() + fragment.length()), std::move(format)});
        }
    if (recasts.empty())
        return false;
    QTextCursor edit(&document);
    edit.joinPreviousEditBlock();
    for (const Recast& range : recasts) {
        edit.setPosition(range.from);
        edit.setPosition(range.to, QTextCursor::KeepAnchor);
        // The new format replaces the range's format whole, rather than being merged into it.
        edit.setCharFormat(range.format);
    }
    edit.endEditBlock();
    return true;
}

} // namespace rtf
