#pragma once
#include "rtf/RtfDocument.h"

#include <QByteArray>
#include <QColor>
#include <QTextFormat>
#include <QString>

class QTextCursor;

namespace stationerytest {

// A PNG file of `width` by `height` pixels in one colour with a diagonal, so it does not
// compress to nothing.
QByteArray pngBytes(int width, int height, QColor colour = Qt::darkGreen);

// Text in `family` at `points`, with what else the caller sets on the format.
void insertRun(QTextCursor& cursor, const QString& text, const QString& family, double points,
               const QTextCharFormat& extra = {});

// A document of every kind of content a stationery piece holds: runs in several fonts, sizes and
// colours, bold, italic and underlined; paragraphs aligned, indented and spaced with tab stops;
// a 3 x 3 table; a PNG picture; a second page; "Zoë – 12 €"; the four placeholders.
rtf::Document richDocument();

// The whole file of a fixture of tests/stationery/fixtures.
QByteArray fixture(const QString& name);

// `rtf` read into a document; a read that fails is a test failure with the reader's message.
rtf::Document readBack(const QByteArray& rtf);

} // namespace stationerytest
