/*
 * Builds what a copy puts on the clipboard, and reads the program's own form back from a paste.
 * CopiedText copies the selection into a document of its own, stores each picture again under the
 * name its bytes give it, and keeps those bytes by name. retrieveData makes each form the first
 * time it is asked for and keeps it in m_made. The own form is a data stream of a version, the
 * HTML and then name and byte pairs, which ownCopyOf reads back in the same order. The HTML and
 * OpenDocument forms both start from forOtherPrograms, which turns picture sizes from points into
 * screen pixels.
 */
#include "rtf/CopiedPictures.h"

#include "platform/Length.h"
#include "rtf/BroughtPictures.h"
#include "rtf/DocumentPictures.h"

#include <QBuffer>
#include <QDataStream>
#include <QTextCursor>
#include <QTextDocumentWriter>
#include <QUrl>

namespace rtf {

namespace {

// Written first, so ownCopyOf turns away a stream laid out any other way as no copy at all.
constexpr quint32 OwnCopyVersion = 1;
// More pictures than any piece holds: a count past it is no copy of one.
constexpr quint32 MostCopiedPictures = 100000;
// Writer and reader both set this version, so QString and QByteArray are encoded the same way on
// both sides.
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;

const QString HtmlFormat = QStringLiteral("text/html");
const QString OpenDocumentFormat = QStringLiteral("application/vnd.oasis.opendocument.text");
const QString PlainFormat = QStringLiteral("text/plain");

} // namespace

std::optional<OwnCopy> ownCopyOf(const QMimeData& source)
{
    const QString type = QLatin1String(OwnCopyFormat);
    if (!source.hasFormat(type))
        return std::nullopt;
    QDataStream in(source.data(type));
    in.setVersion(StreamVersion);
    quint32 version = 0;
    quint32 count = 0;
    OwnCopy copy;
    in >> version >> copy.html >> count;
    // The status check catches a stream cut short, and the bound stops a damaged count from
    // driving a long loop.
    if (in.status() != QDataStream::Ok || version != OwnCopyVersion || count > MostCopiedPictures)
        return std::nullopt;
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        QByteArray bytes;
        in >> name >> bytes;
        // A stream that ends partway through the pictures gives no copy, rather than a copy that
        // is missing some of its pictures.
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        const PictureKind kind = pictureKind(bytes);
        if ((kind == PictureKind::Png || kind == PictureKind::Jpeg) && name == contentName(bytes))
            copy.pictures.insert(name, bytes);
    }
    return copy;
}

CopiedText::CopiedText(const QTextCursor& selection)
    : m_fragment(selection), m_copy(std::make_unique<QTextDocument>())
{
    // The copy is a new document, so its pictures can be renamed without touching the piece; until
    // then their names still resolve in the piece's document `from`.
    QTextCursor(m_copy.get()).insertFragment(m_fragment);
    // Each picture under the name its bytes give it, whatever the piece held it under.
    const QTextDocument& from = *selection.document();
    std::vector<StandingPicture> pictures = standingPictures(*m_copy);
    for (StandingPicture& picture : pictures) {
        const QByteArray bytes = pictureBytes(from, picture.format);
        if (bytes.isEmpty())
            continue;
        // The size comes from the piece and is written into the format in points, so a paste shows
        // the picture at the size it stood.
        const QSizeF size = pictureSize(from, picture.format);
        const QTextImageFormat stored = addPicture(*m_copy, bytes, size);
        if (!stored.isValid())
            continue;
        picture.format.setName(stored.name());
        picture.format.setWidth(size.width());
        picture.format.setHeight(size.height());
        // Keeps the bytes as the copy holds them under the new name, which is the name the own
        // form pairs them with.
        m_pictures.insert(stored.name(), pictureBytes(*m_copy, stored));
    }
    setPictureFormats(*m_copy, pictures);
}

CopiedText::~CopiedText() = default;

QStringList CopiedText::formats() const
{
    return {QLatin1String(OwnCopyFormat), HtmlFormat, OpenDocumentFormat, PlainFormat};
}

bool CopiedText::hasFormat(const QString& type) const
{
    return formats().contains(type);
}

std::unique_ptr<QTextDocument> CopiedText::forOtherPrograms() const
{
    std::unique_ptr<QTextDocument> text(m_copy->clone());
    carryPictures(*m_copy, *text);
    std::vector<StandingPicture> pictures = standingPictures(*text);
    // Points are 1/72 of an inch, so at 96 dots to the inch a picture 72 points wide becomes 96
    // pixels wide.
    const double pixelsPerPoint = Length::ScreenDotsPerInch / 72.0;
    for (StandingPicture& picture : pictures) {
        picture.format.setWidth(picture.format.width() * pixelsPerPoint);
        picture.format.setHeight(picture.format.height() * pixelsPerPoint);
    }
    setPictureFormats(*text, pictures);
    return text;
}

QVariant CopiedText::retrieveData(const QString& type, QMetaType preferred) const
{
    // A picture has no letters: the character that holds its place would paste into a mail as a box.
    if (type == PlainFormat)
        return m_fragment.toPlainText().remove(QChar::ObjectReplacementCharacter);
    // A form already made is handed back as it is, so repeated requests do not write it again.
    if (const auto made = m_made.constFind(type); made != m_made.cend())
        return *made;
    QByteArray bytes;
    if (type == QLatin1String(OwnCopyFormat)) {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(StreamVersion);
        // Order: version, HTML, picture count, then each name with its bytes, the order ownCopyOf
        // reads.
        out << OwnCopyVersion << QTextDocumentFragment(m_copy.get()).toHtml() << quint32(m_pictures.size());
        for (auto it = m_pictures.cbegin(); it != m_pictures.cend(); ++it)
            out << it.key() << it.value();
    } else if (type == HtmlFormat) {
        // Each picture held in its source, as a browser or an office program reads it. Written as
        // a fragment: a whole document's HTML gives its words the copy's default font.
        QString html = QTextDocumentFragment(forOtherPrograms().get()).toHtml();
        // Each quoted content name in the HTML becomes a data: source holding the picture's bytes
        // in base64 under its kind's MIME type.
        for (auto it = m_pictures.cbegin(); it != m_pictures.cend(); ++it)
            html.replace(QLatin1Char('"') + it.key() + QLatin1Char('"'),
                         QStringLiteral("\"data:%1;base64,%2\"")
                             .arg(mimeType(pictureKind(it.value())), QString::fromLatin1(it.value().toBase64())));
        bytes = html.toUtf8();
    } else if (type == OpenDocumentFormat) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The writer takes the pictures from the clone's resources, which carryPictures filled.
        QTextDocumentWriter(&buffer, "ODF").write(forOtherPrograms().get());
    } else {
        return QMimeData::retrieveData(type, preferred);
    }
    // The plain form is built anew on each request and never stored here.
    m_made.insert(type, bytes);
    return bytes;
}

} // namespace rtf
