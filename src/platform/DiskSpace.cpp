/*
 * Finds the free space on the volume holding an existing path, in kilobytes as a double, or -1
 * when it cannot be read.
 */
#include "platform/DiskSpace.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace platform {

double GetDiskFreeKB(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return -1;
    const QStorageInfo storage(path);
    if (!storage.isValid() || !storage.isReady())
        return -1;
    const qint64 bytes = storage.bytesAvailable();
    if (bytes < 0)
        return -1;
    // Not rounded: 1536 bytes gives 1.5.
    return static_cast<double>(bytes) / 1024.0;
}

} // namespace platform
