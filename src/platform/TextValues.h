#pragma once
#include <QChar>
#include <QString>
#include <initializer_list>

// Text as the program stores and shows it.
namespace text {

// A blank wherever a name or a typed text is trimmed at its ends: the space, the tab and the line
// breaks, the no-break spaces (U+00A0, U+202F) and the other Unicode spaces (U+1680, U+2000 to
// U+200A, U+205F, U+3000), as QChar::isSpace has them. The lists' keys (compareNames, NAMEKEY),
// SQL's trim() on every connection and what the windows and the import store all use this set.
constexpr bool isBlank(char32_t code) { return QChar::isSpace(code); }

// A typed or imported text as it is stored: without blanks of any kind (isBlank) at its ends.
QString storedInput(const QString& typed);

// The program's one trim: the blanks (isBlank) at both ends removed, as the lists' keys and SQL's
// trim() pass them over, so a name shows as it sorts.
QString trimBlanks(const QString& text);
// The same, as a view of `text` without a copy.
QStringView trimBlanks(QStringView text);

// The same trim stopping at a line break: an address or a composed block of lines keeps the lines
// it begins or ends with, only the other blanks around them go.
QString trimBlanksKeepingLineBreaks(const QString& text);
QStringView trimBlanksKeepingLineBreaks(QStringView text);

// A name or a part of one as shown: trimmed, each run of blanks inside it one space ("Guest Of
// Nora" for the stored "Guest Of  Nora"), appended to `out`. Returns whether anything was appended.
// Here a zero-width space (U+200B) counts as a blank too: it never stays in a name as shown.
bool appendSingleBlanked(QString& out, QStringView part);
QString singleBlanked(QStringView part);
// Whether `part` is single-blanked already: no blank at either end, each blank inside a lone space.
bool isSingleBlanked(QStringView part);
// The same, `part` itself where it is so already (no copy: names are composed by the thousand).
QString singleBlanked(const QString& part);
// The writers below fill a buffer of their caller's from `out` up to `end`, the room the caller
// counted for them. Each first checks that the room holds what its own count asks for, whatever
// the text turns out to take: a room counted short stops the program with a message there, in
// every build, before a character is written past it. Writing on would go unseen by the
// sanitizers inside a QVarLengthArray's inline characters, and over what follows elsewhere.
// One compare a call, never one a character: names are written by the thousand as lists open.
[[noreturn]] Q_DECL_COLD_FUNCTION void roomOverrun(qsizetype asked, qsizetype left);
inline void checkRoom(const QChar* out, const QChar* end, qsizetype asked)
{
    if (asked > end - out) [[unlikely]]
        roomOverrun(asked, end - out);
}

// The room writeJoined asks for: the parts and a space after each.
constexpr qsizetype joinedRoom(std::initializer_list<QStringView> parts)
{
    qsizetype length = 0;
    for (const QStringView part : parts)
        length += part.size() + 1;
    return length;
}

// The bodies of the writers below, for a writer of several parts that has checked the room for
// all it writes once (their own counts add up within its count).
namespace unchecked {
QChar* writeSingleBlanked(QChar* out, QStringView part);
QChar* writeJoined(QChar* out, std::initializer_list<QStringView> parts);
} // namespace unchecked

// A part as singleBlanked makes it, written at `out` with room for part.size() characters up to
// `end`; returns the end of what was written (`out` where nothing was), for a composer's buffer.
inline QChar* writeSingleBlanked(QChar* out, const QChar* end, QStringView part)
{
    checkRoom(out, end, part.size());
    return unchecked::writeSingleBlanked(out, part);
}
// The parts so written one after another, one space between those not empty, at `out`, with room
// up to `end` for the parts and a space after each (joinedRoom). Returns the end of what was written.
inline QChar* writeJoined(QChar* out, const QChar* end, std::initializer_list<QStringView> parts)
{
    checkRoom(out, end, joinedRoom(parts));
    return unchecked::writeJoined(out, parts);
}

// A text of lines (a street of two) as an address prints it: trimmed (trimBlanks), each line
// single-blanked as a name part is, the lines apart by `lineBreak`; a line of blanks only is left out.
QString singleBlankedLines(QStringView text, QStringView lineBreak);

// The parts of an address block and how they are put together: the street's lines, then the city,
// state and postal code on one line after `lineBreak`, apart by `afterCity` and `afterState`.
struct AddressParts {
    QStringView street;
    QStringView city;
    QStringView state;
    QStringView postalCode;
};
struct AddressLayout {
    QStringView afterCity;
    QStringView afterState;
    QStringView lineBreak;
};
// The one composer of address blocks: each part by the one trim, its blanks inside single
// (singleBlanked, the street by singleBlankedLines), so a tab or a no-break space an address was
// stored with prints as one blank or none and no word moves off its line. A part that is empty
// leaves out its separator, and a line with nothing on it is left out: no lone comma for an empty
// city, no empty line for an empty street, and an empty block for a family without an address.
QString addressBlock(const AddressParts& parts, const AddressLayout& layout);
// As the name rows and stored labels hold it: City,  State  PostalCode, lines apart by CR LF.
inline constexpr AddressLayout StoredAddress{u",  ", u"  ", u"\r\n"};
// As a report prints it: City, State PostalCode, lines apart by LF.
inline constexpr AddressLayout PrintedAddress{u", ", u" ", u"\n"};

// A stored name or address block as it prints on a label, an envelope or a merged copy: its lines
// apart by LF (from CR LF, LF or CR), each without the blanks that end it (an earlier composer left one
// where an empty suffix was appended) and without a comma left at either end by an empty city,
// state or postal code; so the city line of a family without an address prints empty. No line
// before the last that prints is taken out by default, so the lines around it keep their place on
// a label; the empty lines after it are; a report's block, which grows with its lines, leaves
// every emptied one out. A blank of any other kind inside a line
// (a tab, U+3000) prints as a space, as the composers write it now, also in a text stored by an
// earlier build: a tab would jump to a stop its measure never saw.
enum class EmptyLines { Keep, Drop };
QString printedLines(const QString& stored, EmptyLines empty = EmptyLines::Keep);

// Plain text as RTF text: backslash and braces escaped, a tab as \tab, every character beyond
// 7-bit ASCII as \uN? (RTF counts in signed 16-bit units, so a surrogate pair is two of them);
// other control characters are left out. The result holds only 7-bit characters. The document
// core writes its text with it, and the exports theirs without that core.
QString rtfEscaped(const QString& text);

} // namespace text
