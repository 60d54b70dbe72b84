#include "shell/Help.h"

#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/OpenURL.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

static void initHelpResources() { Q_INIT_RESOURCE(help); }

namespace shell {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("Help", text); }

// The pages are written once per run into a private folder that goes when the program ends.
QTemporaryDir& helpFolder()
{
    static QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("orvelle-help-XXXXXX")));
    return folder;
}

QString pageName(int topic)
{
    return topic == 0 ? QStringLiteral("index.html") : QStringLiteral("%1.html").arg(topic);
}

// Writes a resource page with the edition's product name filled in.
bool writePage(const QString& resource, const QString& target)
{
    QFile source(resource);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(source.readAll());
    text.replace(QStringLiteral("{product}"), edition::productName().toHtmlEscaped());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(text.toUtf8());
    return out.commit();
}

} // namespace

QString helpPagePath(const QString& helpFileName, int topic)
{
    initHelpResources();
    const QString base = QFileInfo(helpFileName).completeBaseName();
    if (base.isEmpty() || !QFile::exists(QStringLiteral(":/help/") + pageName(topic)) || !helpFolder().isValid())
        return {};
    QDir folder(helpFolder().path());
    if (!folder.exists(base)) {
        // The whole help is written at once, so that the pages' links to each other work.
        if (!folder.mkdir(base))
            return {};
        const QDir resources(QStringLiteral(":/help"));
        for (const QString& file : resources.entryList(QDir::Files))
            if (!writePage(resources.filePath(file), QDir(folder.filePath(base)).filePath(file))) {
                QDir(folder.filePath(base)).removeRecursively();
                return {};
            }
    }
    const QString target = QDir(folder.filePath(base)).filePath(pageName(topic));
    return QFile::exists(target) ? target : QString();
}

bool HtmlHelp(QWidget* owner, const QString& helpFileName, int topic)
{
    const QString page = helpPagePath(helpFileName, topic);
    if (page.isEmpty()) {
        platform::msgBox(owner,
                         tr("The help topic %1 cannot be found in the help of %2.  The help may not be installed "
                            "completely; please reinstall the program.")
                             .arg(topic)
                             .arg(helpFileName.isEmpty() ? edition::productName() : helpFileName),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return false;
    }
    if (!platform::openWithDesktop(QUrl::fromLocalFile(page))) {
        platform::msgBox(owner,
                         tr("The help page could not be opened because no web browser could be started.  "
                            "You can open it yourself: %1")
                             .arg(QDir::toNativeSeparators(page)),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return false;
    }
    return true;
}

} // namespace shell
