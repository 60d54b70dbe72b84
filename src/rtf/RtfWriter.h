#pragma once
#include "rtf/RtfDocument.h"

#include <QByteArray>
#include <QString>

// Writes a Document as 7-bit RTF that the reader reads back to the same document: characters
// beyond ASCII as \uN?, pictures as hex (PNG, or JPEG as they came), page breaks, tables, header
// and footer, and merge fields as RTF fields whose result is the field's text in one run, so a
// placeholder stands in the RTF literally and whole.
namespace rtf {

QByteArray write(const Document& document);
// The body alone, without header, footer or page.
QByteArray write(const QTextDocument& body);
// The text a stationery row stores: the RTF, one character per byte.
QString writeStored(const Document& document);

} // namespace rtf
