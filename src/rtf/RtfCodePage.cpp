/*
 * Converts RTF's byte text to QString. codePageOfCharset maps a font's charset number to a code
 * page, and decode turns bytes into text through a QStringDecoder kept per code page. It falls
 * back to a built-in Windows-1252 table for code pages with no name here or that Qt cannot
 * convert. cleaned drops characters a QTextDocument cannot take as plain text, and isAscii reports
 * whether bytes are all 7-bit.
 */
#include "rtf/RtfCodePage.h"

#include <QStringDecoder>

namespace rtf {

namespace {

// Windows-1252 from 0x80 to 0x9f; the rest of the code page is Latin-1. Undefined bytes keep
// their Latin-1 value, as Windows itself maps them.
constexpr char16_t Windows1252High[32] = {
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008d, 0x017d, 0x008f,
    0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
};

QString windows1252(const QByteArray& bytes)
{
    // The output has exactly one character per byte, so its size is known before the loop.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte < 0xa0) ? QChar(Windows1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

// Code page 1252 and any number not listed return null, and decode then uses the built-in table.
const char* codePageName(int codePage)
{
    switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 874: return "windows-874";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    case 10000: return "macintosh";
    default: return nullptr;
    }
}

// Whether the text may go into a QTextDocument as it is: control characters, the document's own
// frame and object marks and non-characters are left out.
bool keeps(QChar c)
{
    const char16_t u = c.unicode();
    // Tab is the only control character below 0x20 that is kept; carriage returns and line feeds
    // are dropped too.
    if (u < 0x20)
        return u == '\t';
    // 0x2029 is the separator QTextDocument puts between blocks, and 0xfffc is the mark it uses
    // for embedded objects such as images.
    return u != 0x2029 && !(u >= 0xfdd0 && u <= 0xfdef) && u != 0xfffc && u != 0xfffe && u != 0xffff;
}

} // namespace

// Unlisted charsets, 0 among them, give 0; decode then falls back to Windows-1252.
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
    }
}

CodePageDecoder::CodePageDecoder() = default;
CodePageDecoder::~CodePageDecoder() = default;

QString CodePageDecoder::decode(const QByteArray& bytes, int codePage)
{
    const char* name = codePageName(codePage);
    if (!name)
        return windows1252(bytes);
    // Created on first use and reused afterwards. Because it is stateless, a multibyte sequence
    // cut off at the end of one call is not carried over into the next call.
    auto& decoder = m_decoders[codePage];
    if (!decoder)
        decoder = std::make_unique<QStringDecoder>(name, QStringConverter::Flag::Stateless);
    if (!decoder->isValid())
        return windows1252(bytes);
    return decoder->decode(bytes);
}

QString cleaned(const QString& text)
{
    // Scans first so that text with nothing to drop is returned as it is, without building a copy.
    for (const QChar c : text) {
        if (!keeps(c)) {
            QString kept;
            for (const QChar k : text)
                if (keeps(k))
                    kept += k;
            return kept;
        }
    }
    return text;
}

bool isAscii(std::string_view bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace rtf
