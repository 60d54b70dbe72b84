#include "rtf/CardSpaceMark.h"

namespace rtf {

namespace {

// An ignorable destination: readers that do not know it skip it.
constexpr QStringView HeldMark = u"{\\*\\orvcardspace}";

} // namespace

QString withCardSpaceHeld(const QString& stored)
{
    const qsizetype end = stored.lastIndexOf(QLatin1Char('}'));
    if (end < 0 || holdsCardSpace(stored))
        return stored;
    return QString(stored).insert(end, HeldMark);
}

bool holdsCardSpace(const QString& stored) { return stored.contains(HeldMark); }

} // namespace rtf
