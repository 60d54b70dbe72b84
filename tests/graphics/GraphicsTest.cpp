/*
 * Checks the picture library reached through shell::loadPicture and shell::loadSplashPicture: the
 * pictures each kind hands out, what unknown kinds and codes give, and how a missing library is
 * reported. The fixture points the library path at the built graphics library before each test and
 * clears it afterwards, so a path set by one test never carries into the next.
 */
#include "graphics/CImages.h"
#include "graphics/GraphicsPaths.h"
#include "shell/PictureLibrary.h"

#include <QSet>
#include <climits>
#include <gtest/gtest.h>

namespace {

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override { shell::setPictureLibraryPath(QStringLiteral(ORV_GRAPHICS_LIBRARY)); }
    void TearDown() override { shell::setPictureLibraryPath(QString()); }

    // A failed load fails the test without stopping it and returns a null image.
    static QImage pic(int kind)
    {
        const shell::PictureAnswer answer = shell::loadPicture(kind);
        EXPECT_TRUE(answer.ok()) << qPrintable(answer.error);
        EXPECT_TRUE(answer.picture.has_value());
        return answer.picture.value_or(QImage());
    }
};

struct KindCase {
    int kind;
    QSize size;
    int distinct; // pictures the kind hands out
};

TEST_F(GraphicsTest, EveryKindHandsOutOnlyItsOwnSet)
{
    const KindCase kinds[] = {
        {graphics::SmallBanner, QSize(183, 70), 4},
        {graphics::LargeBanner, QSize(660, 60), 14},
        {graphics::ToolTipBanner, QSize(380, 94), 18},
        {graphics::InstallPicture, QSize(144, 216), 1},
        {graphics::MenuBanner, QSize(200, 31), 1},
    };
    QSet<qint64> seenByAnyKind;
    for (const KindCase& k : kinds) {
        SCOPED_TRACE(k.kind);
        QSet<qint64> seen;
        // 600 draws per kind. cacheKey tells the pictures apart, so `distinct` checks that the
        // kind's whole set came up and nothing more.
        for (int i = 0; i < 600; ++i) {
            const QImage image = pic(k.kind);
            ASSERT_FALSE(image.isNull()) << "the empty tool-tip slot is passed over";
            ASSERT_EQ(image.size(), k.size);
            ASSERT_EQ(image.depth(), 24);
            seen.insert(image.cacheKey());
        }
        // Every element comes up, the last one included; none belongs to another kind.
        EXPECT_EQ(seen.size(), k.distinct);
        // No picture may also belong to a kind that was checked earlier.
        EXPECT_FALSE(seen.intersects(seenByAnyKind));
        seenByAnyKind.unite(seen);
    }
}

TEST_F(GraphicsTest, UnknownKindsAndCodesGiveNoPictureAndNoError)
{
    for (const int kind : {5, -1, 100, INT_MIN, INT_MAX}) {
        const shell::PictureAnswer answer = shell::loadPicture(kind);
        EXPECT_TRUE(answer.ok());
        EXPECT_FALSE(answer.picture.has_value()) << kind;
    }
    for (const int code : {0, 2, -1}) {
        const shell::PictureAnswer answer = shell::loadSplashPicture(code);
        EXPECT_TRUE(answer.ok());
        EXPECT_FALSE(answer.picture.has_value()) << code;
    }
    const shell::PictureAnswer splash = shell::loadSplashPicture(1);
    ASSERT_TRUE(splash.picture.has_value());
    EXPECT_EQ(splash.picture->size(), QSize(500, 330));
    // Two loads of splash code 1 give the same cacheKey.
    EXPECT_EQ(splash.picture->cacheKey(), shell::loadSplashPicture(1).picture->cacheKey());
}

TEST_F(GraphicsTest, MissingLibraryIsReportedOnEveryCall)
{
    // A path that does not exist makes every call fail, not only the first. Restoring the real
    // path makes loading work again.
    shell::setPictureLibraryPath(QStringLiteral("/nonexistent/OrvGraphics"));
    for (int i = 0; i < 2; ++i) {
        const shell::PictureAnswer answer = shell::loadPicture(graphics::MenuBanner);
        EXPECT_FALSE(answer.ok());
        EXPECT_FALSE(answer.picture.has_value());
        EXPECT_TRUE(answer.error.startsWith(QStringLiteral("The picture library OrvGraphics could not be loaded")))
            << qPrintable(answer.error);
    }
    shell::setPictureLibraryPath(QStringLiteral(ORV_GRAPHICS_LIBRARY));
    EXPECT_TRUE(shell::loadPicture(graphics::MenuBanner).ok());
}

} // namespace
