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
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// Lists the user reads (families, parties, categories, roles, cities) are kept in the user's
// alphabetical order, without regard to letter case or accents: "Ångström" sorts among the A's,
// "adams" beside "Adams". Windows insert through SortedInsert.h; rules sort with sortTexts.
namespace platform {

// The same order inside SQL, on every connection: "ORDER BY GLName COLLATE LOCALE".
inline constexpr char LocaleCollation[] = "LOCALE";

// The order of the names of a label, envelope or stationery piece: by the name each is looked up
// under, names alike in the order they were made. The windows' grids, the printed pieces and the
// merged copies all follow it, so that a party's piles come out in one order.
inline constexpr char LookupOrder[] = " ORDER BY Lookup COLLATE LOCALE, rowid";

// The collation of `locale`, case-insensitive; accents only break ties. The C locale names no
// language, so it gets the Unicode default order instead of plain character codes.
QCollator listCollator(const QLocale& locale = QLocale());

// The collator's own order for texts of printable ASCII characters, read off the collator once, so
// that such texts compare without being widened or handed to the collator. It holds where the
// collator weighs such texts letter by letter, each character one weight (no two letters sorting
// as one, nothing ignored), which is checked against the collator when the order is made; where it
// does not hold, every compare is declined.
class AsciiOrder {
public:
    // The order of `collator`, made once per locale and settings for the process.
    static const AsciiOrder& of(const QCollator& collator);

    // -1, 0 or 1, as the collator compares `a` and `b`; nothing when either holds a character
    // other than printable ASCII or the order does not hold for this collator.
    std::optional<int> compare(std::string_view a, std::string_view b) const;
    bool holds() const { return m_holds; }

private:
    explicit AsciiOrder(const QCollator& collator);
    // Characters the collator finds equal share a weight; 0 marks a character left to the collator.
    std::array<std::uint8_t, 128> m_weight{};
    bool m_holds = false;
};

// The letter a reader looks a text up under in a directory, as its collator has it: "Çelik" under
// C, "Łukasz" under L (where the language counts them as forms of those letters), "de Vries" under
// D. A letter the language's alphabet sorts apart from every plain letter (the Swedish Å after Z)
// is its own; so is a character before A (a digit). Worked out once per first character.
class IndexLetters {
public:
    explicit IndexLetters(const QCollator& collator = listCollator());
    QString of(const QString& text);

private:
    QCollator m_collator;
    std::vector<std::pair<char32_t, QString>> m_known;
};

// Where `text` belongs among `count` sorted entries read by `textAt`: after the entries equal to it.
int sortedPosition(const QCollator& collator, int count, const std::function<QString(int)>& textAt,
                   const QString& text);

// Sorts `texts` in place, stable for entries that compare equal.
void sortTexts(QStringList& texts, const QCollator& collator = listCollator());

// Sorts `rows` by the text `textOf` gives each, in the same order as sortTexts (stable for equal
// texts). Each text's sort key is made once: for thousands of rows far cheaper than comparing texts.
template <typename Row, typename TextOf>
void sortRowsByText(std::vector<Row>& rows, TextOf&& textOf, const QCollator& collator = listCollator())
{
    std::vector<std::pair<QCollatorSortKey, std::size_t>> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        keys.emplace_back(collator.sortKey(textOf(rows[i])), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(rows[key.second]));
    rows = std::move(sorted);
}

namespace detail {

// The text with Latin letters lower-cased and stripped of their accents, every other character
// kept: in character-code order nearly the collator's order for names written in Latin letters,
// at a fraction of a collator compare.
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

// The same order as sortRowsByText, for thousands of short texts mostly in plain Latin letters
// (names): a cheap first order, then the collator's compares put right what it got wrong. There a
// compare costs less than a sort key; texts far from that order cost about a merge sort of compares.
template <typename Row, typename TextOf>
void sortRowsByTextCompared(std::vector<Row>& rows, TextOf&& textOf, const QCollator& collator = listCollator())
{
    std::vector<QString> texts;
    std::vector<QString> rough;
    texts.reserve(rows.size());
    rough.reserve(rows.size());
    for (const Row& row : rows) {
        texts.push_back(textOf(row));
        rough.push_back(detail::roughKey(texts.back()));
    }
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Texts alike but for case and accents go unaccented first, as the collator has them.
    std::stable_sort(order.begin(), order.end(), [&rough, &texts](std::size_t a, std::size_t b) {
        const int compared = rough[a].compare(rough[b]);
        return compared < 0 || (compared == 0 && texts[a].compare(texts[b], Qt::CaseInsensitive) < 0);
    });
    // Equal texts keep the order they came in, as a stable sort keeps them.
    detail::mergeRuns(order, [&texts, &collator](std::size_t a, std::size_t b) {
        const int compared = collator.compare(texts[a], texts[b]);
        return compared < 0 || (compared == 0 && a < b);
    });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (const std::size_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

} // namespace platform
