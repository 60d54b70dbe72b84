#pragma once
#include "platform/Money.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>
#include <optional>

// The one place where C++ values become database values and back. Yes/No is -1 or 0, dates and
// times are ISO text ("2027-06-12", "14:30:00"), money is an integer count of ten-thousandths,
// and an empty date or time is Null.
namespace db {

QVariant yesNo(bool value);
// Any non-zero number is true, as the database has always treated it.
bool toBool(const QVariant& value);

QVariant date(const std::optional<QDate>& value);
QVariant date(const QDate& value); // an invalid date is Null
std::optional<QDate> toDate(const QVariant& value);

QVariant time(const std::optional<QTime>& value);
QVariant time(const QTime& value); // an invalid time is Null
std::optional<QTime> toTime(const QVariant& value);

QVariant dateTime(const QDateTime& value);
std::optional<QDateTime> toDateTime(const QVariant& value);

QVariant money(const Money& value);
QVariant money(const std::optional<Money>& value);
Money toMoney(const QVariant& value); // Null reads as zero
std::optional<Money> toOptionalMoney(const QVariant& value);

// Null reads as the empty text.
QString toText(const QVariant& value);
// An optional whole number: Null stays Null.
QVariant nullable(const std::optional<qint64>& value);

} // namespace db
