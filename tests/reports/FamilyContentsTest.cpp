// The family directory's and the music programme's contents as the preview shows them: each
// letter or party once, the families or entries under it.
#include "platform/DialogSeam.h"
#include "reportlib/CatalogueRun.h"
#include "reports/frmPreview.h"
#include "support/WeddingFixture.h"

#include <QTreeWidget>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// The tree as "heading: child, child" lines.
QStringList outline(const QTreeWidget& tree)
{
    QStringList lines;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* top = tree.topLevelItem(i);
        QStringList children;
        for (int c = 0; c < top->childCount(); ++c)
            children << top->child(c)->text(0);
        lines << top->text(0) + QStringLiteral(": ") + children.join(QStringLiteral(", "));
    }
    return lines;
}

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
        platform::ScriptedDialogs dialogs;
        frmPreview preview;
        ASSERT_TRUE(preview.RunReport(std::move(report), 0));
        auto* tree = preview.findChild<QTreeWidget*>(QStringLiteral("tvwContents"));
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(outline(*tree), c.outline);
    }
}

} // namespace
