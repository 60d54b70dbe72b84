#include "platform/Collation.h"

#include <QMutex>
#include <unicode/alphaindex.h>
#include <unicode/coll.h>
#include <unicode/tblcoll.h>
#include <unicode/locid.h>
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

namespace {

constexpr char FirstPrintableAscii = ' ';
constexpr char LastPrintableAscii = '~';

int signOfCompare(int compared) { return (compared > 0) - (compared < 0); }

QCollator collatorOf(const QLocale& locale, Qt::CaseSensitivity letterCase, bool ignoreMarks)
{
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
    collator.setCaseSensitivity(letterCase);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(ignoreMarks);
    return collator;
}

} // namespace

int ListSortKey::compare(const ListSortKey& other) const
{
    if (const int byLetters = m_letters.compare(other.m_letters); byLetters != 0)
        return signOfCompare(byLetters);
    return m_text == other.m_text ? 0 : signOfCompare(m_marks->compare(m_text, other.m_text));
}

ListCollator::ListCollator(const QLocale& locale, Qt::CaseSensitivity letterCase)
    : m_letters(collatorOf(locale, letterCase, true)),
      m_marks(std::make_shared<const QCollator>(collatorOf(locale, letterCase, false)))
{
}

int ListCollator::compare(QStringView a, QStringView b) const
{
    if (const int byLetters = m_letters.compare(a, b); byLetters != 0)
        return signOfCompare(byLetters);
    return a == b ? 0 : signOfCompare(m_marks->compare(a, b));
}

ListSortKey ListCollator::sortKey(const QString& text) const { return ListSortKey(m_letters.sortKey(text), text, m_marks); }

ListSortKey ListCollator::wordsSortKey(const QString& text) const
{
    // Between words a symbol, which the first comparison weighs (unlike a blank) below every
    // digit and letter.
    QString words = text;
    words.replace(QLatin1Char(' '), QLatin1Char('`'));
    return ListSortKey(m_letters.sortKey(words), text, m_marks);
}

ListCollator listCollator(const QLocale& locale) { return ListCollator(locale); }

AsciiOrder::Weights AsciiOrder::weightsOf(const QCollator& collator)
{
    // Each printable character's place among the others; characters the collator finds equal
    // (a letter and its capital) share one, those it finds equal to no text at all get Ignored.
    std::vector<char> characters;
    for (char c = FirstPrintableAscii; c <= LastPrintableAscii; ++c)
        characters.push_back(c);
    const auto text = [](const char& c) { return QString::fromLatin1(&c, 1); };
    std::stable_sort(characters.begin(), characters.end(), [&](char a, char b) { return collator.compare(text(a), text(b)) < 0; });
    Weights weights{};
    std::uint8_t weight = 0;
    char previous = 0;
    for (const char c : characters) {
        // Found beside a letter: QCollator puts the empty text before every other.
        if (collator.compare(QLatin1Char('a') + text(c), QStringLiteral("a")) == 0) {
            weights[std::uint8_t(c)] = Ignored;
            continue;
        }
        if (weight == 0 || collator.compare(text(previous), text(c)) != 0)
            ++weight;
        weights[std::uint8_t(c)] = weight;
        previous = c;
    }
    return weights;
}

AsciiOrder::AsciiOrder(const ListCollator& collator)
    : m_letters(weightsOf(collator.letters())), m_marks(weightsOf(collator.marks()))
{
    // Weighed as characters, nothing may be ignored.
    m_holds = std::none_of(m_marks.begin() + FirstPrintableAscii, m_marks.begin() + LastPrintableAscii + 1,
                           [](std::uint8_t weight) { return weight == Ignored; });
    if (!m_holds)
        return;
    // The weights must give the collator's order on every text of up to two characters: that
    // finds a character ignored where it should count, two letters it sorts as one, punctuation it
    // weighs only after the letters. Sorted by the weights, each text must compare to the next as
    // the collator says.
    std::vector<std::string> texts{std::string()};
    for (char a = FirstPrintableAscii; a <= LastPrintableAscii; ++a) {
        texts.emplace_back(1, a);
        for (char b = FirstPrintableAscii; b <= LastPrintableAscii; ++b)
            texts.push_back(std::string{a, b});
    }
    std::sort(texts.begin(), texts.end(), [this](const std::string& a, const std::string& b) { return *compare(a, b) < 0; });
    const auto text = [](const std::string& t) { return QString::fromLatin1(t.data(), qsizetype(t.size())); };
    for (std::size_t i = 1; i < texts.size(); ++i) {
        if (collator.compare(text(texts[i - 1]), text(texts[i])) != *compare(texts[i - 1], texts[i])) {
            m_holds = false;
            return;
        }
    }
}

