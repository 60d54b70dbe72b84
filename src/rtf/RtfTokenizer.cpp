/*
 * Turns RTF bytes into tokens one at a time: each call to next() reads from the current position
 * and moves it past what it returned, and an End token means the input has run out. The reader
 * that drives it can also take raw bytes between calls. It does this with takeBinary() after a
 * \bin word, or with ahead() and then skip() for a run it parses itself. All of these share the
 * one position, so a raw read must come right after the token that announced it.
 */
#include "rtf/RtfTokenizer.h"

#include <algorithm>
#include <limits>

namespace rtf {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// RTF names are at most 32 letters; longer runs are read whole but cut, so they match nothing.
constexpr qsizetype LongestWord = 32;

} // namespace

// Returns a default Token (kind End) when the input runs out, including when a backslash is the
// last byte.
Token Tokenizer::next()
{
    Token token;
    while (m_pos < m_size) {
        const char c = m_data[m_pos];
        if (c == '\r' || c == '\n') {
            ++m_pos;
            continue;
        }
        if (c == '{') {
            ++m_pos;
            token.kind = Token::Kind::GroupStart;
            return token;
        }
        if (c == '}') {
            ++m_pos;
            token.kind = Token::Kind::GroupEnd;
            return token;
        }
        if (c != '\\') {
            // A long run comes in pieces, so a reader that stops at a limit has looked at no more
            // of the input than it took.
            const qsizetype start = m_pos;
            // Capping the scan at MostText bytes splits, for example, a 100000-byte run into a
            // 65536-byte token and then the rest.
            const qsizetype end = std::min(m_size, start + MostText);
            while (m_pos < end) {
                const char t = m_data[m_pos];
                if (t == '{' || t == '}' || t == '\\' || t == '\r' || t == '\n')
                    break;
                ++m_pos;
            }
            token.kind = Token::Kind::Text;
            token.word = std::string_view(m_data + start, size_t(m_pos - start));
            return token;
        }
        // A backslash.
        ++m_pos;
        // A lone backslash at the very end gives End, not a symbol.
        if (m_pos >= m_size)
            return token;
        const char after = m_data[m_pos];
        if (isLetter(after)) {
            const qsizetype start = m_pos;
            while (m_pos < m_size && isLetter(m_data[m_pos]))
                ++m_pos;
            token.kind = Token::Kind::Word;
            // The view holds at most 33 letters, so a 40-letter name comes out as a 33-letter word
            // that no 32-letter name can equal.
            token.word = std::string_view(m_data + start, size_t(std::min(m_pos - start, LongestWord + 1)));
            bool negative = false;
            // A minus sign counts only when a digit follows it, so in "\li-x" the '-' is left to
            // be read as text.
            if (m_pos + 1 < m_size && m_data[m_pos] == '-' && isDigit(m_data[m_pos + 1])) {
                negative = true;
                ++m_pos;
            }
            long long value = 0;
            while (m_pos < m_size && isDigit(m_data[m_pos])) {
                token.hasParameter = true;
                // Once the value reaches int's maximum, further digits are still consumed but no
                // longer added. The clamp below then holds "\fs99999999999" at 2147483647, and
                // with a minus sign it becomes -2147483647.
                if (value < std::numeric_limits<int>::max())
                    value = value * 10 + (m_data[m_pos] - '0');
                ++m_pos;
            }
            value = std::min<long long>(value, std::numeric_limits<int>::max());
            token.parameter = int(negative ? -value : value);
            // Only one space is taken as the word's delimiter; a second space is text.
            if (m_pos < m_size && m_data[m_pos] == ' ')
                ++m_pos;
            return token;
        }
        if (after == '\'') {
            ++m_pos;
            // hexValue gives -1 for whitespace as well, so "\' e" counts as damaged.
            const int high = m_pos < m_size ? hexValue(m_data[m_pos]) : -1;
            const int low = m_pos + 1 < m_size ? hexValue(m_data[m_pos + 1]) : -1;
            if (high < 0 || low < 0)
                continue; // a damaged escape stands for nothing
            m_pos += 2;
            token.kind = Token::Kind::HexByte;
            // "\'e9" gives 14 * 16 + 9 = 233.
            token.parameter = high * 16 + low;
            return token;
        }
        ++m_pos;
        if (after == '\r' || after == '\n') {
            // A backslash before a line end is a paragraph mark.
            token.kind = Token::Kind::Word;
            token.word = "par";
            return token;
        }
        token.kind = Token::Kind::Symbol;
        token.symbol = after;
        return token;
    }
    return token;
}

// A negative count is read as zero. When too few bytes remain, the position moves to the end and
// `bytes` is left untouched.
bool Tokenizer::takeBinary(qsizetype count, std::string_view* bytes)
{
    if (count < 0)
        count = 0;
    if (count > m_size - m_pos) {
        m_pos = m_size;
        return false;
    }
    *bytes = std::string_view(m_data + m_pos, size_t(count));
    m_pos += count;
    return true;
}

} // namespace rtf
