// What the designer brings in from outside: text and RTF files, and pictures.
#include "stationery/frmStationeryDesign.h"

#include "guests/DelimitedText.h"
#include "platform/DialogSeam.h"
#include "platform/Length.h"
#include "platform/WaitCursor.h"
#include "stationery/PagedTextEdit.h"
#include "rtf/DecodedPictures.h"
#include "rtf/DocumentLimits.h"
#include "rtf/DocumentPictures.h"
#include "rtf/RtfPicture.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfReader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFormat>


namespace {

// The whole file, or none when it cannot be read or is larger than a document may be.
std::optional<QByteArray> fileBytes(const QString& path, qsizetype most)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > most)
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// A file's bytes mapped rather than read, so a reader that stops at a limit brings in no more of
// the file than it looked at; read whole where the file cannot be mapped.
class MappedFile {
public:
    explicit MappedFile(const QString& path) : m_file(path) {}
    bool open() { return m_file.open(QIODevice::ReadOnly); }
    qsizetype size() const { return m_file.size(); }
    std::optional<QByteArrayView> bytes()
    {
        if (m_file.size() == 0)
            return QByteArrayView();
        if (const uchar* mapped = m_file.map(0, m_file.size()))
            return QByteArrayView(mapped, m_file.size());
        m_read = m_file.readAll();
        if (m_file.error() != QFileDevice::NoError)
            return std::nullopt;
        return QByteArrayView(m_read);
    }

private:
    QFile m_file;
    QByteArray m_read;
};

// The pictures `from` shows, added to `to` under the same names (they are named by content).
void carryPictures(const QTextDocument& from, QTextDocument& to)
{
    for (QTextBlock block = from.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            to.addResource(QTextDocument::ImageResource, name, from.resource(QTextDocument::ImageResource, name));
        }
}

} // namespace

void frmStationeryDesign::InsertTextFile()
{
    platform::FileRequest request;
    request.kind = platform::FileRequest::Kind::Open;
    request.caption = tr("Insert Text");
    request.filter = tr("Text (*.txt);;RTF Format (*.rtf)");
    request.directory = m_textFileName;
    const QString path = platform::dialogs().fileName(this, request);
    if (path.isEmpty() || txcText->isReadOnly())
        return;
    m_textFileName = QFileInfo(path).fileName();
    // RTF when the name's last three letters say so, with or without a point before them.
    const bool rtfText = path.right(3).compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0;
    const rtf::Limits limits;
    bool unreadable = false;
    QString why; // why a file that was read is refused
    {
        // A file near the limits takes a moment to read and lay out.
        const platform::WaitCursor busy;
        MappedFile file(path);
        if (!file.open()) {
            unreadable = true;
        } else if (file.size() > limits[rtf::Limit::DocumentBytes]) {
            why = rtf::refusal(rtf::Limit::DocumentBytes, file.size(), limits);
        } else if (!rtfText) {
            why = rtf::plainTextLengthRefusal(file.size(), limits);
        }
        const std::optional<QByteArrayView> bytes = unreadable || !why.isEmpty() ? std::nullopt : file.bytes();
        if (!bytes) {
            unreadable = why.isEmpty();
        } else if (rtfText) {
            rtf::Document read;
            const rtf::ReadResult result = rtf::read(*bytes, read, limits);
            const qint64 pixels = rtf::picturePixels(*m_doc) + rtf::picturePixels(read);
            why = result ? rtf::refusalPast(rtf::Limit::AllPicturePixels, pixels, limits) : result.error;
            if (why.isEmpty()) {
                carryPictures(*read.body, *txcText->document());
                txcText->insertFragment(QTextDocumentFragment(read.body.get()), &why);
            }
        } else {
            const QString text = guests::decodeText(bytes->toByteArray());
            why = rtf::plainTextRefusal(text, limits);
            if (why.isEmpty())
                txcText->insertFragment(QTextDocumentFragment::fromPlainText(text), &why);
        }
    }
    if (unreadable || !why.isEmpty())
        platform::msgBox(this, tr("Can't import file: ") + path + (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why));
}

void frmStationeryDesign::InsertImage(bool bInsertAsCharacter, qint16 nLeft, qint16 nTop)
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    platform::FileRequest request;
    request.kind = platform::FileRequest::Kind::Open;
    request.caption = tr("Insert Image");
    request.filter = tr("Pictures (%1)").arg(patterns.join(QLatin1Char(' ')));
    // The picture dialog starts empty, and so does the next Insert Text.
    m_textFileName.clear();
    const QString path = platform::dialogs().fileName(this, request);
    if (path.isEmpty() || txcText->isReadOnly())
        return;
    const rtf::Limits limits;
    const auto refuse = [this, &path](QString why) {
        // A limit's sentence is the description, without a full stop of its own.
        if (why.endsWith(QLatin1Char('.')))
            why.chop(1);
        platform::msgBox(this, tr("Cannot Insert image: %1. Error %2.").arg(QFileInfo(path).fileName(), why));
    };
    if (const qint64 size = QFileInfo(path).size(); size > limits[rtf::Limit::PictureBytes]) {
        refuse(rtf::refusal(rtf::Limit::PictureBytes, size, limits));
        return;
    }
    const std::optional<QByteArray> bytes = fileBytes(path, limits[rtf::Limit::PictureBytes]);
    if (!bytes) {
        refuse(tr("the file cannot be read"));
        return;
    }
    if (const QSize pixels = rtf::pixelSize(*bytes); qint64(pixels.width()) * pixels.height() > limits[rtf::Limit::PicturePixels]) {
        refuse(rtf::refusal(rtf::Limit::PicturePixels, qint64(pixels.width()) * pixels.height(), limits));
        return;
    }
    // The picture is decoded once here, under the allocation limit, before the document takes it.
    QImageReader::setAllocationLimit(rtf::pictureAllocationMegabytes(limits));
    QBuffer buffer;
    buffer.setData(*bytes);
    QImageReader reader(&buffer);
    const QImage decoded = reader.read();
    if (decoded.isNull()) {
        refuse(reader.errorString());
        return;
    }
    const QString tooMany =
        rtf::refusalPast(rtf::Limit::AllPicturePixels, rtf::picturePixels(*m_doc) + qint64(decoded.width()) * decoded.height(),
                         limits);
    if (!tooMany.isEmpty()) {
        platform::msgBox(this, tooMany, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    const QTextImageFormat picture = rtf::addPicture(*txcText->document(), *bytes);
    if (!picture.isValid()) {
        refuse(tr("the picture cannot be shown"));
        return;
    }
    if (bInsertAsCharacter) {
        QTextDocument one;
        QTextCursor(&one).insertImage(picture);
        txcText->insertFragment(QTextDocumentFragment(&one));
    } else {
        fixPicture(picture, nLeft, nTop);
    }
}

void frmStationeryDesign::fixPicture(const QTextImageFormat& picture, qint16 nLeft, qint16 nTop)
{
    rtf::FixedPicture fixed;
    fixed.page = txcText->pageInView();
    fixed.position = {Length::twips(nLeft).toPoints(), Length::twips(nTop).toPoints()};
    fixed.size = rtf::pictureSize(*txcText->document(), picture);
    fixed.name = picture.name();
    m_doc->fixedPictures.push_back(fixed);
    txcText->selectPicture(int(m_doc->fixedPictures.size()) - 1);
    markChanged();
}
