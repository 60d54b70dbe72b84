#pragma once
#include <QString>
#include <memory>

class QSettings;

// The per-user settings store of both editions: application "Orvelle4", one group per section.
// Values are written as text, the way the options and the backup windows read them back.
namespace shell {

inline constexpr const char* OptionsSection = "Options";
inline constexpr const char* ShowTipsKey = "Show Tips at Startup";
inline constexpr const char* PromptForBackupKey = "Prompt for Backup";
inline constexpr const char* BackupSection = "Backup and Restore";
inline constexpr const char* LastBackupKey = "Last Backup";

std::unique_ptr<QSettings> openSettings();

QString getSetting(const QString& section, const QString& key, const QString& defaultValue = {});
void saveSetting(const QString& section, const QString& key, const QString& value);
// A setting read as a whole number. An absent key, or text that is not a whole number, gives
// `defaultValue`, so a damaged entry behaves like a fresh install.
int getSettingNumber(const QString& section, const QString& key, int defaultValue);

// "Show Tips at Startup" and "Prompt for Backup" are on at 1 or more; both default to on.
bool showTipsAtStartup();
bool promptForBackup();

// Points the store at an ini file (tests); an empty path puts the user's own store back.
void setSettingsFile(const QString& iniPath);

} // namespace shell
