#pragma once
#include "platform/DbValues.h"

namespace db {

// A column read into a field by the field's type, the way DbValues.h reads it.
inline void readInto(const QVariant& value, bool& field) { field = toBool(value); }
inline void readInto(const QVariant& value, std::optional<QDate>& field) { field = toDate(value); }
inline void readInto(const QVariant& value, std::optional<QTime>& field) { field = toTime(value); }
inline void readInto(const QVariant& value, Money& field) { field = toMoney(value); }
inline void readInto(const QVariant& value, QString& field) { field = toText(value); }
inline void readInto(const QVariant& value, double& field) { field = value.toDouble(); }
inline void readInto(const QVariant& value, qint32& field) { field = value.toInt(); }
inline void readInto(const QVariant& value, qint64& field) { field = value.toLongLong(); }

// Reads `row`'s columns from `firstColumn` on into `fields`, one each in order: a record is
// filled in the order its SELECT names the columns, and each field's type says how it is read.
template <class Row, class... Fields>
void readColumns(const Row& row, int firstColumn, Fields&... fields)
{
    int column = firstColumn;
    (readInto(row.value(column++), fields), ...);
}

} // namespace db
