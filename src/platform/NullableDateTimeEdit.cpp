#include "platform/NullableDateTimeEdit.h"

#include "platform/DialogSeam.h"
#include "platform/FormatMapping.h"
#include "platform/SaveOnLeave.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace platform {
namespace {

void replaceToken(QString& format, const QString& from, const QString& to)
{
    // Only whole tokens: "MM" in "MMM" stays.
    QString result;
    int i = 0;
    const int size = static_cast<int>(format.size());
    while (i < size) {
        int run = 1;
        while (i + run < size && format.at(i + run) == format.at(i))
            ++run;
        const QString token = format.mid(i, run);
        result += token == from ? to : token;
        i += run;
    }
    format = result;
}

} // namespace

NullableDateEdit::NullableDateEdit(QWidget* parent) : QLineEdit(parent)
{
    setDateFormat(QStringLiteral("MM/dd/yyyy"));
    onLeave(*this, [this] { return checkInput(); });
}

void NullableDateEdit::setDateFormat(const QString& dateFormat)
{
    const std::optional<QDate> shown = date();
    m_qtFormat = qtDateFormat(dateFormat);
    if (shown)
        setDate(shown);
}

std::optional<QDate> NullableDateEdit::parse(const QString& text, const QString& qtFormat)
{
    const QString input = text.trimmed();
    if (input.isEmpty())
        return std::nullopt;
    QString lenient = qtFormat;
    replaceToken(lenient, QStringLiteral("MM"), QStringLiteral("M"));
    replaceToken(lenient, QStringLiteral("dd"), QStringLiteral("d"));
    QString twoDigit = lenient;
    replaceToken(twoDigit, QStringLiteral("yyyy"), QStringLiteral("yy"));

    for (const QString& format : {qtFormat, lenient, QStringLiteral("yyyy-MM-dd")}) {
        const QDate date = QDate::fromString(input, format);
        if (date.isValid())
            return date;
    }
    QDate date = QDate::fromString(input, twoDigit);
    if (date.isValid()) {
        // Two-digit years fall in 1930 to 2029.
        if (date.year() < 1930)
            date = date.addYears(100);
        return date;
    }
    return std::nullopt;
}

std::optional<QDate> NullableDateEdit::date() const { return parse(text(), m_qtFormat); }

void NullableDateEdit::setDate(const std::optional<QDate>& date)
{
    setText(date && date->isValid() ? date->toString(m_qtFormat) : QString());
}

bool NullableDateEdit::hasValidInput() const { return text().trimmed().isEmpty() || date().has_value(); }

bool NullableDateEdit::checkInput()
{
    if (!hasValidInput()) {
        msgBox(this, tr("You did not enter a valid date.  Please re-enter a valid date."));
        setFocus(Qt::OtherFocusReason);
        return false;
    }
    setDate(date());
    return true;
}

NullableTimeEdit::NullableTimeEdit(QWidget* parent) : QLineEdit(parent)
{
    setTimeFormat(QStringLiteral("h:nn AP"));
    onLeave(*this, [this] { return checkInput(); });
}

void NullableTimeEdit::setTimeFormat(const QString& timeFormat)
{
    const std::optional<QTime> shown = time();
    m_qtFormat = qtTimeFormat(timeFormat);
    if (shown)
        setTime(shown);
}

std::optional<QTime> NullableTimeEdit::parse(const QString& text, const QString& qtFormat)
{
    QString input = text.trimmed().toUpper();
    if (input.isEmpty())
        return std::nullopt;
    // "3:30pm", "3:30 p.m." and "3:30 P" all mean the same.
    input.remove(QLatin1Char('.'));
    input.replace(QRegularExpression(QStringLiteral(R"(\s*([AP])M?$)")), QStringLiteral(" \\1M"));
    const QStringList formats = {qtFormat,          QStringLiteral("h:mm AP"),   QStringLiteral("h:mm:ss AP"),
                                 QStringLiteral("h AP"), QStringLiteral("H:mm"), QStringLiteral("H:mm:ss"),
                                 QStringLiteral("h.mm AP"), QStringLiteral("H.mm")};
    for (const QString& format : formats) {
        const QTime time = QTime::fromString(input, format);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

std::optional<QTime> NullableTimeEdit::time() const { return parse(text(), m_qtFormat); }

void NullableTimeEdit::setTime(const std::optional<QTime>& time)
{
    setText(time && time->isValid() ? time->toString(m_qtFormat) : QString());
}

bool NullableTimeEdit::hasValidInput() const { return text().trimmed().isEmpty() || time().has_value(); }

bool NullableTimeEdit::checkInput()
{
    if (!hasValidInput()) {
        msgBox(this, tr("You did not enter a valid time.  Please re-enter a valid time."));
        setFocus(Qt::OtherFocusReason);
        return false;
    }
    setTime(time());
    return true;
}

} // namespace platform
