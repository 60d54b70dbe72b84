#pragma once
#include <QDate>
#include <QLineEdit>
#include <QTime>
#include <optional>

// Date and time boxes that may be empty: Qt's own date and time editors always hold a value, while
// an emptied date or time is stored as Null. A box accepts any text while the user types; when the
// user leaves it, text that is neither empty nor a date (time) is refused with the message the users
// know ("You did not enter a valid date.  Please re-enter a valid date.") and the focus stays in the
// box. Valid input is rewritten in the box's display format. Window save handlers added with
// platform::onLeave run after that check. The date box shows its format as placeholder text and
// offers a calendar to pick from.
class QCalendarWidget;

namespace platform {

// What both boxes share: the check when the box is left.
class NullableEdit : public QLineEdit {
    Q_OBJECT
public:
    // Empty, or a value.
    bool hasValidInput() const;
    // Shows the message when the input is not valid; true when it is.
    bool checkInput();

protected:
    explicit NullableEdit(QWidget* parent);

    virtual bool holdsValue() const = 0;
    // Writes the value again in the display format.
    virtual void reshowValue() = 0;
    virtual QString invalidMessage() const = 0;

    // Shows `value` in the display format; an empty or invalid value empties the box.
    template <typename Value>
    void showValue(const std::optional<Value>& value)
    {
        setText(value && value->isValid() ? value->toString(m_qtFormat) : QString());
    }

    // The display format in Qt's notation.
    QString m_qtFormat;
};

class NullableDateEdit : public NullableEdit {
    Q_OBJECT
public:
    explicit NullableDateEdit(QWidget* parent = nullptr);

    // The main window's DateFormat ("MM/dd/yyyy"); also taken as input with one-digit month and
    // day, a two-digit year (1930 to 2029) or an ISO date.
    void setDateFormat(const QString& dateFormat);
    // The date shown; empty when the box is empty or holds no date.
    std::optional<QDate> date() const;
    void setDate(const std::optional<QDate>& date) { showValue(date); }

    // The earliest date the calendar offers; typed dates are not limited by it.
    void setMinimumDate(const QDate& date);
    // Opens the calendar under the box, at the box's date (or today).
    void showCalendar();
    // The calendar while it is open, else nullptr.
    QCalendarWidget* calendar() const;

    // The text as a date in `qtFormat` or its lenient variants; empty for no date.
    static std::optional<QDate> parse(const QString& text, const QString& qtFormat);
    // How a format reads to the user: "MM/dd/yyyy" becomes "MM/DD/YYYY".
    static QString formatHint(const QString& qtFormat);

private:
    bool holdsValue() const override { return date().has_value(); }
    void reshowValue() override { setDate(date()); }
    QString invalidMessage() const override;
    void pickDate(const QDate& date);
    // Makes the box wide enough for every date of its format.
    void fitFormat();

    QDate m_minimumDate;
    QWidget* m_popup = nullptr;
};

class NullableTimeEdit : public NullableEdit {
    Q_OBJECT
public:
    explicit NullableTimeEdit(QWidget* parent = nullptr);

    // The main window's TimeFormat ("h:nn AP"); also taken as input: 24-hour times, with or without
    // seconds, and "am"/"pm" in any case with or without a blank.
    void setTimeFormat(const QString& timeFormat);
    std::optional<QTime> time() const;
    void setTime(const std::optional<QTime>& time) { showValue(time); }

    static std::optional<QTime> parse(const QString& text, const QString& qtFormat);

private:
    bool holdsValue() const override { return time().has_value(); }
    void reshowValue() override { setTime(time()); }
    QString invalidMessage() const override;
    // Makes the box wide enough for every time of its format.
    void fitFormat();
};

} // namespace platform
