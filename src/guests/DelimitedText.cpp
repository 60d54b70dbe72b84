/*
 * Turns the bytes of a text file into text and that text into rows of fields, and rows back into
 * text. readTextFile checks the path, reads every byte and hands them to decodeText, which tries
 * the encodings in a fixed order and reports the one it chose; the decoded text is then classed as
 * binary, empty or usable. parseDelimited splits the text with one quoting rule (a quote opens
 * only at the start of a field), and writeDelimited and guessDelimiter keep to that same rule, so
 * written rows parse back into the same cells.
 */
#include "guests/DelimitedText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>
#include <memory>
#include <uchardet.h>

namespace guests {
namespace {

const QChar Quote(u'"');

// Bytes shorter than the prefix never match.
bool startsWithBytes(const QByteArray& bytes, std::initializer_list<unsigned char> prefix)
{
    if (bytes.size() < static_cast<qsizetype>(prefix.size()))
        return false;
    qsizetype i = 0;
    for (const unsigned char byte : prefix)
        if (static_cast<unsigned char>(bytes[i++]) != byte)
            return false;
    return true;
}

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes, bool* failed = nullptr)
{
    // A stateless decoder decodes each call on its own, and hasError reports any byte sequence
    // that is not valid in the encoding.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (failed)
        *failed = decoder.hasError();
    return text;
}

// The code page uchardet names, decoded by iconv; bytes the code page does not define become U+FFFD.
std::optional<QString> decodeCodePage(const QByteArray& bytes, const char* codePage)
{
    iconv_t cd = iconv_open("UTF-8", codePage);
    // An unknown code page gives nullopt, so the caller can go on to the next encoding.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // iconv_close serves as the deleter, so the handle is closed on every return.
    const std::unique_ptr<void, int (*)(iconv_t)> closer(cd, iconv_close);
    QByteArray out;
    // A copy is needed because iconv moves a non-const input pointer.
    QByteArray input = bytes;
    char* in = input.data();
    size_t inLeft = static_cast<size_t>(input.size());
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        // Output comes in chunks of at most 4096 bytes; whatever was converted is appended before
        // the result is looked at.
        const size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - outLeft));
        if (done != static_cast<size_t>(-1))
            continue;
        // E2BIG only means the chunk buffer filled up, and it was just emptied into the output.
        if (errno == E2BIG)
            continue;
        // An undefined or cut-off byte: show it as the replacement character and go on.
        out.append("\xEF\xBF\xBD");
        // Skips exactly one byte and resets the conversion state, so a single bad byte costs one
        // replacement character and the rest still decodes.
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return QString::fromUtf8(out);
}

QString guessCodePage(const QByteArray& bytes)
{
    uchardet_t detector = uchardet_new();
    if (!detector)
        return {};
    uchardet_handle_data(detector, bytes.constData(), static_cast<size_t>(bytes.size()));
    uchardet_data_end(detector);
    QString guess = QString::fromLatin1(uchardet_get_charset(detector)).toUpper();
    uchardet_delete(detector);
    // Files from Windows that look like Latin-1 are Windows-1252, which adds the euro sign and
    // typographic quotes in the range Latin-1 leaves to control characters.
    if (guess == QLatin1String("ISO-8859-1") || guess == QLatin1String("ASCII") || guess == QLatin1String("UTF-8"))
        return {};
    return guess;
}

// Text without undefined characters (the replacement character) and without control characters
// other than tabs and line breaks.
bool isPlainText(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Rejects U+FFFD, DEL, C0 controls other than tab, CR and LF, and the C1 range U+0080 to
        // U+009F.
        if (u == 0xFFFD || u == 0x7F || (u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n')
            || (u >= 0x80 && u < 0xA0))
            return false;
    }
    return true;
}

bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

} // namespace

