/*
 * Asks the system to back the whole large pages inside a memory span with large pages, leaving the
 * partial pages at either end alone.
 */
#include "rtf/LargePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace rtf {

void adviseLargePages(void* data, qint64 bytes)
{
    constexpr std::uintptr_t LargePage = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // The span is rounded inward to large-page edges: 5 MB from 3 MB gives first 4 MB and end 8
    // MB, so one 4 MB run is advised.
    const std::uintptr_t first = (start + LargePage - 1) / LargePage * LargePage;
    const std::uintptr_t end = (start + std::uintptr_t(bytes)) / LargePage * LargePage;
    if (bytes > 0 && end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE); // a hint: small pages else
}

} // namespace rtf
