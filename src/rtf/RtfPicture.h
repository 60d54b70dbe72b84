#pragma once
#include "rtf/RtfReader.h"
#include "rtf/RtfWords.h"

#include <QByteArray>
#include <QSize>
#include <QTextFormat>
#include <string_view>

class QTextDocument;

namespace rtf {

// The data of one \pict group as the reader collects it.
struct PictureData {
    enum class Kind { None, Png, Jpeg, Dib, Unsupported };
    Kind kind = Kind::None;
    QByteArray bytes;
    int pendingNibble = -1;
    int goalWidth = 0; // twips
    int goalHeight = 0;
    int scaleX = 100; // per cent
    int scaleY = 100;
    // Brought in from outside (an RTF file Insert Text reads): its bytes bounded by what a door
    // reads of a picture, and its pixels left to the door, which reads it at a smaller scale where
    // its form allows and counts what it stores. A stored document's picture is held to the limits
    // of one picture as it is read.
    bool brought = false;

    // The limit its bytes are held to as they are read.
    Limit bytesLimit() const { return brought ? Limit::ReadPictureBytes : Limit::PictureBytes; }

    // A control word of the \pict group: the kind, the goal size or the scale.
    void word(Word w, int value);
    // False when the picture grows beyond the limit.
    bool addHex(std::string_view hex, const Limits& limits);
    // Takes the hex digits, line ends and spaces at the start of `hex` into the picture's bytes,
    // stopping at any other character where `stopAtOther` (else skipping it); how many characters
    // it took. The bytes end past the limit, a byte beyond it, when the data holds more.
    size_t takeHex(std::string_view hex, const Limits& limits, bool stopAtOther);
    // Once a picture has come to a megabyte, room for as many bytes more as `hex` more characters
    // of hex could hold, within the limit: a photograph's tens of megabytes are then decoded into
    // one place, not copied as they grow. Only what is written takes memory; the rest is given
    // back when the picture ends.
    void reserveFor(qsizetype hex, const Limits& limits);
    bool reserved = false;
    bool addBinary(std::string_view data, const Limits& limits);

    // The picture added to `document`: an invalid format when it cannot be shown (a kind not read,
    // damaged data), with `error` set when it is beyond the limits.
    QTextImageFormat finish(QTextDocument& document, const Limits& limits, QString* error) const;
};

// `error`, the end of a read; when it is empty, the sentence that refuses the document read because
// its pictures hold more pixels together than the limit.
QString withPicturesBound(const QString& error, const Document& document, const Limits& limits);

} // namespace rtf
