#pragma once
#include "platform/Money.h"

#include <QLocale>
#include <QString>

namespace budget {

// Amounts as text exactly as Money::toCurrencyString writes them, for windows that show thousands
// at once: the locale's currency pattern is read once and each amount is built from its digits.
// Where the locale writes amounts some other way (its own digits, other grouping), every amount is
// asked of the locale as before.
class AmountTexts {
public:
    explicit AmountTexts(const QLocale& locale = QLocale());
    // The texts of `locale`, read once and kept while the locale stays the same (reading the
    // pattern costs as much as a few hundred amounts).
    static const AmountTexts& of(const QLocale& locale = QLocale());

    QString operator()(Money value) const;
    // Whether amounts are built here rather than asked of the locale.
    bool builds() const { return m_builds; }

private:
    QString build(Money value) const;

    QLocale m_locale;
    bool m_builds = false;
    QString m_prefix, m_suffix, m_negativePrefix, m_negativeSuffix;
    QString m_group, m_decimal;
};

} // namespace budget
