#pragma once
#include <QString>

namespace platform {

// The name `family` gives its style nearest `weight` with the slant `italic`: the family's plain
// face before a narrower one of the same weight ("Book", not "Condensed"). Empty when the family
// is not installed.
QString styleNameOf(const QString& family, int weight, bool italic);

} // namespace platform
