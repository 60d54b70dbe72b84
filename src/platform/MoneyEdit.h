#pragma once
#include "platform/FixedPointEdit.h"
#include "platform/Money.h"

namespace platform {

// An amount of money, shown in the locale's currency format with `decimals` places (two unless set).
class MoneyEdit : public FixedPointEdit {
    Q_OBJECT
public:
    explicit MoneyEdit(QWidget* parent = nullptr);

    Money value() const { return Money::fromRaw(rawValue()); }
    void setValue(Money value) { setRawValue(value.raw()); }
    // 0 to 9,000,000,000 unless set.
    void setRange(Money minimum, Money maximum);
    Money minimum() const { return Money::fromRaw(rawMinimum()); }
    Money maximum() const { return Money::fromRaw(rawMaximum()); }
    void setDecimals(int decimals);

signals:
    void valueChanged(Money value);

protected:
    QString formatRaw(std::int64_t raw) const override;
    void emitChanged() override { emit valueChanged(value()); }

private:
    int m_decimals = 2;
};

} // namespace platform
