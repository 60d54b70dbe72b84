/*
 * Turns a document into HTML whose pictures carry their own bytes. It works on a clone, first
 * collects the place and format of each image fragment, then gives each one a data: URL as its
 * name and its size in points as its width and height. Fragments already named by a data: URL keep
 * their format.
 */
#include "rtf/EngineHtml.h"

#include "rtf/DocumentPictures.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <map>
#include <memory>

namespace stationery::rtf {

QString engineHtml(const QTextDocument& document)
{
    std::unique_ptr<QTextDocument> copy(document.clone());
    struct Picture {
        int position;
        int length;
        QTextImageFormat format;
    };
    // Places are gathered before any format changes, so the fragment walk never runs over a
    // document being edited.
    std::vector<Picture> pictures;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextFragment fragment = it.fragment(); fragment.charFormat().isImageFormat())
                pictures.push_back({fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});

    std::map<QString, QString> urls;
    for (Picture& picture : pictures) {
        QTextImageFormat& format = picture.format;
        if (format.name().startsWith(QLatin1String("data:")))
            continue;
        // One URL per resource name, so a picture shown several times is encoded once. A name
        // without bytes leaves an empty entry, and each of its fragments is skipped.
        QString& url = urls[format.name()];
        if (url.isEmpty()) {
            const QByteArray bytes = pictureBytes(*copy, format);
            if (bytes.isEmpty())
                continue;
            url = QStringLiteral("data:%1;base64,").arg(mimeType(pictureKind(bytes))) + QString::fromLatin1(bytes.toBase64());
        }
        // Taken before the name changes, while the format still names the clone's resource.
        const QSizeF size = pictureSize(*copy, format);
        format.setName(url);
        format.setWidth(size.width());
        format.setHeight(size.height());
        QTextCursor cursor(copy.get());
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + picture.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    return copy->toHtml();
}

} // namespace stationery::rtf
