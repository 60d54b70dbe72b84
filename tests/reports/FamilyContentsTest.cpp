// The family directory's and the music programme's contents as the preview shows them: each
// letter or party once, the families or entries under it.
#include "PreviewOutline.h"
#include "reportlib/CatalogueRun.h"
#include "support/WeddingFixture.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

TEST(FamilyContents, thePreviewTreeListsEachLetterAndPartyOnceWithWhatIsUnderIt)
{
    WeddingFixture wedding;
    ASSERT_TRUE(wedding.db().exec(QStringLiteral("INSERT INTO GroupIDs (Label) VALUES ('Ann abbott')")));
    ASSERT_TRUE(wedding.db().exec(QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GFName, GLName) VALUES (:g, 0, 'Ann', 'abbott')"),
                                  {{QStringLiteral(":g"), wedding.db().lastInsertId()}}));
    const std::tuple<qint64, const char*, const char*> music[] = {
        {wedding.brunch, "10:00:00", "Prelude"}, {wedding.dinner, "09:00:00", "Toast"}, {wedding.brunch, "11:00:00", "Dance"}};
    for (const auto& [party, time, event] : music)
        ASSERT_TRUE(wedding.db().exec(QStringLiteral("INSERT INTO Music (PartyID, EventOrder, EventTime, Event) VALUES (:p, 1, :t, :e)"),
                                      {{QStringLiteral(":p"), party}, {QStringLiteral(":t"), QString::fromLatin1(time)},
                                       {QStringLiteral(":e"), QString::fromLatin1(event)}}));
    const struct {
        const char* report;
        QStringList outline;
    } cases[] = {
        // "abbott" comes under the same "A" as the Abbotts; a card shows its label's first line.
        {"Family And Friends", {"A: Ann abbott, Mr. and Mrs. Abbott", "B: Mr. Ben Baker", "C: Mr. Carl Clark", "D: The Dixons"}},
        {"Music Selections", {"Brunch: Prelude, Dance", "Dinner: Toast"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        auto report = cataloguerun::made(c.report, wedding.connectionString());
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(previewOutline(std::move(report)), c.outline);
    }
}

} // namespace
