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

} // namespace platform
