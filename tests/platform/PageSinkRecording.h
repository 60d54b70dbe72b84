#pragma once
#include "platform/PageSink.h"
#include "platform/TextMeasure.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <memory>
#include <vector>

// Documents of a known number of pages and a page sink that keeps a small picture of each sheet:
// the page sink's tests and the printing tests of the windows above it share them.
namespace pagesinktest {

// A letter page with inch margins and `pages` pages, each beginning with "Page n".
inline std::unique_ptr<QTextDocument> pagedDocument(int pages)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    document->documentLayout()->setPaintDevice(const_cast<QImage*>(&platform::pointSurface()));
    document->setPageSize(QSizeF(612, 792));
    QTextFrameFormat root = document->rootFrame()->frameFormat();
    root.setMargin(72);
    document->rootFrame()->setFrameFormat(root);
    QTextCursor cursor(document.get());
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) {
            QTextBlockFormat breakBefore;
            breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(breakBefore);
        }
        QTextCharFormat big;
        big.setFontPointSize(48);
        cursor.insertText(QStringLiteral("Page %1").arg(page), big);
    }
    return document;
}

// Draws each sheet into a small picture, so a test sees which page went to which sheet.
class RecordingSink : public platform::PageSink {
public:
    explicit RecordingSink(int failOnSheet = 0) : m_failOn(failOnSheet) {}

    bool newPage() override
    {
        m_painter.reset();
        if (m_failOn != 0 && static_cast<int>(sheets.size()) + 1 == m_failOn)
            return false;
        sheets.emplace_back(153, 198, QImage::Format_RGB32);
        sheets.back().fill(Qt::white);
        m_painter = std::make_unique<QPainter>(&sheets.back());
        m_painter->scale(0.25, 0.25);
        return true;
    }
    QPainter& painter() override { return *m_painter; }
    bool finish() override
    {
        m_painter.reset();
        finished = true;
        return true;
    }
    void abort() override
    {
        m_painter.reset();
        aborted = true;
    }
    QString error() const override { return QStringLiteral("The printer refused a new sheet."); }

    std::vector<QImage> sheets;
    bool finished = false;
    bool aborted = false;

private:
    int m_failOn = 0;
    std::unique_ptr<QPainter> m_painter;
};

// Page `index` as the sink draws it.
inline QImage pagePicture(QTextDocument& document, int index)
{
    QImage picture(153, 198, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.scale(0.25, 0.25);
    platform::drawTextPage(painter, document, index);
    return picture;
}

// Which page each sheet shows, 1-based; 0 for a sheet like none of them.
inline std::vector<int> pagesOf(const RecordingSink& sink, QTextDocument& document)
{
    std::vector<int> shown;
    for (const QImage& sheet : sink.sheets) {
        int found = 0;
        for (int page = 0; page < document.pageCount() && found == 0; ++page)
            if (sheet == pagePicture(document, page))
                found = page + 1;
        shown.push_back(found);
    }
    return shown;
}

} // namespace pagesinktest
