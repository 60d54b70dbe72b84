// Feeds arbitrary bytes to the RTF reader. Whatever it reads must write and read again, and the
// second writing must equal the first: what the reader builds is always a document the writer
// can keep. Each input is done within a time bound: reading is linear, and an input of a few
// kilobytes that takes seconds is work growing faster than its input.
#include "rtf/MergeSubstitution.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QGuiApplication>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace rtf;
    // Milliseconds under the sanitizers on a busy machine; libFuzzer's own -timeout is the backstop.
    constexpr auto MostPerInput = std::chrono::seconds(2);
    const auto started = std::chrono::steady_clock::now();
    const auto inTime = [&] {
        if (std::chrono::steady_clock::now() - started <= MostPerInput)
            return;
        std::fprintf(stderr, "an input of %zu bytes took more than %lld s\n", size,
                     static_cast<long long>(MostPerInput.count()));
        std::abort();
    };
    Limits limits;
    limits[Limit::PicturePixels] = (qsizetype(64) << 20) / 4;
    Document document;
    if (!read(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), document, limits)) {
        inTime();
        return 0;
    }
    const QByteArray first = write(document);
    Document again;
    const ReadResult reread = read(first, again, limits);
    if (!reread) {
        std::fprintf(stderr, "written RTF does not read: %s\n", qPrintable(reread.error));
        std::abort();
    }
    const QByteArray second = write(again);
    if (second != first) {
        qsizetype at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at])
            ++at;
        const qsizetype from = std::max<qsizetype>(0, at - 120);
        std::fprintf(stderr, "writing what was read changes the RTF at %lld:\n--- first\n%s\n--- second\n%s\n",
                     static_cast<long long>(at), first.mid(from, 240).constData(), second.mid(from, 240).constData());
        std::abort();
    }
    substitute(again, {{Placeholder::GuestName, QStringLiteral("{\\b Ann}\r\nBob")}});
    write(again);
    inTime();
    return 0;
}
