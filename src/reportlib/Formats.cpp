/*
 * Turns values read from the database into the text a report prints. format() takes the kind it is
 * given, or for Auto picks one from the variant's own type. It then reads the value in that kind
 * through the db helpers and renders it by one of the named formats, a number pattern, or a date
 * pattern that datePatternToQt translates into Qt's notation. That translation leans on
 * isMonthContext to tell months from minutes. Plain text ends in shownText, so only odd blanks are
 * changed.
 */
#include "reportlib/Formats.h"

#include "platform/DbValues.h"
#include "platform/Money.h"
#include "platform/TextValues.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

namespace reportlib::formats {
namespace {

// Looks back to the nearest letter and forward past the run of m's and any non-letters to the next
// letter. An 'h' before or an 's' after means minutes: in "h:mm" and "mm:ss" the run is minutes,
// while in "mm/dd/yyyy" the search meets 'd' and the run is months.
bool isMonthContext(const QString& pattern, qsizetype at)
{
    // "m" means minutes right after an hour or right before seconds, months elsewhere.
    for (qsizetype i = at - 1; i >= 0; --i) {
        const QChar c = pattern.at(i).toLower();
        if (c == QLatin1Char('h'))
            return false;
        if (c.isLetter())
            break;
    }
    for (qsizetype i = at; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i).toLower();
        if (c == QLatin1Char('m'))
            continue;
        if (c == QLatin1Char('s'))
            return false;
        if (c.isLetter())
            break;
    }
    return true;
}

QString timeText(const QTime& time, const QLocale& locale)
{
    // The locale's long time without the time zone: "2:30:00 PM".
    QString pattern = locale.timeFormat(QLocale::LongFormat);
    // Removing every 't' drops the zone field, and trimmed() then clears the space it leaves at
    // the end.
    pattern.remove(QLatin1Char('t'));
    return locale.toString(time, pattern.trimmed());
}

// The decimals are the count of characters after the first '.', and grouping stays only if the
// pattern has a comma: with 1234.5, "#,##0.00" gives "1,234.50" and "0.0" gives "1234.5" in an
// English locale.
QString numberPattern(double number, const QString& pattern, const QLocale& locale)
{
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);
    QString text = locale.toString(number, 'f', decimals);
    if (!pattern.contains(QLatin1Char(',')))
        text.remove(locale.groupSeparator());
    return text;
}

} // namespace

QString shortDateFormat(const QLocale& locale)
{
    // Only a two-digit year is widened, so "M/d/yy" becomes "M/d/yyyy"; a pattern that already has
    // "yyyy" is left alone.
    QString pattern = locale.dateFormat(QLocale::ShortFormat);
    if (!pattern.contains(QLatin1String("yyyy")))
        pattern.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return pattern;
}

QString datePatternToQt(const QString& pattern)
{
    QString out;
    // Walks the pattern in runs of one letter, ignoring case. The AM/PM markers are matched first
    // because they would otherwise split into runs of 'a', 'm' and 'p'.
    for (qsizetype i = 0; i < pattern.size();) {
        const QString rest = pattern.mid(i);
        if (rest.startsWith(QLatin1String("AMPM"), Qt::CaseInsensitive)) {
            out += QLatin1String("AP");
            i += 4;
            continue;
        }
        if (rest.startsWith(QLatin1String("AM/PM"), Qt::CaseInsensitive)) {
            out += QLatin1String("AP");
            i += 5;
            continue;
        }
        const QChar c = pattern.at(i);
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == c.toLower())
            ++run;
        const QChar lower = c.toLower();
        // 'n' is always minutes, 'd', 'y' and 's' are lowercased, other letters are quoted so Qt
        // prints them as they are, and non-letters pass through: "h:nn AMPM" becomes "h:mm AP",
        // and "mm/dd/yyyy" becomes "MM/dd/yyyy".
        if (lower == QLatin1Char('m'))
            out += QString(run, isMonthContext(pattern, i) ? QLatin1Char('M') : QLatin1Char('m'));
        else if (lower == QLatin1Char('n'))
            out += QString(run, QLatin1Char('m'));
        else if (lower == QLatin1Char('d') || lower == QLatin1Char('y') || lower == QLatin1Char('s'))
            out += QString(run, lower);
        else if (lower == QLatin1Char('h'))
            out += QString(run, QLatin1Char('h'));
        else if (c.isLetter())
            out += QLatin1Char('\'') + pattern.mid(i, run) + QLatin1Char('\'');
        else
            out += pattern.mid(i, run);
        i += run;
    }
    return out;
}

QString shownText(const QString& stored)
{
    // A plain space at an end prints as stored (a composed "2 Vase " keeps its blank); any other
    // blank, or two spaces inside ("Work  friends"), makes the line print as a name shows.
    bool odd = false;
    // A line break anywhere returns the text untouched before any blank is weighed.
    for (const QChar c : stored) {
        if (c == u'\n' || c == u'\r')
            return stored;
        // A plain space never marks the text by itself, and a zero-width space counts alongside
        // whatever text::isBlank accepts.
        odd = odd || (c != u' ' && (c.unicode() == 0x200B || text::isBlank(c.unicode())));
    }
    // Double spaces are sought only in the text with its end blanks trimmed, so blanks at the ends
    // alone keep it as stored.
    odd = odd || text::trimBlanks(QStringView(stored)).contains(u"  ");
    return odd ? text::singleBlanked(stored) : stored;
}

