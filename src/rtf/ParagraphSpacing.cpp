/*
 * Converts paragraph spacing and length line heights between Length and the layout units a block
 * format stores them in.
 */
#include "rtf/ParagraphSpacing.h"

#include "platform/TextMeasure.h"

namespace rtf {

namespace {

// The three line height types whose value is a length; proportional and single spacing are not.
bool isLength(int type)
{
    return type == QTextBlockFormat::FixedHeight || type == QTextBlockFormat::MinimumHeight
        || type == QTextBlockFormat::LineDistanceHeight;
}

} // namespace

Length spaceBefore(const QTextBlockFormat& format)
{
    return platform::fromLayoutUnits(format.topMargin());
}

Length spaceAfter(const QTextBlockFormat& format)
{
    return platform::fromLayoutUnits(format.bottomMargin());
}

void setSpaceBefore(QTextBlockFormat& format, Length space)
{
    format.setTopMargin(platform::layoutUnits(space));
}

void setSpaceAfter(QTextBlockFormat& format, Length space)
{
    format.setBottomMargin(platform::layoutUnits(space));
}

Length lineLength(const QTextBlockFormat& format)
{
    return isLength(format.lineHeightType()) ? platform::fromLayoutUnits(format.lineHeight()) : Length();
}

void setLineLength(QTextBlockFormat& format, Length height, QTextBlockFormat::LineHeightTypes type)
{
    // Only a length type is scaled to layout units; any other type stores height.toPoints() as it
    // is.
    format.setLineHeight(isLength(type) ? platform::layoutUnits(height) : height.toPoints(), type);
}

} // namespace rtf
