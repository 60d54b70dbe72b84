/*
 * Tests turning locale date and time patterns into the program's format strings and mapping those
 * back to Qt's. Dates get four-digit years and two-digit months and days. Time patterns lose
 * seconds written as ":ss", and give a grid format with AMPM and a time format with AP and "nn"
 * for minutes. fromQtFormat reads Qt's AM/PM markers as "tt", and qtTimeFormat and qtDateFormat
 * turn the program's strings into patterns for QTime and QDate toString.
 */
#include "platform/FormatMapping.h"
#include "shell/DateTimeFormats.h"

#include <QLocale>
#include <QTime>
#include "platform/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatsTest, DateFormatGetsFourDigitYearAndTwoDigitMonthAndDay)
{
    // "M/d/yy" becomes "MM/dd/yyyy": the two-digit year is widened and single letters doubled; a
    // month name "MMM" stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"M/d/yyyy", "MM/dd/yyyy"}, {"M/d/yy", "MM/dd/yyyy"},     {"dd.MM.yy", "dd.MM.yyyy"},
        {"d-MMM-yy", "dd-MMM-yyyy"}, {"yyyy-MM-dd", "yyyy-MM-dd"}, {"d/M/yyyy", "dd/MM/yyyy"},
        {"yy/M/d", "yyyy/MM/dd"},
    };
    for (const auto& [locale, expected] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(shell::deriveDateFormat(QString::fromLatin1(locale)), QString::fromLatin1(expected));
    }
}

TEST(FormatsTest, TimeFormatsDropSecondsAndRenameDesignatorAndMinutes)
{
    struct Case {
        const char* locale;
        const char* grid;
        const char* time;
    };
    // Trace: "h:mm:ss tt" loses ":ss", giving "h:mm tt"; the grid form writes tt as AMPM, and the
    // time form writes AP and turns mm into nn.
    const Case cases[] = {
        {"h:mm:ss tt", "h:mm AMPM", "h:nn AP"},
        {"HH:mm:ss", "HH:mm", "HH:nn"},
        {"tt hh:mm:ss", "AMPM hh:mm", "AP hh:nn"},
        {"H.mm.ss", "H.mm.ss", "H.nn.ss"},   // seconds kept: not written ":ss"
        {"h:mm t", "h:mm t", "h:nn t"},       // a single "t" stays
        {"h:mm tt", "h:mm AMPM", "h:nn AP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const auto formats = shell::deriveTimeFormats(QString::fromLatin1(c.locale));
        EXPECT_EQ(formats.gridTimeFormat, QString::fromLatin1(c.grid));
        EXPECT_EQ(formats.timeFormat, QString::fromLatin1(c.time));
    }
}

TEST(FormatsTest, QtLocaleFormatsAreReadInTheSameTokens)
{
    // "AP", "ap" and a following "t" collapse to one "tt", while quoted literals such as 'h' pass
    // through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"h:mm AP", "h:mm tt"}, {"h:mm:ss ap t", "h:mm:ss tt"}, {"HH:mm", "HH:mm"},
        {"AP h:mm", "tt h:mm"}, {"M/d/yy", "M/d/yy"},           {"H 'h' mm", "H 'h' mm"},
    };
    for (const auto& [qt, expected] : cases) {
        SCOPED_TRACE(qt);
        EXPECT_EQ(shell::fromQtFormat(QString::fromLatin1(qt)), QString::fromLatin1(expected));
    }
}

TEST(FormatsTest, LocalesGiveUsableFormatsThatMapBackToQt)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(shell::deriveDateFormat(shell::GetShortDateFormat(us)), QStringLiteral("MM/dd/yyyy"));
    const auto usTimes = shell::deriveTimeFormats(shell::GetTimeFormat(us));
    EXPECT_EQ(usTimes.gridTimeFormat, QStringLiteral("h:mm AMPM"));
    EXPECT_EQ(usTimes.timeFormat, QStringLiteral("h:nn AP"));

    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(shell::deriveDateFormat(shell::GetShortDateFormat(german)), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(shell::deriveTimeFormats(shell::GetTimeFormat(german)).timeFormat, QStringLiteral("HH:nn"));

    // Two calls in a row give the same text.
    EXPECT_EQ(shell::GetShortDateFormat(us), shell::GetShortDateFormat(us));
}

TEST(FormatsTest, MappingToQtFormatsShowsTheSameTime)
{
    // 15:07 shown through each mapped format: "nn" and "mm" both become minutes, and AP and AMPM
    // both become the AM/PM marker.
    const QTime afternoon(15, 7);
    const std::pair<const char*, const char*> cases[] = {
        {"h:nn AP", "3:07 PM"}, {"h:mm AMPM", "3:07 PM"}, {"HH:nn", "15:07"}, {"AP hh:nn", "PM 03:07"},
    };
    for (const auto& [format, shown] : cases) {
        SCOPED_TRACE(format);
        EXPECT_EQ(afternoon.toString(platform::qtTimeFormat(QString::fromLatin1(format))), QString::fromLatin1(shown));
    }
    EXPECT_EQ(QDate(2027, 6, 5).toString(platform::qtDateFormat(QStringLiteral("MM/dd/yyyy"))), QStringLiteral("06/05/2027"));
}

} // namespace
