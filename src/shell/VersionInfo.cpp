#include "shell/VersionInfo.h"

#include "shell/VersionNumbers.h"

#include <QCoreApplication>

namespace shell {

VersionInfo versionInfo()
{
    VersionInfo info;
    info.major = ORV_VERSION_MAJOR;
    info.minor = ORV_VERSION_MINOR;
    info.revision = ORV_VERSION_PATCH;
    info.comments = QCoreApplication::translate(
        "shell::VersionInfo",
        "Warning: this program is protected by copyright law and international treaties.");
    info.legalCopyright = QCoreApplication::translate("shell::VersionInfo",
                                                      "Copyright \u00a9 2024 Orvelle Software. All rights reserved.");
    return info;
}

QString versionLine(const VersionInfo& info)
{
    return QCoreApplication::translate("shell::VersionInfo", "Version %1.%2.%3")
        .arg(info.major)
        .arg(info.minor)
        .arg(info.revision);
}

} // namespace shell
