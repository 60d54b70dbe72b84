#include "platform/Collation.h"

#include "platform/TextValues.h"

#include <QMutex>
#include <QVarLengthArray>
#include <unicode/alphaindex.h>
#include <unicode/coll.h>
#include <unicode/tblcoll.h>
#include <unicode/locid.h>
#include <unicode/ucol.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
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

// The two comparisons of a ListCollator as ICU collators, set as QCollator sets its own (the
// same locale name, normalization, strength, no numeric order, blanks and punctuation shifted or
// not), so that their keys order exactly as QCollator compares.
struct ListCollator::KeyCollators {
    KeyCollators(const QLocale& locale, Qt::CaseSensitivity letterCase)
        : localeName(locale.bcp47Name().replace(QLatin1Char('-'), QLatin1Char('_')).toLatin1()), caseSensitive(letterCase == Qt::CaseSensitive)
    {
    }
    ~KeyCollators()
    {
        for (UCollator* collator : {letters, marks})
            if (collator)
                ucol_close(collator);
    }
    KeyCollators(const KeyCollators&) = delete;
    KeyCollators& operator=(const KeyCollators&) = delete;

    void open()
    {
        std::call_once(opened, [this] {
            letters = openCollator(true);
            marks = openCollator(false);
        });
    }

    UCollator* openCollator(bool shifted) const
    {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* collator = ucol_open(localeName.constData(), &status);
        if (U_FAILURE(status))
            return nullptr;
        ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        ucol_setAttribute(collator, UCOL_STRENGTH, caseSensitive ? UCOL_DEFAULT_STRENGTH : UCOL_SECONDARY, &status);
        ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
        ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING, shifted ? UCOL_SHIFTED : UCOL_NON_IGNORABLE, &status);
        return collator;
    }

    const QByteArray localeName;
    const bool caseSensitive;
    std::once_flag opened;
    UCollator* letters = nullptr;
    UCollator* marks = nullptr;
};

namespace {

// A missing text, an empty one and any other: the first byte of a text's key.
constexpr char MissingTextKey = 1;
constexpr char EmptyTextKey = 2;
constexpr char TextKey = 3;

// Appends ICU's sort key of `text`, its closing 0 included: a sort key holds no other 0, so that of
// two keys neither is the start of the other unless they are equal, and what follows a key never
// decides between unequal ones.
void appendCollatorKey(std::string& key, const UCollator* collator, QStringView text)
{
    const std::size_t at = key.size();
    if (!collator) {
        key.push_back(0); // no collator: every text alike
        return;
    }
    const auto* units = reinterpret_cast<const UChar*>(text.utf16());
    const auto length = int32_t(std::min<qsizetype>(text.size(), INT32_MAX / 4));
    int32_t room = 16 + 2 * length;
    key.resize(at + std::size_t(room));
    int32_t written = ucol_getSortKey(collator, units, length, reinterpret_cast<uint8_t*>(key.data() + at), room);
    if (written > room) {
        room = written;
        key.resize(at + std::size_t(room));
        written = ucol_getSortKey(collator, units, length, reinterpret_cast<uint8_t*>(key.data() + at), room);
    }
    key.resize(at + std::size_t(std::max(written, 0)));
    if (written <= 0)
        key.push_back(0);
}

// Neither blanks nor punctuation, which alone the two comparisons weigh differently: the second
// comparison's key is the first's.
bool onlyAsciiLettersAndDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
    });
}

} // namespace

int ListSortKey::compare(const ListSortKey& other) const { return signOfCompare(m_bytes.compare(other.m_bytes)); }

ListCollator::ListCollator(const QLocale& locale, Qt::CaseSensitivity letterCase)
    : m_letters(collatorOf(locale, letterCase, true)),
      m_marks(std::make_shared<const QCollator>(collatorOf(locale, letterCase, false))),
      m_keys(std::make_shared<KeyCollators>(m_letters.locale(), letterCase))
{
}

int ListCollator::compare(QStringView a, QStringView b) const
{
    // Names that read the same are one: a tab, a wide space or a run of blanks inside counts as
    // the one space it shows as, blanks at the ends and a name of blanks only as nothing.
    if (!text::isSingleBlanked(a) || !text::isSingleBlanked(b))
        return compare(text::singleBlanked(a), text::singleBlanked(b));
    if (const int byLetters = m_letters.compare(a, b); byLetters != 0)
        return signOfCompare(byLetters);
    return a == b ? 0 : signOfCompare(m_marks->compare(a, b));
}

