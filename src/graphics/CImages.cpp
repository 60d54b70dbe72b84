#include "graphics/CImages.h"
#include "graphics/PictureArt.h"

#include <QStringList>
#include <chrono>
#include <random>
#include <vector>

namespace graphics {
namespace {

// Every picture of the library, drawn all at once on first use and kept for the life of the
// process; the sets' sizes and element counts are those the program's windows are laid out for.
struct PictureStore {
    std::vector<QImage> smallBanners;   // 183 x 70
    std::vector<QImage> largeBanners;   // 660 x 60
    std::vector<QImage> toolTipBanners; // 380 x 94, element 2 an empty slot
    std::vector<QImage> install;        // 144 x 216
    QImage menuBanner;                  // 200 x 31
    QImage splash;                      // 500 x 330

    PictureStore()
    {
        for (int i = 0; i < 4; ++i)
            smallBanners.push_back(art::banner(QSize(183, 70), i * 2 + 1, {}));
        const QStringList lines{
            QStringLiteral("Every detail, beautifully planned"), QStringLiteral("Your guests, gathered with care"),
            QStringLiteral("From first toast to last dance"),    QStringLiteral("A day to remember"),
            QStringLiteral("Plan together, celebrate together"), QStringLiteral("Gifts, thanks and happy memories"),
            QStringLiteral("A seat for everyone you love"),      QStringLiteral("Counting down to the big day"),
            QStringLiteral("Music for every moment"),            QStringLiteral("Budget with confidence"),
            QStringLiteral("Every invitation answered"),         QStringLiteral("Flowers, vows and a plan"),
            QStringLiteral("Celebrate in style"),                QStringLiteral("Forever starts here"),
        };
        for (int i = 0; i < lines.size(); ++i)
            largeBanners.push_back(art::banner(QSize(660, 60), i, lines[i]));
        for (int i = 0; i < 19; ++i)
            toolTipBanners.push_back(i == 2 ? QImage() : art::banner(QSize(380, 94), i + 3, {}));
        install.push_back(art::installPicture());
        menuBanner = art::menuBanner();
        splash = art::splashPicture();
    }

    const std::vector<QImage>* set(int kind) const
    {
        switch (kind) {
        case SmallBanner: return &smallBanners;
        case LargeBanner: return &largeBanners;
        case ToolTipBanner: return &toolTipBanners;
        case InstallPicture: return &install;
        default: return nullptr;
        }
    }
};

const PictureStore& store()
{
    static const PictureStore pictures;
    return pictures;
}

std::mt19937& generator()
{
    static std::mt19937 engine;
    return engine;
}

class Images final : public CImages {
public:
    std::optional<QImage> LoadPic(int index) override
    {
        generator().seed(static_cast<std::mt19937::result_type>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count()));
        if (index == MenuBanner)
            return store().menuBanner;
        const std::vector<QImage>* pictures = store().set(index);
        if (!pictures)
            return std::nullopt;
        // Any element may come up, the last one too; the empty slot is passed over so that no
        // window is left with a blank banner.
        std::vector<size_t> drawn;
        for (size_t i = 0; i < pictures->size(); ++i) {
            if (!(*pictures)[i].isNull())
                drawn.push_back(i);
        }
        std::uniform_int_distribution<size_t> pick(0, drawn.size() - 1);
        return (*pictures)[drawn[pick(generator())]];
    }

    std::optional<QImage> LoadSplash(int appCode) override
    {
        if (appCode != PrivateLabelAppCode)
            return std::nullopt;
        return store().splash;
    }
};

} // namespace
} // namespace graphics

extern "C" __attribute__((visibility("default"))) graphics::CImages* orvCreateImages()
{
    return new graphics::Images;
}
