#include "platform/DbValues.h"

namespace db {

QVariant yesNo(bool value) { return QVariant(value ? -1 : 0); }

bool toBool(const QVariant& value) { return !value.isNull() && value.toLongLong() != 0; }

QVariant date(const std::optional<QDate>& value)
{
    return value ? date(*value) : QVariant(QMetaType(QMetaType::QString));
}

QVariant date(const QDate& value)
{
    if (!value.isValid())
        return QVariant(QMetaType(QMetaType::QString));
    return value.toString(Qt::ISODate);
}

std::optional<QDate> toDate(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    // A date column may hold a date with a time part written by older code; the date is what counts.
    const QString text = value.toString().left(10);
    const QDate d = QDate::fromString(text, Qt::ISODate);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QVariant time(const std::optional<QTime>& value)
{
    return value ? time(*value) : QVariant(QMetaType(QMetaType::QString));
}

QVariant time(const QTime& value)
{
    if (!value.isValid())
        return QVariant(QMetaType(QMetaType::QString));
    return value.toString(QStringLiteral("HH:mm:ss"));
}

namespace {

// "HH:mm:ss" at the start of `text`, two digits each, as a valid time; nothing otherwise.
std::optional<QTime> plainIsoTime(const QString& text)
{
    if (text.size() < 8 || text.at(2) != QLatin1Char(':') || text.at(5) != QLatin1Char(':'))
        return std::nullopt;
    const auto two = [&text](int at) {
        const char16_t high = text.at(at).unicode();
        const char16_t low = text.at(at + 1).unicode();
        if (high < u'0' || high > u'9' || low < u'0' || low > u'9')
            return -1;
        return (high - u'0') * 10 + (low - u'0');
    };
    const int hour = two(0);
    const int minute = two(3);
    const int second = two(6);
    if (hour < 0 || minute < 0 || second < 0 || !QTime::isValid(hour, minute, second))
        return std::nullopt;
    return QTime(hour, minute, second);
}

} // namespace

std::optional<QTime> toTime(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    QString text = value.toString();
    // Accept a full date-time too and take its time of day.
    if (const int t = text.indexOf(QLatin1Char('T')); t >= 0)
        text = text.mid(t + 1);
    else if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text = text.mid(11);
    // Stored times are "HH:mm:ss" nearly always: read those digits straight, since the format
    // parser costs more than the rest of reading a row. Anything else goes the long way.
    if (const std::optional<QTime> plain = plainIsoTime(text))
        return plain;
    QTime parsed = QTime::fromString(text.left(8), QStringLiteral("HH:mm:ss"));
    if (!parsed.isValid())
        parsed = QTime::fromString(text.left(5), QStringLiteral("HH:mm"));
    return parsed.isValid() ? std::optional<QTime>(parsed) : std::nullopt;
}

QVariant dateTime(const QDateTime& value)
{
    if (!value.isValid())
        return QVariant(QMetaType(QMetaType::QString));
    return value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

std::optional<QDateTime> toDateTime(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    const QString text = value.toString();
    QDateTime dt = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt.isValid() ? std::optional<QDateTime>(dt) : std::nullopt;
}

QVariant money(const Money& value) { return QVariant(static_cast<qlonglong>(value.raw())); }

QVariant money(const std::optional<Money>& value)
{
    return value ? money(*value) : QVariant(QMetaType(QMetaType::LongLong));
}

Money toMoney(const QVariant& value) { return toOptionalMoney(value).value_or(Money()); }

std::optional<Money> toOptionalMoney(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return Money::fromRaw(value.toLongLong());
}

QString toText(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

QVariant nullable(const std::optional<qint64>& value)
{
    return value ? QVariant(static_cast<qlonglong>(*value)) : QVariant(QMetaType(QMetaType::LongLong));
}

} // namespace db