// Order: a byte-order mark, then strict UTF-8, then Windows-1252 if it reads as plain text, then
// uchardet's guess, then Windows-1252 anyway, and Latin-1 last, which maps every byte and so
// always succeeds.
QString decodeText(const QByteArray& bytes, QString* encoding)
{
    const auto named = [encoding](const QString& name) {
        if (encoding)
            *encoding = name;
    };
    if (startsWithBytes(bytes, {0xEF, 0xBB, 0xBF})) {
        named(QStringLiteral("UTF-8"));
        return decodeWith(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3));
    }
    if (startsWithBytes(bytes, {0xFF, 0xFE})) {
        named(QStringLiteral("UTF-16LE"));
        return decodeWith(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2));
    }
    if (startsWithBytes(bytes, {0xFE, 0xFF})) {
        named(QStringLiteral("UTF-16BE"));
        return decodeWith(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2));
    }
    bool failed = false;
    // Pure ASCII passes here and is reported as UTF-8.
    QString text = decodeWith(QStringConverter::Utf8, bytes, &failed);
    if (!failed) {
        named(QStringLiteral("UTF-8"));
        return text;
    }
    // Western text is by far the most common 8-bit text here, and a guess over a short file is little
    // more than chance: Windows-1252 stands unless its reading holds bytes it does not define or
    // control characters, which no Western file holds.
    const std::optional<QString> western = decodeCodePage(bytes, "WINDOWS-1252");
    if (western && isPlainText(*western)) {
        named(QStringLiteral("WINDOWS-1252"));
        return *western;
    }
    const QString guess = guessCodePage(bytes);
    if (!guess.isEmpty())
        if (std::optional<QString> decoded = decodeCodePage(bytes, guess.toLatin1().constData())) {
            named(guess);
            return *decoded;
        }
    if (western) {
        named(QStringLiteral("WINDOWS-1252"));
        return *western;
    }
    named(QStringLiteral("ISO-8859-1"));
    return QString::fromLatin1(bytes);
}

TextFileRead readTextFile(const QString& path)
{
    TextFileRead read;
    QFile file(path);
    // Checking for a regular file first makes a missing path or a directory NotFound instead of an
    // open error.
    if (!QFileInfo(path).isFile()) {
        read.failure = TextFailure::NotFound;
        return read;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        read.failure = TextFailure::Unreadable;
        read.osMessage = file.errorString();
        return read;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        read.failure = TextFailure::Unreadable;
        read.osMessage = file.errorString();
        return read;
    }
    read.text = decodeText(bytes, &read.encoding);
    // A NUL character marks the file as binary and is checked before emptiness; a file holding
    // only whitespace counts as Empty.
    if (read.text.contains(QChar(0)))
        read.failure = TextFailure::Binary;
    else if (read.text.trimmed().isEmpty())
        read.failure = TextFailure::Empty;
    return read;
}

