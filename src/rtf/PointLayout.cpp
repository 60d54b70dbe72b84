#include "rtf/PointLayout.h"

#include "platform/TextMeasure.h"
#include "rtf/DocumentPictures.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

namespace rtf {

QSizeF PicturesInPoints::intrinsicSize(QTextDocument* document, int, const QTextFormat& format)
{
    return pictureSize(*document, format.toImageFormat());
}

void PicturesInPoints::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int, const QTextFormat& format)
{
    // A page is painted through a clip of its own, and the text layout hands over every line of a
    // block that reaches the page: a picture wholly outside it would still go to the printer or
    // the PDF, unseen, on the page after its own.
    if (painter->hasClipping() && !painter->clipBoundingRect().intersects(rect))
        return;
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