QString format(const QVariant& value, ValueKind kind, const QString& fmt, const QLocale& locale)
{
    // Null or invalid input gives empty text before any kind is chosen.
    if (value.isNull() || !value.isValid())
        return {};

    // Under Auto a Bool prints as Yes/No, the numeric types as numbers, and any type not listed (a
    // string, for one) as text.
    ValueKind k = kind;
    if (k == ValueKind::Auto) {
        switch (value.metaType().id()) {
        case QMetaType::QDate: k = ValueKind::Date; break;
        case QMetaType::QTime: k = ValueKind::Time; break;
        case QMetaType::QDateTime: k = ValueKind::DateTime; break;
        case QMetaType::Bool: k = ValueKind::YesNo; break;
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        case QMetaType::Double: k = ValueKind::Number; break;
        default: k = ValueKind::Text; break;
        }
    }

    switch (k) {
    case ValueKind::Money: {
        const Money money = db::toMoney(value);
        // An empty format or "Currency" goes through Money's currency text. "Percent" scales by
        // 100 with two decimals, so 0.125 gives "12.50%". Any other format is a number pattern
        // applied to the double.
        if (fmt.isEmpty() || fmt == QLatin1String(Currency))
            return money.toCurrencyString(locale);
        if (fmt == QLatin1String(Percent))
            return locale.toString(money.toDouble() * 100, 'f', 2) + QLatin1Char('%');
        return numberPattern(money.toDouble(), fmt, locale);
    }
    case ValueKind::YesNo: {
        // A real bool is read as it is, and other values go through db::toBool. Only "Yes/No" or
        // an empty format gives Yes/No; any other format gives True/False.
        const bool yes = value.metaType().id() == QMetaType::Bool ? value.toBool() : db::toBool(value);
        if (fmt == QLatin1String(YesNo) || fmt.isEmpty())
            return yes ? QStringLiteral("Yes") : QStringLiteral("No");
        return yes ? QStringLiteral("True") : QStringLiteral("False");
    }
    case ValueKind::Date:
    case ValueKind::Time:
    case ValueKind::DateTime: {
        std::optional<QDate> date;
        // A time beside a flag rather than a std::optional<QTime>: the compiler cannot follow the
        // optional's checks through the inlined formatting and warns of an uninitialised time.
        QTime time;
        bool hasTime = false;
        const auto setTime = [&](const QTime& t) {
            time = t;
            hasTime = true;
        };
        // The variant's own date and time types come first. Only otherwise is the value parsed by
        // the helper for the chosen kind, with DateTime parsing as the last branch.
        if (value.metaType().id() == QMetaType::QDate)
            date = value.toDate();
        else if (value.metaType().id() == QMetaType::QTime)
            setTime(value.toTime());
        else if (value.metaType().id() == QMetaType::QDateTime) {
            date = value.toDateTime().date();
            setTime(value.toDateTime().time());
        } else if (k == ValueKind::Date)
            date = db::toDate(value);
        else if (k == ValueKind::Time) {
            if (const auto t = db::toTime(value))
                setTime(*t);
        } else if (auto dt = db::toDateTime(value)) {
            date = dt->date();
            setTime(dt->time());
        }
        // When nothing could be read as a date or time, the raw text prints.
        if (!date && !hasTime)
            return value.toString();
        // A midnight time on a date-and-time value is no time at all, as with the stored dates.
        if (date && hasTime && time == QTime(0, 0))
            hasTime = false;
        // The general format joins the short date with its four-digit year and the long time
        // without its zone, using one space. A value with only one of the two prints that part
        // alone.
        if (fmt.isEmpty() || fmt == QLatin1String(GeneralDate)) {
            QStringList parts;
            if (date)
                parts << locale.toString(*date, shortDateFormat(locale));
            if (hasTime)
                parts << timeText(time, locale);
            return parts.join(QLatin1Char(' '));
        }
        if (fmt == QLatin1String(MediumTime))
            return hasTime ? locale.toString(time, QStringLiteral("hh:mm AP")) : QString();
        const QString pattern = datePatternToQt(fmt);
        // The translated pattern is applied to whichever parts exist, so a date pattern on a
        // time-only value gets only the time.
        if (date && hasTime)
            return locale.toString(QDateTime(*date, time), pattern);
        if (date)
            return locale.toString(*date, pattern);
        return locale.toString(time, pattern);
    }
    case ValueKind::Number: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // A value that does not convert to a double prints as its own text.
        if (!ok)
            return value.toString();
        if (fmt == QLatin1String(Currency))
            return Money::fromDouble(number).toCurrencyString(locale);
        if (fmt == QLatin1String(Percent))
            return locale.toString(number * 100, 'f', 2) + QLatin1Char('%');
        if (fmt.isEmpty()) {
            // Plain digits without grouping, as counts print.
            if (number == std::floor(number) && std::fabs(number) < 1e15)
                return QString::number(qint64(number));
            // Fractions and very large values use QString::number's default six-significant-digit
            // form. The whole-number path above is what keeps 1234567.0 as "1234567" rather than
            // "1.23457e+06".
            return QString::number(number);
        }
        return numberPattern(number, fmt, locale);
    }
    case ValueKind::NameBlock:
        // The composed block goes to text::printedLines, with its emptied lines dropped.
        return text::printedLines(value.toString(), text::EmptyLines::Drop);
    case ValueKind::Text:
    case ValueKind::Auto:
        break;
    }
    // Text, and any kind not handled above, ends here, so only texts with odd blanks are changed.
    return shownText(value.toString());
}

} // namespace reportlib::formats
