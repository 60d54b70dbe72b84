/*
 * Makes a temporary program folder for a test: it sets the edition's product name and program
 * folder, copies the pristine database into the folder, and sets both back in the destructor.
 */
#include "support/TestDatabase.h"

#include "platform/Edition.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TestProgramFolder::TestProgramFolder(const QString& productName)
    : m_previousProduct(edition::productName())
{
    // This is set first because databasePath() takes its file name from the edition's product.
    edition::setProductName(productName);
    // Remember an explicitly set folder only; the default follows the executable.
    m_previousFolder = QString();
    edition::setProgramFolder(m_dir.path());
    const bool copied = QFile::copy(pristineDatabase(), databasePath());
    EXPECT_TRUE(copied) << "cannot copy " << qPrintable(pristineDatabase());
    // QFile::copy carries the source's permissions over, so this makes the copy writable by its
    // owner.
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

TestProgramFolder::~TestProgramFolder()
{
    edition::setProductName(m_previousProduct);
    edition::setProgramFolder(m_previousFolder);
}

QString TestProgramFolder::databasePath() const { return QDir(m_dir.path()).filePath(edition::databaseFileName()); }

QString TestProgramFolder::filePath(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

std::unique_ptr<CDBConnection> TestProgramFolder::connect() const
{
    return std::make_unique<CDBConnection>(databasePath());
}

QString TestProgramFolder::pristineDatabase()
{
    const QString fromEnv = qEnvironmentVariable("ORV_PRISTINE_DB");
    // ORV_PRISTINE_DB, when set and non-empty, replaces the build's default path.
    return fromEnv.isEmpty() ? QStringLiteral(ORV_PRISTINE_DB_DEFAULT) : fromEnv;
}