const AsciiOrder& AsciiOrder::of(const ListCollator& collator)
{
    // Each connection registers a collator of its own; the check costs a few milliseconds, once
    // for each locale and each setting that changes the order.
    static QMutex guard;
    static std::map<QString, std::unique_ptr<const AsciiOrder>> orders;
    const QCollator& letters = collator.letters();
    const QString key = QStringLiteral("%1 %2").arg(letters.locale().bcp47Name()).arg(int(letters.caseSensitivity()));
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
    const auto known = [this](char c) { return std::uint8_t(c) < 128 && m_marks[std::uint8_t(c)] != 0; };
    if (!std::all_of(a.begin(), a.end(), known) || !std::all_of(b.begin(), b.end(), known))
        return std::nullopt;
    // The letters alone first, blanks and punctuation passed over.
    std::size_t i = 0;
    std::size_t j = 0;
    while (true) {
        while (i < a.size() && m_letters[std::uint8_t(a[i])] == Ignored)
            ++i;
        while (j < b.size() && m_letters[std::uint8_t(b[j])] == Ignored)
            ++j;
        if (i == a.size() || j == b.size())
            break;
        const std::uint8_t wa = m_letters[std::uint8_t(a[i++])];
        const std::uint8_t wb = m_letters[std::uint8_t(b[j++])];
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (i != a.size() || j != b.size())
        return i == a.size() ? -1 : 1;
    return compareMarks(a, b);
}

std::optional<int> AsciiOrder::compareMarks(std::string_view a, std::string_view b) const
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const std::uint8_t wa = m_marks[std::uint8_t(a[i])];
        const std::uint8_t wb = m_marks[std::uint8_t(b[i])];
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    // Alike up to the end of the shorter text: the shorter goes first.
    return signOfCompare(int(a.size() > b.size()) - int(a.size() < b.size()));
}

struct IndexLetters::Index {
    std::unique_ptr<icu::AlphabeticIndex::ImmutableIndex> letters; // none where ICU has no index
};

namespace {

// The language's index, comparing as the lists do at their first comparison: blanks and
// punctuation passed over, so that "'t Hooft" comes under T among the T's.
std::unique_ptr<icu::AlphabeticIndex::ImmutableIndex> indexOf(const icu::Locale& language)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(language, status));
    auto* rules = dynamic_cast<icu::RuleBasedCollator*>(collator.get());
    if (U_FAILURE(status) || !rules)
        return nullptr;
    rules->setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, status);
    collator.release(); // the index takes the collator over
    icu::AlphabeticIndex letters(rules, status);
    letters.addLabels(language, status);
    std::unique_ptr<icu::AlphabeticIndex::ImmutableIndex> index(U_SUCCESS(status) ? letters.buildImmutableIndex(status) : nullptr);
    return U_SUCCESS(status) ? std::move(index) : nullptr;
}

} // namespace

IndexLetters::IndexLetters(const ListCollator& collator)
{
    // An index is made once per language for the process; looking a text up in it does not change it.
    static QMutex guard;
    static std::map<QString, std::shared_ptr<const Index>> indexes;
    const QString name = collator.locale().name();
    const QMutexLocker lock(&guard);
    std::shared_ptr<const Index>& index = indexes[name];
    if (!index) {
        auto made = std::make_shared<Index>();
        made->letters = indexOf(icu::Locale(name.toLatin1().constData()));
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

int sortedPosition(const ListCollator& collator, int count, const std::function<QString(int)>& textAt,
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

int compareNames(const ListCollator& collator, const PersonName& a, const PersonName& b)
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

void sortTexts(QStringList& texts, const ListCollator& collator)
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
    // Blanks and punctuation, which the collator passes over at first.
    static const std::array<bool, 0x80> passedOver = [] {
        std::array<bool, 0x80> marks{};
        for (char16_t c = 0; c < 0x80; ++c)
            marks[c] = QChar(c).isSpace() || QChar(c).isPunct();
        return marks;
    }();
    QString key(text.size(), Qt::Uninitialized);
    QChar* out = key.data();
    for (const QChar ch : text) {
        char16_t c = ch.unicode();
        if (c < 0x80 && passedOver[c])
            continue;
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + (u'a' - u'A'));
        else if (c >= 0xC0 && c < 0x180)
            c = latin[c - 0xC0];
        *out++ = QChar(c);
    }
    key.truncate(out - key.constData());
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
