#pragma once
#include "platform/Length.h"

#include <QTextBlockFormat>

// Qt's text layout takes the space between paragraphs and a line height given as a length as
// pixels of the screen's resolution, and scales them to the point surface as it does a frame's
// margins (platform::layoutUnits): 12 points held as 12 would lay out as 9. A paragraph's format
// holds them in the layout's units, so that every paragraph shows and prints them at their length;
// these are the one way in and out. Indents are laid out as given and stay in points.
namespace rtf {

Length spaceBefore(const QTextBlockFormat& format);
Length spaceAfter(const QTextBlockFormat& format);
void setSpaceBefore(QTextBlockFormat& format, Length space);
void setSpaceAfter(QTextBlockFormat& format, Length space);

// The line height of a paragraph spaced by a length (at least, exactly, or added to the line's
// own); zero for single spacing and for a share of the line's height, which are no lengths.
Length lineLength(const QTextBlockFormat& format);
void setLineLength(QTextBlockFormat& format, Length height, QTextBlockFormat::LineHeightTypes type);

} // namespace rtf
