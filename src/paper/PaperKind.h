#pragma once
#include <QtGlobal>

namespace paper {

// The kinds of paper a piece is printed on. A kind k applies when the value equals the value And
// k; 1, 2 and 8 are tested in that order and the first that applies is taken, so 0 is an envelope
// and a value that none accepts is no kind at all.
enum class PaperKind { None, Envelope, LabelSheet, Stationery };
PaperKind paperKindOf(qint32 paperType);

} // namespace paper
