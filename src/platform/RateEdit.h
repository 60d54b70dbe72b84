#pragma once
#include "platform/FixedPointEdit.h"

namespace platform {

// A rate in percent with up to four decimals ("8.25"); a trailing "%" is accepted.
class RateEdit : public FixedPointEdit {
    Q_OBJECT
public:
    explicit RateEdit(QWidget* parent = nullptr);

    double value() const;
    void setValue(double percent);
    // 0 to 100 unless set.
    void setRange(double minimum, double maximum);
    double minimum() const;
    double maximum() const;

signals:
    void valueChanged(double percent);

protected:
    std::optional<std::int64_t> parseRaw(const QString& text) const override;
    QString formatRaw(std::int64_t raw) const override;
    void emitChanged() override { emit valueChanged(value()); }
};

} // namespace platform
