// The form a paste takes a picture in where its owner offers it in several, as an image viewer on X
// does, converting to each only when asked: a photograph as its JPEG, which the viewer makes in a
// tenth of the time of its PNG and this program reads at the placed size; a picture small enough
// that its PNG is quick as its PNG, its transparency kept; a form the owner does not hand over
// passed by for the next. A picture offered but never handed over is refused as such, never said
// to be an address left on the internet.
#include "PicturePlaces.h"
#include "rtf/OfferedPictures.h"
#include "rtf/PictureFiles.h"
#include "support/PhotoFiles.h"

#include <QBuffer>
#include <QImageWriter>
#include <cmath>

namespace {

using namespace designertest;

// An owner holding one decoded picture, offering every form of `offered` and converting to the one
// asked for as it is asked, as Qt's and GTK's programs do; a form in `refused` it does not hand
// over. It notes each picture form asked for.
class ConvertingOwner : public QMimeData {
public:
    ConvertingOwner(QImage picture, QStringList offered, QStringList refused, QString html)
        : m_picture(std::move(picture)), m_offered(std::move(offered)), m_refused(std::move(refused)), m_html(std::move(html))
    {
    }
    QStringList formats() const override
    {
        return m_html.isEmpty() ? m_offered : m_offered + QStringList{QStringLiteral("text/html")};
    }
    bool hasFormat(const QString& type) const override { return formats().contains(type); }
    QStringList asked;

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override
    {
        if (type == QLatin1String("text/html"))
            return m_html.toUtf8();
        if (!m_offered.contains(type))
            return {};
        const_cast<ConvertingOwner*>(this)->asked << type;
        if (m_refused.contains(type))
            return QByteArray();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, type.mid(6).toUpper().toLatin1());
        writer.setCompression(1); // quick in the test; the form's choice does not hang on it
        writer.write(m_picture);
        return bytes;
    }

private:
    QImage m_picture;
    QStringList m_offered, m_refused;
    QString m_html;
};

class ViewerFormsTest : public PlacesTest {};

TEST_F(ViewerFormsTest, AViewersPictureIsTakenInTheFormThatIsQuickAndKeepsItsTransparency)
{
    const QString png = QStringLiteral("image/png"), jpeg = QStringLiteral("image/jpeg"), bmp = QStringLiteral("image/bmp");
    const QStringList viewer{png, bmp, jpeg, QStringLiteral("image/tiff")};
    const QStringList everyForm{jpeg, png, bmp, QStringLiteral("image/tiff")};
    // A photograph just past the pixels taken as PNG, and pictures well within them.
    const QImage photo = QImage::fromData(testsupport::photoJpeg(1800, 1200, 7));
    ASSERT_GT(qint64(photo.width()) * photo.height(), rtf::MostPixelsTakenAsPng);
    const QImage seeThrough = QImage::fromData(testsupport::offeredPixels(600, 800, "PNG", true, true));
    const QImage opaque = QImage::fromData(testsupport::offeredPixels(600, 800, "PNG", false));
    const QString web = QStringLiteral("<img src=\"https://photos.example.org/wedding/IMG_2041.jpg\">");
    const QString notHandedOver = QStringLiteral(
        "Cannot Insert image: the pasted picture. Error The clipboard offers the picture, but the program that copied "
        "it did not hand it over. Copy the picture there again and paste it, or save it to a file and use Insert > "
        "Picture with that file.");
    enum Stored { Jpeg, Png, Nothing };
    const struct {
        const char* what;
        QImage picture;
        QStringList offered;
        QStringList refused;
        QString html;
        QStringList asked;
        Stored stored;
        QString said;
    } cases[] = {
        {"a viewer's photograph: its JPEG alone", photo, viewer, {}, {}, {jpeg}, Jpeg, {}},
        {"a viewer's photograph with its address beside: its JPEG alone", photo, viewer, {}, web, {jpeg}, Jpeg, {}},
        {"a viewer's small picture with transparent pixels: its PNG, after the JPEG's size", seeThrough, viewer, {}, {},
         {jpeg, png}, Png, {}},
        {"a viewer's small opaque picture: its PNG, stored as a photograph", opaque, viewer, {}, {}, {jpeg, png}, Jpeg, {}},
        {"a photograph whose JPEG the owner does not hand over: its PNG", photo, viewer, {jpeg}, {}, {jpeg, png}, Jpeg, {}},
        {"a photograph offered as JPEG and BMP, the JPEG not handed over: the BMP", photo, {jpeg, bmp}, {jpeg}, {},
         {jpeg, bmp}, Jpeg, {}},
        {"a browser's one form, PNG", opaque, {png}, {}, web, {png}, Jpeg, {}},
        {"a phone's one form, JPEG", photo, {jpeg}, {}, {}, {jpeg}, Jpeg, {}},
        {"no form handed over: refused as such", photo, viewer, viewer, {}, everyForm, Nothing, notHandedOver},
        {"no form handed over, its address beside: refused as such, not as an address", photo, viewer, viewer, web,
         everyForm, Nothing, notHandedOver},
    };
    for (const auto& shape : cases) {
        SCOPED_TRACE(shape.what);
        dialogs.messages.clear();
        auto window = open(50, 1, 0);
        auto* owner = new ConvertingOwner(shape.picture, shape.offered, shape.refused, shape.html);
        paste(*window, owner);
        EXPECT_EQ(owner->asked.join(QLatin1Char(' ')).toStdString(), shape.asked.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('\n')).toStdString(), shape.said.toStdString());
        const QTextDocument& text = *window->editor().document();
        const std::vector<rtf::StandingPicture> standing = rtf::standingPictures(text);
        if (shape.stored == Nothing) {
            EXPECT_TRUE(standing.empty());
        } else {
            ASSERT_EQ(standing.size(), 1u);
            const QByteArray stored = rtf::pictureBytes(text, standing.front().format);
            EXPECT_EQ(rtf::pictureKind(stored), shape.stored == Png ? rtf::PictureKind::Png : rtf::PictureKind::Jpeg);
            const QSizeF placed = rtf::pictureSize(text, standing.front().format);
            EXPECT_EQ(placed.width() < placed.height(), shape.picture.width() < shape.picture.height()) << "as it stands";
            EXPECT_LE(rtf::pixelSize(stored).width(), std::ceil(placed.width() * 300 / 72) + 1);
            if (shape.stored == Png) {
                EXPECT_EQ(qAlpha(QImage::fromData(stored).pixel(0, 0)), 0) << "its transparent corner kept";
            }
        }
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

} // namespace
