#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>
#include <array>
#include <limits>
#include <vector>

class QTextDocument;

namespace rtf {

// Bounds for documents from outside; beyond them the read fails with a message, never a crash.
// An invitation, a place card or a menu holds a few hundred words on a page or two; the bounds
// leave room for a hundred pages of text and still show, print and merge in every window within a
// second and 200 MB, where larger documents held the windows for minutes and took gigabytes.
//
// Each limit is one row of the table in DocumentLimits.cpp: what is counted (a Limit), its bound
// and the sentence that refuses a document past it. The reader, the editor and every save read
// that table. To add a limit: name it here before Count, give it its row there, and count it
// where the reader and countsOf see what it counts.
enum class Limit {
    DocumentBytes,       // the stored text's length
    GroupDepth,          // groups nested in the RTF
    PictureBytes,        // one picture's data: written as hex, it fits a document
    PicturePixels,       // one picture decoded: a photograph of 12 million pixels
    Paragraphs,          // paragraphs and cells; a part's last paragraph only when it holds something
    Characters,          // letters of text in the body, header and footer together
    ParagraphCharacters, // letters of one paragraph or cell
    RowCells,
    TableRows,
    TableCells,
    Tables,              // in the whole document
    Cells,               // of all its tables: each row as many as the table's widest
    ParagraphRuns,       // runs of one format in one paragraph or cell, pictures included
    Runs,                // the same in the whole document
    PageBreaks,
    Pages,               // of one copy, laid out on the piece's page
    AllPicturePixels,    // of all the pictures together, each as often as it stands in the document
    TablesInCells,       // tables the editor would put inside a table's cell: none, as no save keeps them
    // What a door that brings a picture in reads of it, before what it stores is counted by the
    // limits of a picture above: a camera's photograph holds many times what a page prints.
    ReadPictureBytes,    // a picture file's length
    ReadScaledPixels,    // a picture decoded at a smaller scale as it is read: a JPEG, a PNG
    ReadWholePixels,     // a picture that can only be decoded whole: a bitmap, a GIF, any form but JPEG and PNG
    ReadCoefficientBytes, // what a progressive JPEG's decoder keeps of every block until its last scan
    ReadDocumentBytes,   // an RTF file brought in whole, its pictures as they came (Insert Text)
    Count
};
inline constexpr int LimitCount = int(Limit::Count);

// The bounds in force: the table's, unless a test sets one lower or higher.
class Limits {
public:
    Limits();
    qsizetype operator[](Limit limit) const { return m_most[size_t(limit)]; }
    qsizetype& operator[](Limit limit) { return m_most[size_t(limit)]; }

private:
    std::array<qsizetype, LimitCount> m_most;
};

// The sentence that refuses a document past `limit`, naming the bound. With `figure`, the
// document's own measure in the bound's unit, where the sentence has a place for it (a length, a
// picture's pixels, the pages laid out).
QString refusal(Limit limit, const Limits& limits = {});
QString refusal(Limit limit, qsizetype figure, const Limits& limits = {});

// The sentence when `count` passes the bound of `limit`, with `count` as the document's figure;
// empty within the bound.
QString refusalPast(Limit limit, qsizetype count, const Limits& limits = {});

// The sentence that names the pictures left out of those brought together (`names`, in order) as
// the document had no room for them by `limit` (the pixels of all its pictures, or its length).
QString noRoomSentence(Limit limit, const QStringList& names, const Limits& limits = {});

// Qt's allocation limit for decoding a picture whole within the bound of the pixels read so.
int pictureAllocationMegabytes(const Limits& limits = {});

// Whether plain text from a file stays within the limits a document has: empty when it does, else
// the sentence that refuses it.
QString plainTextRefusal(QStringView text, const Limits& limits = {});
// The same from the file's length alone, before it is read: the sentence when the file is too
// long to hold few enough characters in any encoding, else empty.
QString plainTextLengthRefusal(qsizetype bytes, const Limits& limits = {});

// What the parts of a document hold, counted as the reader counts them once the document is
// written: paragraph and cell ends, letters (a picture is none), formatting runs, page breaks and
// the largest table. Pages only where the part is laid out on a page (pagesOf).
class Counts {
public:
    qsizetype operator[](Limit limit) const { return m_of[size_t(limit)]; }
    qsizetype& operator[](Limit limit) { return m_of[size_t(limit)]; }
    // Adds `count` to what `limit` counts: to a total, or as the new largest.
    void add(Limit limit, qsizetype count);

    Counts& operator+=(const Counts& other);
    // The totals of a part taken out; the largest counts stay, as the part may not have held them.
    Counts& operator-=(const Counts& other);

    // The sentence of the first limit this passes; empty within them all.
    QString refusal(const Limits& limits = {}) const;

private:
    std::array<qsizetype, LimitCount> m_of{};
};
Counts countsOf(const QTextDocument& part);
Counts countsOf(const std::vector<const QTextDocument*>& parts);
// The pages `body` takes, laid out on its page (QTextDocument::pageCount); 0 with no page height,
// UncountedPages where the layout ran past the lengths it can hold.
qsizetype pagesOf(const QTextDocument& body);
// More pages than any bound, of a layout too long to count them: its sentence names no figure.
inline constexpr qsizetype UncountedPages = std::numeric_limits<qsizetype>::max();

// Holds the paragraphs of `document` from `from` to `to` to what the largest page shows, as the
// reader holds those it reads: indents, spaces, line heights and tab stops. Text from elsewhere
// (a web page's style) may name any length, and lengths past a page overflow the layout. Joined to
// the last undo step; true where one was held.
bool holdParagraphsToPage(QTextDocument& document, int from, int to);
// The largest letters a document keeps, in points, as the reader takes them.
inline constexpr double LargestFontPoints = 1600;

// Holds the letters from `from` to `to` of `document` and its pictures so: sizes to the largest
// letters, the space between letters and between words to a letter of that size, a picture to the
// largest page, its proportions kept. A web page's style may name any. Joined to the last undo
// step; true where one was held.
bool holdCharactersToPage(QTextDocument& document, int from, int to);
// Holds every length of what stands from `from` to `to` of `document` so: its paragraphs and
// letters as above, and its tables and frames, their margins, padding, spacing between cells,
// borders, widths and heights, and their cells' padding and borders. Past a page they would hold
// the layout for minutes or overflow it. Joined to the last undo step; true where a length was held.
bool holdToPage(QTextDocument& document, int from, int to);

// The sentence of the first limit that `after` passes where `before` did not hold as much: an edit
// that passes a limit is refused, one that only shrinks a document already beyond one is not.
// Empty when the edit may stand.
QString growthRefusal(const Counts& before, const Counts& after, const Limits& limits = {});

} // namespace rtf
