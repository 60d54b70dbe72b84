#pragma once
#include <QString>

namespace rtf {

// A card's document as this build stores it: marked as one whose paragraphs carry only their own
// space (a group other readers skip), so that reading it again takes nothing off.
QString withCardSpaceHeld(const QString& stored);
bool holdsCardSpace(const QString& stored);

} // namespace rtf
