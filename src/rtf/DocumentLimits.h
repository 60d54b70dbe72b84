#pragma once
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <vector>

class QTextDocument;

namespace rtf {

// Bounds for documents from outside; beyond them the read fails with a message, never a crash.
// An invitation, a place card or a menu holds a few hundred words on a page or two; the counts
// below leave room for a hundred pages of text and still show, print and merge in every window
// within a second and 200 MB, where larger ones held the windows for minutes and took gigabytes.
// The stored text is held twice over while it is read (two bytes a character, then one) and each
// picture is decoded for the screen: the bytes and pixels are bounded for that. What the editor
// holds keeps to the same bounds, so whatever is saved opens again.
struct Limits {
    int groupDepth = 200;
    qsizetype documentBytes = qsizetype(16) << 20;
    qsizetype pictureBytes = qsizetype(7) << 20;  // one picture's data: written as hex, it fits a document
    int pictureMegabytes = 48;                    // one picture decoded, four bytes a pixel: a photograph
                                                  // of 12 million pixels; also Qt's image allocation limit
    // The pixels of all a document's pictures together, 64 MB decoded: such a photograph and a third
    // again. A PNG is decoded whole whatever size it prints at, so showing a document takes time in
    // proportion to them; two such photographs took over a second.
    qint64 picturePixels = (qint64(64) << 20) / 4;
    int cellsPerRow = 63;                         // as many as word processors allow
    int rowsPerTable = 500;
    int cellsPerTable = 1000;                     // a cell lays out as dearly as ten paragraphs
    int paragraphs = 10000;                       // cells included
    qsizetype characters = 200000;                // of text in the body, header and footer together
    // Of one paragraph or cell: a line breaks inside a long word in time that grows with the
    // square of the word's length.
    qsizetype paragraphCharacters = 5000;
};

// The sentences that refuse a document beyond a limit: its length, and each count the reader keeps.
QString lengthRefusal(qsizetype bytes, const Limits& limits);
enum class Limit { Paragraphs, Characters, ParagraphCharacters, RowCells, TableRows, TableCells };
QString limitRefusal(Limit limit, const Limits& limits = {});

// Whether plain text from a file stays within the limits a document has: empty when it does, else
// the sentence that refuses it.
QString plainTextRefusal(QStringView text, const Limits& limits = {});
// The same from the file's length alone, before it is read: the sentence when the file is too
// long to hold few enough characters in any encoding, else empty.
QString plainTextLengthRefusal(qsizetype bytes, const Limits& limits = {});

// What the parts of a document hold, counted as the reader counts them once the document is
// written: paragraph and cell ends, letters (a picture is none), and the largest table.
struct Counts {
    qsizetype paragraphs = 0;
    qsizetype characters = 0;
    qsizetype longestParagraph = 0; // letters of one paragraph or cell
    qsizetype widestRow = 0;     // cells
    qsizetype longestTable = 0;  // rows
    qsizetype largestTable = 0;  // cells

    Counts& operator+=(const Counts& other);
    // The paragraphs and letters of a part taken out; the largest counts stay, as the part may not
    // have held them.
    Counts& operator-=(const Counts& other);
};
Counts countsOf(const QTextDocument& part);
Counts countsOf(const std::vector<const QTextDocument*>& parts);

// The sentence of the first limit that `after` passes where `before` did not hold as much: an edit
// that passes a limit is refused, one that only shrinks a document already beyond one is not.
// Empty when the edit may stand.
QString growthRefusal(const Counts& before, const Counts& after, const Limits& limits = {});

} // namespace rtf
