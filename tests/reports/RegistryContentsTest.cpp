// The registry reports' contents as the preview shows them: each heading once, what is under it
// beneath it.
#include "platform/DialogSeam.h"
#include "reportlib/CatalogueRun.h"
#include "reportlib/RegistryFixture.h"
#include "reports/frmPreview.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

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

TEST(RegistryContents, thePreviewTreeListsEachHeadingOnceWithWhatIsUnderIt)
{
    RegistryFixture registry;
    const struct {
        const char* report;
        QStringList outline;
    } cases[] = {
        {"Gift Registry by Category", {"Kitchen: Knife, Pan, Pot", "Linens: Blanket, Sheets, Towels"}},
        {"Gift Registry by Store", {": Kitchen", "Acme: Kitchen", "Bolt: Linens", "Corner: Linens"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        auto report = cataloguerun::made(c.report, registry.connectionString());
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
