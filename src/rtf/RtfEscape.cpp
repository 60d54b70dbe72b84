/*
 * Escapes plain text into 7-bit RTF body text, one UTF-16 unit at a time.
 */
#include "rtf/RtfEscape.h"

namespace stationery::rtf {

QString rtfEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        const ushort code = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\tab ");
        else if (code >= 0x80)
            out += QStringLiteral("\\u%1?").arg(qint16(code));
        else if (code >= 0x20)
            out += c;
    }
    return out;
}

} // namespace stationery::rtf
