#pragma once
#include "rtf/DocumentLimits.h"
#include "rtf/InsertedPictures.h"

#include <QByteArray>
#include <QHash>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QTextFormat>
#include <functional>
#include <limits>
#include <vector>

class QMimeData;

// Pictures that come with text brought in from outside: pasted from a web page, an e-mail or a
// file manager, or read from an RTF file. Each goes in through the same door as Insert > Picture
// (insertedPicture): upright, placed within the text area, reduced to what it prints at, judged
// for damage and counted by the same limits. A picture the program would have to fetch from the
// internet is left out and said.
namespace rtf {

// A document for brought text: it fetches nothing, so its pictures stay names until the door
// reads them (a file's name is read within the limits, an address on the internet not at all).
class BroughtDocument : public QTextDocument {
protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// A picture as it stands in a text: where, how many times in a row, and its format.
struct StandingPicture {
    int position = 0;
    int length = 0;
    QTextImageFormat format;
};

// The pictures of `text`, in order.
std::vector<StandingPicture> standingPictures(const QTextDocument& text);
// Gives each of `pictures` of `text` its format, as the caller changed it; one undo step.
void setPictureFormats(QTextDocument& text, const std::vector<StandingPicture>& pictures);

// A picture the door refused and took out of the brought text, the rest brought without it.
struct RefusedPicture {
    QString refusal;  // why
    QString fileName; // its file's name, empty when it came without one
    QString as;       // the name it stood under in the brought text
};

// How far pictures brought together go in: the room the document has left, and what becomes of a
// picture the door refuses.
struct Bringing {
    qint64 pixels = std::numeric_limits<qint64>::max();  // its pictures' pixels may grow by this much
    qint64 written = std::numeric_limits<qint64>::max(); // its written length by this much
    // A refused picture is taken out and named (RefusedPicture), and the rest are brought; else the
    // first refused one stops the bringing.
    bool takeOutRefused = false;
    // Where several go in, each is placed after those before it as Insert > Picture would place it
    // there: given `brought` as it stands, the position of the picture in hand and its fitted size,
    // the size it is placed at. None: placed as fitted.
    std::function<QSizeF(const QTextDocument& brought, int position, QSizeF fitted)> placingAt;
    // The text area of each picture by its name in `brought` (a picture in a table's cell fits the
    // cell); the one area where none is given.
    QHash<QString, QSizeF> areas;
    QSizeF areaOf(const QString& name, QSizeF area) const { return areas.value(name, area); }
};

// What a brought text's pictures came to.
struct BroughtPictures {
    QString refusal;     // why the first picture refused is refused; empty when none is
    QString refusedName; // that picture's file name, empty when it came without one
    QString refusedAs;   // the name that picture stands under in the brought text
    std::vector<RefusedPicture> refused; // taken out, where the bringing takes refused ones out
    QStringList leftOut; // the addresses of pictures left out, as the program does not fetch them
    // The files left out, in order, as the document had no room for them by `noRoomBy`: the first
    // that passed the room and every file after it, none of them decoded.
    QStringList noRoom;
    Limit noRoomBy = Limit::AllPicturePixels;
    qint64 pixels = 0;   // of the pictures that went in, each as often as it stands
    qint64 bytes = 0;    // the same, stored
    int pictures = 0;    // how many the door placed, a copy's among them
    QStringList files;   // the file names of those that came from files, in order
};

// What a stored picture of `bytes` adds to the written document: hex, two letters a byte and a line
// end every 64, after its control words.
qint64 writtenPictureLength(qint64 bytes);

// Puts every picture of `brought` through the door for a text area of `area` points: its format
// names the picture the door made of it (added to `brought`'s resources) at its placed size, or
// the picture is taken out of the text when it is left out. A picture's own size in the text (in
// points) is the size it is asked to show at. `placing` places the picture when it is the one
// picture of `brought` that goes in, with or without text; pictures left out are taken out before
// it is asked. A picture of the program's own copy goes through the same door: it keeps its size
// and its bytes where they fit the area and the placing, and is placed and reduced as any other
// where they do not. A picture `holder` holds already (the editor's own, pasted back by a form that
// names it) stays as it is. Files go in, in order, as far as `bringing`'s room holds them; the rest
// are left out (noRoom). Each picture is read and decoded once. Stops at the first picture refused,
// with `brought` then unfit to insert, unless `bringing` takes refused pictures out.
BroughtPictures bringPictures(QTextDocument& brought, QSizeF area, const Limits& limits = {},
                              const PicturePlacing& placing = {}, const QTextDocument* holder = nullptr,
                              const Bringing& bringing = {});

// The text of `html` with its pictures' sources as names, nothing fetched, in `brought`; an image's
// size given in CSS pixels made points. Only the sources of its images are read as pictures: the
// same letters in its words, other attributes and links stay as they came.
void readHtml(QTextDocument& brought, const QString& html);

// The text a paste or a drop of `source` brings when it brings a picture, from the form that
// holds the picture: the program's own copy of a piece (its pictures' bytes with it), else every
// local file of a file list, else HTML holding an image (where its one picture is an address the
// program does not fetch, the image data beside it stands in), else image data (in the form
// offeredPicture takes). In `brought`, its pictures named by their sources (bringPictures takes
// them from there; image data offered but not handed over it refuses, saying so). False, `brought`
// untouched, when it brings none.
bool readPastedPictures(QTextDocument& brought, const QMimeData& source);
// Whether a paste or a drop of `source` brings a picture, as readPastedPictures tells, unread.
bool bringsPictures(const QMimeData& source);

// The pictures `from` shows, added to `to` under the same names (they are named by content).
void carryPictures(const QTextDocument& from, QTextDocument& to);

// The sentence that says pictures were left out: which, how many, and what to do; every one of
// them counted, whatever its address (a mail's cid: picture beside a web picture among them).
QString leftOutSentence(const QStringList& addresses);

} // namespace rtf
