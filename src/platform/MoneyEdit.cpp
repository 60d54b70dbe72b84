#include "platform/MoneyEdit.h"

#include <algorithm>

namespace platform {
namespace {

QString plainNumber(const QLocale& locale, double value, int decimals)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', decimals);
}

} // namespace

MoneyEdit::MoneyEdit(QWidget* parent) : FixedPointEdit(parent)
{
    setRange(Money(), Money::whole(9'000'000'000));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void MoneyEdit::setRange(Money minimum, Money maximum) { setRawRange(minimum.raw(), maximum.raw()); }

void MoneyEdit::setDecimals(int decimals)
{
    m_decimals = std::clamp(decimals, 0, 4);
    refresh();
}

std::optional<std::int64_t> MoneyEdit::parseRaw(const QString& text) const
{
    const std::optional<Money> parsed = Money::parse(text, locale());
    return parsed ? std::optional<std::int64_t>(parsed->raw()) : std::nullopt;
}

QString MoneyEdit::formatRaw(std::int64_t raw) const
{
    const Money shown = Money::fromRaw(raw).roundedHalfEven(m_decimals);
    return locale().toCurrencyString(shown.toDouble(), QString(), m_decimals);
}

QString MoneyEdit::notAValueMessage(const QString& text) const
{
    if (!m_notAValue.isEmpty())
        return m_notAValue;
    return tr("\"%1\" is not an amount.  Please enter an amount such as %2.")
        .arg(text, plainNumber(locale(), 1234.5, 2));
}

QString MoneyEdit::outOfRangeMessage() const
{
    return tr("The amount must be between %1 and %2.  Please enter an amount in that range.")
        .arg(formatRaw(rawMinimum()), formatRaw(rawMaximum()));
}

} // namespace platform
