/*
 * Provides line edits for a date or a time that may be left empty; the value is never stored, only
 * parsed from the text on demand, first against the display format and then against lenient
 * fallbacks. NullableEdit ties its check to leaving the box: text that is neither blank nor
 * parsable brings a warning and takes focus back, and other text is reshown. The date and time
 * boxes convert their format through the format mapping and size themselves to the widest sample
 * text, which is measured once per format and font. A grid's cell editor skips that sizing, and
 * the date box also leaves out its calendar button there.
 */
#include "platform/NullableDateTimeEdit.h"

#include "platform/DialogSeam.h"
#include "platform/FormatMapping.h"
#include "platform/SaveOnLeave.h"
#include "platform/WindowKit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>
#include <vector>

namespace platform {
namespace {

void replaceToken(QString& format, const QString& from, const QString& to)
{
    // Only whole tokens: "MM" in "MMM" stays.
    QString result;
    // Walks runs of one repeated character and swaps a run only when it equals `from` exactly:
    // "MM" to "M" turns "MM/dd/yyyy" into "M/dd/yyyy" but leaves "MMM" whole.
    int i = 0;
    const int size = static_cast<int>(format.size());
    while (i < size) {
        int run = 1;
        while (i + run < size && format.at(i + run) == format.at(i))
            ++run;
        const QString token = format.mid(i, run);
        result += token == from ? to : token;
        i += run;
    }
    format = result;
}

bool isCellEditor(const QWidget* parent)
{
    // Looks at the grandparent: an item view places its editors on its viewport, so an editor's
    // parent's parent is the view.
    return parent && qobject_cast<const QAbstractItemView*>(parent->parentWidget());
}

// The widest text of `values` in the box's font.
template <typename Values, typename Text>
QString widestOf(const QLineEdit& box, const Values& values, Text text)
{
    QString widest;
    int widestWidth = -1;
    for (const auto& value : values) {
        const QString shown = text(value);
        // Width in the box's font decides, not the count of characters.
        if (const int width = box.fontMetrics().horizontalAdvance(shown); width > widestWidth) {
            widest = shown;
            widestWidth = width;
        }
    }
    return widest;
}

// The widest of `values` as widestOf finds it, measured once per format and font: every date and
// time box of every window asks again for the same few formats.
template <typename Values, typename Text>
QString widestOnce(const QLineEdit& box, const QString& format, const Values& values, Text text)
{
    static QHash<QString, QString> known;
    // The key joins format, font and horizontal DPI, so a change in any of them measures again;
    // each instantiation has its own static map, so date and time boxes keep separate caches.
    const QString key = format + QLatin1Char('\n') + box.font().key() + QLatin1Char('\n')
                        + QString::number(box.logicalDpiX());
    if (const auto found = known.constFind(key); found != known.constEnd())
        return found.value();
    const QString widest = widestOf(box, values, text);
    known.insert(key, widest);
    return widest;
}

// The calendar button's picture, read once per style rather than for every box.
QIcon calendarIcon(QStyle* style)
{
    // QPointer goes null when its style is destroyed, so a new style made at the same address is
    // still read afresh.
    static QPointer<QStyle> readFor;
    static QIcon icon;
    if (readFor != style || icon.isNull()) {
        icon = style->standardIcon(QStyle::SP_FileDialogDetailedView);
        readFor = style;
    }
    return icon;
}

} // namespace

NullableEdit::NullableEdit(QWidget* parent) : QLineEdit(parent)
{
    // checkInput returns false after moving focus back, and true once the text is accepted.
    onLeave(*this, [this] { return checkInput(); });
}

// Blank or whitespace-only text is the empty value, so it is valid.
bool NullableEdit::hasValidInput() const { return text().trimmed().isEmpty() || holdsValue(); }

bool NullableEdit::checkInput()
{
    if (!hasValidInput()) {
        msgBox(this, invalidMessage(), MsgButtons::Ok, MsgIcon::Exclamation);
        setFocus(Qt::OtherFocusReason);
        return false;
    }
    reshowValue();
    return true;
}

NullableDateEdit::NullableDateEdit(QWidget* parent) : NullableEdit(parent)
{
    setDateFormat(QStringLiteral("MM/dd/yyyy"));
    // A grid's cell editor lives only while the cell is edited: the calendar is offered in forms.
    if (isCellEditor(parent))
        return;
    // Only boxes outside a grid reach this point and get the calendar action at the trailing edge.
    QAction* pick = addAction(calendarIcon(style()), QLineEdit::TrailingPosition);
    pick->setObjectName(QStringLiteral("actCalendar"));
    pick->setToolTip(tr("Pick the date from a calendar"));
    connect(pick, &QAction::triggered, this, &NullableDateEdit::showCalendar);
    // Measured again now that the action is in place; the cached widest text makes this repeat
    // cheap.
    fitFormat();
}

void NullableDateEdit::fitFormat()
{
    // A cell editor takes the cell's width.
    if (isCellEditor(parentWidget()))
        return;
    // Every month name and weekday, with two-digit days.
    std::vector<QDate> dates;
    // Seven days in a row cover every weekday for every month name, all with two-digit days.
    for (int month = 1; month <= 12; ++month)
        for (int day = 22; day <= 28; ++day)
            dates.emplace_back(2026, month, day);
    fitWidest(*this, widestOnce(*this, m_qtFormat, dates, [this](const QDate& d) { return d.toString(m_qtFormat); }));
}

void NullableDateEdit::setDateFormat(const QString& dateFormat)
{
    // Read with the old format before it changes and written back in the new one; text that did
    // not parse is left as it stands.
    const std::optional<QDate> shown = date();
    m_qtFormat = qtDateFormat(dateFormat);
    setPlaceholderText(formatHint(m_qtFormat));
    if (shown)
        setDate(shown);
    fitFormat();
}

QString NullableDateEdit::formatHint(const QString& qtFormat)
{
    QString hint = qtFormat;
    // The hint shows days and years in capitals: "MM/dd/yyyy" hints "MM/DD/YYYY".
    hint.replace(QLatin1Char('d'), QLatin1Char('D'));
    hint.replace(QLatin1Char('y'), QLatin1Char('Y'));
    return hint;
}

void NullableDateEdit::setMinimumDate(const QDate& date) { m_minimumDate = date; }

QCalendarWidget* NullableDateEdit::calendar() const
{
    // Null unless the popup exists and is showing.
    return m_popup && m_popup->isVisible() ? m_popup->findChild<QCalendarWidget*>() : nullptr;
}

void NullableDateEdit::showCalendar()
{
    // Made on first use and kept as a child of the edit, so Qt deletes it with the edit.
    if (!m_popup) {
        m_popup = new QWidget(this, Qt::Popup);
        m_popup->setObjectName(QStringLiteral("calPopup"));
        auto* layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(1, 1, 1, 1);
        auto* calendar = new QCalendarWidget(m_popup);
        calendar->setObjectName(QStringLiteral("calDate"));
        calendar->setGridVisible(true);
        layout->addWidget(calendar);
        connect(calendar, &QCalendarWidget::clicked, this, &NullableDateEdit::pickDate);
        connect(calendar, &QCalendarWidget::activated, this, &NullableDateEdit::pickDate);
    }
    auto* calendar = m_popup->findChild<QCalendarWidget*>();
    // Applied only when a valid minimum has been set.
    if (m_minimumDate.isValid())
        calendar->setMinimumDate(m_minimumDate);
    // Opens on the typed date, or on today when the text is blank or does not parse.
    const QDate shown = date().value_or(QDate::currentDate());
    calendar->setSelectedDate(shown);
    calendar->setCurrentPage(shown.year(), shown.month());
    m_popup->adjustSize();
    // Placed just below the edit's lower left corner, in screen coordinates.
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

void NullableDateEdit::pickDate(const QDate& date)
{
    // Both clicked and activated arrive here; the popup is hidden before the date is written and
    // focus returns to the edit.
    if (m_popup)
        m_popup->hide();
    setDate(date);
    setFocus(Qt::PopupFocusReason);
}

std::optional<QDate> NullableDateEdit::parse(const QString& text, const QString& qtFormat)
{
    const QString input = text.trimmed();
    if (input.isEmpty())
        return std::nullopt;
    QString lenient = qtFormat;
    // In QDate::fromString M and d take one or two digits, so "3/7/2026" and "03/07/2026" both
    // parse with the lenient format.
    replaceToken(lenient, QStringLiteral("MM"), QStringLiteral("M"));
    replaceToken(lenient, QStringLiteral("dd"), QStringLiteral("d"));
    QString twoDigit = lenient;
    replaceToken(twoDigit, QStringLiteral("yyyy"), QStringLiteral("yy"));

    // Tried in turn: the exact format, then the lenient one, then ISO dates; the first valid date
    // wins.
    for (const QString& format : {qtFormat, lenient, QStringLiteral("yyyy-MM-dd")}) {
        const QDate date = QDate::fromString(input, format);
        if (date.isValid())
            return date;
    }
    // Two-digit years come last, and QDate reads "yy" into the 1900s: 25 gives 1925, which moves
    // to 2025, while 45 stays 1945.
    QDate date = QDate::fromString(input, twoDigit);
    if (date.isValid()) {
        // Two-digit years fall in 1930 to 2029.
        if (date.year() < 1930)
            date = date.addYears(100);
        return date;
    }
    return std::nullopt;
}

std::optional<QDate> NullableDateEdit::date() const { return parse(text(), m_qtFormat); }

QString NullableDateEdit::invalidMessage() const
{
    return tr("You did not enter a valid date.  Please re-enter a valid date.");
}

NullableTimeEdit::NullableTimeEdit(QWidget* parent) : NullableEdit(parent) { setTimeFormat(QStringLiteral("h:nn AP")); }

void NullableTimeEdit::fitFormat()
{
    if (isCellEditor(parentWidget()))
        return;
    std::vector<QTime> times;
    // Every hour, with two-digit minutes and seconds, so both halves of the day and one- and
    // two-digit hours are measured.
    for (int hour = 0; hour < 24; ++hour)
        times.emplace_back(hour, 58, 58);
    fitWidest(*this, widestOnce(*this, m_qtFormat, times, [this](const QTime& t) { return t.toString(m_qtFormat); }));
}

void NullableTimeEdit::setTimeFormat(const QString& timeFormat)
{
    // Read with the old format before it changes, then written back in the new one.
    const std::optional<QTime> shown = time();
    m_qtFormat = qtTimeFormat(timeFormat);
    if (shown)
        setTime(shown);
    fitFormat();
}

std::optional<QTime> NullableTimeEdit::parse(const QString& text, const QString& qtFormat)
{
    // Uppercased so am and pm in any case match AP.
    QString input = text.trimmed().toUpper();
    if (input.isEmpty())
        return std::nullopt;
    // "3:30pm", "3:30 p.m." and "3:30 P" all mean the same.
    input.remove(QLatin1Char('.'));
    // A trailing A or P, with or without M and any spaces before it, becomes " AM" or " PM":
    // "3:30pm" and "3:30 P" both become "3:30 PM".
    input.replace(QRegularExpression(QStringLiteral(R"(\s*([AP])M?$)")), QStringLiteral(" \\1M"));
    // The box's own format comes first, then 12-hour forms with minutes, with seconds or with the
    // hour alone, then 24-hour forms, and forms with a dot for the colon; the first valid time
    // wins.
    const QStringList formats = {qtFormat,          QStringLiteral("h:mm AP"),   QStringLiteral("h:mm:ss AP"),
                                 QStringLiteral("h AP"), QStringLiteral("H:mm"), QStringLiteral("H:mm:ss"),
                                 QStringLiteral("h.mm AP"), QStringLiteral("H.mm")};
    for (const QString& format : formats) {
        const QTime time = QTime::fromString(input, format);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

std::optional<QTime> NullableTimeEdit::time() const { return parse(text(), m_qtFormat); }

QString NullableTimeEdit::invalidMessage() const
{
    return tr("You did not enter a valid time.  Please re-enter a valid time.");
}

} // namespace platform

#include "moc_NullableDateTimeEdit.cpp"
