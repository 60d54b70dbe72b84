/*
 * Helpers for the backup and restore tests. TestSettings points the shell's settings at an ini
 * file in a temporary folder for its lifetime and passes an empty name back when it goes.
 * dumpDatabase, fileBytes and filesIn turn a database, a file or a folder into plain values that
 * tests compare with EXPECT_EQ. whenModalOpens polls for the next modal window. BackupFolder seeds
 * a marker row in a test program folder and clears the fault and disk-free hooks when it is
 * destroyed. Each database helper opens its own connection and lets it close on return.
 */
#include "shell/BackupFixtures.h"

#include "shell/BackupRestore.h"
#include "shell/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlRecord>
#include <QTimer>
#include <gtest/gtest.h>

TestSettings::TestSettings() { shell::setSettingsFile(QDir(m_dir.path()).filePath(QStringLiteral("Orvelle4.ini"))); }

// The empty name is handed over in the destructor body, before m_dir and its ini file are removed.
TestSettings::~TestSettings() { shell::setSettingsFile(QString()); }

QString TestSettings::stored(const QString& section, const QString& key) const
{
    const QVariant value = shell::openSettings()->value(section + QLatin1Char('/') + key);
    // A key stored with an empty text still reads as valid, so "<absent>" tells a missing key
    // apart from an empty one.
    return value.isValid() ? value.toString() : QStringLiteral("<absent>");
}

void TestSettings::store(const QString& section, const QString& key, const QString& value) const
{
    shell::saveSetting(section, key, value);
}

QStringList dumpDatabase(const QString& path)
{
    QStringList dump;
    CDBConnection db(path);
    auto tables = db.select(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
    // An unreadable file yields one fixed line, so the dumps of any two unreadable files compare
    // equal.
    if (!tables)
        return {QStringLiteral("<unreadable>")};
    // The catalogue's rows are read out in full before any table is queried on the same
    // connection.
    QStringList names;
    while (tables->next())
        names << tables->value(0).toString();
    for (const QString& name : names) {
        // The names come from the database's own catalogue, quoted as identifiers.
        auto rows = db.select(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(name));
        // A table whose select fails adds no lines, and the remaining tables are still dumped.
        if (!rows)
            continue;
        while (rows->next()) {
            QStringList values;
            for (int c = 0; c < rows->record().count(); ++c)
                values << rows->value(c).toString();
            // Each row becomes one line prefixed with its table, for example "T:a|b" for a row of
            // table T with values a and b. Rows of different tables therefore never match, and
            // ordering by rowid fixes the line order.
            dump << name + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return dump;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList filesIn(const QString& folder)
{
    // Hidden files are listed so that the dot-prefixed partial files a backup leaves show up. Only
    // files are counted, so directories never appear.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    // The settings ini is left out, so a listing holds only the database and the files a test
    // makes.
    names.removeAll(QStringLiteral("Orvelle4.ini"));
    // Sorting makes the comparison independent of directory order.
    names.sort();
    return names;
}

void whenModalOpens(const std::function<void(QWidget*)>& action)
{
    // A timer of the application's asks at once, then every 10 ms, and goes once the window is up;
    // the action may run a modal loop of its own, which the deferred delete outlasts.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            // The first tick has interval 0. After a miss, polling slows to every 10 ms.
            poll->setInterval(10);
            return;
        }
        // Stopping before the action runs keeps the timer from firing again inside a modal loop
        // started by the action.
        poll->stop();
        poll->deleteLater();
        action(modal);
    });
    poll->start(0);
}

BackupFolder::BackupFolder(const QString& productName) : m_folder(productName)
{
    auto db = m_folder.connect();
    // 'first' is the value that a restore of a backup taken before any setMarker call brings back.
    EXPECT_TRUE(db->exec(QStringLiteral("INSERT INTO DBInfo (DatabaseName, DatabaseVersion) VALUES ('marker', 'first')")));
}

BackupFolder::~BackupFolder()
{
    // Both hooks are reset so that one test's injected behaviour never reaches the next test.
    shell::setFaultHook({});
    shell::setDiskFreeHook({});
}

void BackupFolder::setMarker(const QString& text) const
{
    auto db = m_folder.connect();
    EXPECT_TRUE(db->exec(QStringLiteral("UPDATE DBInfo SET DatabaseVersion = :text WHERE DatabaseName = 'marker'"),
                         {{QStringLiteral(":text"), text}}));
}

QString BackupFolder::marker() const
{
    auto db = m_folder.connect();
    return db->value(QStringLiteral("SELECT DatabaseVersion FROM DBInfo WHERE DatabaseName = 'marker'")).toString();
}

void BackupFolder::makeVariant(const QString& path, const QStringList& statements) const
{
    // A fatal assertion here returns from makeVariant only, not from the calling test. The
    // statements then run on the copy, never on the live database.
    ASSERT_TRUE(shell::writeBackup(path, databasePath()));
    CDBConnection db(path);
    for (const QString& sql : statements)
        ASSERT_TRUE(db.exec(sql)) << qPrintable(sql);
}
