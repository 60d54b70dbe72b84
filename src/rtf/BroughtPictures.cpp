#include "rtf/BroughtPictures.h"

#include "platform/Length.h"
#include "rtf/CopiedPictures.h"
#include "rtf/DecodedPictures.h"
#include "rtf/DocumentLimits.h"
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

#include <sys/stat.h>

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

// What tells one file from another however it is named: its device and its number there, which a
// symbolic link leads to and a hard link shares; its cleaned path where it cannot be looked at.
QString fileIdentity(const QString& path)
{
    struct stat facts {};
    if (::stat(QFile::encodeName(path).constData(), &facts) == 0)
        return QStringLiteral("%1:%2").arg(quint64(facts.st_dev)).arg(quint64(facts.st_ino));
    return path;
}

// The local files a file list names, each once where the list names it first: each goes through
// the door, which takes a picture and names what it refuses. A file named twice (a file manager's
// selection dragged with a file of it chosen again, or a link to it beside it) is the one picture,
// not two to count against the room. Addresses elsewhere are links, pasted as their words.
QStringList localFilesOf(const QMimeData& source)
{
    QStringList paths;
    if (!source.hasUrls())
        return paths;
    QSet<QString> named;
    for (const QUrl& url : source.urls())
        if (const QString path = QDir::cleanPath(localFileOf(url)); !path.isEmpty()) {
            if (const QString identity = fileIdentity(path); !named.contains(identity)) {
                named.insert(identity);
                paths << path;
            }
        }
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

// The pictures of a brought text met one at a time, in order, each where it stands now: after
// those before it were taken out or shown as the door made them. The characters taken out are
// kept here, so that no step counts positions by hand.
class PicturesInTurn {
public:
    explicit PicturesInTurn(QTextDocument& text) : m_text(text), m_pictures(standingPictures(text)) {}

    // Moves to the next picture; false past the last.
    bool next()
    {
        if (++m_at >= m_pictures.size())
            return false;
        m_picture = m_pictures[m_at];
        m_picture.position -= m_takenOut;
        return true;
    }
    const StandingPicture& picture() const { return m_picture; }

    void takeOut()
    {
        QTextCursor cursor(&m_text);
        cursor.setPosition(m_picture.position);
        cursor.setPosition(m_picture.position + m_picture.length, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        m_takenOut += m_picture.length;
    }
    void show(const QTextImageFormat& format)
    {
        m_picture.format = format;
        setPictureFormats(m_text, {m_picture});
    }

private:
    QTextDocument& m_text;
    std::vector<StandingPicture> m_pictures;
    StandingPicture m_picture;
    size_t m_at = size_t(-1);
    int m_takenOut = 0;
};

// The file name a refusal of the picture named `name` names: empty for a picture of the program's
// own copy and one that came without a file.
QString fileNameOf(const QTextDocument& brought, const QString& name)
{
    return copiedBytes(brought, name) ? QString() : sourceOf(brought, name).fileName;
}

// Pictures refused and taken out, said in the order they first stand in the brought text.
class RefusedInOrder {
public:
    explicit RefusedInOrder(const QTextDocument& brought)
    {
        for (const StandingPicture& picture : standingPictures(brought)) {
            const QString key = sameAs(picture.format);
            m_order.insert(key, m_order.value(key, m_order.size()));
        }
    }
    void add(const QString& key, RefusedPicture refused) { m_refused.push_back({m_order.value(key), std::move(refused)}); }
    std::vector<RefusedPicture> inOrder() &&
    {
        std::stable_sort(m_refused.begin(), m_refused.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<RefusedPicture> said;
        for (auto& [at, picture] : m_refused)
            said.push_back(std::move(picture));
        return said;
    }

private:
    QHash<QString, qsizetype> m_order; // where each picture first stands
    std::vector<std::pair<qsizetype, RefusedPicture>> m_refused;
};

// Takes out of `brought` the pictures the door refuses unread (a file that is no picture, one of
// more pixels than it reads), every place each stands, and names them: done before any is placed,
// so that the one picture beside them is placed as it would be alone.
void takeOutRefusedUnread(QTextDocument& brought, const Limits& limits, const QTextDocument* holder, RefusedInOrder& refused)
{
    QHash<QString, bool> refusedUnreadByKey;
    for (PicturesInTurn turn(brought); turn.next();) {
        const QString name = turn.picture().format.name();
        if (heldBy(holder, name))
            continue;
        const QString key = sameAs(turn.picture().format);
        auto judged = refusedUnreadByKey.find(key);
        if (judged == refusedUnreadByKey.end()) {
            const QString why = refusedUnread(brought, name, limits);
            judged = refusedUnreadByKey.insert(key, !why.isEmpty());
            if (!why.isEmpty())
                refused.add(key, {why, fileNameOf(brought, name), name});
        }
        if (*judged)
            turn.takeOut();
    }
}

// Whether `brought` holds one picture, standing once: placed as Insert > Picture places one, with
// its text around it.
bool isAlone(const QTextDocument& brought)
{
    const std::vector<StandingPicture> standing = standingPictures(brought);
    return standing.size() == 1 && standing.front().length == 1;
}

// What the door makes of a picture where it first stands: the picture made (none where it is taken
// out, every place it stands), a refusal to name, or a refusal that stops the bringing.
struct Decision {
    std::optional<Made> made;
    RefusedPicture refused; // taken out and named, the rest brought
    RefusedPicture stops;   // the bringing stops, nothing brought
};

// The door for each picture of a brought text, and the room the document has left for them.
struct Door {
    QTextDocument& brought;
    QSizeF area;
    const Limits& limits;
    const PicturePlacing& placing; // of the one picture brought
    bool alone;                    // one picture is brought, placed by `placing`
    const QTextDocument* holder;
    const Bringing& bringing;
    qint64 written = 0; // what the pictures that went in add to the written document

    Decision decide(const StandingPicture& picture, BroughtPictures& result) const
    {
        const QString name = picture.format.name();
        if (heldBy(holder, name)) {
            const qint64 bytes = holder->resource(QTextDocument::ImageResource, QUrl(name)).toByteArray().size();
            return {Made{picture.format, picturePixels(*holder, name), bytes}, {}, {}};
        }
        // Once a file passed the room, every file after it is left out unread.
        QString fileName = fileNameOf(brought, name);
        if (!result.noRoom.isEmpty() && !fileName.isEmpty()) {
            result.noRoom << fileName;
            return {};
        }
        const InsertedPicture made = throughTheDoor(brought, name, askedOf(picture.format), bringing.areaOf(name, area),
                                                    limits, alone ? placing : placingInTurn(picture.position), &fileName);
        if (!made.error.isEmpty()) {
            const RefusedPicture refused{made.error, fileName, name};
            return bringing.takeOutRefused ? Decision{std::nullopt, refused, {}} : Decision{std::nullopt, {}, refused};
        }
        if (!fileName.isEmpty()) {
            const bool pastPixels = result.pixels + made.pixels * picture.length > bringing.pixels;
            if (pastPixels || written + writtenPictureLength(made.bytes.size()) * picture.length > bringing.written) {
                result.noRoom << fileName;
                result.noRoomBy = pastPixels ? Limit::AllPicturePixels : Limit::DocumentBytes;
                return {};
            }
            result.files << fileName;
        }
        ++result.pictures;
        return {madeOf(brought, picture.format, made), {}, {}};
    }

    // Among others, each placed after those before it as they stand, at `position`.
    PicturePlacing placingInTurn(int position) const
    {
        if (!bringing.placingAt)
            return {};
        return [this, position](QSizeF fitted) { return bringing.placingAt(brought, position, fitted); };
    }

    // `made` counted as often as it stands, `times`.
    void count(const Made& made, int times, BroughtPictures& result)
    {
        result.pixels += made.pixels * times;
        result.bytes += made.bytes * times;
        written += writtenPictureLength(made.bytes) * times;
    }
};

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
    RefusedInOrder refused(brought);
    if (bringing.takeOutRefused)
        takeOutRefusedUnread(brought, limits, holder, refused);
    Door door{brought, area, limits, placing, isAlone(brought), holder, bringing};
    // Each picture is made or taken out where it first stands, and every time it stands again is
    // shown or taken out alike: the next is placed after those before it as they stand.
    QHash<QString, std::optional<Made>> decided;
    for (PicturesInTurn turn(brought); turn.next();) {
        const StandingPicture& picture = turn.picture();
        const QString key = sameAs(picture.format);
        if (!decided.contains(key)) {
            const Decision decision = door.decide(picture, result);
            if (!decision.stops.refusal.isEmpty()) {
                result.refusal = decision.stops.refusal;
                result.refusedName = decision.stops.fileName;
                result.refusedAs = decision.stops.as;
                return result;
            }
            if (!decision.refused.refusal.isEmpty())
                refused.add(key, decision.refused);
            decided.insert(key, decision.made);
        }
        const std::optional<Made>& made = decided[key];
        if (!made) {
            turn.takeOut();
            continue;
        }
        turn.show(made->format);
        door.count(*made, picture.length, result);
    }
    result.refused = std::move(refused).inOrder();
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
    // A web page's lengths held before the door lays the text out to place its pictures.
    holdToPage(brought, 0, brought.characterCount());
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
