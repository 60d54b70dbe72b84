/*
 * Keeps the product name and the program folder in function-local statics, and works out the
 * database file, its path, the help base name and the maker from them each time they are asked.
 * Every getter reads the stored values at call time, so the setters take effect for all later
 * calls.
 */
#include "platform/Edition.h"

#include <QCoreApplication>
#include <QDir>

namespace edition {
namespace {
QString& storedProductName()
{
    // Starts as the main product, so a program that never sets a name reads as the main edition.
    static QString name = QString::fromLatin1(MainProduct);
    return name;
}
QString& storedProgramFolder()
{
    static QString folder;
    return folder;
}
} // namespace

void setProductName(const QString& name) { storedProductName() = name; }
QString productName() { return storedProductName(); }
bool isPrivateLabel() { return productName() == QLatin1String(PrivateLabelProduct); }
QString makerName() { return isPrivateLabel() ? QStringLiteral("Palveros") : QStringLiteral("Quillmere"); }

QString databaseFileName()
{
    if (productName() == QLatin1String(MainProduct))
        return QStringLiteral("Orvelle4DB.mdb");
    // Any other name gives an empty file name, and databasePath then returns an empty path instead
    // of a folder.
    if (isPrivateLabel())
        return QStringLiteral("Lumisca4DB.mdb");
    return {};
}

QString helpFileBase()
{
    return isPrivateLabel() ? QStringLiteral("Lumisca4") : QStringLiteral("Orvelle4");
}

void setProgramFolder(const QString& folder) { storedProgramFolder() = folder; }

QString programFolder()
{
    // An empty stored folder means none was set, so the executable's folder is used.
    if (!storedProgramFolder().isEmpty())
        return storedProgramFolder();
    return QCoreApplication::applicationDirPath();
}

QString databasePath()
{
    const QString file = databaseFileName();
    return file.isEmpty() ? QString() : QDir(programFolder()).filePath(file);
}

} // namespace edition
