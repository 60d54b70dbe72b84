#include "platform/RateEdit.h"

#include "platform/Money.h"

namespace platform {
namespace {

// Rates are held like money, in ten-thousandths, so that four decimals stay exact.
constexpr std::int64_t RawPerUnit = Money::Scale;

QString plainNumber(const QLocale& locale, double value, int decimals)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', decimals);
}

} // namespace

RateEdit::RateEdit(QWidget* parent) : FixedPointEdit(parent)
{
    setRange(0, 100);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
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
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    // An amount's signs are no part of a rate.
    if (text.contains(QLatin1Char('$')) || text.contains(QLatin1Char('(')) || text.contains(locale().currencySymbol()))
        return std::nullopt;
    const std::optional<Money> parsed = Money::parse(text, locale());
    return parsed ? std::optional<std::int64_t>(parsed->raw()) : std::nullopt;
}

QString RateEdit::formatRaw(std::int64_t raw) const
{
    QString text = plainNumber(locale(), static_cast<double>(raw) / RawPerUnit, 4);
    const QString point = locale().decimalPoint();
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

QString RateEdit::notAValueMessage(const QString& text) const
{
    return tr("\"%1\" is not a rate.  Please enter a percentage such as %2.")
        .arg(text, plainNumber(locale(), 8.25, 2));
}

QString RateEdit::outOfRangeMessage() const
{
    return tr("The rate must be between %1 and %2 percent.  Please enter a rate in that range.")
        .arg(formatRaw(rawMinimum()), formatRaw(rawMaximum()));
}

} // namespace platform
