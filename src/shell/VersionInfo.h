#pragma once
#include <QString>

// The program's own version information, compiled in from the build's project version; the
// About box shows it. The legal notice names the edition's maker and the current year.
namespace shell {

struct VersionInfo {
    int major = 0;
    int minor = 0;
    int revision = 0;
    QString comments;
    QString legalCopyright;
};

VersionInfo versionInfo();
// "Version 4.0.28": each number in decimal without leading zeros.
QString versionLine(const VersionInfo& info);

} // namespace shell
