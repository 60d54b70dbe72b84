#include "platform/Collation.h"

#include <algorithm>
#include <array>

namespace platform {

QCollator listCollator(const QLocale& locale)
{
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    return collator;
}

int sortedPosition(const QCollator& collator, int count, const std::function<QString(int)>& textAt,
                   const QString& text)
{
    // Binary search for the first entry that sorts after `text`.
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (collator.compare(textAt(middle), text) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void sortTexts(QStringList& texts, const QCollator& collator)
{
    std::stable_sort(texts.begin(), texts.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
}

namespace detail {

QString roughKey(const QString& text)
{
    // Latin-1 and Latin Extended-A letters to their base letter, worked out once.
    static const std::array<char16_t, 0x180 - 0xC0> latin = [] {
        std::array<char16_t, 0x180 - 0xC0> bases{};
        for (char16_t c = 0xC0; c < 0x180; ++c) {
            const QString parts = QChar(c).decomposition();
            const char16_t base = parts.isEmpty() ? c : parts.at(0).unicode();
            bases[c - 0xC0] = base < 0x80 ? QChar(base).toLower().unicode() : c;
        }
        // Letters the collator sorts beside a base letter they do not decompose to.
        for (const auto& [letter, base] : {std::pair{u'\u00D8', u'o'}, std::pair{u'\u00F8', u'o'},
                                           std::pair{u'\u0110', u'd'}, std::pair{u'\u0111', u'd'},
                                           std::pair{u'\u0126', u'h'}, std::pair{u'\u0127', u'h'},
                                           std::pair{u'\u0131', u'i'}, std::pair{u'\u0141', u'l'},
                                           std::pair{u'\u0142', u'l'}})
            bases[letter - 0xC0] = base;
        return bases;
    }();
    QString key(text.size(), Qt::Uninitialized);
    QChar* out = key.data();
    for (const QChar ch : text) {
        char16_t c = ch.unicode();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + (u'a' - u'A'));
        else if (c >= 0xC0 && c < 0x180)
            c = latin[c - 0xC0];
        *out++ = QChar(c);
    }
    return key;
}

} // namespace detail

} // namespace platform
