#pragma once
#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// Lists the user reads (families, parties, categories, roles, cities) are kept in the user's
// alphabetical order, without regard to letter case or accents: "Ångström" sorts among the A's,
// "adams" beside "Adams". Blanks and punctuation are passed over as a reader does ("O'Brien"
// beside "Obrien", "de la Cruz" beside "DeLaCruz"). Windows insert through SortedInsert.h; rules
// sort with sortTexts.
namespace platform {

// The same order inside SQL, on every connection: "ORDER BY GLName COLLATE LOCALE".
inline constexpr char LocaleCollation[] = "LOCALE";

// A person's name as every list, report and merge orders it: by last name, then first name, then
// suffix, each compared on its own, so that a name beginning another comes first ("Smith",
// "Smith-Jones", "Smithers") also where the list shows "last name, first name" as one text.
struct PersonName {
    QString last;
    QString first;
    QString suffix;
};

class ListCollator;

// -1, 0 or 1, as `a` comes before, with or after `b` in that order; blanks around a part don't count.
int compareNames(const ListCollator& collator, const PersonName& a, const PersonName& b);

// The same order in SQL: the ORDER BY terms over the name columns of `table`, GuestNames or one of
// its aliases, each trimmed.
QString nameOrderBy(const QString& table);

// The ORDER BY of the name rows of a label, envelope or stationery piece in `table` (LabelText,
// EnvelopeText or StationeryText): by the name of the person each row names first (the first id of
// its GuestID), by its Lookup where that person is gone, names alike in the order they were made.
// The windows' grids, the printed pieces and the merged copies all follow it, so that a party's
// piles come out in one order, the families list's.
QString nameRowOrder(const QString& table);

// A ListCollator's key of a text, made once, for sorting many texts: keys compare as their texts do.
class ListSortKey {
public:
    int compare(const ListSortKey& other) const;

private:
    friend class ListCollator;
    ListSortKey(QCollatorSortKey letters, QString text, std::shared_ptr<const QCollator> marks)
        : m_letters(std::move(letters)), m_text(std::move(text)), m_marks(std::move(marks))
    {
    }
    QCollatorSortKey m_letters;
    // Texts alike in their letters are told apart by their marks, rarely: compared then.
    QString m_text;
    std::shared_ptr<const QCollator> m_marks;
};

// The one order of the texts a reader looks up, in the language of `locale`: first by the letters
// and digits alone, blanks and punctuation passed over ("O'Brien" beside "Obrien", "Smith-Jones"
// after "Smithers"), without regard to letter case, accents only breaking ties; texts alike there
// by their blanks and punctuation ("de la Cruz" before "DeLaCruz"), so that only letter case leaves
// two texts equal. The C locale names no language, so it gets the Unicode default order instead of
// plain character codes. Every list, sort and the database's "COLLATE LOCALE" compare through it.
class ListCollator {
public:
    explicit ListCollator(const QLocale& locale = QLocale(), Qt::CaseSensitivity letterCase = Qt::CaseInsensitive);

    // -1, 0 or 1, as `a` comes before, with or after `b`.
    int compare(QStringView a, QStringView b) const;
    ListSortKey sortKey(const QString& text) const;
    // The key of a text read word by word, as a composed name "Ann Smith": a word beginning
    // another goes first ("Ann Smith" before "Anna Smith"), where the letters alone would put the
    // longer word's next letter against the next word.
    ListSortKey wordsSortKey(const QString& text) const;
    QLocale locale() const { return m_letters.locale(); }
    // The first comparison alone: blanks and punctuation ignored (ICU's alternate "shifted").
    const QCollator& letters() const { return m_letters; }
    // The tie-break: blanks and punctuation weighed as characters.
    const QCollator& marks() const { return *m_marks; }

private:
    QCollator m_letters;
    std::shared_ptr<const QCollator> m_marks;
};

// The one order in `locale` (the user's by default).
ListCollator listCollator(const QLocale& locale = QLocale());

// The collator's own order for texts of printable ASCII characters, read off the collator once, so
// that such texts compare without being widened or handed to the collator. It holds where the
// collator weighs such texts letter by letter, each character one weight or, in the first
// comparison, none (no two letters sorting as one), which is checked against the collator when the
// order is made; where it does not hold, every compare is declined.
class AsciiOrder {
public:
    // The order of `collator`, made once per locale and settings for the process.
    static const AsciiOrder& of(const ListCollator& collator);

