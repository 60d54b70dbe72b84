#pragma once
#include "rtf/RtfDocument.h"

#include <QByteArrayView>
#include <QString>

// Reads RTF into a Document. Read: font and colour tables with the character formats (font, size,
// bold, italic, underline, strike-through, colours, super- and subscript), paragraphs (alignment,
// indents, spacing, line spacing, tab stops), tables (merged cells become plain cells), PNG, JPEG
// and device-independent bitmap pictures, page breaks, \uN with its fallback, \'xx in the code
// page of the document or of the font, header and footer, and the merge fields this program
// writes (other fields read as their result). Unknown destinations are skipped.
namespace rtf {

// Bounds for documents from outside; beyond them the read fails with a message, never a crash.
// An invitation, a place card or a menu holds a few hundred words on a page or two; the counts
// below leave room for a hundred pages of text and still show, print and merge in every window
// within a second and 200 MB, where larger ones held the windows for minutes and took gigabytes.
// The stored text is held twice over while it is read (two bytes a character, then one) and each
// picture is decoded for the screen: the bytes and pixels are bounded for that.
struct Limits {
    int groupDepth = 200;
    qsizetype documentBytes = qsizetype(16) << 20;
    qsizetype pictureBytes = qsizetype(7) << 20;  // one picture's data: written as hex, it fits a document
    int pictureMegabytes = 48;                    // one picture decoded, four bytes a pixel: a photograph
                                                  // of 12 million pixels; also Qt's image allocation limit
    int cellsPerRow = 63;                         // as many as word processors allow
    int rowsPerTable = 500;
    int cellsPerTable = 1000;                     // a cell lays out as dearly as ten paragraphs
    int paragraphs = 10000;                       // cells included
    qsizetype characters = 200000;                // of text in the body, header and footer together
    // Of one paragraph or cell: a line breaks inside a long word in time that grows with the
    // square of the word's length.
    qsizetype paragraphCharacters = 5000;
};

struct ReadResult {
    QString error; // a sentence for the user; empty when the document was read

    bool ok() const { return error.isEmpty(); }
    explicit operator bool() const { return ok(); }
};

// Reads `rtf` into `document`, replacing what it held. On failure the document is left empty.
// Empty input is an empty document.
ReadResult read(QByteArrayView rtf, Document& document, const Limits& limits = {});

// Reads a stored stationery document: the column's text holds one byte per character, as the
// document was written. Null and the empty text are an empty document.
ReadResult readStored(const QString& stored, Document& document, const Limits& limits = {});

// Whether plain text from a file stays within the limits a document has: empty when it does, else
// the sentence that refuses it.
QString plainTextRefusal(QStringView text, const Limits& limits = {});

} // namespace rtf