void ListCollator::appendKey(std::string& key, QStringView text) const
{
    // Keyed as compare() compares: as the text shows.
    if (!text::isSingleBlanked(text)) {
        appendKey(key, text::singleBlanked(text));
        return;
    }
    // compare() puts the empty text before every other, even one the collators pass over whole.
    if (text.isEmpty()) {
        key.push_back(EmptyTextKey);
        return;
    }
    m_keys->open();
    key.push_back(TextKey);
    // The letters first; alike there, by the marks.
    const std::size_t letters = key.size();
    appendCollatorKey(key, m_keys->letters, text);
    if (!m_keys->caseSensitive && onlyAsciiLettersAndDigits(text))
        key.append(key, letters, key.size() - letters);
    else
        appendCollatorKey(key, m_keys->marks, text);
}

void ListCollator::appendMissingKey(std::string& key) { key.push_back(MissingTextKey); }

ListSortKey ListCollator::sortKey(const QString& text) const
{
    std::string key;
    appendKey(key, text);
    return ListSortKey(std::move(key));
}

ListSortKey ListCollator::wordsSortKey(const QString& text) const
{
    std::string key = wordsLettersKey(text).m_bytes;
    key += wordsMarksKey(text).m_bytes;
    return ListSortKey(std::move(key));
}

ListSortKey ListCollator::wordsLettersKey(const QString& text) const
{
    if (text.isEmpty())
        return sortKey(text);
    // Between words a symbol, which the first comparison weighs (unlike a blank) below every
    // digit and letter; the second weighs the text as it is. Each half ends in ICU's closing 0, so
    // the letters decide wherever they differ.
    QString words = text;
    words.replace(QLatin1Char(' '), QLatin1Char('`'));
    m_keys->open();
    std::string key(1, TextKey);
    appendCollatorKey(key, m_keys->letters, words);
    return ListSortKey(std::move(key));
}

ListSortKey ListCollator::wordsMarksKey(const QString& text) const
{
    std::string key;
    if (!text.isEmpty()) {
        m_keys->open();
        appendCollatorKey(key, m_keys->marks, text);
    }
    return ListSortKey(std::move(key));
}

void TextKeys::append(std::string& key, QStringView text)
{
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
    if (const auto known = m_keys.find(units); known != m_keys.end()) {
        key += known->second;
        return;
    }
    std::string made;
    m_collator.appendKey(made, text);
    key += made;
    m_keys.emplace(units, std::move(made));
}

void appendNameKeyWithoutRest(std::string& key, TextKeys& keys, const PersonName& name)
{
    for (const auto part : {&PersonName::last, &PersonName::first, &PersonName::suffix})
        keys.append(key, QStringView(name.*part).trimmed());
}

void appendRestKey(std::string& key, TextKeys& keys, const PersonName& name)
{
    // Only where there is one, so that a name without it is a prefix of one with it.
    if (const QStringView rest = QStringView(name.rest).trimmed(); !rest.isEmpty())
        keys.append(key, rest);
}

void appendNameKey(std::string& key, TextKeys& keys, const PersonName& name)
{
    appendNameKeyWithoutRest(key, keys, name);
    appendRestKey(key, keys, name);
}

void appendNameKey(std::string& key, const ListCollator& collator, const PersonName& name)
{
    for (const auto part : {&PersonName::last, &PersonName::first, &PersonName::suffix})
        collator.appendKey(key, QStringView(name.*part).trimmed());
    if (const QStringView rest = QStringView(name.rest).trimmed(); !rest.isEmpty())
        collator.appendKey(key, rest);
}

