#pragma once
#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>
#include <functional>

class QMimeData;
class frmStationeryDesign;

namespace stationerybench {

// What `offer` puts on the clipboard pasted into an empty letter piece by `paste` (the program's
// side, which leaves `expected` as the piece's text), beside Insert > Picture of `photo`'s file on
// the same empty piece.
void pasteBesideInsertPicture(benchmark::State& state, const QByteArray& photo, const std::function<QMimeData*()>& offer,
                              const std::function<void(frmStationeryDesign&)>& paste, const QString& expected);

// The CPU seconds this process has taken, in every thread.
double cpuSeconds();

// The letter piece the benchmarks open (piece 50 of party 7, one to a letter page) made empty.
void emptyLetterPiece();
inline constexpr qint64 LetterPiece = 50;

} // namespace stationerybench
