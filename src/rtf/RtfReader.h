#pragma once
#include "rtf/DocumentLimits.h"
#include "rtf/RtfDocument.h"

#include <QByteArrayView>
#include <QString>

// Reads RTF into a Document. Read: font and colour tables with the character formats (font, size,
// bold, italic, underline, strike-through, colours, super- and subscript), paragraphs (alignment,
// indents, spacing, line spacing, tab stops), tables (merged cells become plain cells), PNG, JPEG
// and device-independent bitmap pictures, page breaks, \uN with its fallback, \'xx in the code
// page of the document or of the font, header and footer, and the merge fields this program
// writes (other fields read as their result). A placeholder's text reads as its merge field,
// whoever wrote it (markPlaceholders). Unknown destinations are skipped.
namespace rtf {

struct ReadResult {
    QString error; // a sentence for the user; empty when the document was read

    bool ok() const { return error.isEmpty(); }
    explicit operator bool() const { return ok(); }
};

// Reads `rtf` into `document`, replacing what it held. On failure the document is left empty.
// Empty input is an empty document.
ReadResult read(QByteArrayView rtf, Document& document, const Limits& limits = {});

// Reads an RTF file brought in from outside (Insert Text), which another word processor may have
// written with a camera's photographs in it: the file bounded by what a door reads of one
// (Limit::ReadDocumentBytes), each picture by what a door reads of a picture file, its pixels not
// judged here. Its pictures are held as they came, for the door every brought picture goes through
// (bringPictures) to read at a smaller scale, reduce and count as it stores them; a bitmap, which is
// decoded here, is held to what is read of a picture decoded whole.
ReadResult readBrought(QByteArrayView rtf, Document& document, const Limits& limits = {});

// Reads a stored stationery document: the column's text holds one byte per character, as the
// document was written. Null and the empty text are an empty document.
ReadResult readStored(const QString& stored, Document& document, const Limits& limits = {});

// A stored document judged from its first part `start` (the document goes on beyond it) before the
// rest is fetched and decoded: the sentence of a limit that part already passes, the same the
// whole would be refused with; empty when only the whole can tell.
QString storedStartRefusal(const QString& start, const Limits& limits = {});

// The sentence that refuses `stored` when the program would not open it again; empty when it would.
QString storedRefusal(const QString& stored, const Limits& limits = {});

} // namespace rtf
