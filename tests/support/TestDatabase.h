#pragma once
#include "platform/CDBConnection.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A temporary program folder holding a fresh copy of the shipped database under the edition's
// file name; the edition and program folder in force are put back when it goes.
class TestProgramFolder {
public:
    explicit TestProgramFolder(const QString& productName = QStringLiteral("Orvelle"));
    ~TestProgramFolder();
    TestProgramFolder(const TestProgramFolder&) = delete;
    TestProgramFolder& operator=(const TestProgramFolder&) = delete;

    QString path() const { return m_dir.path(); }
    QString databasePath() const;
    QString filePath(const QString& name) const;
    // A new connection to this folder's database.
    std::unique_ptr<CDBConnection> connect() const;

    static QString pristineDatabase();

private:
    QTemporaryDir m_dir;
    QString m_previousProduct;
    QString m_previousFolder;
};
