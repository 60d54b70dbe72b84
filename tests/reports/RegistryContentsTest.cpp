// The registry reports' contents as the preview shows them: each heading once, what is under it
// beneath it.
#include "PreviewOutline.h"
#include "reportlib/CatalogueRun.h"
#include "reportlib/RegistryFixture.h"

#include <gtest/gtest.h>

namespace {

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
        EXPECT_EQ(previewOutline(std::move(report)), c.outline);
    }
}

} // namespace
