#pragma once
#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <string_view>

class QStringDecoder;

namespace rtf {

// The text without what may not go into a QTextDocument as it is: control characters but the tab,
// the document's own frame and object marks, and non-characters.
QString cleaned(const QString& text);
// Whether the bytes are all ASCII, the same in every code page.
bool isAscii(std::string_view bytes);

// The Windows code page a font's \fcharset names; 0 for the document's own code page.
int codePageOfCharset(int charset);

// Turns the bytes of a code page (\'xx escapes and 8-bit text) into text. Windows-1252, the
// code page nearly every document names, is decoded here; others through Qt's converters, and a
// code page Qt does not know is read as Windows-1252.
class CodePageDecoder {
public:
    CodePageDecoder();
    ~CodePageDecoder();
    QString decode(const QByteArray& bytes, int codePage);

private:
    std::map<int, std::unique_ptr<QStringDecoder>> m_decoders;
};

} // namespace rtf
