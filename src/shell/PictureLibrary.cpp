/*
 * Loads the picture library on the first request and keeps it with its factory, loading again only
 * when the configured path changes. Each picture call creates one library object through the
 * factory, asks it for one picture and deletes it. A load or resolve failure is kept as a sentence
 * and returned in place of a picture by every later call for that path.
 */
#include "shell/PictureLibrary.h"

#include "graphics/CImages.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <memory>

namespace shell {
namespace {

struct LoadedLibrary {
    QString path;
    // Never unloaded: pictures handed out may still be on screen.
    std::unique_ptr<QLibrary> library;
    graphics::Factory factory = nullptr;
    QString error;
};

QString& configuredPath()
{
    static QString path;
    return path;
}

LoadedLibrary& loaded()
{
    static LoadedLibrary state;
    // The path is compared on each call, so setPictureLibraryPath takes effect at the next
    // request. A failed load is not retried for the same path, because library is set even when
    // load fails; the kept error comes back instead.
    const QString wanted = pictureLibraryPath();
    if (state.library && state.path == wanted)
        return state;
    state = LoadedLibrary{};
    state.path = wanted;
    state.library = std::make_unique<QLibrary>(wanted);
    if (!state.library->load()) {
        state.error = QCoreApplication::translate("shell::PictureLibrary",
                                                  "The picture library OrvGraphics could not be loaded (%1).")
                          .arg(state.library->errorString());
        return state;
    }
    state.factory = reinterpret_cast<graphics::Factory>(state.library->resolve(graphics::FactorySymbol));
    if (!state.factory)
        state.error = QCoreApplication::translate("shell::PictureLibrary",
                                                  "The picture library OrvGraphics is not usable (%1).")
                          .arg(state.library->errorString());
    return state;
}

template <typename Call>
PictureAnswer ask(Call call)
{
    LoadedLibrary& library = loaded();
    if (!library.factory)
        return PictureAnswer{std::nullopt, library.error};
    // The unique_ptr deletes the library's object once the call returns, whether or not it gave a
    // picture.
    const std::unique_ptr<graphics::CImages> images(library.factory());
    return PictureAnswer{call(*images), QString()};
}

} // namespace

PictureAnswer loadPicture(int kind)
{
    return ask([kind](graphics::CImages& images) { return images.LoadPic(kind); });
}

PictureAnswer loadSplashPicture(int appCode)
{
    return ask([appCode](graphics::CImages& images) { return images.LoadSplash(appCode); });
}

void setPictureLibraryPath(const QString& path) { configuredPath() = path; }

QString pictureLibraryPath()
{
    if (!configuredPath().isEmpty())
        return configuredPath();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("OrvGraphics"));
}

} // namespace shell
