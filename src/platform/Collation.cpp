#include "platform/Collation.h"

#include <QMutex>
#include <unicode/alphaindex.h>
#include <unicode/locid.h>
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

QCollator listCollator(const QLocale& locale)
{
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    return collator;
}

namespace {

constexpr char FirstPrintableAscii = ' ';
constexpr char LastPrintableAscii = '~';

int signOfCompare(int compared) { return (compared > 0) - (compared < 0); }

} // namespace

AsciiOrder::AsciiOrder(const QCollator& collator)
{
    // Each printable character's place among the others; characters the collator finds equal
    // (a letter and its capital) share one.
    std::vector<char> characters;
    for (char c = FirstPrintableAscii; c <= LastPrintableAscii; ++c)
        characters.push_back(c);
    const auto text = [](std::string_view letters) { return QString::fromLatin1(letters.data(), qsizetype(letters.size())); };
    std::stable_sort(characters.begin(), characters.end(), [&](char a, char b) {
        return collator.compare(text({&a, 1}), text({&b, 1})) < 0;
    });
    std::uint8_t weight = 1;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (i > 0 && collator.compare(text({&characters[i - 1], 1}), text({&characters[i], 1})) != 0)
            ++weight;
        m_weight[std::uint8_t(characters[i])] = weight;
    }
    // The weights must give the collator's order on every text of up to two characters: that
    // finds a character it ignores, two letters it sorts as one, punctuation it weighs only
    // after the letters. Sorted by the weights, each text must compare to the next as they say.
    std::vector<std::string> texts{std::string()};
    for (char a = FirstPrintableAscii; a <= LastPrintableAscii; ++a) {
        texts.emplace_back(1, a);
        for (char b = FirstPrintableAscii; b <= LastPrintableAscii; ++b)
            texts.push_back(std::string{a, b});
    }
    m_holds = true;
    std::sort(texts.begin(), texts.end(), [this](const std::string& a, const std::string& b) { return *compare(a, b) < 0; });
    for (std::size_t i = 1; i < texts.size(); ++i) {
        if (signOfCompare(collator.compare(text(texts[i - 1]), text(texts[i]))) != *compare(texts[i - 1], texts[i])) {
            m_holds = false;
            return;
        }
    }
}

const AsciiOrder& AsciiOrder::of(const QCollator& collator)
{
    // Each connection registers a collator of its own; the check costs a few milliseconds, once
    // for each locale and each setting that changes the order.
    static QMutex guard;
    static std::map<QString, std::unique_ptr<const AsciiOrder>> orders;
    const QString key = QStringLiteral("%1 %2%3%4")
                            .arg(collator.locale().bcp47Name())
                            .arg(int(collator.caseSensitivity()))
                            .arg(int(collator.numericMode()))
                            .arg(int(collator.ignorePunctuation()));
    const QMutexLocker lock(&guard);
    std::unique_ptr<const AsciiOrder>& order = orders[key];
    if (!order)
        order.reset(new AsciiOrder(collator));
    return *order;
}

std::optional<int> AsciiOrder::compare(std::string_view a, std::string_view b) const
{
    if (!m_holds)
        return std::nullopt;
    // Every character of both is looked at, even past the first difference: a character outside
    // the table further on (a combining accent) may change how the collator weighs its neighbour.
    const auto weightOf = [this](char c) { return std::uint8_t(c) < 128 ? m_weight[std::uint8_t(c)] : std::uint8_t(0); };
    const std::size_t common = std::min(a.size(), b.size());
    int decided = 0;
    for (std::size_t i = 0; i < common; ++i) {
        const std::uint8_t wa = weightOf(a[i]);
        const std::uint8_t wb = weightOf(b[i]);
        if (wa == 0 || wb == 0)
            return std::nullopt;
        if (decided == 0 && wa != wb)
            decided = wa < wb ? -1 : 1;
    }
    for (const std::string_view rest : {a.substr(common), b.substr(common)})
        for (const char c : rest)
            if (weightOf(c) == 0)
                return std::nullopt;
    // Alike up to the end of the shorter text: the shorter goes first.
    return decided != 0 ? decided : signOfCompare(int(a.size() > b.size()) - int(a.size() < b.size()));
}

