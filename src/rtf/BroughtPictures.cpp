#include "rtf/BroughtPictures.h"

#include "platform/Length.h"
#include "rtf/DecodedPictures.h"
#include "rtf/DocumentPictures.h"
#include "rtf/RtfText.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <algorithm>
#include <optional>

namespace rtf {

namespace {

// The file formats a file list's picture is taken from: those Qt reads, and a phone's own that it
// does not, which the door then says how to save.
bool namesAPicture(const QString& path)
{
    static const QStringList unread = {QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("avif")};
    const QString suffix = QFileInfo(path).suffix().toLower();
    return unread.contains(suffix) || QImageReader::supportedImageFormats().contains(suffix.toLatin1());
}

// The local picture files a file list names.
QStringList pictureFilesOf(const QMimeData& source)
{
    QStringList paths;
    if (!source.hasUrls())
        return paths;
    for (const QUrl& url : source.urls())
        if (url.isLocalFile() && namesAPicture(url.toLocalFile()))
            paths << url.toLocalFile();
    return paths;
}

// The bytes of image data as its source offers them: a file's own (JPEG first, which keeps its
// orientation and its compression), else the image Qt made of it, as a PNG.
QByteArray imageDataOf(const QMimeData& source)
{
    for (const char* type : {"image/jpeg", "image/png", "image/gif", "image/bmp", "image/webp", "image/tiff"})
        if (source.hasFormat(QLatin1String(type)))
            if (QByteArray bytes = source.data(QLatin1String(type)); !bytes.isEmpty())
                return bytes;
    for (const QString& type : source.formats())
        if (type.startsWith(QLatin1String("image/")))
            if (QByteArray bytes = source.data(type); !bytes.isEmpty())
                return bytes;
    if (!source.hasImage())
        return {};
    const QImage image = qvariant_cast<QImage>(source.imageData());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        return {};
    return png;
}

bool holdsImageData(const QMimeData& source)
{
    if (source.hasImage())
        return true;
    const QStringList formats = source.formats();
    return std::any_of(formats.begin(), formats.end(), [](const QString& type) { return type.startsWith(QLatin1String("image/")); });
}

bool holdsHtmlPicture(const QMimeData& source)
{
    return source.hasHtml() && source.html().contains(QLatin1String("<img"), Qt::CaseInsensitive);
}

// Where a picture named `name` in brought text comes from: its bytes, held or read, or nothing
// when it is not at hand (on the internet, or at an address this program does not read).
struct Source {
    std::optional<QByteArray> bytes; // held, or decoded from the name itself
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
    if (url.isLocalFile() || (url.scheme().isEmpty() && QDir::isAbsolutePath(name))) {
        source.path = url.isLocalFile() ? url.toLocalFile() : name;
        source.fileName = QFileInfo(source.path).fileName();
        return source;
    }
    if (const QVariant held = brought.resource(QTextDocument::ImageResource, url); held.typeId() == QMetaType::QByteArray)
        source.bytes = held.toByteArray();
    return source;
}

// Whether `holder` holds the picture named `name` as a file's bytes: one that came in through
// the door already (a copy from the editor pasted back into it).
bool heldBy(const QTextDocument* holder, const QString& name)
{
    return holder && name.startsWith(QLatin1String("orvpict:"))
           && holder->resource(QTextDocument::ImageResource, QUrl(name)).typeId() == QMetaType::QByteArray;
}

// An address as a message shows it: a long one shortened in its middle.
QString shownAddress(const QString& address)
{
    constexpr qsizetype Most = 80;
    if (address.size() <= Most)
        return address;
    return address.left(Most / 2) + QStringLiteral("...") + address.right(Most / 2 - 3);
}

struct Standing {
    int position = 0;
    int length = 0;
    QTextImageFormat format;
};

} // namespace

QVariant BroughtDocument::loadResource(int, const QUrl&)
{
    return {};
}

BroughtPictures bringPictures(QTextDocument& brought, QSizeF area, const Limits& limits, const PicturePlacing& placing,
                              const QTextDocument* holder)
{
    BroughtPictures result;
    std::vector<Standing> standing;
    for (QTextBlock block = brought.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextFragment fragment = it.fragment(); fragment.charFormat().isImageFormat())
                standing.push_back({fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});
    // Placed on its page where one picture comes, alone as Insert > Picture places one or with text.
    const bool alone = standing.size() == 1 && standing[0].length == 1;
    // The same picture at the same size goes through the door once.
    QHash<QString, std::optional<QTextImageFormat>> made;
    std::vector<std::optional<QTextImageFormat>> becomes;
    for (const Standing& picture : standing) {
        const QString name = picture.format.name();
        const QSizeF asked(std::max(0.0, picture.format.width()), std::max(0.0, picture.format.height()));
        const QString key = name + QLatin1Char(' ') + QString::number(asked.width()) + QLatin1Char('x')
                            + QString::number(asked.height());
        if (const auto done = made.constFind(key); done != made.constEnd()) {
            becomes.push_back(*done);
            if (*done)
                result.pixels += picturePixels(heldBy(holder, name) ? *holder : brought, (*done)->name()) * picture.length;
            continue;
        }
        if (heldBy(holder, name)) {
            made.insert(key, picture.format);
            becomes.push_back(picture.format);
            result.pixels += picturePixels(*holder, name) * picture.length;
            continue;
        }
        const Source source = sourceOf(brought, name);
        if (!source.bytes && source.path.isEmpty()) {
            result.leftOut << name;
            made.insert(key, std::nullopt);
            becomes.push_back(std::nullopt);
            continue;
        }
        const PicturePlacing placed = alone ? placing : PicturePlacing();
        const InsertedPicture door = source.bytes ? insertedPicture(*source.bytes, area, limits, placed, asked)
                                                  : insertedPicture(source.path, area, limits, placed);
        if (!door.error.isEmpty()) {
            result.refusal = door.error;
            result.refusedName = source.fileName;
            return result;
        }
        QTextImageFormat format = picture.format;
        const QTextImageFormat stored = addPicture(brought, door.bytes, door.points);
        format.setName(stored.name());
        format.setWidth(stored.width());
        format.setHeight(stored.height());
        made.insert(key, format);
        becomes.push_back(format);
        result.pixels += door.pixels * picture.length;
        result.bytes += door.bytes.size();
        ++result.pictures;
    }
    // From the end, so that a picture taken out moves none still to be changed.
    QTextCursor cursor(&brought);
    cursor.beginEditBlock();
    for (size_t i = standing.size(); i-- > 0;) {
        cursor.setPosition(standing[i].position);
        cursor.setPosition(standing[i].position + standing[i].length, QTextCursor::KeepAnchor);
        if (becomes[i])
            cursor.setCharFormat(*becomes[i]);
        else
            cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    return result;
}

void readHtml(QTextDocument& brought, const QString& html)
{
    // A picture held in its data: source is taken out before the HTML is read, under a short name
    // of its own: the HTML reader takes a long attribute in a character at a time.
    QString shortened;
    qsizetype from = 0;
    int held = 0;
    for (qsizetype at = html.indexOf(QLatin1String("data:"), 0, Qt::CaseInsensitive); at > 0;
         at = html.indexOf(QLatin1String("data:"), at + 5, Qt::CaseInsensitive)) {
        const QChar quote = html.at(at - 1);
        if (quote != QLatin1Char('"') && quote != QLatin1Char('\''))
            continue;
        const qsizetype end = html.indexOf(quote, at);
        if (end < 0)
            break;
        const QString name = QStringLiteral("orvdata:%1").arg(++held);
        brought.addResource(QTextDocument::ImageResource, QUrl(name), *dataOf(html.mid(at, end - at)));
        shortened += QStringView(html).mid(from, at - from);
        shortened += name;
        from = end;
        at = end - 5;
    }
    shortened += QStringView(html).mid(from);
    BroughtDocument unfetched;
    const QTextDocumentFragment fragment = QTextDocumentFragment::fromHtml(shortened, &unfetched);
    QTextCursor cursor(&brought);
    cursor.insertFragment(fragment);
    // An image's size in HTML is in CSS pixels, 96 to the inch.
    constexpr double PointsPerPixel = 72.0 / Length::ScreenDotsPerInch;
    std::vector<std::pair<int, QTextImageFormat>> sized;
    for (QTextBlock block = brought.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (QTextImageFormat format = it.fragment().charFormat().toImageFormat();
                it.fragment().charFormat().isImageFormat() && (format.width() > 0 || format.height() > 0)
                && !format.name().startsWith(QLatin1String("orvpict:"))) {
                if (format.width() > 0)
                    format.setWidth(format.width() * PointsPerPixel);
                if (format.height() > 0)
                    format.setHeight(format.height() * PointsPerPixel);
                sized.emplace_back(it.fragment().position(), format);
            }
    for (const auto& [position, format] : sized) {
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
}

bool bringsPictures(const QMimeData& source)
{
    return holdsImageData(source) || !pictureFilesOf(source).isEmpty() || holdsHtmlPicture(source);
}

bool readPastedPictures(QTextDocument& brought, const QMimeData& source)
{
    QTextCursor cursor(&brought);
    const auto insert = [&cursor](const QString& name) {
        QTextImageFormat picture;
        picture.setName(name);
        cursor.insertImage(picture);
    };
    if (const QStringList paths = pictureFilesOf(source); !paths.isEmpty()) {
        for (const QString& path : paths)
            insert(QUrl::fromLocalFile(path).toString());
        return true;
    }
    // HTML first where it holds a picture: the text around it comes too.
    if (holdsHtmlPicture(source)) {
        readHtml(brought, source.html());
        return true;
    }
    if (!holdsImageData(source))
        return false;
    const QString name = QStringLiteral("orvpasted:picture");
    brought.addResource(QTextDocument::ImageResource, QUrl(name), imageDataOf(source));
    insert(name);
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
    QStringList shown;
    for (const QString& address : addresses)
        shown << shownAddress(address);
    const QString which = shown.join(QStringLiteral(", "));
    if (addresses.size() == 1)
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
