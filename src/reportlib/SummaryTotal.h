#pragma once
#include "platform/DbValues.h"
#include "platform/Money.h"
#include "reportlib/Controls.h"

#include <QVariant>
#include <cmath>

namespace reportlib {

// What a summary field adds up or counts over the rows of its group: whole numbers stay whole,
// and a value without a number (Null) is not counted. Money adds up exactly: a summary of a
// Money field (or of Money values) reads every value as an amount, as the database holds it
// (whole ten-thousandths; a fraction of one rounds half to even), and totals as the database's
// amounts, never through a double.
struct SummaryTotal {
    explicit SummaryTotal(bool moneyField = false) : money(moneyField) {}

    qint64 whole = 0;
    double real = 0;
    bool anyReal = false;
    qint64 count = 0;
    bool money = false;
    Money amount;

    void reset() { *this = SummaryTotal(money); }
    void add(const QVariant& value)
    {
        if (value.isNull() || !value.isValid())
            return;
        ++count;
        if (money || value.metaType() == QMetaType::fromType<Money>()) {
            money = true;
            amount += amountOf(value);
            return;
        }
        const int type = value.metaType().id();
        if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong) {
            whole += value.toLongLong();
            return;
        }
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (ok) {
            real += d;
            anyReal = true;
        }
    }
    QVariant total(Summary summary) const
    {
        if (summary == Summary::Count)
            return count;
        if (money)
            return db::money(amount);
        if (anyReal)
            return real + double(whole);
        return whole;
    }

    static Money amountOf(const QVariant& value)
    {
        if (value.metaType() == QMetaType::fromType<Money>())
            return value.value<Money>();
        const int type = value.metaType().id();
        if (type == QMetaType::Double || type == QMetaType::Float)
            return Money::fromRaw(static_cast<qint64>(std::nearbyint(value.toDouble())));
        return db::toMoney(value);
    }
};

} // namespace reportlib
