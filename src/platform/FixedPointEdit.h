#pragma once
#include <QLineEdit>
#include <QString>
#include <cstdint>
#include <optional>

// Boxes for amounts and rates. The value lives in the box as a fixed-point count of ten-thousandths,
// so a value set by the program keeps its four places whatever the box shows. The change signal
// fires whenever the value changes, typed or set by the program, as the windows' change rules
// expect (a window that fills its boxes holds its own loading flag). While the user types, text
// that is no amount or lies outside the range leaves the value as it was; leaving the box with
// such text shows a message through the dialog seam and keeps the focus there, the text untouched.
// An empty box holds 0.
namespace platform {

class FixedPointEdit : public QLineEdit {
    Q_OBJECT
public:
    bool hasValidInput() const;
    // Shows the message when the text is no value in range, and keeps the focus; true when valid.
    // Valid text is shown again in the box's format.
    bool checkInput();
    // The message shown when the box is left with text that is no value, in place of its own.
    void setNotAValueMessage(const QString& message) { m_notAValue = message; }

protected:
    std::int64_t rawValue() const { return m_raw; }
    void setRawValue(std::int64_t raw);
    void setRawRange(std::int64_t minimum, std::int64_t maximum);
    std::int64_t rawMinimum() const { return m_minimum; }
    std::int64_t rawMaximum() const { return m_maximum; }
    // Re-shows the value, after the format changed.
    void refresh();

    // A decimal number in this box's locale, in ten-thousandths; nothing when the text is none.
    std::optional<std::int64_t> parseDecimal(const QString& text) const;
    // `value` with `decimals` places in this box's locale, without group separators.
    QString plainNumber(double value, int decimals) const;

    // What the messages of a box say: `notAValue` with %1 for the text and %2 for `example`, and
    // `outOfRange` with %1 and %2 for the least and the greatest value.
    struct Wording {
        QString notAValue;
        double example = 0;
        QString outOfRange;
    };
    FixedPointEdit(QWidget* parent, Wording wording);

    // A plain decimal unless the box reads more (or less) than that.
    virtual std::optional<std::int64_t> parseRaw(const QString& text) const { return parseDecimal(text); }
    virtual QString formatRaw(std::int64_t raw) const = 0;
    virtual void emitChanged() = 0;

private:
    void takeText(const QString& text);
    bool inRange(const std::optional<std::int64_t>& raw) const;
    QString notAValueMessage(const QString& text) const;
    QString outOfRangeMessage() const;

    std::int64_t m_raw = 0;
    std::int64_t m_minimum = 0;
    std::int64_t m_maximum = 0;
    bool m_showing = false;
    QString m_notAValue;
    Wording m_wording;
};

} // namespace platform
