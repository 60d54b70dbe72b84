/*
 * Checks how a typed address becomes a web or mail URL or is refused. It also checks how OpenURL
 * reports each outcome. Most tests replace the desktop with a RecordingUrlOpener and capture
 * message boxes in ScriptedDialogs. The DesktopWithoutBrowser fixture instead runs small shell
 * scripts found on a temporary PATH.
 */
#include "platform/DialogSeam.h"
#include "platform/OpenURL.h"

#include "platform/WidgetTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::RecordingUrlOpener;

namespace {

struct AddressCase {
    const char* address;
    const char* opened; // empty: refused
};

TEST(OpenUrlTest, AddressesBecomeWebOrMailUrlsOrAreRefused)
{
    const AddressCase cases[] = {
        {"www.example.com", "http://www.example.com"},
        {"  example.com/registry?id=4  ", "http://example.com/registry?id=4"},
        {"http://example.com", "http://example.com"},
        {"HTTPS://Example.com/a", "https://example.com/a"},
        {"localhost:8080/x", "http://localhost:8080/x"},
        {"mailTo:anna@example.com", "mailto:anna@example.com"},
        {"mailto: anna.smith@mail.example.org", "mailto:anna.smith@mail.example.org"},
        {"anna@example.com", "mailto:anna@example.com"},
        {"javascript:alert(1)", ""},
        {"JavaScript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"file:/etc/passwd", ""},
        {"ftp://example.com", ""},
        {"data:text/html,<b>x</b>", ""},
        {"a@b.c?attach=/etc/passwd", ""},
        {"mailto:a@b.c?attach=/etc/passwd", ""},
        {"mailto:a@b.c&attach=/etc/passwd", ""},
        {"mailto:a@b.c,evil@x.y", ""},
        {"mailto:", ""},
        {"anna@", ""},
        {"http://", ""},
        {"http://exa\nmple.com", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const auto check = platform::checkAddress(QString::fromUtf8(c.address));
        // An empty expected URL means the address must be refused.
        if (QByteArray(c.opened).isEmpty()) {
            EXPECT_FALSE(check.accepted()) << qPrintable(check.url.toString());
        } else {
            ASSERT_TRUE(check.accepted()) << qPrintable(check.refusal);
            EXPECT_EQ(check.url.toString(), QString::fromUtf8(c.opened));
            // An accepted mail URL never keeps a query.
            EXPECT_FALSE(check.url.hasQuery() && check.url.scheme() == QLatin1String("mailto"));
        }
    }
}

TEST(OpenUrlTest, AcceptedAddressIsHandedToTheDesktopWithoutAMessage)
{
    platform::ScriptedDialogs dialogs;
    RecordingUrlOpener opener;
    platform::OpenURL(nullptr, QStringLiteral("www.example.com"));
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened.front(), QUrl(QStringLiteral("http://www.example.com")));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(OpenUrlTest, RefusedAddressIsReportedAndNeverOpened)
{
    platform::ScriptedDialogs dialogs;
    RecordingUrlOpener opener;
    // Three refused addresses give three messages and no call to the opener. The first message
    // quotes the address it refused.
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "a@b.c?attach=/etc/passwd"}) {
        SCOPED_TRACE(address);
        platform::OpenURL(nullptr, QString::fromUtf8(address));
    }
    EXPECT_TRUE(opener.opened.empty());
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages.front().title, QStringLiteral("URL Failed"));
    EXPECT_EQ(dialogs.messages.front().icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(dialogs.messages.front().text.contains(QStringLiteral("javascript:alert(1)")));
}

TEST(OpenUrlTest, DesktopFailureShowsWebPageNotOpened)
{
    platform::ScriptedDialogs dialogs;
    RecordingUrlOpener opener(RecordingUrlOpener::Outcome::Fails);
    platform::OpenURL(nullptr, QStringLiteral("http://example.com"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.front().text, QStringLiteral("Web Page not Opened"));
    EXPECT_EQ(dialogs.messages.front().title, QStringLiteral("URL Failed"));
}

TEST(OpenUrlTest, DesktopWithoutBrowserSaysBrowserNotFound)
{
    platform::ScriptedDialogs dialogs;
    RecordingUrlOpener opener(RecordingUrlOpener::Outcome::NoBrowser);
    platform::OpenURL(nullptr, QStringLiteral("http://example.com"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.front().text, QStringLiteral("Could not find associated Browser"));
    EXPECT_EQ(dialogs.messages.front().title, QStringLiteral("Browser Not Found"));
    EXPECT_EQ(dialogs.messages.front().icon, platform::MsgIcon::Exclamation);
}

// The desktop as the program finds it: PATH holds only the programs a case puts there, and no
// $BROWSER is set; each program is a small script.
class DesktopWithoutBrowser : public ::testing::Test {
protected:
    // PATH is pointed at the empty temporary directory and BROWSER is removed, so only the scripts
    // a test writes can be found.
    DesktopWithoutBrowser()
    {
        qputenv("PATH", bin.path().toLocal8Bit());
        qunsetenv("BROWSER");
    }
    // The original PATH is restored, and BROWSER only if it was set before.
    ~DesktopWithoutBrowser() override
    {
        qputenv("PATH", path);
        if (hadBrowser)
            qputenv("BROWSER", browser);
    }
    // Writes an executable shell script under `name` into the temporary directory. A failed open
    // ends the helper early through the assertion.
    void program(const char* name, const QByteArray& body)
    {
        QFile file(bin.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Returns an empty string when no script has written the file.
    QString opened() const
    {
        QFile file(bin.filePath(QStringLiteral("opened.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // These members are initialised before the constructor body changes the environment, so they
    // hold the values to restore.
    QByteArray path = qgetenv("PATH");
    bool hadBrowser = qEnvironmentVariableIsSet("BROWSER");
    QByteArray browser = qgetenv("BROWSER");
    QTemporaryDir bin;
    platform::ScriptedDialogs dialogs;
};

// A wrapper that starts and then finds no browser has not opened anything; nor has an empty PATH.
TEST_F(DesktopWithoutBrowser, AnOpenerThatFailsOrNoneAtAllSaysBrowserNotFound)
{
    // The first pass puts a wrapper on PATH that fails. The second removes it, leaving nothing to
    // run. Both must give the same message.
    for (const bool wrapper : {true, false}) {
        SCOPED_TRACE(wrapper ? "sensible-browser finding none" : "nothing on PATH");
        dialogs.messages.clear();
        if (wrapper)
            program("sensible-browser", "echo \"Couldn't find a suitable web browser!\" >&2; exit 1");
        else
            QFile::remove(bin.filePath(QStringLiteral("sensible-browser")));
        platform::OpenURL(nullptr, QStringLiteral("www.example.com"));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Could not find associated Browser"));
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Browser Not Found"));
        EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Exclamation);
    }
}

TEST_F(DesktopWithoutBrowser, ABrowserThatTakesThePageOpensItWithoutAMessage)
{
    // The script writes its first argument to opened.txt. printf with '%s' adds no newline, so the
    // file holds exactly the URL passed.
    const QByteArray record = "printf '%s' \"$1\" > '" + bin.filePath(QStringLiteral("opened.txt")).toLocal8Bit() + "'";
    program("sensible-browser", record + "; exit 0");
    platform::OpenURL(nullptr, QStringLiteral("www.example.com/registry?id=4"));
    EXPECT_EQ(opened(), QStringLiteral("http://www.example.com/registry?id=4"));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
}

TEST(OpenUrlTest, EmptyAddressDoesNothing)
{
    platform::ScriptedDialogs dialogs;
    RecordingUrlOpener opener;
    // An address of blanks alone neither opens anything nor shows a message.
    platform::OpenURL(nullptr, QStringLiteral("   "));
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
