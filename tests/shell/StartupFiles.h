#pragma once
#include "platform/CDBConnection.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// What the start-up tests do to real files: fill and fingerprint a database, and start the
// helper program as another process.
namespace startuptest {

// Writes a wedding into the database, as the setup wizard would: a program started on it goes
// straight to its main window.
void seedWedding(const QString& databasePath);
// Writes a settings file in which the tip of the day stays away at start-up.
void writeSettingsWithoutTips(const QString& iniPath);

// Adds `count` families with notes of `noteBytes` characters.
void addFamilies(CDBConnection& db, int count, int noteBytes);
// The families' count, key sum and note lengths: equal fingerprints mean the same rows.
QString fingerprint(const QString& databasePath);
QByteArray fileHash(const QString& path);

struct HelperRun {
    int exitCode = -1;
    bool killed = false;
    QString output;
};
HelperRun runHelper(const QStringList& arguments);

// Another process with an open connection to a database, until the object goes.
class HeldByAnotherProcess {
public:
    explicit HeldByAnotherProcess(const QString& databasePath);
    ~HeldByAnotherProcess();
    bool ready() const { return m_ready; }

private:
    QProcess m_process;
    bool m_ready = false;
};

} // namespace startuptest
