#pragma once
#include <QString>

namespace platform {

// Free space, in kilobytes (1024 bytes) and not rounded, available to this user on the volume that
// holds `path` (a folder or a file's folder); -1 when it cannot be told, for instance when the path
// does not exist. Sizes are counted in 64 bits, so volumes past 2 TB are reported correctly.
double GetDiskFreeKB(const QString& path);

} // namespace platform
