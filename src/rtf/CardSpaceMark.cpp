// The mark of a card's document stored by this build: text only, apart from the card's layout, so
// that whatever reads or writes a document can say or ask it.
#include "rtf/CarriedCardSpace.h"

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
