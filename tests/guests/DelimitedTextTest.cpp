/*
 * Tests the reading and writing of delimited import text. readTextFile loads a file, picks its
 * encoding and reports problems as TextFailure values. parseDelimited splits text into rows of
 * fields for a given delimiter, writeDelimited writes rows back, and guessDelimiter suggests a
 * delimiter and whether the first row holds field names. Sample files come from the
 * ORV_IMPORT_SAMPLES directory, while bad files are written into a temporary directory.
 */
#include "guests/DelimitedText.h"
#include "support/TextPrinting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

using namespace guests;

namespace {

// ORV_IMPORT_SAMPLES is a macro expanding to the samples' directory, joined here with the file
// name.
QString sample(const char* name) { return QDir(QStringLiteral(ORV_IMPORT_SAMPLES)).filePath(QString::fromUtf8(name)); }

// Reads and parses one sample. A failure at either step is recorded with EXPECT rather than ending
// the test, so the caller still gets whatever rows came back. The detected encoding is written out
// only when a pointer is given.
DelimitedRows readSample(const char* name, const QString& delimiter, QString* encoding = nullptr)
{
    const TextFileRead read = readTextFile(sample(name));
    EXPECT_EQ(read.failure, TextFailure::None) << name;
    if (encoding)
        *encoding = read.encoding;
    const DelimitedParse parse = parseDelimited(read.text, delimiter);
    EXPECT_EQ(parse.failure, TextFailure::None) << name;
    return parse.rows;
}

} // namespace

// A quoted field keeps its comma, its CR LF line break and the quotes inside it, and a non-ASCII
// last name survives decoding.
TEST(DelimitedText, SpreadsheetExportKeepsQuotedCommasLineBreaksAndQuotes)
{
    const DelimitedRows rows = readSample("guest-list-export.csv", QStringLiteral(","));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].size(), 9);
    EXPECT_EQ(rows[1][3], QStringLiteral("12 Oak Street, Apt 4"));
    EXPECT_EQ(rows[2][3], QStringLiteral("400 Lake Shore Drive\r\nSuite 12"));
    EXPECT_EQ(rows[2][8], QStringLiteral("Says \"call after 5\""));
    EXPECT_EQ(rows[3][2], QStringLiteral("Martínez"));
    EXPECT_EQ(rows[4][1], QStringLiteral("Bob Jones"));
    EXPECT_EQ(guessDelimiter(readTextFile(sample("guest-list-export.csv")).text).delimiter, QStringLiteral(","));
}

TEST(DelimitedText, SemicolonFileInAWindowsCodePageKeepsItsLastLine)
{
    QString encoding;
    const DelimitedRows rows = readSample("adressen-cp1252.csv", QStringLiteral(";"), &encoding);
    // Only "not UTF-8" is asserted; the exact code page is left to the detector.
    EXPECT_NE(encoding, QStringLiteral("UTF-8"));
    // The file ends without a line break: its last line is a record all the same.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][3], QStringLiteral("Straße"));
    EXPECT_EQ(rows[1][1], QStringLiteral("Jürgen & Käthe"));
    EXPECT_EQ(rows[2][3], QStringLiteral("Bahnhofplatz 1; 2. OG"));
    EXPECT_EQ(rows[3][3], QStringLiteral("Am Markt 2 – Rückgebäude"));
    EXPECT_EQ(rows[4][2], QStringLiteral("Dupré"));
    EXPECT_EQ(guessDelimiter(readTextFile(sample("adressen-cp1252.csv")).text).delimiter, QStringLiteral(";"));
}

TEST(DelimitedText, TabFilesWithAByteOrderMarkLoseTheMarkAndKeepRaggedRows)
{
    const DelimitedRows rows = readSample("address-book-bom.txt", QStringLiteral("\t"));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0], QStringLiteral("First Name"));
    EXPECT_EQ(rows[1][1], QStringLiteral("Ní Bhriain"));
    // Ragged rows keep their own length: this row has three fields and is not padded to the
    // header's width.
    EXPECT_EQ(rows[2], (QStringList{QStringLiteral("Kenji"), QStringLiteral("Watanabe"), QStringLiteral("555-0102")}));
    EXPECT_EQ(rows[3][2], QString());
    const DelimiterGuess guess = guessDelimiter(readTextFile(sample("address-book-bom.txt")).text);
    EXPECT_EQ(guess.delimiter, QStringLiteral("\t"));
    EXPECT_TRUE(guess.firstRowNames);

    // The UTF-16 sample goes through the same read and parse path and must give three rows.
    const DelimitedRows utf16 = readSample("contacts-utf16.txt", QStringLiteral("\t"));
    ASSERT_EQ(utf16.size(), 3u);
    EXPECT_EQ(utf16[1][0], QStringLiteral("Łukasz"));
}

