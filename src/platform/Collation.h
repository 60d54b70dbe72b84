#pragma once
#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// Lists the user reads (families, parties, categories, roles, cities) are kept in the user's
// alphabetical order, without regard to letter case or accents: "Ångström" sorts among the A's,
// "adams" beside "Adams". Windows insert through SortedInsert.h; rules sort with sortTexts.
namespace platform {

// The collation of `locale`, case-insensitive; accents only break ties. The C locale names no
// language, so it gets the Unicode default order instead of plain character codes.
QCollator listCollator(const QLocale& locale = QLocale());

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

} // namespace platform
