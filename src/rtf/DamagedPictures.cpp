/*
 * Judges whether stored pictures decode whole, and lists those of a document that do not.
 * storedPictureDamage reads a picture's bytes from its part's resources and judges them with
 * pictureDamage. It keeps each result for a content-named picture in one table shared by the whole
 * program and guarded by a mutex. damagedPictures walks the body, header and footer fragment by
 * fragment, then the fixed pictures, asking storedPictureDamage about each.
 */
#include "rtf/DamagedPictures.h"

#include "rtf/DocumentPictures.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

namespace rtf {

PictureDamage storedPictureDamage(const QTextDocument& part, const QString& name)
{
    // Named by content (addPicture), the same name is the same bytes: judged once.
    static QMutex mutex;
    // These statics are shared by every call on every thread; each read or write of the table
    // happens under the mutex.
    static QHash<QString, PictureDamage> judged;
    const bool named = name.startsWith(QLatin1String("orvpict:"));
    if (named) {
        // The lock is held only for the lookup, so decoding runs unlocked; two threads judging the
        // same name both insert the same result.
        const QMutexLocker lock(&mutex);
        if (const auto found = judged.constFind(name); found != judged.constEnd())
            return *found;
    }
    const QVariant resource = part.resource(QTextDocument::ImageResource, QUrl(name));
    // A resource that is missing or not held as bytes is counted as undamaged.
    if (resource.typeId() != QMetaType::QByteArray)
        return PictureDamage::None;
    const QByteArray bytes = resource.toByteArray();
    PictureDamage damage = pictureDamage(bytes);
    // Read another time, it may find room in the temporary folder or memory: no damage, nor judged so.
    if (damage == PictureDamage::NoRoomAside || damage == PictureDamage::UnwritableAside || damage == PictureDamage::NoMemory)
        return PictureDamage::None;
    // A file of a kind this program keeps whose header does not even give its size.
    if (damage == PictureDamage::None && pixelSize(bytes).isEmpty())
        damage = PictureDamage::Damaged;
    if (named) {
        const QMutexLocker lock(&mutex);
        judged.insert(name, damage);
    }
    return damage;
}

std::vector<DamagedPicture> damagedPictures(const Document& document)
{
    std::vector<DamagedPicture> found;
    // Null parts are skipped, so a document without a header or footer still lists its body's
    // pictures.
    const std::pair<const QTextDocument*, DamagedPicture::Part> parts[] = {
        {document.body.get(), DamagedPicture::Part::Body},
        {document.header.get(), DamagedPicture::Part::Header},
        {document.footer.get(), DamagedPicture::Part::Footer}};
    for (const auto& [part, which] : parts) {
        if (!part)
            continue;
        for (QTextBlock block = part->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.charFormat().isImageFormat())
                    continue;
                const PictureDamage damage = storedPictureDamage(*part, fragment.charFormat().toImageFormat().name());
                // A fragment of one image format can stand for several pictures: one at position
                // 10 with length 3 gives entries at 10, 11 and 12.
                if (damage != PictureDamage::None)
                    for (int i = 0; i < fragment.length(); ++i)
                        found.push_back({which, fragment.position() + i, damage});
            }
    }
    // A fixed picture's name is looked up in the body's resources, and its entry's position is its
    // index.
    for (size_t i = 0; i < document.fixedPictures.size(); ++i)
        if (const PictureDamage damage = storedPictureDamage(*document.body, document.fixedPictures[i].name);
            damage != PictureDamage::None)
            found.push_back({DamagedPicture::Part::Fixed, int(i), damage});
    return found;
}

} // namespace rtf
