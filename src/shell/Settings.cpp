/*
 * Every read and write opens a fresh QSettings, on the test ini file when one is set and otherwise
 * on the user's native "Orvelle4" store, and addresses a value as "section/key". Saving syncs at
 * once, so the next read from another window sees the value.
 */
#include "shell/Settings.h"

#include <QSettings>

namespace shell {
namespace {
QString& settingsFile()
{
    static QString file;
    return file;
}

QString groupKey(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }
} // namespace

std::unique_ptr<QSettings> openSettings()
{
    if (!settingsFile().isEmpty())
        return std::make_unique<QSettings>(settingsFile(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvelle4"));
}

QString getSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    return openSettings()->value(groupKey(section, key), defaultValue).toString();
}

void saveSetting(const QString& section, const QString& key, const QString& value)
{
    auto settings = openSettings();
    settings->setValue(groupKey(section, key), value);
    settings->sync();
}

int getSettingNumber(const QString& section, const QString& key, int defaultValue)
{
    // An absent key gives the default, and so does text such as "yes". " 1 " is trimmed to 1, and
    // 0 or a negative number turns the two options below off.
    const QVariant stored = openSettings()->value(groupKey(section, key));
    if (!stored.isValid())
        return defaultValue;
    bool ok = false;
    const int number = stored.toString().trimmed().toInt(&ok);
    return ok ? number : defaultValue;
}

bool showTipsAtStartup()
{
    return getSettingNumber(QString::fromLatin1(OptionsSection), QString::fromLatin1(ShowTipsKey), 1) >= 1;
}

bool promptForBackup()
{
    return getSettingNumber(QString::fromLatin1(OptionsSection), QString::fromLatin1(PromptForBackupKey), 1) >= 1;
}

void setSettingsFile(const QString& iniPath) { settingsFile() = iniPath; }

} // namespace shell