    // -1, 0 or 1, as the collator compares `a` and `b`; nothing when either holds a character
    // other than printable ASCII or the order does not hold for this collator.
    std::optional<int> compare(std::string_view a, std::string_view b) const;
    bool holds() const { return m_holds; }

private:
    explicit AsciiOrder(const ListCollator& collator);
    using Weights = std::array<std::uint8_t, 128>;
    static Weights weightsOf(const QCollator& collator);
    std::optional<int> compareMarks(std::string_view a, std::string_view b) const;
    // Characters a collator finds equal share a weight; 0 marks a character left to the collator.
    // In the letters' weights, blanks and punctuation weigh Ignored.
    static constexpr std::uint8_t Ignored = 0xFF;
    Weights m_letters{};
    Weights m_marks{};
    bool m_holds = false;
};

// The letter a reader looks a text up under in a directory, as the language of its collator files
// it (ICU's alphabetic index of that language): "Çelik" under C, "Łukasz" under L, "Øberg" under O
// in English; "Øberg" and "Öberg" both under Ö in Swedish, "Aagaard" under Å in Danish and
// Norwegian; "de Vries" under D. A text the language's letters do not cover (one beginning with a
// digit, or in another script) comes under its first character.
class IndexLetters {
public:
    explicit IndexLetters(const ListCollator& collator = listCollator());
    QString of(const QString& text);

private:
    struct Index;
    std::shared_ptr<const Index> m_index;
    // Rows come in order, one text asked for more than once.
    QString m_lastText;
    QString m_lastLetter;
};

// Where `text` belongs among `count` sorted entries read by `textAt`: after the entries equal to it.
int sortedPosition(const ListCollator& collator, int count, const std::function<QString(int)>& textAt,
                   const QString& text);

// Sorts `texts` in place, stable for entries that compare equal.
void sortTexts(QStringList& texts, const ListCollator& collator = listCollator());

// Sorts `rows` by the text `textOf` gives each, in the same order as sortTexts (stable for equal
// texts). Each text's sort key is made once: for thousands of rows far cheaper than comparing texts.
template <typename Row, typename TextOf>
void sortRowsByText(std::vector<Row>& rows, TextOf&& textOf, const ListCollator& collator = listCollator())
{
    std::vector<std::pair<ListSortKey, std::size_t>> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        keys.emplace_back(collator.sortKey(textOf(rows[i])), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(rows[key.second]));
    rows = std::move(sorted);
}

namespace detail {

// The text with Latin letters lower-cased and stripped of their accents, blanks and punctuation
// left out, every other character kept: in character-code order nearly the collator's order for
// names written in Latin letters, at a fraction of a collator compare.
QString roughKey(const QString& text);

// Sorts `order` by `before` (a strict total order), taking runs already in order as they stand:
// n - 1 compares for a list already in order, never many more than a merge sort.
template <typename Before>
void mergeRuns(std::vector<std::size_t>& order, Before&& before)
{
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 1; i < order.size(); ++i)
        if (!before(order[i - 1], order[i]))
            starts.push_back(i);
    starts.push_back(order.size());
    while (starts.size() > 2) {
        std::vector<std::size_t> merged{0};
        for (std::size_t run = 0; run + 1 < starts.size() - 1; run += 2) {
            std::inplace_merge(order.begin() + std::ptrdiff_t(starts[run]), order.begin() + std::ptrdiff_t(starts[run + 1]),
                               order.begin() + std::ptrdiff_t(starts[run + 2]), before);
            merged.push_back(starts[run + 2]);
        }
        if (merged.back() != order.size())
            merged.push_back(order.size());
        starts = std::move(merged);
    }
}

} // namespace detail

namespace detail {

// The positions of entries in the order `compare` (-1, 0 or 1) gives, equal entries in the order
// they came: first ordered by `rough` in character codes, entries alike there by `plain` without
// regard to case (unaccented first, as the collator has them), then put right by compares.
template <typename Compare>
std::vector<std::size_t> roughThenCompared(const std::vector<QString>& rough, const std::vector<QString>& plain, Compare&& compare)
{
    std::vector<std::size_t> order(rough.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&rough, &plain](std::size_t a, std::size_t b) {
        const int compared = rough[a].compare(rough[b]);
        return compared < 0 || (compared == 0 && plain[a].compare(plain[b], Qt::CaseInsensitive) < 0);
    });
    mergeRuns(order, [&compare](std::size_t a, std::size_t b) {
        const int compared = compare(a, b);
        return compared < 0 || (compared == 0 && a < b);
    });
    return order;
}

template <typename Row>
void reorder(std::vector<Row>& rows, const std::vector<std::size_t>& order)
{
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (const std::size_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

// The rough key of a name: its parts' rough keys in their order, each ended by a character below
// every printable one, so that a part beginning another goes first.
QString roughNameKey(const PersonName& name);

} // namespace detail

// The same order as sortRowsByText, for thousands of short texts mostly in plain Latin letters
// (names): a cheap first order, then the collator's compares put right what it got wrong. There a
// compare costs less than a sort key; texts far from that order cost about a merge sort of compares.
template <typename Row, typename TextOf>
void sortRowsByTextCompared(std::vector<Row>& rows, TextOf&& textOf, const ListCollator& collator = listCollator())
{
    std::vector<QString> texts;
    std::vector<QString> rough;
    texts.reserve(rows.size());
    rough.reserve(rows.size());
    for (const Row& row : rows) {
        texts.push_back(textOf(row));
        rough.push_back(detail::roughKey(texts.back()));
    }
    detail::reorder(rows, detail::roughThenCompared(rough, texts, [&texts, &collator](std::size_t a, std::size_t b) {
                        return collator.compare(texts[a], texts[b]);
                    }));
}

// Sorts `rows` by the person's name `nameOf` gives each (a PersonName), in the order of
// compareNames, stable for names alike; as fast as sortRowsByTextCompared on thousands of names.
template <typename Row, typename NameOf>
void sortRowsByName(std::vector<Row>& rows, NameOf&& nameOf, const ListCollator& collator = listCollator())
{
    std::vector<PersonName> names;
    std::vector<QString> rough;
    std::vector<QString> plain;
    names.reserve(rows.size());
    rough.reserve(rows.size());
    plain.reserve(rows.size());
    for (const Row& row : rows) {
        names.push_back(nameOf(row));
        rough.push_back(detail::roughNameKey(names.back()));
        plain.push_back(names.back().last + QChar(u'\u0001') + names.back().first + QChar(u'\u0001') + names.back().suffix);
    }
    detail::reorder(rows, detail::roughThenCompared(rough, plain, [&names, &collator](std::size_t a, std::size_t b) {
                        return compareNames(collator, names[a], names[b]);
                    }));
}

} // namespace platform
