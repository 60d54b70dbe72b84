#pragma once
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <memory>

namespace rtf {

// A PNG's bytes as libpng asks for them: its chunks as they stand, but for the picture's data,
// which is inflated here and handed on in stored blocks that the zlib within libpng only copies.
// Inflating takes most of a PNG photograph's reading, and ISA-L's inflater takes well under half of
// zlib's time for it. Where the data does not open as the deflate data a PNG holds, it goes on as
// it stands, for libpng to judge.
// Where the picture is not interlaced its rows are also set right here (PngFilters), and a reader
// that needs no more of libpng than the header takes them straight from the inflating.
class PngStream {
public:
    PngStream(const uchar* data, size_t size);
    ~PngStream();

    // `length` bytes of the stream into `out`; false where it ends first or its data is damaged.
    bool read(uchar* out, size_t length);

    // Once libpng has read the header: whether the rows can be taken straight from here.
    bool givesRows() const;
    // Hands `rows` rows to `visit`, each without its filter byte; false where the data is damaged or
    // ends first.
    bool eachRow(quint32 rows, const std::function<void(const uchar*)>& visit);

    // Why the stream stopped, where it did.
    QString& error();

private:
    class Inflating;
    std::unique_ptr<Inflating> m_inflating;
};

} // namespace rtf
