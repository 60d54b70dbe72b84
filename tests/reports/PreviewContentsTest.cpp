// The preview's table of contents, filled from what a report of the engine added while it ran.
#include "platform/DialogSeam.h"
#include "reportlib/EngineFixture.h"
#include "reports/ReportViewer.h"
#include "reports/frmPreview.h"

#include <QAction>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace reportlib;
using namespace enginetest;

TEST(PreviewContents, aPartyHeadingsContentsLeadToTheirPages)
{
    auto report = std::make_unique<TestReport>();
    smallPage(*report);
    // The heading prints at each change of the Party field; the group's end section is not used.
    auto [heading, end] = report->addGroup(QStringLiteral("ghParty"), Length::inches(0.3), QStringLiteral("gfParty"), Length());
    heading->setGroupField(QStringLiteral("Party"));
    heading->addField(QStringLiteral("txtParty"), at(0, 3), QStringLiteral("Party"));
    TestReport* made = report.get();
    // The backslash splits the entry into levels: "Parties" at the top, with the party name
    // beneath it.
    heading->onFormat([made] { made->addTableOfContents(QStringLiteral("Parties\\") + made->value(QStringLiteral("Party")).toString()); });
    report->addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::inches(0.25))
        .addField(QStringLiteral("txtName"), at(0.25, 2), QStringLiteral("Name"));
    std::vector<QVariantList> rows;
    // Thirty guests of a quarter inch each make each party run over several pages, so each party's
    // entry points to a different page.
    for (const char* party : {"Brunch", "Dinner", "Farewell"})
        for (int i = 1; i <= 30; ++i)
            rows.push_back({QString::fromLatin1(party), QStringLiteral("Guest %1").arg(i)});
    report->setRows(makeRows({QStringLiteral("Party"), QStringLiteral("Name")}, rows));
    (void)end;

    platform::ScriptedDialogs dialogs;
    frmPreview preview;
    // RunReport takes ownership of the report, so made is kept to reach it afterwards.
    ASSERT_TRUE(preview.RunReport(std::move(report), 0));
    preview.resize(1000, 720);
    preview.show();
    auto* tree = preview.findChild<QTreeWidget*>(QStringLiteral("tvwContents"));
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* parties = tree->topLevelItem(0);
    EXPECT_EQ(parties->text(0), QStringLiteral("Parties"));
    ASSERT_EQ(parties->childCount(), 3);
    EXPECT_TRUE(tree->isVisible());
    // Because the report added contents, the tree is visible and its menu action is checked.
    EXPECT_TRUE(preview.findChild<QAction*>(QStringLiteral("miVTOC"))->isChecked());

    // Each party starts a few pages after the one before: its entry shows its first page.
    const int dinnerPage = made->contents().at(1).toMap().value(QStringLiteral("page")).toInt();
    const int farewellPage = made->contents().at(2).toMap().value(QStringLiteral("page")).toInt();
    EXPECT_LT(0, dinnerPage);
    EXPECT_LT(dinnerPage, farewellPage);
    for (const auto& [child, page] : {std::pair{1, dinnerPage}, std::pair{2, farewellPage}}) {
        SCOPED_TRACE(child);
        EXPECT_EQ(parties->child(child)->text(0), child == 1 ? QStringLiteral("Dinner") : QStringLiteral("Farewell"));
        // Emitting the signal directly acts as a click, and the viewer should move to the page
        // recorded for that entry.
        emit tree->itemClicked(parties->child(child), 0);
        EXPECT_EQ(preview.viewer().currentPage(), page);
    }
}
