#pragma once
#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Lists the user reads (families, parties, categories, roles, cities) are kept in the user's
// alphabetical order, without regard to letter case or accents: "Ångström" sorts among the A's,
// "adams" beside "Adams". Blanks and punctuation are passed over as a reader does ("O'Brien"
// beside "Obrien", "de la Cruz" beside "DeLaCruz"). A name is compared as it shows
// (text::singleBlanked): "Work  friends" and "Work<tab>friends" are "Work friends", a name of
// blanks only is the empty one. Windows insert through SortedInsert.h; rules
// sort with sortTexts.
namespace platform {

// The same order inside SQL, on every connection: "ORDER BY GLName COLLATE LOCALE".
inline constexpr char LocaleCollation[] = "LOCALE";

// A person's name as every list, report and merge orders it: by last name, then first name, then
// suffix, each compared on its own, so that a name beginning another comes first ("Smith",
// "Smith-Jones", "Smithers") also where the list shows "last name, first name" as one text.
struct PersonName {
    PersonName(QString lastName = {}, QString firstName = {}, QString suffixText = {}, QString restText = {})
        : last(std::move(lastName)), first(std::move(firstName)), suffix(std::move(suffixText)), rest(std::move(restText))
    {
    }

    QString last;
    QString first;
    QString suffix;
    // What a list entry shows after the person (the partner of "Smith, John and Mary"), compared
    // last; a name without it comes first.
    QString rest;
};

class ListCollator;

// -1, 0 or 1, as `a` comes before, with or after `b` in that order; blanks of any kind
// (text::isBlank) around a part don't count.
int compareNames(const ListCollator& collator, const PersonName& a, const PersonName& b);

// The keys inside SQL, registered on every connection beside the collation: NAMEKEY(a, b, ...) is
// the blob of its arguments' keys in turn (ListCollator::appendKey), each text without the blanks of
// any kind at its ends (text::isBlank), as the program's trim() leaves it, a NULL before every text.
// "ORDER BY NAMEKEY(x, y)" orders as "ORDER BY trim(x) COLLATE LOCALE, trim(y) COLLATE LOCALE",
// each row's key made once and the sort comparing bytes.
inline constexpr char NameKeyFunction[] = "NAMEKEY";

// What follows a bound value compared to a stored text by `op` in SQL, so that texts alike but for
// their blanks or letter case are one: " COLLATE LOCALE" for a text and = or <>, else nothing.
QString textCollationFor(const QVariant& value, QStringView op);

// "column op :p" for a condition's value, `placeholder` binding the value and giving its name. A
// list of values (the records behind one name as it reads) finds a row of any of them:
// "(column = :p0 OR column = :p1)", each value bound ("<>": none of them, joined by AND).
QString comparisonSql(const QString& column, QStringView op, const QVariant& value,
                      const std::function<QString(const QVariant&)>& placeholder);

// The same order in SQL: the ORDER BY term over the name columns of `table`, GuestNames or one of
// its aliases, blanks around a part not counting: one key a row.
QString nameOrderBy(const QString& table);

// The parts of a person's name a families-list entry is ordered by, in turn: the last name, then
// what the entry shows after its comma (the first name, else the title, else the casual name),
// then the suffix; an entry without a last name ("Nora") begins with that shown part, so it sorts
// among the others' last names by its text. `blank(part)` tells whether a part is blank.
enum class NamePart { None, Last, Title, First, Casual, Suffix };
template <typename IsBlank>
std::array<NamePart, 3> listedOrderParts(IsBlank&& blank)
{
    const NamePart given = !blank(NamePart::First) ? NamePart::First : !blank(NamePart::Title) ? NamePart::Title : NamePart::Casual;
    if (blank(NamePart::Last))
        return {given, NamePart::None, NamePart::Suffix};
    return {NamePart::Last, given, NamePart::Suffix};
}

// The name a person's families-list entry is ordered by (listedOrderParts).
PersonName listedOrderName(QString last, QString title, QString first, QString casual, QString suffix);

// Appends what a families-list entry shows of the significant other after " and ", which orders
// entries alike in the rest (PersonName::rest): the first name (the casual one where neither it nor
// a title is known) with the last name where it differs from `primaryLast`, else title and last
// name; single blanks. Returns whether anything was appended.
bool appendListedPartner(QString& out, QStringView primaryLast, QStringView title, QStringView first, QStringView casual,
                         QStringView last);
// The same written at `out`, with room up to `end` for the title, first name, casual name and last
// name and two characters more (listedPartnerRoom, text::checkRoom). Returns the end of what was
// written (`out` where nothing was).
QChar* writeListedPartner(QChar* out, const QChar* end, QStringView primaryLast, QStringView title, QStringView first,
                          QStringView casual, QStringView last);
constexpr qsizetype listedPartnerRoom(QStringView title, QStringView first, QStringView casual, QStringView last)
{
    return title.size() + first.size() + casual.size() + last.size() + 2;
}

// Appends the key of what a families-list entry shows of the significant other (appendListedPartner)
// as the rest of the entry's key; a family without one gets the missing text's key, before every other.
void appendListedPartnerKey(std::string& key, const ListCollator& collator, QStringView primaryLast, QStringView title,
                            QStringView first, QStringView casual, QStringView last);

// The same order inside SQL, registered beside NAMEKEY: LISTKEY(last, title, first, casual, suffix,
// partner title, first, casual and last name, ...) is the key of listedOrderName's name with the
// partner as its rest (a NULL part as an empty one), then NAMEKEY's keys of any further arguments,
// so that it orders rows as compareNames orders the families list's entries.
inline constexpr char ListedKeyFunction[] = "LISTKEY";

// The ORDER BY term of every list of persons that follows the families list, over the name columns
// of `table` (GuestNames or one of its aliases with GLName, GTitle, GFName, GCName and GSuffix).
QString listedOrderBy(const QString& table);
// The same for a list of families by their primary person's row in `table` (GuestNames or an alias
// with its GroupID too): entries alike but for the significant other ordered by it.
QString listedFamilyOrderBy(const QString& table);

// The ORDER BY of the name rows of a label, envelope or stationery piece in `table` (LabelText,
// EnvelopeText or StationeryText): by the name of the person each row names first (the first id of
// its GuestID) as listedOrderBy orders it, by its Lookup where that person is gone, names alike by their Lookup, then in the
// order they were made; blanks around a part or a Lookup do not count.
// The windows' grids, the printed pieces and the merged copies all follow it, so that a party's
// piles come out in one order, the families list's.
QString nameRowOrder(const QString& table);

// A ListCollator's key of a text, made once, for sorting many texts: keys compare as their texts do.
class ListSortKey {
public:
    int compare(const ListSortKey& other) const;
    // The key's bytes, which compare byte by byte as the texts do (ListCollator::appendKey).
    const std::string& bytes() const { return m_bytes; }

private:
    friend class ListCollator;
    explicit ListSortKey(std::string bytes) : m_bytes(std::move(bytes)) {}
    std::string m_bytes;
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
    // Appends the key of `text` to `key`. Keys compare byte by byte, a key that ends first going
    // first (std::string's compare, memcmp, SQLite's order of blobs), exactly as their texts compare
    // here, equal where the texts are; one key appended after another keeps that for the pairs, so
    // that a key of several parts sorts by the first part, then the next.
    void appendKey(std::string& key, QStringView text) const;
    // The key of a missing text (SQL's NULL), before every text's, the empty text's too.
    static void appendMissingKey(std::string& key);
    // The key of a text read word by word, as a composed name "Ann Smith": a word beginning
    // another goes first ("Ann Smith" before "Anna Smith"), where the letters alone would put the
    // longer word's next letter against the next word.
    ListSortKey wordsSortKey(const QString& text) const;
    // The two halves of wordsSortKey, for a sort that makes the second only where the first ties:
    // comparing the letters' keys, then where they are equal the marks' keys, orders as
    // wordsSortKey does.
    ListSortKey wordsLettersKey(const QString& text) const;
    ListSortKey wordsMarksKey(const QString& text) const;
    QLocale locale() const { return m_letters.locale(); }
    // The first comparison alone: blanks and punctuation ignored (ICU's alternate "shifted").
    const QCollator& letters() const { return m_letters; }
    // The tie-break: blanks and punctuation weighed as characters.
    const QCollator& marks() const { return *m_marks; }

private:
    struct KeyCollators;
    QCollator m_letters;
    std::shared_ptr<const QCollator> m_marks;
    // The same two comparisons as ICU collators of their own, for the texts' keys; opened at the
    // first key.
    std::shared_ptr<KeyCollators> m_keys;
};

// The keys of the texts a sort or a query meets, each text's made once: names repeat (a family's
// last name, the common first names), and looking a key up costs a fraction of making it.
class TextKeys {
public:
    explicit TextKeys(const ListCollator& collator) : m_collator(collator) {}
    // As ListCollator::appendKey.
    void append(std::string& key, QStringView text);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>()(text); }
    };
    ListCollator m_collator;
    std::unordered_map<std::u16string, std::string, Hash, std::equal_to<>> m_keys;
};

