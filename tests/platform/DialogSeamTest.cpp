#include "platform/DialogSeam.h"
#include "platform/Edition.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(DialogSeam, ScriptedAnswersAreUsedInOrderThenTheDefaultButton)
{
    ScriptedDialogs script;
    script.answers = {MsgAnswer::No};
    EXPECT_EQ(msgBox(nullptr, QStringLiteral("Delete?"), MsgButtons::YesNo, MsgIcon::Question), MsgAnswer::No);
    EXPECT_EQ(msgBox(nullptr, QStringLiteral("Again?"), MsgButtons::YesNo, MsgIcon::Question), MsgAnswer::Yes);

    ASSERT_EQ(script.messages.size(), 2u);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("Delete?"));
    EXPECT_EQ(script.messages[0].title, edition::productName());
    EXPECT_EQ(script.messages[0].icon, MsgIcon::Question);
}

TEST(DialogSeam, CancelledFileDialogGivesAnEmptyName)
{
    ScriptedDialogs script;
    script.files = {QStringLiteral("/tmp/a.txt")};
    FileRequest request;
    request.filter = QStringLiteral("Text Files (*.txt)");
    EXPECT_EQ(dialogs().fileName(nullptr, request), QStringLiteral("/tmp/a.txt"));
    EXPECT_TRUE(dialogs().fileName(nullptr, request).isEmpty());
    EXPECT_EQ(script.fileRequests.size(), 2u);
}

TEST(DialogSeam, NestedScriptsRestoreThePreviousSeam)
{
    ScriptedDialogs outer;
    {
        ScriptedDialogs inner;
        msgBox(nullptr, QStringLiteral("inner"));
        EXPECT_EQ(inner.messages.size(), 1u);
    }
    msgBox(nullptr, QStringLiteral("outer"), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Title"));
    ASSERT_EQ(outer.messages.size(), 1u);
    EXPECT_EQ(outer.messages[0].title, QStringLiteral("Title"));
}