// Cases cover CR LF, LF and bare CR line ends, with and without a final break. An empty line
// between records counts as a record ("a\n\nb\n" gives 3 rows), empty text gives none, and a
// quoted line break stays inside one record.
TEST(DelimitedText, LineEndsAndEmptyLines)
{
    struct Case {
        const char* text;
        size_t rows;
        const char* lastFirstField;
    } cases[] = {
        {"a,b\r\nc,d\r\n", 2, "c"}, {"a,b\nc,d", 2, "c"}, {"a,b\rc,d\r", 2, "c"},
        {"a\n\nb\n", 3, "b"},       {"", 0, ""},          {"x,\"multi\nline\",y\n", 1, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DelimitedParse parse = parseDelimited(QString::fromUtf8(c.text), QStringLiteral(","));
        ASSERT_EQ(parse.rows.size(), c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(parse.rows.back()[0], QString::fromUtf8(c.lastFirstField));
        }
    }
}

// An empty file, one that holds only a leading marker and blank lines, a file with binary bytes
// and a missing path each give their own TextFailure.
TEST(DelimitedText, BadFilesAreNamedAndNothingIsGuessed)
{
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    EXPECT_EQ(readTextFile(write("empty.csv", "")).failure, TextFailure::Empty);
    EXPECT_EQ(readTextFile(write("blank.csv", "\xEF\xBB\xBF \r\n\r\n")).failure, TextFailure::Empty);
    EXPECT_EQ(readTextFile(write("picture.jpg", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01", 12))).failure,
              TextFailure::Binary);
    EXPECT_EQ(readTextFile(dir.filePath(QStringLiteral("missing.csv"))).failure, TextFailure::NotFound);

    const DelimitedParse open = parseDelimited(QStringLiteral("a,b\nc,\"never closed\nd,e\n"), QStringLiteral(","));
    EXPECT_EQ(open.failure, TextFailure::OpenQuote);
    EXPECT_EQ(open.failureLine, 2);
    EXPECT_TRUE(open.rows.empty());
}

// The rows hold quotes, commas, tabs, semicolons, CR LF, a lone CR, surrounding blanks and empty
// fields. For each delimiter, including the multi-character " | " and "ab", parsing what
// writeDelimited wrote must give the same rows back.
TEST(DelimitedText, WhatTheWriterWritesReadsBackCellForCell)
{
    const DelimitedRows rows{
        {QStringLiteral("Title"), QStringLiteral("First Name"), QString()},
        {QStringLiteral("Mr."), QStringLiteral("\"Jack\" O'Hara"), QStringLiteral("1 Main St, Apt 2")},
        {QStringLiteral("a\tb;c"), QStringLiteral("line\r\nbreak"), QStringLiteral("cr\ronly")},
        {QString(), QString(), QStringLiteral(" blanks ")},
    };
    for (const QString& delimiter : {QStringLiteral("\t"), QStringLiteral(","), QStringLiteral(";"),
                                     QStringLiteral(" | "), QStringLiteral("ab")}) {
        SCOPED_TRACE(delimiter.toStdString());
        const DelimitedParse back = parseDelimited(writeDelimited(rows, delimiter), delimiter);
        ASSERT_EQ(back.failure, TextFailure::None);
        EXPECT_EQ(back.rows, rows);
    }
}

TEST(DelimitedText, GuessCountsOnlyDelimitersOutsideQuotes)
{
    struct Case {
        const char* text;
        const char* delimiter;
    } cases[] = {
        {"a,b,c\nd\te,f\n", "\t"},          // one tab anywhere wins
        {"a,b;c\n", ";"},                   // a semicolon over commas
        {"\n\na\tb\n\n", "\t"},             // empty lines change nothing
        {"name,\"Apt 4; rear\",x\n", ","},  // a quoted semicolon is text
        {"plain words\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(guessDelimiter(QString::fromUtf8(c.text)).delimiter, QString::fromUtf8(c.delimiter));
    }
    // A two-line comma text whose first row must not be reported as field names.
    EXPECT_FALSE(guessDelimiter(QStringLiteral("first,last\nName,x\n")).firstRowNames);
}

// Each case pairs a file's bytes, given in hex, with the text they must decode to. decodeText must
// produce that text and report WINDOWS-1252, including for a single line and for text with no
// final line break.
TEST(DelimitedText, ShortWesternFilesInAWindowsCodePageReadAsWindows1252)
{
    const struct {
        const char* hex; // the file's bytes in Windows-1252
        const char* text;
    } cases[] = {
        {"d175f16f3b5065f1610d0a416e61ef733b4e696e0d0a", "Ñuño;Peña\r\nAnaïs;Nin\r\n"},
        {"d175f16f3b5065f1610d0a", "Ñuño;Peña\r\n"},
        {"416e61ef733b4e696e", "Anaïs;Nin"},
        {"5a6feb3b42726f6e74eb0d0a4672616ee76f69733b4dfc6c6c65720d0a", "Zoë;Brontë\r\nFrançois;Müller\r\n"},
        {"8062656c6c653b9363616c6c2061667465722035940d0a", "€belle;“call after 5”\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString encoding;
        EXPECT_EQ(decodeText(QByteArray::fromHex(c.hex), &encoding), QString::fromUtf8(c.text));
        EXPECT_EQ(encoding, QStringLiteral("WINDOWS-1252"));
    }
}

TEST(DelimitedText, TextThatWindows1252CannotReadTakesTheGuessedCodePage)
{
    // Serbian names in Windows-1251: "ђ" is a byte that Windows-1252 leaves undefined.
    const QByteArray bytes = QByteArray::fromHex(
        "80eef090e520cfe5f2f0eee2e89e3bc1e5eee3f0e0e40d0a8af3e1e8f6e02080f3f090e5e2e89e3bcdeee2e820d1e0e40d0acce8ebeef8"
        "2080eef090e5e2e89e3bcde8f80d0a");
    QString encoding;
    const QString text = decodeText(bytes, &encoding);
    // A code page that leaves some bytes undefined would decode them to U+FFFD, so the absence of
    // that character shows the chosen page read every byte.
    EXPECT_NE(encoding, QStringLiteral("WINDOWS-1252"));
    EXPECT_FALSE(text.contains(QChar(0xFFFD))) << qPrintable(encoding);
}
