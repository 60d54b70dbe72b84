#pragma once
#include <QByteArrayView>
#include <string_view>

namespace rtf {

// The value of a hexadecimal digit (either case), or -1.
int hexValue(char c);

// Splits RTF bytes into groups, control words, control symbols, escaped bytes and runs of text.
// Line ends outside \bin data mean nothing in RTF and are dropped; the space ending a control
// word is taken with it.
struct Token {
    enum class Kind { End, GroupStart, GroupEnd, Word, Symbol, HexByte, Text };
    Kind kind = Kind::End;
    std::string_view word;  // Word: the letters; Text: the run
    int parameter = 0;      // Word: the number after the letters; HexByte: the byte
    bool hasParameter = false;
    char symbol = 0;        // Symbol: the character after the backslash
};

class Tokenizer {
public:
    explicit Tokenizer(QByteArrayView input) : m_data(input.data()), m_size(input.size()) {}

    Token next();
    // The longest run of text one token holds; a longer run is several tokens.
    static constexpr qsizetype MostText = qsizetype(1) << 16;
    // The `count` bytes of \bin data that follow the control word just read; false when the input
    // ends first.
    bool takeBinary(qsizetype count, std::string_view* bytes);
    qsizetype position() const { return m_pos; }

private:
    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

} // namespace rtf
