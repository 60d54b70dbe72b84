/*
 * Edits a percentage rate as an integer on the money scale. setValue and setRange round through
 * Money's half-even conversion into raw units, and value and the bounds divide back. The
 * FixedPointEdit base calls parseRaw and formatRaw to turn typed text into raw units and raw units
 * back into text.
 */
#include "platform/RateEdit.h"

#include "platform/Money.h"

namespace platform {
namespace {

// Rates are held like money, in ten-thousandths, so that four decimals stay exact.
constexpr std::int64_t RawPerUnit = Money::Scale;

} // namespace

RateEdit::RateEdit(QWidget* parent)
    : FixedPointEdit(parent, {tr("\"%1\" is not a rate.  Please enter a percentage such as %2."), 8.25,
                              tr("The rate must be between %1 and %2 percent.  Please enter a rate in that range.")})
{
    setRange(0, 100);
}

double RateEdit::value() const { return static_cast<double>(rawValue()) / RawPerUnit; }

void RateEdit::setValue(double percent) { setRawValue(Money::fromDoubleHalfEven(percent).raw()); }

void RateEdit::setRange(double minimum, double maximum)
{
    setRawRange(Money::fromDoubleHalfEven(minimum).raw(), Money::fromDoubleHalfEven(maximum).raw());
}

double RateEdit::minimum() const { return static_cast<double>(rawMinimum()) / RawPerUnit; }
double RateEdit::maximum() const { return static_cast<double>(rawMaximum()) / RawPerUnit; }

std::optional<std::int64_t> RateEdit::parseRaw(const QString& input) const
{
    QString text = input.trimmed();
    // Only one trailing percent sign is dropped, so "8.25%" and "8.25" read alike.
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    // An amount's signs are no part of a rate.
    if (text.contains(QLatin1Char('$')) || text.contains(QLatin1Char('(')) || text.contains(locale().currencySymbol()))
        return std::nullopt;
    return parseDecimal(text);
}

QString RateEdit::formatRaw(std::int64_t raw) const
{
    QString text = plainNumber(static_cast<double>(raw) / RawPerUnit, 4);
    const QString point = locale().decimalPoint();
    // Zeros are stripped only after a decimal point, so "100" keeps its zeros while 8.2500 becomes
    // "8.25" and 5.0000 becomes "5".
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

} // namespace platform

#include "moc_RateEdit.cpp"
