#include "shell/ChildWindowTable.h"
#include "shell/ToolIcons.h"
#include "stationery/DesignerBars.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>
#include <map>
#include <string_view>

namespace {

QImage drawn(const QString& name, int size) { return shell::toolIcon(name).pixmap(QSize(size, size)).toImage(); }

// Every page and tool button, the designer's tools too, has a picture of its own at every size a
// bar asks for; no two meanings share one.
TEST(ToolIconsTest, EveryButtonHasItsOwnPictureAtEverySize)
{
    QStringList names;
    for (const shell::Page& page : shell::pages())
        for (const shell::PageButton& button : page.buttons)
            names << button.name;
    for (const shell::SharedTool& tool : shell::sharedTools())
        names << tool.name;
    // The stationery designer's Standard tool bar: every tool a picture, not its caption.
    for (const stationery::BandDef& band : stationery::designerBands())
        if (band.name == std::string_view("barStandard"))
            for (const stationery::ToolDef& tool : band.tools)
                if (tool.name && !names.contains(stationery::toolPictureName(QLatin1String(tool.name))))
                    names << stationery::toolPictureName(QLatin1String(tool.name));

    std::map<QByteArray, QString> seen;
    for (const QString& name : names) {
        SCOPED_TRACE(qPrintable(name));
        ASSERT_TRUE(shell::drawnToolIcons().contains(name));
        for (int size : {16, 24, 32, 48}) {
            const QImage picture = drawn(name, size);
            ASSERT_EQ(picture.size(), QSize(size, size));
            int inked = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    inked += qAlpha(picture.pixel(x, y)) > 0 ? 1 : 0;
            EXPECT_GT(inked, size * size / 8) << "drawn across the square at " << size << " px";
        }
        const QImage big = drawn(name, 32);
        const QByteArray bytes(reinterpret_cast<const char*>(big.constBits()), big.sizeInBytes());
        const auto [at, fresh] = seen.emplace(bytes, name);
        EXPECT_TRUE(fresh) << "the same picture as " << qPrintable(at->second);
    }
}

} // namespace
