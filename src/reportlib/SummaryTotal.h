#pragma once
#include "reportlib/Controls.h"

#include <QVariant>

namespace reportlib {

// What a summary field adds up or counts over the rows of its group: whole numbers stay whole,
// and a value without a number (Null) is not counted.
struct SummaryTotal {
    qint64 whole = 0;
    double real = 0;
    bool anyReal = false;
    qint64 count = 0;

    void reset() { *this = SummaryTotal(); }
    void add(const QVariant& value)
    {
        if (value.isNull() || !value.isValid())
            return;
        ++count;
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
        if (anyReal)
            return real + double(whole);
        return whole;
    }
};

} // namespace reportlib
