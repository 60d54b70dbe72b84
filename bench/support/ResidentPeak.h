#pragma once
#include <QByteArray>
#include <QFile>

// The resident memory of this process (Linux: /proc/self/status), and the peak set back to it.
namespace benchsupport {

// The field `name` of /proc/self/status in megabytes ("VmHWM" the peak, "VmRSS" now); 0 where
// the system does not tell.
inline double residentMegabytes(const char* name = "VmHWM")
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray field = QByteArray(name) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Sets the peak back to what the process holds now.
inline void resetResidentPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace benchsupport