DelimitedParse parseDelimited(const QString& text, const QString& delimiter)
{
    DelimitedParse parse;
    // An empty delimiter gives no rows and no failure.
    if (delimiter.isEmpty())
        return parse;
    // When the delimiter itself contains a quote, quotes are ordinary characters.
    const bool quotes = !delimiter.contains(Quote);
    const QChar first = delimiter.front();
    const qsizetype n = text.size();
    const QChar* data = text.constData();
    QStringList record;
    QString field;
    bool fieldStart = true;
    bool recordOpen = false; // something of the current line was read
    int line = 1;

    const auto endField = [&] {
        record.append(field);
        field.clear();
        fieldStart = true;
    };
    const auto endRecord = [&] {
        endField();
        parse.rows.push_back(std::move(record));
        record = QStringList();
        recordOpen = false;
    };
    const auto delimiterAt = [&](qsizetype i) {
        // The first character is compared before the whole delimiter, so a multi-character
        // delimiter is matched only where it starts.
        return data[i] == first && (delimiter.size() == 1 || QStringView(data + i, n - i).startsWith(delimiter));
    };

    qsizetype i = 0;
    while (i < n) {
        const QChar c = data[i];
        recordOpen = true;
        // A quote opens a quoted field only at the start of a field; later in a field it is kept
        // as it is, so a"b reads as a"b.
        if (fieldStart && quotes && c == Quote) {
            const int startLine = line;
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar q = data[i];
                if (q == Quote) {
                    // A doubled quote inside a quoted field stands for one quote.
                    if (i + 1 < n && data[i + 1] == Quote) {
                        field.append(Quote);
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                // Line breaks inside quotes still advance the line count, with CRLF counted once
                // and a lone CR counted on its own, so a later failure reports the right line.
                if (q == u'\n' || (q == u'\r' && !(i + 1 < n && data[i + 1] == u'\n')))
                    ++line;
                field.append(q);
                ++i;
            }
            // An unclosed quote discards every row read so far and reports the line where that
            // quote opened.
            if (!closed) {
                parse.failure = TextFailure::OpenQuote;
                parse.failureLine = startLine;
                parse.rows.clear();
                return parse;
            }
            // Whatever follows the closing quote up to the delimiter still belongs to the field.
            fieldStart = false;
            continue;
        }
        if (delimiterAt(i)) {
            endField();
            i += delimiter.size();
            continue;
        }
        if (isLineEnd(c)) {
            endRecord();
            // CRLF is consumed as one line end, so it never yields an empty record.
            i += (c == u'\r' && i + 1 < n && data[i + 1] == u'\n') ? 2 : 1;
            ++line;
            continue;
        }
        field.append(c);
        fieldStart = false;
        ++i;
    }
    // A last line with no line end is still a record, while text ending in a line break adds no
    // empty record: "a,b\n" gives one row.
    if (recordOpen)
        endRecord();
    return parse;
}

QString writeDelimited(const DelimitedRows& rows, const QString& delimiter)
{
    const bool quotes = !delimiter.contains(Quote);
    QString out;
    for (const QStringList& row : rows) {
        for (qsizetype k = 0; k < row.size(); ++k) {
            if (k > 0)
                out += delimiter;
            const QString& cell = row[k];
            // A quote only in the middle of a cell needs no quoting because the parser keeps it
            // literally; a cell starting with a quote is quoted and its quotes doubled, so "x is
            // written as """x" and parses back to "x.
            const bool mustQuote = quotes && (cell.startsWith(Quote) || cell.contains(u'\r') || cell.contains(u'\n')
                                              || (!delimiter.isEmpty() && cell.contains(delimiter)));
            if (mustQuote) {
                out += Quote;
                out += QString(cell).replace(Quote, QStringLiteral("\"\""));
                out += Quote;
            } else {
                out += cell;
            }
        }
        // Every row ends in CRLF, including the last.
        out += QStringLiteral("\r\n");
    }
    return out;
}

DelimiterGuess guessDelimiter(const QString& text)
{
    qint32 tabs = 0;
    qint32 semicolons = 0;
    qint32 commas = 0;
    bool inQuotes = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == Quote) {
            if (inQuotes) {
                if (i + 1 < n && text[i + 1] == Quote)
                    ++i;
                else
                    inQuotes = false;
            } else if (i == 0 || QStringView(u"\t,;\r\n").contains(text[i - 1])) {
                inQuotes = true;
            }
            continue;
        }
        if (inQuotes)
            continue;
        if (c == u'\t')
            ++tabs;
        else if (c == u';')
            ++semicolons;
        else if (c == u',')
            ++commas;
    }
    DelimiterGuess guess;
    // Presence decides, not counts: any tab outside quotes wins over semicolons, and semicolons
    // over commas; with none of them the delimiter is left as the struct holds it.
    if (tabs > 0)
        guess.delimiter = QStringLiteral("\t");
    else if (semicolons > 0)
        guess.delimiter = QStringLiteral(";");
    else if (commas > 0)
        guess.delimiter = QStringLiteral(",");
    qsizetype lineEnd = 0;
    while (lineEnd < n && !isLineEnd(text[lineEnd]))
        ++lineEnd;
    // Only the first line is searched, and the match is case-sensitive.
    guess.firstRowNames = QStringView(text).left(lineEnd).contains(QLatin1String("Name"));
    return guess;
}

} // namespace guests
