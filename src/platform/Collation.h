#pragma once
#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>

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

} // namespace platform
