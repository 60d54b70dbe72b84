#pragma once
#include <QtGlobal>

namespace rtf {

// Asks the system to back the memory of `bytes` at `data`, not yet written, with large pages where
// it gives them: a photograph's tens of megabytes otherwise fault in a small page at a time, which
// costs more than decoding them.
void adviseLargePages(void* data, qint64 bytes);

} // namespace rtf