std::string nameKey(const ListCollator& collator, const PersonName& name)
{
    std::string key;
    appendNameKey(key, collator, name);
    return key;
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
    // A space at an end counts for nothing, as the collator reads a text: a space is weighed
    // between two others too.
    std::vector<std::string> texts{std::string()};
    for (char a = FirstPrintableAscii; a <= LastPrintableAscii; ++a) {
        texts.emplace_back(1, a);
        for (char b = FirstPrintableAscii; b <= LastPrintableAscii; ++b) {
            texts.push_back(std::string{a, b});
            texts.push_back(std::string{a, ' ', b});
        }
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
    // As the texts show (text::singleBlanked): spaces at the ends passed over, a run inside one.
    const auto trimmed = [](std::string_view t) {
        while (!t.empty() && t.front() == ' ')
            t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ')
            t.remove_suffix(1);
        return t;
    };
    a = trimmed(a);
    b = trimmed(b);
    std::size_t i = 0;
    std::size_t j = 0;
    for (; i < a.size() && j < b.size(); ++i, ++j) {
        const std::uint8_t wa = m_marks[std::uint8_t(a[i])];
        const std::uint8_t wb = m_marks[std::uint8_t(b[j])];
        if (wa != wb)
            return wa < wb ? -1 : 1;
        while (a[i] == ' ' && a[i + 1] == ' ')
            ++i;
        while (b[j] == ' ' && b[j + 1] == ' ')
            ++j;
    }
    // Alike up to the end of the shorter text: the shorter goes first.
    return signOfCompare(int(i < a.size()) - int(j < b.size()));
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
    for (const auto part : {&PersonName::last, &PersonName::first, &PersonName::suffix, &PersonName::rest})
        if (const int compared = collator.compare(QStringView(a.*part).trimmed(), QStringView(b.*part).trimmed()); compared != 0)
            return signOfCompare(compared);
    return 0;
}

QString textCollationFor(const QVariant& value, QStringView op)
{
    const bool equality = op.trimmed() == QLatin1String("=") || op.trimmed() == QLatin1String("<>");
    if (!equality || value.metaType().id() != QMetaType::QString)
        return {};
    return QStringLiteral(" COLLATE ") + QLatin1String(LocaleCollation);
}

QString comparisonSql(const QString& column, QStringView op, const QVariant& value,
                      const std::function<QString(const QVariant&)>& placeholder)
{
    const auto one = [&](const QVariant& single) {
        return column + QLatin1Char(' ') + op.trimmed().toString() + QLatin1Char(' ') + placeholder(single) + textCollationFor(single, op);
    };
    if (value.metaType().id() != QMetaType::QVariantList)
        return one(value);
    const QVariantList values = value.toList();
    if (values.size() == 1)
        return one(values.front());
    QStringList parts;
    for (const QVariant& single : values)
        parts << one(single);
    // No values finds no row, as a Null compared would.
    if (parts.isEmpty())
        return one(QVariant());
    const bool none = op.trimmed() == QLatin1String("<>");
    return QLatin1Char('(') + parts.join(none ? QLatin1String(" AND ") : QLatin1String(" OR ")) + QLatin1Char(')');
}

QString nameOrderBy(const QString& table)
{
    return QStringLiteral("%2(%1.GLName, %1.GFName, %1.GSuffix)").arg(table, QLatin1String(NameKeyFunction));
}

PersonName listedOrderName(QString last, QString title, QString first, QString casual, QString suffix)
{
    QString* const texts[] = {nullptr, &last, &title, &first, &casual, &suffix}; // by NamePart
    const std::array<NamePart, 3> parts
        = listedOrderParts([&](NamePart part) { return QStringView(*texts[int(part)]).trimmed().isEmpty(); });
    const auto taken = [&](NamePart part) { return part == NamePart::None ? QString() : std::move(*texts[int(part)]); };
    return {taken(parts[0]), taken(parts[1]), taken(parts[2])};
}

QChar* writeListedPartner(QChar* out, const QChar* end, QStringView primaryLast, QStringView title, QStringView first,
                          QStringView casual, QStringView last)
{
    // One check for all: either pair joined takes no more than the four parts and two blanks.
    text::checkRoom(out, end, listedPartnerRoom(title, first, casual, last));
    const QStringView shownLast = text::trimBlanks(last);
    const QStringView given = !text::trimBlanks(first).isEmpty() ? first : text::trimBlanks(title).isEmpty() ? casual : QStringView();
    if (text::trimBlanks(given).isEmpty())
        return text::unchecked::writeJoined(out, {title, shownLast});
    return text::unchecked::writeJoined(out, {given, shownLast != text::trimBlanks(primaryLast) ? shownLast : QStringView()});
}

bool appendListedPartner(QString& out, QStringView primaryLast, QStringView title, QStringView first, QStringView casual,
                         QStringView last)
{
    QVarLengthArray<QChar, 256> buffer(listedPartnerRoom(title, first, casual, last));
    QChar* const begin = buffer.data();
    const qsizetype written = writeListedPartner(begin, begin + buffer.size(), primaryLast, title, first, casual, last) - begin;
    out.append(buffer.constData(), written);
    return written > 0;
}

void appendListedPartnerKey(std::string& key, const ListCollator& collator, QStringView primaryLast, QStringView title,
                            QStringView first, QStringView casual, QStringView last)
{
    QString partner;
    if (appendListedPartner(partner, primaryLast, title, first, casual, last))
        collator.appendKey(key, partner);
    else
        ListCollator::appendMissingKey(key);
}

QString listedOrderBy(const QString& table)
{
    return QStringLiteral("%2(%1.GLName, %1.GTitle, %1.GFName, %1.GCName, %1.GSuffix, NULL, NULL, NULL, NULL)")
        .arg(table, QLatin1String(ListedKeyFunction));
}

QString listedFamilyOrderBy(const QString& table)
{
    // The significant other as the families list reads one: of the family, not a placeholder. The
    // partner is looked up where the family has one; a family without one is keyed without.
    return QStringLiteral("coalesce((SELECT %2(%1.GLName, %1.GTitle, %1.GFName, %1.GCName, %1.GSuffix, Partner.GTitle, "
                          "Partner.GFName, Partner.GCName, Partner.GLName) FROM GuestNames AS Partner "
                          "WHERE Partner.GroupID = %1.GroupID AND Partner.\"Type\" = 1 AND Partner.GuestOf = 0), "
                          "%2(%1.GLName, %1.GTitle, %1.GFName, %1.GCName, %1.GSuffix, NULL, NULL, NULL, NULL))")
        .arg(table, QLatin1String(ListedKeyFunction));
}

QString nameRowOrder(const QString& table)
{
    // A per-family row names the family's persons by id, the first first; a per-person row its one.
    // The person is found by the key, one row; where the person or the last name is missing the
    // row's Lookup stands in for the last name.
    return QStringLiteral(" ORDER BY coalesce((SELECT %2(coalesce(Named.GLName, %1.Lookup), Named.GTitle, Named.GFName, "
                          "Named.GCName, Named.GSuffix, Partner.GTitle, Partner.GFName, Partner.GCName, Partner.GLName, %1.Lookup) "
                          "FROM GuestNames AS Named LEFT JOIN GuestNames AS Partner ON Partner.GroupID = Named.GroupID "
                          "AND Named.\"Type\" = 0 AND Partner.\"Type\" = 1 AND Partner.GuestOf = 0 "
                          "WHERE Named.GuestID = CAST(substr(%1.GuestID, 1, instr(%1.GuestID || ';', ';') - 1) AS INTEGER)), "
                          "%2(%1.Lookup, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, %1.Lookup)), %1.rowid")
        .arg(table, QLatin1String(ListedKeyFunction));
}

void sortTexts(QStringList& texts, const ListCollator& collator)
{
    detail::RowKeys keys(std::size_t(texts.size()));
    TextKeys known(collator);
    for (const QString& text : std::as_const(texts)) {
        known.append(keys.bytes(), text);
        keys.endRow();
    }
    QStringList sorted;
    sorted.reserve(texts.size());
    for (const std::size_t i : keys.order())
        sorted.push_back(std::move(texts[qsizetype(i)]));
    texts = std::move(sorted);
}

void sortDistinctTexts(QStringList& texts, const ListCollator& collator)
{
    detail::RowKeys keys(std::size_t(texts.size()));
    TextKeys known(collator);
    for (const QString& text : std::as_const(texts)) {
        known.append(keys.bytes(), text);
        keys.endRow();
    }
    const std::vector<std::size_t> order = keys.order();
    QStringList distinct;
    for (std::size_t begin = 0; begin < order.size();) {
        std::size_t end = begin + 1;
        while (end < order.size() && keys.key(order[end]) == keys.key(order[begin]))
            ++end;
        std::size_t kept = order[begin];
        for (std::size_t at = begin; at < end; ++at)
            if (text::isSingleBlanked(texts[qsizetype(order[at])])) {
                kept = order[at];
                break;
            }
        distinct.push_back(std::move(texts[qsizetype(kept)]));
        begin = end;
    }
    texts = std::move(distinct);
}

namespace detail {

RowKeys::RowKeys(std::size_t rows)
{
    m_bytes.reserve(rows * 48);
    m_ends.reserve(rows + 1);
    m_ends.push_back(0);
}

std::vector<std::size_t> RowKeys::order() const
{
    // Each key's first eight bytes as a number decide most compares without reading the key; the
    // whole keys where those are alike, the row's position where the keys are too.
    struct Entry {
        std::uint64_t head;
        std::size_t row;
    };
    const std::size_t rows = m_ends.size() - 1;
    std::vector<Entry> entries(rows);
    for (std::size_t row = 0; row < rows; ++row) {
        std::uint64_t head = 0;
        const std::size_t length = m_ends[row + 1] - m_ends[row];
        for (std::size_t i = 0; i < sizeof head; ++i)
            head = (head << 8) | (i < length ? std::uint8_t(m_bytes[m_ends[row] + i]) : 0u);
        entries[row] = {head, row};
    }
    // Alike in their heads, whole keys are compared: a key shorter than eight bytes was padded with
    // zeros, which a key may hold.
    const auto keyOf = [this](std::size_t row) {
        return std::string_view(m_bytes.data() + m_ends[row], m_ends[row + 1] - m_ends[row]);
    };
    std::sort(entries.begin(), entries.end(), [&keyOf](const Entry& a, const Entry& b) {
        if (a.head != b.head)
            return a.head < b.head;
        const int compared = keyOf(a.row).compare(keyOf(b.row));
        return compared < 0 || (compared == 0 && a.row < b.row);
    });
    std::vector<std::size_t> order(rows);
    for (std::size_t i = 0; i < rows; ++i)
        order[i] = entries[i].row;
    return order;
}

} // namespace detail

} // namespace platform
