/*
 * A line-edit base whose value is an integer of ten-thousandths; subclasses read and write its
 * text through parseRaw and formatRaw. Typing reaches takeText, which changes the value only for
 * empty text or text in range. Leaving the box runs checkInput, which reports bad text and
 * re-formats good text. m_showing marks text the program writes itself, so its own setText is not
 * taken as typing.
 */
#include "platform/FixedPointEdit.h"

#include "platform/DialogSeam.h"
#include "platform/Money.h"
#include "platform/SaveOnLeave.h"

#include <utility>

namespace platform {

FixedPointEdit::FixedPointEdit(QWidget* parent, Wording wording) : QLineEdit(parent), m_wording(std::move(wording))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textChanged, this, &FixedPointEdit::takeText);
    onLeave(*this, [this] { return checkInput(); });
}

void FixedPointEdit::takeText(const QString& text)
{
    // Text written by setRawValue or refresh is skipped here; those callers handle the value
    // themselves.
    if (m_showing)
        return;
    std::int64_t raw = 0;
    if (!text.trimmed().isEmpty()) {
        const std::optional<std::int64_t> parsed = parseRaw(text);
        if (!inRange(parsed))
            return;
        raw = *parsed;
    }
    // An equal value emits nothing, so re-formatting the same amount raises no change.
    if (raw == m_raw)
        return;
    m_raw = raw;
    emitChanged();
}

void FixedPointEdit::setRawValue(std::int64_t raw)
{
    m_showing = true;
    setText(formatRaw(raw));
    m_showing = false;
    // The text is re-shown each time, but the change signal fires only when the value differs.
    if (raw == m_raw)
        return;
    m_raw = raw;
    emitChanged();
}

void FixedPointEdit::setRawRange(std::int64_t minimum, std::int64_t maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void FixedPointEdit::refresh()
{
    // Empty or invalid text is left as typed, so refresh never overwrites text that checkInput
    // still has to report.
    if (text().trimmed().isEmpty() || !hasValidInput())
        return;
    m_showing = true;
    setText(formatRaw(m_raw));
    m_showing = false;
}

bool FixedPointEdit::hasValidInput() const
{
    if (text().trimmed().isEmpty())
        return true;
    return inRange(parseRaw(text()));
}

bool FixedPointEdit::checkInput()
{
    if (text().trimmed().isEmpty())
        return true;
    const std::optional<std::int64_t> parsed = parseRaw(text());
    if (!inRange(parsed)) {
        // Text that parses but lies out of range gets the range message; text that does not parse
        // gets the not-a-value message.
        msgBox(this, parsed ? outOfRangeMessage() : notAValueMessage(text().trimmed()), MsgButtons::Ok,
               MsgIcon::Exclamation);
        setFocus(Qt::OtherFocusReason);
        return false;
    }
    refresh();
    return true;
}

bool FixedPointEdit::inRange(const std::optional<std::int64_t>& raw) const
{
    // Both bounds are inclusive. The default range 0..0 accepts only 0 until setRawRange is
    // called.
    return raw && *raw >= m_minimum && *raw <= m_maximum;
}

std::optional<std::int64_t> FixedPointEdit::parseDecimal(const QString& text) const
{
    const std::optional<Money> parsed = Money::parse(text, locale());
    return parsed ? std::optional<std::int64_t>(parsed->raw()) : std::nullopt;
}

QString FixedPointEdit::plainNumber(double value, int decimals) const
{
    QLocale plain = locale();
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', decimals);
}

QString FixedPointEdit::notAValueMessage(const QString& text) const
{
    // A message set through setNotAValueMessage replaces the wording's, with no %1 or %2 filled
    // in.
    if (!m_notAValue.isEmpty())
        return m_notAValue;
    return m_wording.notAValue.arg(text, plainNumber(m_wording.example, 2));
}

QString FixedPointEdit::outOfRangeMessage() const
{
    return m_wording.outOfRange.arg(formatRaw(m_minimum), formatRaw(m_maximum));
}

} // namespace platform

#include "moc_FixedPointEdit.cpp"