struct IndexLetters::Index {
    std::unique_ptr<icu::AlphabeticIndex::ImmutableIndex> letters; // none where ICU has no index
};

IndexLetters::IndexLetters(const QCollator& collator)
{
    // An index is made once per language for the process; looking a text up in it does not change it.
    static QMutex guard;
    static std::map<QString, std::shared_ptr<const Index>> indexes;
    const QString name = collator.locale().name();
    const QMutexLocker lock(&guard);
    std::shared_ptr<const Index>& index = indexes[name];
    if (!index) {
        auto made = std::make_shared<Index>();
        UErrorCode status = U_ZERO_ERROR;
        icu::AlphabeticIndex letters(icu::Locale(name.toLatin1().constData()), status);
        if (U_SUCCESS(status))
            made->letters.reset(letters.buildImmutableIndex(status));
        if (U_FAILURE(status))
            made->letters.reset();
        index = std::move(made);
    }
    m_index = index;
}

QString IndexLetters::of(const QString& text)
{
    const QString name = text.trimmed();
    if (name.isEmpty())
        return {};
    if (name == m_lastText)
        return m_lastLetter;
    QString letter;
    if (m_index->letters) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeString unicode(reinterpret_cast<const UChar*>(name.utf16()), int32_t(name.size()));
        const int32_t bucket = m_index->letters->getBucketIndex(unicode, status);
        const icu::AlphabeticIndex::Bucket* found = U_SUCCESS(status) ? m_index->letters->getBucket(bucket) : nullptr;
        if (found && found->getLabelType() == U_ALPHAINDEX_NORMAL) {
            const icu::UnicodeString& label = found->getLabel();
            letter = QString(reinterpret_cast<const QChar*>(label.getBuffer()), label.length());
        }
    }
    // Before the language's first letter, after its last or in another script: the first character.
    if (letter.isEmpty())
        letter = name.left(name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1).toUpper();
    m_lastText = name;
    m_lastLetter = letter;
    return letter;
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

int compareNames(const QCollator& collator, const PersonName& a, const PersonName& b)
{
    for (const auto part : {&PersonName::last, &PersonName::first, &PersonName::suffix})
        if (const int compared = collator.compare(QStringView(a.*part).trimmed(), QStringView(b.*part).trimmed()); compared != 0)
            return signOfCompare(compared);
    return 0;
}

QString nameOrderBy(const QString& table)
{
    return QStringLiteral("trim(%1.GLName) COLLATE LOCALE, trim(%1.GFName) COLLATE LOCALE, trim(%1.GSuffix) COLLATE LOCALE")
        .arg(table);
}

QString nameRowOrder(const QString& table)
{
    // A per-family row names the family's persons by id, the first first; a per-person row its one.
    // Each part is found by the person's key, one row each.
    const QString named = QStringLiteral("(SELECT trim(GuestNames.%2) FROM GuestNames WHERE GuestNames.GuestID = "
                                         "CAST(substr(%1.GuestID, 1, instr(%1.GuestID || ';', ';') - 1) AS INTEGER))")
                              .arg(table);
    return QStringLiteral(" ORDER BY coalesce(%2, %1.Lookup) COLLATE LOCALE, %3 COLLATE LOCALE, %4 COLLATE LOCALE, "
                          "%1.Lookup COLLATE LOCALE, %1.rowid")
        .arg(table, named.arg(QStringLiteral("GLName")), named.arg(QStringLiteral("GFName")), named.arg(QStringLiteral("GSuffix")));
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

QString roughNameKey(const PersonName& name)
{
    QString key;
    key.reserve(name.last.size() + name.first.size() + name.suffix.size() + 2);
    key += roughKey(name.last);
    key += QChar(u'\u0001');
    key += roughKey(name.first);
    key += QChar(u'\u0001');
    key += roughKey(name.suffix);
    return key;
}

} // namespace detail

} // namespace platform
