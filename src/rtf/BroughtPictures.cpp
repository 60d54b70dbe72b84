#include "rtf/BroughtPictures.h"

#include "platform/Length.h"
#include "rtf/CopiedPictures.h"
#include "rtf/DecodedPictures.h"
#include "rtf/DocumentPictures.h"
#include "rtf/OfferedPictures.h"
#include "rtf/PictureFacts.h"
#include "rtf/RtfText.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <algorithm>
#include <optional>

namespace rtf {

namespace {

// The name a paste's image data is held under in the brought text, until the door reads it.
const QString PastedName = QStringLiteral("orvpasted:picture");
// The name a paste's picture stands under where the clipboard offered image data but its owner
// did not hand any form of it over: said as such, never as an address left out.
const QString NotHandedOverName = QStringLiteral("orvpasted:nothanded");
// The prefix of the names the pictures of the program's own copy are held under, until the door
// names them by their content again.
const QString CopiedPrefix = QStringLiteral("orvcopied:");

// The local file a file: address names; "file://localhost/" names this computer's own, as
// "file:///" does. Empty for any other address.
QString localFileOf(QUrl url)
{
    if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0
        && url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        url.setHost(QString());
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// The local files a file list names, every one: each goes through the door, which takes a picture
// and names what it refuses. Addresses elsewhere are links, pasted as their words.
QStringList localFilesOf(const QMimeData& source)
{
    QStringList paths;
    if (!source.hasUrls())
        return paths;
    for (const QUrl& url : source.urls())
        if (const QString path = localFileOf(url); !path.isEmpty())
            paths << path;
    return paths;
}

bool holdsImageData(const QMimeData& source)
{
    if (source.hasImage())
        return true;
    const QStringList formats = source.formats();
    return std::any_of(formats.begin(), formats.end(), [](const QString& type) { return type.startsWith(QLatin1String("image/")); });
}

// The HTML a paste brings, in the form the editor reads text from: another Qt program's rich text
// before HTML, so that a picture it names comes through the door rather than in the text.
QString pastedHtml(const QMimeData& source)
{
    const QString richText = QStringLiteral("application/x-qrichtext");
    if (source.hasFormat(richText))
        return QString::fromUtf8(source.data(richText));
    return source.hasHtml() ? source.html() : QString();
}

bool holdsHtmlPicture(const QMimeData& source)
{
    return pastedHtml(source).contains(QLatin1String("<img"), Qt::CaseInsensitive);
}

// Where a picture named `name` in brought text comes from: its bytes, held or read, or nothing
// when it is not at hand (on the internet, or at an address this program does not read).
struct Source {
    std::optional<QByteArray> bytes; // held, or decoded from the name itself
    QImage image;                    // pasted image data that came as an image, not a file
    bool pasted = false;             // image data: pixels, counted once reduced
    QString path;                    // a local file to read
    QString fileName;                // for the message that may refuse it
};

// The data of a data: address, as base64 or percent-encoded; nullopt when it is none.
std::optional<QByteArray> dataOf(const QString& name)
{
    if (!name.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return std::nullopt;
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    if (comma < 0)
        return QByteArray();
    const QStringView header = QStringView(name).mid(5, comma - 5);
    const QByteArray payload = QStringView(name).mid(comma + 1).toLatin1();
    if (header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
        return QByteArray::fromBase64(payload);
    return QByteArray::fromPercentEncoding(payload);
}

Source sourceOf(const QTextDocument& brought, const QString& name)
{
    Source source;
    if ((source.bytes = dataOf(name)))
        return source;
    const QUrl url(name);
    if (const QString path = localFileOf(url); !path.isEmpty() || (url.scheme().isEmpty() && QDir::isAbsolutePath(name))) {
        source.path = path.isEmpty() ? name : path;
        source.fileName = QFileInfo(source.path).fileName();
        return source;
    }
    source.pasted = name == PastedName;
    const QVariant held = brought.resource(QTextDocument::ImageResource, url);
    if (held.typeId() == QMetaType::QByteArray)
        source.bytes = held.toByteArray();
    else if (source.pasted && held.typeId() == QMetaType::QImage)
        source.image = held.value<QImage>();
    return source;
}

// Whether `holder` holds the picture named `name` as a file's bytes: one that came in through
// the door already (a copy from the editor pasted back into it).
bool heldBy(const QTextDocument* holder, const QString& name)
{
    return holder && name.startsWith(QLatin1String("orvpict:"))
           && holder->resource(QTextDocument::ImageResource, QUrl(name)).typeId() == QMetaType::QByteArray;
}

// Where the source of an image of HTML stands: the value of an <img> tag's src attribute, without
// its quotes.
struct ImageSource {
    qsizetype from = 0;
    qsizetype to = 0;
};

// The sources of the images of `html`, in order, read as a browser reads a tag's attributes.
std::vector<ImageSource> imageSourcesOf(const QString& html)
{
    std::vector<ImageSource> sources;
    const qsizetype size = html.size();
    const auto endsName = [&html](qsizetype at) {
        const QChar c = html.at(at);
        return c.isSpace() || c == QLatin1Char('=') || c == QLatin1Char('>') || c == QLatin1Char('/');
    };
    for (qsizetype at = html.indexOf(QLatin1String("<img"), 0, Qt::CaseInsensitive); at >= 0;
         at = html.indexOf(QLatin1String("<img"), at, Qt::CaseInsensitive)) {
        at += 4;
        if (at < size && !endsName(at))
            continue; // another tag's name that begins so
        while (at < size && html.at(at) != QLatin1Char('>')) {
            if (html.at(at).isSpace() || html.at(at) == QLatin1Char('/')) {
                ++at;
                continue;
            }
            const qsizetype nameFrom = at;
            while (at < size && !endsName(at))
                ++at;
            const QStringView name = QStringView(html).mid(nameFrom, at - nameFrom);
            while (at < size && html.at(at).isSpace())
                ++at;
            if (at >= size || html.at(at) != QLatin1Char('='))
                continue; // an attribute without a value
            ++at;
            while (at < size && html.at(at).isSpace())
                ++at;
            ImageSource value{at, at};
            if (at < size && (html.at(at) == QLatin1Char('"') || html.at(at) == QLatin1Char('\''))) {
                value.from = at + 1;
                value.to = html.indexOf(html.at(at), value.from);
                if (value.to < 0)
                    return sources; // a quote never closed: the rest is no tag
                at = value.to + 1;
            } else {
                while (at < size && !html.at(at).isSpace() && html.at(at) != QLatin1Char('>'))
                    ++at;
                value.to = at;
            }
            if (name.compare(QLatin1String("src"), Qt::CaseInsensitive) == 0)
                sources.push_back(value);
        }
    }
    return sources;
}

// An address as a message shows it: a long one shortened in its middle.
QString shownAddress(const QString& address)
{
    constexpr qsizetype Most = 80;
    if (address.size() <= Most)
        return address;
    return address.left(Most / 2) + QStringLiteral("...") + address.right(Most / 2 - 3);
}

// The bytes of a picture that came with the program's own copy of a piece, under the name
// readPastedPictures gave it; nullopt for any other picture.
std::optional<QByteArray> copiedBytes(const QTextDocument& brought, const QString& name)
{
    if (!name.startsWith(CopiedPrefix))
        return std::nullopt;
    const QVariant held = brought.resource(QTextDocument::ImageResource, QUrl(name));
    if (held.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return held.toByteArray();
}

// Whether the picture named `name` in brought text is held by no form of the paste: an address on
// the internet, or a name that came without its picture.
bool unheld(const QTextDocument& brought, const QString& name)
{
    if (name.startsWith(CopiedPrefix) || name == NotHandedOverName)
        return false;
    const Source source = sourceOf(brought, name);
    return !source.bytes && source.image.isNull() && source.path.isEmpty();
}

// The name a picture of the program's own copy, named `name` there, is held under until the door
// takes it.
QString copiedName(const QString& name)
{
    return CopiedPrefix + name.mid(name.indexOf(QLatin1Char(':')) + 1);
}

// Where `brought` holds one picture and it is held by no form (an address on the internet), the
// image data of `source` stands in for it, at the size the text gives it. Where the owner hands no
// form of it over, the picture is refused as not handed over: it was offered, not left on the web.
void putImageDataForItsAddress(QTextDocument& brought, const QMimeData& source)
{
    std::vector<StandingPicture> pictures = standingPictures(brought);
    if (pictures.size() != 1 || pictures.front().length != 1 || !unheld(brought, pictures.front().format.name()))
        return;
    const QVariant data = offeredPicture(source).data;
    if (data.isValid())
        brought.addResource(QTextDocument::ImageResource, QUrl(PastedName), data);
    pictures.front().format.setName(data.isValid() ? PastedName : NotHandedOverName);
    setPictureFormats(brought, pictures);
}

// A picture's size in brought text, in points: the size it is asked to show at, a side not given 0.
QSizeF askedOf(const QTextImageFormat& format)
{
    return QSizeF(std::max(0.0, format.width()), std::max(0.0, format.height()));
}

// The same picture asked at the same size goes through the door once.
QString sameAs(const QTextImageFormat& format)
{
    const QSizeF asked = askedOf(format);
    return format.name() + QLatin1Char(' ') + QString::number(asked.width()) + QLatin1Char('x') + QString::number(asked.height());
}

// Why the door refuses the picture named `name` in brought text before decoding it (refusalUnread),
// read as far as that needs: a file's first megabyte, the whole of it only where that does not
// tell its size; empty when the door goes on to decode it.
QString refusedUnread(const QTextDocument& brought, const QString& name, const Limits& limits)
{
    if (const std::optional<QByteArray> copied = copiedBytes(brought, name))
        return refusalUnread(pictureFacts(*copied, PictureOrigin::OwnCopy), limits);
    const Source source = sourceOf(brought, name);
    if (!source.image.isNull())
        return refusalUnread(pictureFacts(source.image), limits);
    if (source.bytes)
        return refusalUnread(pictureFacts(*source.bytes, source.pasted ? PictureOrigin::ImageData : PictureOrigin::File), limits);
    QFile file(source.path);
    if (!file.open(QIODevice::ReadOnly))
        return {}; // said by the door
    if (QString refused = refusalPast(Limit::ReadPictureBytes, file.size(), limits); !refused.isEmpty())
        return refused;
    QByteArray bytes = file.read(qint64(1) << 20);
    PictureFacts facts = pictureFacts(bytes, PictureOrigin::File);
    if (facts.pixels().isEmpty() && !file.atEnd()) {
        bytes += file.readAll();
        facts = pictureFacts(bytes, PictureOrigin::File);
    }
    return refusalUnread(facts, limits);
}

// Takes out of `brought` the pictures no form holds, and gives their addresses, each picture once.
// Done first, so that placing the rest tries what goes in: an address among the text does not make
// its one held picture a picture among others.
QStringList leaveOutUnheld(QTextDocument& brought, const QTextDocument* holder)
{
    QStringList leftOut;
    const std::vector<StandingPicture> offered = standingPictures(brought);
    QSet<QString> said;
    std::vector<const StandingPicture*> unheldOnes;
    for (const StandingPicture& picture : offered) {
        const QString name = picture.format.name();
        if (heldBy(holder, name) || !unheld(brought, name))
            continue;
        unheldOnes.push_back(&picture);
        if (const QString key = sameAs(picture.format); !said.contains(key)) {
            said.insert(key);
            leftOut << name;
        }
    }
    QTextCursor cursor(&brought);
    cursor.beginEditBlock();
    for (auto it = unheldOnes.rbegin(); it != unheldOnes.rend(); ++it) {
        cursor.setPosition((*it)->position);
        cursor.setPosition((*it)->position + (*it)->length, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    return leftOut;
}

// The picture named `name` in brought text put through the door every picture goes through: a
// file read there, any other picture's facts read once here from the bytes it came with.
InsertedPicture throughTheDoor(const QTextDocument& brought, const QString& name, QSizeF asked, QSizeF area,
                               const Limits& limits, const PicturePlacing& placing, QString* fileName)
{
    if (const std::optional<QByteArray> copied = copiedBytes(brought, name))
        return insertedPicture(pictureFacts(*copied, PictureOrigin::OwnCopy), area, limits, placing, asked);
    if (name == NotHandedOverName) {
        InsertedPicture refused;
        refused.error = rtfText(QT_TRANSLATE_NOOP("rtf", "The clipboard offers the picture, but the program that copied "
                                                          "it did not hand it over. Copy the picture there again and "
                                                          "paste it, or save it to a file and use Insert > Picture with "
                                                          "that file"));
        return refused;
    }
    const Source source = sourceOf(brought, name);
    *fileName = source.fileName;
    if (!source.image.isNull())
        return insertedPicture(pictureFacts(source.image), area, limits, placing, asked);
    if (source.bytes)
        return insertedPicture(pictureFacts(*source.bytes, source.pasted ? PictureOrigin::ImageData : PictureOrigin::File),
                               area, limits, placing, asked);
    return insertedPicture(source.path, area, limits, placing);
}

// A picture the door made, as it stands in the text and as it is counted: its pixels and its
// stored bytes, which the document writes again wherever it stands.
struct Made {
    QTextImageFormat format;
    qint64 pixels = 0;
    qint64 bytes = 0;
};

// `brought`'s format `format` showing the picture the door made of it, added to `brought`'s resources.
Made madeOf(QTextDocument& brought, QTextImageFormat format, const InsertedPicture& door)
{
    const QTextImageFormat stored = addPicture(brought, door.bytes, door.points);
    format.setName(stored.name());
    format.setWidth(stored.width());
    format.setHeight(stored.height());
    return {format, door.pixels, door.bytes.size()};
}

} // namespace

QVariant BroughtDocument::loadResource(int, const QUrl&)
{
    return {};
}

std::vector<StandingPicture> standingPictures(const QTextDocument& text)
{
    std::vector<StandingPicture> standing;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextFragment fragment = it.fragment(); fragment.charFormat().isImageFormat())
                standing.push_back({fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});
    return standing;
}

void setPictureFormats(QTextDocument& text, const std::vector<StandingPicture>& pictures)
{
    QTextCursor cursor(&text);
    cursor.beginEditBlock();
    for (const StandingPicture& picture : pictures) {
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + picture.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
    }
    cursor.endEditBlock();
}

qint64 writtenPictureLength(qint64 bytes)
{
    return bytes * 2 + bytes / 64 + 256;
}

BroughtPictures bringPictures(QTextDocument& brought, QSizeF area, const Limits& limits, const PicturePlacing& placing,
                              const QTextDocument* holder, const Bringing& bringing)
{
    BroughtPictures result;
    result.leftOut = leaveOutUnheld(brought, holder);
    std::vector<StandingPicture> standing = standingPictures(brought);
    QHash<QString, qsizetype> order; // where each picture first stands, for naming the refused in order
    for (const StandingPicture& picture : standing)
        order.insert(sameAs(picture.format), order.value(sameAs(picture.format), order.size()));
    std::vector<std::pair<qsizetype, RefusedPicture>> refused;
    // Pictures the door refuses unread (a file that is no picture, one of more pixels than it reads)
    // are refused and taken out first, so that the one picture beside them is placed as it would be
    // alone.
    if (bringing.takeOutRefused) {
        std::vector<StandingPicture> unread;
        QSet<QString> unreadKeys;
        for (const StandingPicture& picture : standing) {
            const QString key = sameAs(picture.format);
            if (heldBy(holder, picture.format.name()))
                continue;
            if (!unreadKeys.contains(key)) {
                const QString why = refusedUnread(brought, picture.format.name(), limits);
                if (why.isEmpty())
                    continue;
                unreadKeys.insert(key);
                const QString fileName = copiedBytes(brought, picture.format.name()) ? QString()
                                                                                      : sourceOf(brought, picture.format.name()).fileName;
                refused.push_back({order.value(key), {why, fileName, picture.format.name()}});
            }
            unread.push_back(picture);
        }
        QTextCursor cursor(&brought);
        cursor.beginEditBlock();
        for (auto it = unread.rbegin(); it != unread.rend(); ++it) {
            if (!unreadKeys.contains(sameAs(it->format)))
                continue;
            cursor.setPosition(it->position);
            cursor.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        cursor.endEditBlock();
        standing = standingPictures(brought);
    }
    // Placed on its page where one picture goes in, alone as Insert > Picture places one or with
    // its text: the text is tried with it, so what it keeps on the page keeps the picture there too.
    const bool alone = standing.size() == 1 && standing[0].length == 1;
    QHash<QString, Made> made;
    QSet<QString> takenOut; // keys of pictures refused or left out, every place they stand
    qint64 written = 0;     // what the pictures that went in add to the written document
    int shift = 0;          // the characters taken out before the picture in hand
    // Each picture takes its place as it is made, and one left out leaves at once, so that the next
    // is placed after those before it as they stand.
    const auto takeOut = [&](const StandingPicture& picture) {
        QTextCursor cursor(&brought);
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + picture.length, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        shift += picture.length;
    };
    for (StandingPicture& picture : standing) {
        picture.position -= shift;
        const QString name = picture.format.name();
        const QString key = sameAs(picture.format);
        if (takenOut.contains(key)) {
            takeOut(picture);
            continue;
        }
        if (const auto done = made.constFind(key); done != made.constEnd()) {
            picture.format = done->format;
            setPictureFormats(brought, {picture});
        } else if (heldBy(holder, name)) {
            const qint64 bytes = holder->resource(QTextDocument::ImageResource, QUrl(name)).toByteArray().size();
            made.insert(key, {picture.format, picturePixels(*holder, name), bytes});
        } else {
            // Once a file passed the room, every file after it is left out unread.
            QString fileName = copiedBytes(brought, name) ? QString() : sourceOf(brought, name).fileName;
            if (!result.noRoom.isEmpty() && !fileName.isEmpty()) {
                result.noRoom << fileName;
                takenOut.insert(key);
                takeOut(picture);
                continue;
            }
            // Alone, by the placing of one picture; among others, each after those before it.
            const int at = picture.position;
            const PicturePlacing inTurn = !bringing.placingAt ? PicturePlacing()
                                          : PicturePlacing([&brought, &bringing, at](QSizeF fitted) {
                                                return bringing.placingAt(brought, at, fitted);
                                            });
            const InsertedPicture door = throughTheDoor(brought, name, askedOf(picture.format), bringing.areaOf(name, area),
                                                        limits, alone ? placing : inTurn, &fileName);
            if (!door.error.isEmpty()) {
                if (!bringing.takeOutRefused) {
                    result.refusal = door.error;
                    result.refusedName = fileName;
                    result.refusedAs = name;
                    return result;
                }
                refused.push_back({order.value(key), {door.error, fileName, name}});
                takenOut.insert(key);
                takeOut(picture);
                continue;
            }
            const qint64 adds = writtenPictureLength(door.bytes.size()) * picture.length;
            const bool pastPixels = result.pixels + door.pixels * picture.length > bringing.pixels;
            if (!fileName.isEmpty() && (pastPixels || written + adds > bringing.written)) {
                result.noRoom << fileName;
                result.noRoomBy = pastPixels ? Limit::AllPicturePixels : Limit::DocumentBytes;
                takenOut.insert(key);
                takeOut(picture);
                continue;
            }
            picture.format = made.insert(key, madeOf(brought, picture.format, door))->format;
            setPictureFormats(brought, {picture});
            ++result.pictures;
            if (!fileName.isEmpty())
                result.files << fileName;
        }
        result.pixels += made.value(key).pixels * picture.length;
        result.bytes += made.value(key).bytes * picture.length;
        written += writtenPictureLength(made.value(key).bytes) * picture.length;
    }
    std::stable_sort(refused.begin(), refused.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [at, picture] : refused)
        result.refused.push_back(std::move(picture));
    return result;
}

void readHtml(QTextDocument& brought, const QString& html)
{
    // A picture held in its data: source is taken out before the HTML is read, under a short name
    // of its own: the HTML reader takes a long attribute in a character at a time. Only an image's
    // source: the same letters in words, in other attributes and in links stay as they came.
    QString shortened;
    qsizetype from = 0;
    int held = 0;
    for (const ImageSource& source : imageSourcesOf(html)) {
        const QStringView value = QStringView(html).mid(source.from, source.to - source.from);
        if (!value.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
            continue;
        const QString name = QStringLiteral("orvdata:%1").arg(++held);
        brought.addResource(QTextDocument::ImageResource, QUrl(name), *dataOf(value.toString()));
        shortened += QStringView(html).mid(from, source.from - from);
        shortened += name;
        from = source.to;
    }
    shortened += QStringView(html).mid(from);
    BroughtDocument unfetched;
    const QTextDocumentFragment fragment = QTextDocumentFragment::fromHtml(shortened, &unfetched);
    QTextCursor(&brought).insertFragment(fragment);
    // An image's size in HTML is in CSS pixels, 96 to the inch.
    constexpr double PointsPerPixel = 72.0 / Length::ScreenDotsPerInch;
    // A picture named by its content comes from this program's own copy, sized in points already.
    std::vector<StandingPicture> pictures = standingPictures(brought);
    for (StandingPicture& picture : pictures) {
        QTextImageFormat& format = picture.format;
        if (format.name().startsWith(QLatin1String("orvpict:")))
            continue;
        if (format.width() > 0)
            format.setWidth(format.width() * PointsPerPixel);
        if (format.height() > 0)
            format.setHeight(format.height() * PointsPerPixel);
    }
    setPictureFormats(brought, pictures);
}

bool bringsPictures(const QMimeData& source)
{
    return source.hasFormat(QLatin1String(OwnCopyFormat)) || holdsImageData(source) || !localFilesOf(source).isEmpty()
           || holdsHtmlPicture(source);
}

bool readPastedPictures(QTextDocument& brought, const QMimeData& source)
{
    QTextCursor cursor(&brought);
    const auto insert = [&cursor](const QString& name) {
        QTextImageFormat picture;
        picture.setName(name);
        cursor.insertImage(picture);
    };
    // The program's own copy of a piece holds its pictures' bytes: taken before every other form,
    // whose pictures are only names of this program's.
    if (const std::optional<OwnCopy> copy = ownCopyOf(source); copy && !copy->pictures.isEmpty()) {
        for (auto it = copy->pictures.cbegin(); it != copy->pictures.cend(); ++it)
            brought.addResource(QTextDocument::ImageResource, QUrl(copiedName(it.key())), it.value());
        readHtml(brought, copy->html);
        std::vector<StandingPicture> pictures = standingPictures(brought);
        for (StandingPicture& picture : pictures)
            if (copy->pictures.contains(picture.format.name()))
                picture.format.setName(copiedName(picture.format.name()));
        setPictureFormats(brought, pictures);
        return true;
    }
    // Every file of a file list, in its order; a file the door cannot take is refused by name.
    if (const QStringList paths = localFilesOf(source); !paths.isEmpty()) {
        for (const QString& path : paths)
            insert(QUrl::fromLocalFile(path).toString());
        return true;
    }
    // HTML first where it holds a picture: the text around it comes too. Where its one picture is
    // an address the program does not fetch, the image data beside it (a browser's Copy Image)
    // holds that picture.
    if (holdsHtmlPicture(source)) {
        readHtml(brought, pastedHtml(source));
        if (holdsImageData(source))
            putImageDataForItsAddress(brought, source);
        return true;
    }
    if (!holdsImageData(source))
        return false;
    const QVariant data = offeredPicture(source).data;
    if (data.isValid())
        brought.addResource(QTextDocument::ImageResource, QUrl(PastedName), data);
    insert(data.isValid() ? PastedName : NotHandedOverName);
    return true;
}

void carryPictures(const QTextDocument& from, QTextDocument& to)
{
    for (QTextBlock block = from.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            if (const QVariant held = from.resource(QTextDocument::ImageResource, name); held.isValid())
                to.addResource(QTextDocument::ImageResource, name, held);
        }
}

QString leftOutSentence(const QStringList& addresses)
{
    // Only an address on the internet tells the user which picture; a name of this program's own
    // or of the program the paste came from does not.
    QStringList shown;
    for (const QString& address : addresses)
        if (const QString scheme = QUrl(address).scheme().toLower();
            scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp"))
            shown << shownAddress(address);
    if (shown.isEmpty())
        return addresses.size() == 1
                   ? rtfText(QT_TRANSLATE_NOOP("rtf", "A picture was left out: what was pasted names it but does not "
                                                      "hold it. Copy the picture again where it is shown, or save it to "
                                                      "a file and use Insert > Picture with that file."))
                   : rtfText(QT_TRANSLATE_NOOP("rtf", "%1 pictures were left out: what was pasted names them but does "
                                                      "not hold them. Copy the pictures again where they are shown, or "
                                                      "save each to a file and use Insert > Picture with that file."))
                         .arg(addresses.size());
    const QString which = shown.join(QStringLiteral(", "));
    if (const qsizetype unnamed = addresses.size() - shown.size(); unnamed > 0)
        return rtfText(QT_TRANSLATE_NOOP("rtf", "%1 pictures were left out: %2 from %3, as this program does not fetch "
                                                "pictures from the internet or other programs, and %4 that what was "
                                                "pasted names but does not hold. Save each picture to a file (in a "
                                                "browser: right-click it, Save Image As), then use Insert > Picture "
                                                "with that file."))
            .arg(QString::number(addresses.size()),
                 shown.size() == 1 ? rtfText(QT_TRANSLATE_NOOP("rtf", "the one")) : rtfText(QT_TRANSLATE_NOOP("rtf", "the ones")),
                 which,
                 unnamed == 1 ? rtfText(QT_TRANSLATE_NOOP("rtf", "one more"))
                              : rtfText(QT_TRANSLATE_NOOP("rtf", "%1 more")).arg(unnamed));
    if (shown.size() == 1)
        return rtfText(QT_TRANSLATE_NOOP("rtf", "The picture from %1 was left out: this program does not fetch "
                                                "pictures from the internet or other programs. Save the picture to a "
                                                "file (in a browser: right-click it, Save Image As), then use Insert > "
                                                "Picture with that file."))
            .arg(which);
    return rtfText(QT_TRANSLATE_NOOP("rtf", "The pictures from %1 were left out: this program does not fetch pictures "
                                            "from the internet or other programs. Save each picture to a file (in a "
                                            "browser: right-click it, Save Image As), then use Insert > Picture with "
                                            "that file."))
        .arg(which);
}

} // namespace rtf
