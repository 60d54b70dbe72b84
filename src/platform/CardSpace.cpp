#include "platform/CardSpace.h"

namespace platform {

CardSpace cardInnerSpace()
{
    return {Length::inches(0.55), Length::inches(0.3), Length::inches(0.3)};
}

QMarginsF cardInnerMargins()
{
    const CardSpace space = cardInnerSpace();
    return {space.sides.toPoints(), space.top.toPoints(), space.sides.toPoints(), space.foot.toPoints()};
}

FrontHalf foldedFront(Length cardHeight)
{
    // The fold is no edge of the paper: a little space keeps a line off the crease.
    const Length fold = cardHeight / 2;
    return {fold + Length::inches(0.15), cardHeight - cardInnerSpace().foot};
}

} // namespace platform
