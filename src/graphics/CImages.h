#pragma once
#include <QImage>
#include <optional>

// The picture library's one class, shared between the library and the program that loads it at
// run time. The program creates one object per call through the exported factory and deletes it
// afterwards; the pictures themselves stay loaded in the library for the life of the process.
namespace graphics {

// The kinds LoadPic hands out.
enum PictureKind : int {
    SmallBanner = 0,
    LargeBanner = 1,
    ToolTipBanner = 2,
    InstallPicture = 3,
    MenuBanner = 4,
};
// The application code LoadSplash answers: the private-label edition.
inline constexpr int PrivateLabelAppCode = 1;

class CImages {
public:
    virtual ~CImages() = default;
    // A picture of kind `index` (0 to 3: one of the kind's set, 4: the menu banner); no picture
    // for any other value. A result shares the stored picture's data rather than copying it.
    virtual std::optional<QImage> LoadPic(int index) = 0;
    // The splash picture for `appCode` 1; no picture for any other value.
    virtual std::optional<QImage> LoadSplash(int appCode) = 0;
};

// The exported factory, resolved by this name: returns a new object the caller deletes.
inline constexpr const char* FactorySymbol = "orvCreateImages";
using Factory = CImages* (*)();

} // namespace graphics
