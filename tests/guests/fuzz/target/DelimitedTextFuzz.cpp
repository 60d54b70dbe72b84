// Feeds arbitrary bytes through the import's reader: decoding, the delimiter guess, parsing with
// each delimiter the window offers, and the writer, whose output must read back the same.
#include "guests/DelimitedText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = guests::decodeText(bytes);
    guests::guessDelimiter(text);
    static const QString delimiters[] = {QStringLiteral("\t"), QStringLiteral(","), QStringLiteral(";"),
                                         QStringLiteral(" | "), QStringLiteral("\"")};
    for (const QString& delimiter : delimiters) {
        const guests::DelimitedParse parse = guests::parseDelimited(text, delimiter);
        if (parse.failure != guests::TextFailure::None || delimiter.contains(u'"'))
            continue;
        const guests::DelimitedParse back = guests::parseDelimited(guests::writeDelimited(parse.rows, delimiter), delimiter);
        if (back.failure != guests::TextFailure::None || back.rows != parse.rows)
            std::abort();
    }
    return 0;
}
