#include "shell/VersionInfo.h"

#include "shell/VersionNumbers.h"

#include "platform/Edition.h"

#include <QCoreApplication>
#include <QDate>

namespace shell {

VersionInfo versionInfo()
{
    VersionInfo info;
    info.major = ORV_VERSION_MAJOR;
    info.minor = ORV_VERSION_MINOR;
    // The record's revision is the build's patch number.
    info.revision = ORV_VERSION_PATCH;
    info.comments = QCoreApplication::translate(
        "shell::VersionInfo",
        "Warning: this program is protected by copyright law and international treaties.");
    // The edition's maker and the year the program runs in.
    info.legalCopyright = QCoreApplication::translate("shell::VersionInfo", "Copyright \u00a9 %1 %2. All rights reserved.")
                              .arg(QDate::currentDate().year())
                              .arg(edition::makerName());
    return info;
}

QString versionLine(const VersionInfo& info)
{
    // The chained arg() calls fill %1, %2 and %3 in turn, so a translation may move the
    // placeholders but must keep all three.
    return QCoreApplication::translate("shell::VersionInfo", "Version %1.%2.%3")
        .arg(info.major)
        .arg(info.minor)
        .arg(info.revision);
}

} // namespace shell
