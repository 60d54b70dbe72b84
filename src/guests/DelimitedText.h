#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Delimited text as spreadsheets and address books write it: one record per line, fields separated
// by a delimiter of one or more characters, a field in double quotes may hold the delimiter, line
// breaks and doubled quotes. Lines end with CR LF, LF or CR. The reader and the writer agree, so a
// written file reads back cell for cell. This file needs nothing but Qt Core: the fuzz target builds
// it on its own.
namespace guests {

using DelimitedRows = std::vector<QStringList>;

// Why a file could not be read as text.
enum class TextFailure { None, NotFound, Unreadable, Empty, Binary, OpenQuote };

struct TextFileRead {
    TextFailure failure = TextFailure::None;
    QString text;      // the decoded text, byte-order mark removed
    QString encoding;  // "UTF-8", "UTF-16LE", "WINDOWS-1252" ...
    QString osMessage; // the system's reason when the file could not be read
};

// Decodes a file's bytes: a byte-order mark (UTF-8, UTF-16) decides; else text that is valid UTF-8
// is UTF-8; else Windows-1252, unless its reading holds undefined or control characters, when the
// guessed code page is taken. `encoding` receives the name of what was used.
QString decodeText(const QByteArray& bytes, QString* encoding = nullptr);

// Reads and decodes a whole file. A file holding only blanks and line breaks is Empty; one holding
// NUL characters after decoding is Binary.
TextFileRead readTextFile(const QString& path);

struct DelimitedParse {
    TextFailure failure = TextFailure::None;
    int failureLine = 0; // the line (from 1) where the unclosed quoted field starts
    DelimitedRows rows;
};

// Splits `text` into records and fields. Every line is a record, an empty line a record with one
// empty field, and a last line without a line break is a record too. Quotes are recognised only
// at the start of a field and only when the delimiter holds no quote mark.
DelimitedParse parseDelimited(const QString& text, const QString& delimiter);

// The text that parseDelimited reads back as `rows`; every line ends with CR LF.
QString writeDelimited(const DelimitedRows& rows, const QString& delimiter);

struct DelimiterGuess {
    QString delimiter;          // "\t", ";", "," or empty when none was found
    bool firstRowNames = false; // the first line looks like column names
};

// Counts tabs, semicolons and commas outside quoted fields: any tab wins, then any semicolon, then
// any comma. The first line holding "Name" (case counting) is taken as column names.
DelimiterGuess guessDelimiter(const QString& text);

} // namespace guests
