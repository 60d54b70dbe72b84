#include "platform/Length.h"

#include <cmath>

long long Length::wholeTwips() const
{
    // std::nearbyint follows the default rounding mode, which rounds halves to even.
    return static_cast<long long>(std::nearbyint(m_twips));
}
