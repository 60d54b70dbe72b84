#pragma once
#include <QString>

class QComboBox;
class QLabel;

namespace platform {

// Where a list stands on a header band: just after the band's title, or at its right end (the
// band then stays wide enough for the title and the list side by side).
enum class BandListPlace { AfterTitle, RightEnd };

// A list named `name` on the header band `band` (a headerBand on its window), as wide as its
// longest entry and at least 24 characters, in the window's own type rather than the band's.
QComboBox* headerBandList(QLabel& band, const QString& name, BandListPlace place);

} // namespace platform
