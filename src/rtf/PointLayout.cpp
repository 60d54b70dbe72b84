#include "rtf/PointLayout.h"

#include "platform/TextMeasure.h"
#include "rtf/DocumentPictures.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextDocument>

namespace rtf {

QSizeF PicturesInPoints::intrinsicSize(QTextDocument* document, int, const QTextFormat& format)
{
    return pictureSize(*document, format.toImageFormat());
}

void PicturesInPoints::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int, const QTextFormat& format)
{
    drawPicture(*painter, *document, format.toImageFormat(), rect);
}

void layOutInPoints(QTextDocument& document)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    layout->setPaintDevice(const_cast<QImage*>(&platform::pointSurface()));
    // One handler a document, kept by the document, so that a clone lays out with its own.
    if (!document.findChild<PicturesInPoints*>(QString(), Qt::FindDirectChildrenOnly))
        layout->registerHandler(QTextFormat::ImageObject, new PicturesInPoints(&document));
}

} // namespace rtf

#include "moc_PointLayout.cpp"
