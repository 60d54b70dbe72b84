#pragma once
#include "platform/Edition.h"

#include <QFile>
#include <QString>

namespace benchsupport {

// The shipped database the build made, or the one ORV_PRISTINE_DB names.
inline QString pristineDatabase()
{
    const QString fromEnv = qEnvironmentVariable("ORV_PRISTINE_DB");
    return fromEnv.isEmpty() ? QStringLiteral(ORV_PRISTINE_DB_DEFAULT) : fromEnv;
}

// Makes `folder` the program's folder for `product` and puts a writable copy of the shipped
// database there, as a new install has it; false when the copy fails.
inline bool installPristineDatabase(const QString& folder, const char* product = edition::MainProduct)
{
    edition::setProductName(QString::fromLatin1(product));
    edition::setProgramFolder(folder);
    if (!QFile::copy(pristineDatabase(), edition::databasePath()))
        return false;
    QFile::setPermissions(edition::databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

} // namespace benchsupport