// The key of a person's name in the order of compareNames: its trimmed parts' keys in turn.
void appendNameKey(std::string& key, const ListCollator& collator, const PersonName& name);
void appendNameKey(std::string& key, TextKeys& keys, const PersonName& name);
// The same key in two halves, end to end the whole: the last name's, the first name's and the
// suffix's keys, then the rest's (nothing where there is no rest).
void appendNameKeyWithoutRest(std::string& key, TextKeys& keys, const PersonName& name);
void appendRestKey(std::string& key, TextKeys& keys, const PersonName& name);
std::string nameKey(const ListCollator& collator, const PersonName& name);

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
// The same keeping one of each run of texts that compare equal (names alike but for their blanks
// or letter case): the first stored as it shows (text::isSingleBlanked), else the first. A list of
// stored names offers each once; the rows it finds are those equal to it in "COLLATE LOCALE".
void sortDistinctTexts(QStringList& texts, const ListCollator& collator = listCollator());

namespace detail {

// The keys of many rows end to end in one buffer, the rows' order by their keys.
class RowKeys {
public:
    explicit RowKeys(std::size_t rows);
    std::string& bytes() { return m_bytes; }
    // Ends the key of the next row, appended to bytes() since the last.
    void endRow() { m_ends.push_back(m_bytes.size()); }
    std::string_view key(std::size_t row) const
    {
        return std::string_view(m_bytes).substr(m_ends[row], m_ends[row + 1] - m_ends[row]);
    }
    // The rows' positions by their keys, rows of equal keys in the order they came.
    std::vector<std::size_t> order() const;

private:
    std::string m_bytes;
    std::vector<std::size_t> m_ends;
};

// Orders each run of rows alike by their keys in `order` by the rest of their keys, which
// `appendRest(row, key)` makes for those rows alone: as if every row's key had the rest appended.
template <typename AppendRest>
void orderAlikeByTheRest(std::vector<std::size_t>& order, const RowKeys& keys, AppendRest&& appendRest)
{
    std::vector<std::pair<std::string, std::size_t>> run;
    for (std::size_t begin = 0; begin < order.size();) {
        std::size_t end = begin + 1;
        while (end < order.size() && keys.key(order[end]) == keys.key(order[begin]))
            ++end;
        if (end - begin > 1) {
            run.clear();
            for (std::size_t at = begin; at < end; ++at) {
                std::string rest;
                appendRest(order[at], rest);
                run.emplace_back(std::move(rest), order[at]);
            }
            // Alike in the rest too, the rows stay in the order they came, as `order` has them.
            std::stable_sort(run.begin(), run.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t at = begin; at < end; ++at)
                order[at] = run[at - begin].second;
        }
        begin = end;
    }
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

} // namespace detail

// Sorts `rows` by the text `textOf` gives each, in the same order as sortTexts (stable for equal
// texts). Each text's key is made once and the sort compares bytes: for thousands of rows far
// cheaper than comparing texts.
template <typename Row, typename TextOf>
void sortRowsByText(std::vector<Row>& rows, TextOf&& textOf, const ListCollator& collator = listCollator())
{
    detail::RowKeys keys(rows.size());
    TextKeys texts(collator);
    for (const Row& row : rows) {
        texts.append(keys.bytes(), textOf(row));
        keys.endRow();
    }
    detail::reorder(rows, keys.order());
}

// Sorts `rows` by the person's name `nameOf` gives each (a PersonName), in the order of
// compareNames, stable for names alike: one key a name (appendNameKey), bytes compared.
template <typename Row, typename NameOf>
void sortRowsByName(std::vector<Row>& rows, NameOf&& nameOf, const ListCollator& collator = listCollator())
{
    detail::RowKeys keys(rows.size());
    TextKeys texts(collator);
    for (const Row& row : rows) {
        appendNameKeyWithoutRest(keys.bytes(), texts, nameOf(row));
        keys.endRow();
    }
    // The rest (a partner's name) is most often a text of its own, whose key costs far more than
    // finding one made: it is keyed only where the names before it are alike.
    std::vector<std::size_t> order = keys.order();
    detail::orderAlikeByTheRest(order, keys, [&](std::size_t row, std::string& key) { appendRestKey(key, texts, nameOf(rows[row])); });
    detail::reorder(rows, order);
}

} // namespace platform
