/*
 * Turns driver paper-size codes into sheets measured in whole twips, using Qt's page-size table,
 * and turns Qt sizes back into codes. fromCode reads a known code's size in the unit Qt defines it
 * in, and codeOf maps a Qt size to its Windows id. Codes from FirstOwnSize on never reach Qt's
 * table: they keep the width and height the caller passes, and pageSize gives them back as an
 * exact size in points.
 */
#include "platform/PaperSize.h"

#include <QSizeF>

namespace platform {
namespace {

// Rounds through Length::wholeTwips, so every driver size is held in whole twips.
Length wholeTwips(Length length)
{
    return Length::twips(static_cast<double>(length.wholeTwips()));
}

} // namespace

std::optional<PaperSize> PaperSize::fromCode(int code, Length ownWidth, Length ownHeight)
{
    // Own sizes are checked first, so ownWidth and ownHeight are used only here and are ignored
    // for every driver code.
    if (code >= FirstOwnSize)
        return PaperSize(code, ownWidth, ownHeight);
    if (code <= 0)
        return std::nullopt;
    const QPageSize::PageSizeId id = QPageSize::id(code);
    if (id == QPageSize::Custom)
        return std::nullopt;
    // Sizes defined in millimetres are exact in them; Qt keeps the others' inches to two
    // decimals only (a #10 envelope's 4.125 as 4.12), but their points whole and exact.
    const bool metric = QPageSize::definitionUnits(id) == QPageSize::Millimeter;
    const QSizeF size = metric ? QPageSize::definitionSize(id) : QSizeF(QPageSize::sizePoints(id));
    const Length width = wholeTwips(metric ? Length::millimetres(size.width()) : Length::points(size.width()));
    const Length height = wholeTwips(metric ? Length::millimetres(size.height()) : Length::points(size.height()));
    return PaperSize(code, width, height);
}

int PaperSize::codeOf(const QPageSize& size)
{
    // Both an invalid size and a size without a Windows id (0 or less) map to the first own-size
    // code.
    if (!size.isValid())
        return FirstOwnSize;
    const int code = size.windowsId();
    return code > 0 ? code : FirstOwnSize;
}

bool PaperSize::isGivenInInches(int code)
{
    if (code <= 0 || code >= FirstOwnSize)
        return false;
    const QPageSize::PageSizeId id = QPageSize::id(code);
    return id != QPageSize::Custom && QPageSize::definitionUnits(id) != QPageSize::Millimeter;
}

Length PaperSize::measuredInMillimetres(int code, Length length)
{
    return isGivenInInches(code) ? length.remeasuredInMillimetres() : length;
}

PaperSize PaperSize::shortSideAcross() const
{
    // A square or upright sheet comes back unchanged; a turned sheet keeps its code.
    if (m_width <= m_height)
        return *this;
    return PaperSize(m_code, m_height, m_width);
}

QPageSize PaperSize::pageSize() const
{
    if (!isOwnSize())
        return QPageSize(QPageSize::id(m_code));
    return QPageSize(QSizeF(m_width.toPoints(), m_height.toPoints()), QPageSize::Point, QString(),
                     QPageSize::ExactMatch);
}

} // namespace platform
