#pragma once
#include <QByteArrayView>
#include <algorithm>
#include <array>
#include <string_view>

namespace rtf {

// Each byte's value as a hexadecimal digit (either case): 0 to 15, -1 for a line end, a space or a
// tab (which hex text may hold anywhere), -2 for anything else.
inline constexpr std::array<signed char, 256> HexDigits = [] {
    std::array<signed char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        int value = -2;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        else if (c == '\r' || c == '\n' || c == ' ' || c == '\t')
            value = -1;
        table[size_t(c)] = static_cast<signed char>(value);
    }
    return table;
}();

// The value of a hexadecimal digit (either case), or -1.
inline int hexValue(char c)
{
    const int value = HexDigits[static_cast<unsigned char>(c)];
    return value >= 0 ? value : -1;
}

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
    // The input that follows, at most `most` bytes, for a reader that takes a run of it whole (a
    // picture's hex) and then skips what it took.
    std::string_view ahead(qsizetype most) const
    {
        return std::string_view(m_data + m_pos, size_t(std::min(most, m_size - m_pos)));
    }
    void skip(qsizetype count) { m_pos = std::min(m_size, m_pos + std::max<qsizetype>(count, 0)); }
    qsizetype position() const { return m_pos; }
    qsizetype remaining() const { return m_size - m_pos; }

private:
    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

} // namespace rtf
