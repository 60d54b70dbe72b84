#pragma once
#include <QString>
#include <QStringList>

// The titles and suffixes a name box offers. Any other text may be typed; these are suggestions.
namespace guests {

// The titles offered for adults, in alphabetical order, as the families window's sorted boxes and
// the add-guest dialog's partner box show them.
inline const QStringList AdultTitles = {QStringLiteral("Dr."), QStringLiteral("Miss"), QStringLiteral("Mr."),
                                        QStringLiteral("Mrs."), QStringLiteral("Ms.")};
// The same titles as the add-guest dialog's first box lists them: its default "Mr." at the top,
// the rest by how often they are picked. That box is not sorted, so its order is its own.
inline const QStringList AdultTitlesMostUsedFirst = {QStringLiteral("Mr."), QStringLiteral("Miss"),
                                                     QStringLiteral("Ms."), QStringLiteral("Mrs."),
                                                     QStringLiteral("Dr.")};
// The titles offered for children: a child is never a "Dr." or married.
inline const QStringList ChildTitles = {QStringLiteral("Mr."), QStringLiteral("Miss"), QStringLiteral("Ms.")};

// The suffixes, in alphabetical order (the families window's sorted boxes).
inline const QStringList Suffixes = {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"),
                                     QStringLiteral("Jr."), QStringLiteral("Sr.")};
// The same suffixes as the add-guest dialog's unsorted boxes list them, the common ones first.
inline const QStringList SuffixesMostUsedFirst = {QStringLiteral("Jr."), QStringLiteral("Sr."), QStringLiteral("I"),
                                                  QStringLiteral("II"), QStringLiteral("III")};

} // namespace guests
