#pragma once
#include <QImage>
#include <QString>
#include <optional>

// The private-label edition's pictures come from the picture library OrvGraphics, which lies
// beside the program and is loaded the first time a picture is asked for. The main edition never
// asks. Each call creates one object of the library's class and releases it, as every caller of
// the library does.
namespace shell {

struct PictureAnswer {
    std::optional<QImage> picture; // no picture for a kind or code the library does not know
    QString error;                 // the library could not be loaded: why, as a sentence
    bool ok() const { return error.isEmpty(); }
};

// LoadPic(kind): 0 small banner, 1 large banner, 2 tool-tip banner, 3 set-up picture, 4 menu banner.
PictureAnswer loadPicture(int kind);
// LoadSplash(appCode): the splash picture for 1.
PictureAnswer loadSplashPicture(int appCode);

// The library file; by default "OrvGraphics" in the program's own folder. Tests point it at the
// built library or at a missing file.
void setPictureLibraryPath(const QString& path);
QString pictureLibraryPath();

} // namespace shell
