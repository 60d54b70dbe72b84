/*
 * Puts Money over the raw fixed-point edit: values, range and signal pass through as raw
 * ten-thousandths, and shown text is rounded half-even to the chosen places before QLocale formats
 * it.
 */
#include "platform/MoneyEdit.h"

#include <algorithm>

namespace platform {

MoneyEdit::MoneyEdit(QWidget* parent)
    : FixedPointEdit(parent, {tr("\"%1\" is not an amount.  Please enter an amount such as %2."), 1234.5,
                              tr("The amount must be between %1 and %2.  Please enter an amount in that range.")})
{
    setRange(Money(), Money::whole(9'000'000'000));
}

void MoneyEdit::setRange(Money minimum, Money maximum) { setRawRange(minimum.raw(), maximum.raw()); }

void MoneyEdit::setDecimals(int decimals)
{
    // Clamped to the places a raw value holds; refresh follows so the shown text takes the new
    // count.
    m_decimals = std::clamp(decimals, 0, 4);
    refresh();
}

QString MoneyEdit::formatRaw(std::int64_t raw) const
{
    // Rounded in fixed point first, so QLocale gets a double already at m_decimals places: raw
    // 1250 at two places shows 0.12.
    const Money shown = Money::fromRaw(raw).roundedHalfEven(m_decimals);
    return locale().toCurrencyString(shown.toDouble(), QString(), m_decimals);
}

} // namespace platform

#include "moc_MoneyEdit.cpp"
