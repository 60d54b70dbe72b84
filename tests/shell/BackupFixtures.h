#pragma once
#include "support/TestDatabase.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

class QWidget;

// Settings in an ini file of a temporary folder, so that no test touches the user's own.
class TestSettings {
public:
    TestSettings();
    ~TestSettings();
    TestSettings(const TestSettings&) = delete;
    TestSettings& operator=(const TestSettings&) = delete;

    // The stored text, or "<absent>" when the key is not there.
    QString stored(const QString& section, const QString& key) const;
    void store(const QString& section, const QString& key, const QString& value) const;

private:
    QTemporaryDir m_dir;
};

// The section and keys of the options as the settings file holds them.
inline const QString Options = QStringLiteral("Options");
inline const QString ShowTips = QStringLiteral("Show Tips at Startup");
inline const QString PromptForBackup = QStringLiteral("Prompt for Backup");

// Every row of every table of a database file, in a fixed order: equal dumps mean equal data.
QStringList dumpDatabase(const QString& path);
QByteArray fileBytes(const QString& path);
// The names in `folder`, hidden ones included, sorted.
QStringList filesIn(const QString& folder);
// Runs `action` with the modal window that opens next, once it is open.
void whenModalOpens(const std::function<void(QWidget*)>& action);

// A program folder with settings of its own and a marker row beside the shipped identity row,
// so that a restore shows whose data the database holds. No connection stays open.
class BackupFolder {
public:
    explicit BackupFolder(const QString& productName = QStringLiteral("Orvelle"));
    ~BackupFolder();

    QString databasePath() const { return m_folder.databasePath(); }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }
    QString path() const { return m_folder.path(); }
    // Replaces the marker row's text.
    void setMarker(const QString& text) const;
    QString marker() const;
    // Runs statements on a copy of the database made at `path` (a file of the test's own).
    void makeVariant(const QString& path, const QStringList& statements) const;

    TestSettings settings;

private:
    TestProgramFolder m_folder;
};
