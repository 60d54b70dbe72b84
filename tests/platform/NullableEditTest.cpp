/*
 * Checks the date and time boxes that may be left empty. Their static parsers read typed text
 * leniently against a display format. Leaving a box with unreadable text shows a message through
 * the scripted dialogs and keeps the focus there. Valid text is rewritten in the box's format
 * before a save handler attached with onLeave runs.
 */
#include "platform/DialogSeam.h"
#include "platform/NullableDateTimeEdit.h"
#include "platform/SaveOnLeave.h"
#include "platform/WidgetTestSupport.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using platform::NullableDateEdit;
using platform::NullableTimeEdit;

namespace {

// The message texts are compared whole, including the two spaces between their sentences.
const QString BadDate = QStringLiteral("You did not enter a valid date.  Please re-enter a valid date.");
const QString BadTime = QStringLiteral("You did not enter a valid time.  Please re-enter a valid time.");

// Readable forms in these cases: one-digit month or day, a two-digit year (27 becomes 2027 and 45
// becomes 1945), the ISO order and surrounding spaces. An impossible day or month, a word or a
// missing year gives no value.
TEST(NullableEditTest, DateInputIsReadLeniently)
{
    const QString format = QStringLiteral("MM/dd/yyyy");
    const std::pair<const char*, QDate> cases[] = {
        {"06/12/2027", QDate(2027, 6, 12)}, {"6/2/2027", QDate(2027, 6, 2)}, {"6/2/27", QDate(2027, 6, 2)},
        {"6/2/45", QDate(1945, 6, 2)},       {"2027-06-12", QDate(2027, 6, 12)}, {" 06/12/2027 ", QDate(2027, 6, 12)},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(NullableDateEdit::parse(QString::fromLatin1(text), format), std::optional<QDate>(expected));
    }
    for (const char* bad : {"02/30/2027", "13/01/2027", "tomorrow", "6/2"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(NullableDateEdit::parse(QString::fromLatin1(bad), format).has_value());
    }
}

// Readable forms in these cases: AM or PM with or without a space, in either case, with or without
// dots, the 24-hour form and an hour alone. "12:00 AM" is midnight. An hour of 25, a minute of 75
// or a word gives no value.
TEST(NullableEditTest, TimeInputIsReadLeniently)
{
    const QString format = QStringLiteral("h:mm AP");
    const std::pair<const char*, QTime> cases[] = {
        {"3:30 PM", QTime(15, 30)}, {"3:30pm", QTime(15, 30)}, {"3:30 p.m.", QTime(15, 30)},
        {"15:30", QTime(15, 30)},   {"9:05 am", QTime(9, 5)},  {"12:00 AM", QTime(0, 0)},
        {"7 PM", QTime(19, 0)},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(NullableTimeEdit::parse(QString::fromLatin1(text), format), std::optional<QTime>(expected));
    }
    for (const char* bad : {"25:00", "3:75 PM", "noon"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(NullableTimeEdit::parse(QString::fromLatin1(bad), format).has_value());
    }
}

// An empty box holds no value yet still counts as valid input. Setting std::nullopt empties the
// text again.
TEST(NullableEditTest, EmptyIsNullAndValuesShowInTheGivenFormat)
{
    NullableDateEdit date;
    date.setDateFormat(QStringLiteral("dd.MM.yyyy"));
    EXPECT_FALSE(date.date().has_value());
    EXPECT_TRUE(date.hasValidInput());
    date.setDate(QDate(2027, 6, 5));
    EXPECT_EQ(date.text(), QStringLiteral("05.06.2027"));
    date.setDate(std::nullopt);
    EXPECT_TRUE(date.text().isEmpty());

    NullableTimeEdit time;
    time.setTimeFormat(QStringLiteral("h:nn AP"));
    time.setTime(QTime(15, 7));
    EXPECT_EQ(time.text(), QStringLiteral("3:07 PM"));
}

// A window with a date box, a time box and a plain box to move the focus to.
struct EditWindow {
    QWidget window;
    NullableDateEdit* date = new NullableDateEdit(&window);
    NullableTimeEdit* time = new NullableTimeEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    // The window is shown active before any case runs, because the tests move the focus and check
    // where it lands.
    EditWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(date);
        layout->addWidget(time);
        layout->addWidget(other);
        showActive(window);
    }
};

// Each case leaves a box holding text that cannot be read as a date or a time.
TEST(NullableEditTest, LeavingABadDateOrTimeShowsTheMessageAndKeepsTheFocus)
{
    platform::ScriptedDialogs dialogs;
    EditWindow w;
    const std::tuple<QLineEdit*, const char*, QString> cases[] = {
        {w.date, "31/31/2027", BadDate},
        {w.time, "27:61", BadTime},
    };
    for (const auto& [box, text, message] : cases) {
        SCOPED_TRACE(text);
        // The messages are cleared on every pass, so the count of one belongs to this case alone.
        dialogs.messages.clear();
        box->setFocus();
        box->setText(QString::fromLatin1(text));
        w.other->setFocus();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages.front().text, message);
        EXPECT_EQ(dialogs.messages.front().title, QStringLiteral("Orvelle"));
        EXPECT_EQ(dialogs.messages.front().icon, platform::MsgIcon::Exclamation);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->text(), QString::fromLatin1(text)) << "the user's text stays for correcting";
        // Clearing the box makes it empty, which counts as valid, so the focus may leave it.
        box->clear();
        w.other->setFocus();
        EXPECT_TRUE(w.other->hasFocus()) << "an emptied box may be left";
    }
}

// The save handler records what the box holds each time the focus leaves it.
TEST(NullableEditTest, ValidInputIsRewrittenInTheFormatAndSavedAfterTheCheck)
{
    platform::ScriptedDialogs dialogs;
    EditWindow w;
    std::vector<std::optional<QDate>> saved;
    platform::onLeave(*w.date, [&] {
        saved.push_back(w.date->date());
        return true;
    });
    w.date->setFocus();
    w.date->setText(QStringLiteral("bad"));
    w.other->setFocus();
    // Bad text shows the message and keeps the focus in the date box, so the handler is not
    // called.
    EXPECT_TRUE(saved.empty()) << "the save handler never sees bad input";

    // The focus is still in the date box, so this text is checked when the focus moves away again.
    w.date->setText(QStringLiteral("6/5/27"));
    w.other->setFocus();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.front(), std::optional<QDate>(QDate(2027, 6, 5)));
    // "6/5/27" is read as 5 June 2027 and shown again in the box's own format, with zero-padded
    // month and day and a four-digit year.
    EXPECT_EQ(w.date->text(), QStringLiteral("06/05/2027"));
}

} // namespace
