// Another program on the same X display that puts something on the clipboard and serves it until
// told to quit ("quit" or the end of its standard input), as a browser, a file manager, an image
// viewer or a second copy of this program does. It says "owned" on its standard output once the
// clipboard is its own.
//   clipboard_owner offer <type>=<file>...   the files' bytes under those types; the type
//                                             application/x-qt-image offers the file's picture as an
//                                             image, which Qt hands out in the forms it converts to
//   clipboard_owner convert <picture file> [before=<ms>] [between=<ms>] [piece=<bytes>] [html=<file>]
//                           [silent] [dies=<pieces>] [texts] [drags] [words] [few]
//                                             the picture as GTK's programs offer it, converted to the
//                                             form asked for when asked (ConvertingOwner.h); silent
//                                             never answers for a form, dies= ends abruptly once it
//                                             sent that many pieces (0: when asked), texts offers the
//                                             picture's file as a file list and text as an image
//                                             viewer does; "stop" on its standard input stops it
//                                             answering anything; drags offers it as a drag
//                                             source, dragged when told "drag <window> <x> <y>";
//                                             words offers only the HTML and text, as a browser,
//                                             few only the HTML and UTF-8 text
//   clipboard_owner copy <program folder> <piece> <type> <party>
//                                             the designer opened on a piece of that folder's
//                                             wedding, Ctrl+A, Ctrl+C
#include "ConvertingOwner.h"
#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/PrinterSeam.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmStationeryDesign.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTest>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

int refuse(const char* why)
{
    std::fprintf(stderr, "clipboard_owner: %s\n", why);
    return 2;
}

// The mime data the `type=file` arguments name; null when one does not read.
QMimeData* offered(const QStringList& arguments)
{
    auto data = std::make_unique<QMimeData>();
    for (const QString& argument : arguments) {
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        QFile file(argument.mid(equals + 1));
        if (equals <= 0 || !file.open(QIODevice::ReadOnly))
            return nullptr;
        const QString type = argument.left(equals);
        if (type == QLatin1String("application/x-qt-image"))
            data->setImageData(QImage::fromData(file.readAll()));
        else
            data->setData(type, file.readAll());
    }
    return data.release();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    const QString mode = arguments.value(0);
    platform::ScriptedDialogs dialogs;
    platform::FakePrinters printers;
    std::unique_ptr<frmStationeryDesign> designer;
    if (mode == QLatin1String("convert") && arguments.size() > 1) {
        const QImage picture(arguments[1]);
        if (picture.isNull())
            return refuse("the picture to offer does not read");
        OwnerPace pace;
        QByteArray html;
        for (const QString& argument : arguments.mid(2)) {
            const QString value = argument.section(QLatin1Char('='), 1);
            if (argument.startsWith(QLatin1String("before=")))
                pace.beforeMs = value.toInt();
            else if (argument.startsWith(QLatin1String("between=")))
                pace.betweenMs = value.toInt();
            else if (argument.startsWith(QLatin1String("piece=")))
                pace.pieceBytes = std::max(1, value.toInt());
            else if (argument == QLatin1String("silent"))
                pace.silent = true;
            else if (argument == QLatin1String("texts"))
                pace.texts = true;
            else if (argument == QLatin1String("drags"))
                pace.drags = true;
            else if (argument == QLatin1String("words"))
                pace.words = true;
            else if (argument == QLatin1String("few"))
                pace.few = true;
            else if (argument.startsWith(QLatin1String("dies=")))
                pace.diesAfterPieces = value.toInt();
            else if (QFile file(value); argument.startsWith(QLatin1String("html=")) && file.open(QIODevice::ReadOnly))
                html = file.readAll();
            else
                return refuse("an argument of convert does not read");
        }
        return serveAsConvertingOwner(picture, arguments[1], html, pace);
    }
    if (mode == QLatin1String("offer") && arguments.size() > 1) {
        QMimeData* data = offered(arguments.mid(1));
        if (!data)
            return refuse("a file to offer does not read");
        QApplication::clipboard()->setMimeData(data);
    } else if (mode == QLatin1String("copy") && arguments.size() == 5) {
        printers.add(QStringLiteral("Office"), {platform::FakePaper::standard(1, QStringLiteral("Letter"))});
        printers.defaultName = QStringLiteral("Office");
        edition::setProgramFolder(arguments[1]);
        designer = std::make_unique<frmStationeryDesign>();
        designer->load(arguments[2].toLongLong(), arguments[3].toInt(), 0, arguments[4]);
        designer->show();
        // Ctrl+A and Ctrl+C as the user presses them: the selection also becomes the X selection
        // a middle click pastes.
        designer->activateWindow();
        if (!QTest::qWaitForWindowActive(designer.get()))
            return refuse("the designer did not become the active window");
        QTest::keyClick(&designer->editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&designer->editor(), Qt::Key_C, Qt::ControlModifier);
    } else {
        return refuse("usage: clipboard_owner offer <type>=<file>... | convert <picture> [before=|between=|piece=|html=|silent|dies=|texts|drags|words|few]... | copy <folder> <piece> <type> <party>");
    }
    if (!QApplication::clipboard()->ownsClipboard())
        return refuse("the clipboard is not this program's");
    std::printf("owned\n");
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [] {
        char said[64];
        const ssize_t got = read(STDIN_FILENO, said, sizeof said);
        if (got <= 0 || QByteArray(said, int(got)).contains("quit"))
            QApplication::quit();
    });
    return QApplication::exec();
}
