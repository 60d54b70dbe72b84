#include "platform/FixedPointEdit.h"

#include "platform/DialogSeam.h"
#include "platform/SaveOnLeave.h"

namespace platform {

FixedPointEdit::FixedPointEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &FixedPointEdit::takeText);
    onLeave(*this, [this] { return checkInput(); });
}

void FixedPointEdit::takeText(const QString& text)
{
    if (m_showing)
        return;
    std::int64_t raw = 0;
    if (!text.trimmed().isEmpty()) {
        const std::optional<std::int64_t> parsed = parseRaw(text);
        if (!parsed || *parsed < m_minimum || *parsed > m_maximum)
            return;
        raw = *parsed;
    }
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
    const std::optional<std::int64_t> parsed = parseRaw(text());
    return parsed && *parsed >= m_minimum && *parsed <= m_maximum;
}

bool FixedPointEdit::checkInput()
{
    if (text().trimmed().isEmpty())
        return true;
    const std::optional<std::int64_t> parsed = parseRaw(text());
    if (!parsed || *parsed < m_minimum || *parsed > m_maximum) {
        msgBox(this, parsed ? outOfRangeMessage() : notAValueMessage(text().trimmed()), MsgButtons::Ok,
               MsgIcon::Exclamation);
        setFocus(Qt::OtherFocusReason);
        return false;
    }
    refresh();
    return true;
}

} // namespace platform
