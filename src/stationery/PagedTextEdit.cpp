#include "stationery/PagedTextEdit.h"

#include "platform/DialogSeam.h"
#include "platform/Length.h"
#include "platform/PageSink.h"
#include "platform/TableRules.h"
#include "platform/TextMeasure.h"
#include "rtf/BroughtPictures.h"
#include "rtf/DocumentLimits.h"
#include "rtf/FirstSpaceBefore.h"
#include "rtf/HeaderFooterPlaces.h"
#include "rtf/MergeFields.h"
#include "rtf/PictureLines.h"
#include "rtf/PointLayout.h"
#include "rtf/TypingFormat.h"
#include "stationery/ClipboardForms.h"

#include <QAbstractTextDocumentLayout>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>


namespace {

// Screen dots to the point at 100 %, whatever the screen: pages look their printed size.
constexpr double ScreenDotsPerPoint = Length::pixelsPerPoint(Length::ScreenDotsPerInch);
constexpr double GapPixels = 16;

// Grows [from, to) to hold whole every field it overlaps; true when it overlaps one.
bool growToFields(const QTextDocument& document, int& from, int& to)
{
    bool touched = false;
    for (const rtf::FieldRange& field : rtf::fields(document)) {
        if (field.start < to && field.end > from) {
            from = std::min(from, field.start);
            to = std::max(to, field.end);
            touched = true;
        }
    }
    return touched;
}

} // namespace

PagedTextEdit::PagedTextEdit(QWidget* parent) : QTextEdit(parent)
{
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    // Scroll bars that come and go make the base class lay the document out again on its own.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAcceptRichText(true);
    setTabChangesFocus(false);
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        takeTypingFormat();
        viewport()->update();
        QTimer::singleShot(0, this, &PagedTextEdit::ensureCaretVisible);
    });
    connect(this, &QTextEdit::selectionChanged, viewport(), qOverload<>(&QWidget::update));
    // The base class sets the bars to the text's own height, unscaled and without its pages, each
    // time it lays the text out: the pages' range is put back at once, before a bar clamps its value.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QScrollBar::rangeChanged, this, &PagedTextEdit::keepScrollRange);
    // The base class scrolls the caret into view in the text's own units, unscaled and without the
    // gaps between pages: away from 100 % or past the first page, to the wrong place. The page view
    // alone follows the caret (ensureCaretVisible).
    for (QObject* child : children()) {
        const QMetaObject& kind = *child->metaObject();
        if (qstrcmp(kind.className(), "QWidgetTextControl") != 0)
            continue;
        if (const int request = kind.indexOfSignal("visibilityRequest(QRectF)"); request >= 0)
            disconnect(child, kind.method(request), this, QMetaMethod());
    }
}

void PagedTextEdit::attach(QTextDocument* document)
{
    // Every change of the document's page lays its text out again, a long paragraph whole: the
    // document gets its page before the base class first lays it out, and keeps it after.
    {
        const bool modified = document->isModified();
        const QSignalBlocker quiet(document);
        document->setDocumentMargin(0);
        // Laid out on the point surface, the document's units are points, as its formats' are.
        rtf::layOutInPoints(*document);
        document->setPageSize(m_pageSize);
        setRootMargins(*document);
        document->setModified(modified);
    }
    setDocument(document);
    document->clearUndoRedoStacks();
    m_kinds.clear();
    m_currentField = 0;
    connect(document, &QTextDocument::undoCommandAdded, this, &PagedTextEdit::recordUndoStep);
    connect(document, &QTextDocument::contentsChanged, this, &PagedTextEdit::keepFirstSpaceBefore);
    connect(document, &QTextDocument::contentsChanged, viewport(), qOverload<>(&QWidget::update));
    connect(document, &QTextDocument::contentsChanged, this, &PagedTextEdit::followEdit);
    connect(document, &QTextDocument::contentsChanged, this, [this] {
        if (m_limitedEdits > 0)
            m_editedWithin = true;
        else
            emit contentsEdited();
    });
    connect(document->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &PagedTextEdit::adjustScrollBars);
    applyPage();
}

void PagedTextEdit::setPage(QSizeF size, QMarginsF margins)
{
    // A page too small to hold a line would never end its layout.
    m_pageSize = QSizeF(std::max(size.width(), 36.0), std::max(size.height(), 36.0));
    m_margins = margins;
    applyPage();
}

void PagedTextEdit::setRootMargins(QTextDocument& document) const
{
    // The layout takes frame margins as pixels of the default resolution and scales them to its
    // device, the point surface; the margins are given so that they come out in points.
    QTextFrameFormat root = document.rootFrame()->frameFormat();
    const QTextFrameFormat before = root;
    const QMarginsF margins = textMargins();
    root.setLeftMargin(platform::layoutUnits(Length::points(margins.left())));
    root.setRightMargin(platform::layoutUnits(Length::points(margins.right())));
    root.setBottomMargin(platform::layoutUnits(Length::points(margins.bottom())));
    rtf::setPageTop(root, document, platform::layoutUnits(Length::points(margins.top())));
    if (root == before)
        return;
    document.rootFrame()->setFrameFormat(root);
    // A folded card's words are centred as they lie within the new margins.
    rtf::keepFirstSpaceBefore(document);
}

void PagedTextEdit::keepFirstSpaceBefore()
{
    // The top follows the paragraph that now stands first, as part of the edit that put it there:
    // one undo takes both back.
    QTextDocument* doc = document();
    QTextFrameFormat root = doc->rootFrame()->frameFormat();
    const QTextFrameFormat before = root;
    rtf::setPageTop(root, *doc, rtf::pageTop(root));
    if (root == before)
        return;
    const bool modified = doc->isModified();
    const std::vector<EditKind> kinds = m_kinds;
    QTextCursor joined(doc);
    joined.joinPreviousEditBlock();
    doc->rootFrame()->setFrameFormat(root);
    // A folded card's words measured again where the new top put them.
    rtf::keepFirstSpaceBefore(*doc);
    joined.endEditBlock();
    m_kinds = kinds;
    doc->setModified(modified);
}

void PagedTextEdit::applyPage()
{
    QTextDocument* doc = document();
    const bool modified = doc->isModified();
    const QSignalBlocker quiet(doc);
    // Only what changed is set: each setting lays the document out again.
    if (lineWrapColumnOrWidth() != static_cast<int>(m_pageSize.width()))
        setLineWrapColumnOrWidth(static_cast<int>(m_pageSize.width()));
    keepPage();
    const int steps = doc->availableUndoSteps() + doc->availableRedoSteps();
    setRootMargins(*doc);
    // A new page is no edit to undo; the history of edits on the old page goes with it.
    if (doc->availableUndoSteps() + doc->availableRedoSteps() != steps) {
        doc->clearUndoRedoStacks();
        m_kinds.clear();
    }
    doc->setModified(modified);
    doc->documentLayout()->documentSize(); // lays out again before the bars are measured
    adjustScrollBars();
    viewport()->update();
}

void PagedTextEdit::setHeaderFooter(QTextDocument* header, QTextDocument* footer)
{
    m_header = header;
    m_footer = footer;
    for (QTextDocument* part : {header, footer}) {
        if (!part)
            continue;
        part->setDocumentMargin(0);
        rtf::layOutInPoints(*part);
    }
    // The text keeps clear of them: its margins grow where they reach into the page's.
    applyPage();
}

void PagedTextEdit::drawHeaderFooter(QPainter& painter, int index) const
{
    const rtf::PageParts parts = rtf::pageParts(m_pageSize, m_margins, m_header, m_footer);
    const double top = index * m_pageSize.height();
    for (auto [part, place] : {std::pair{m_header, parts.header}, std::pair{m_footer, parts.footer}}) {
        if (place.isEmpty())
            continue;
        painter.save();
        painter.translate(place.left(), top + place.top());
        part->drawContents(&painter);
        platform::drawTableRules(painter, *part, QRectF(QPointF(), part->size()));
        painter.restore();
    }
}

std::vector<platform::PrintedLine> PagedTextEdit::overlayLinesOutside(int, const QRectF& sheet) const
{
    const rtf::PageParts parts = rtf::pageParts(m_pageSize, m_margins, m_header, m_footer);
    std::vector<platform::PrintedLine> lines;
    for (auto [part, place] : {std::pair{m_header, parts.header}, std::pair{m_footer, parts.footer}}) {
        if (place.isEmpty())
            continue;
        // The same on every page; laid out without a page's height, all on its first.
        platform::DocumentPages laid(*part);
        for (platform::PrintedLine& line : laid.linesOutside(0, sheet.translated(-place.topLeft()))) {
            line.top += place.top();
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

QMarginsF PagedTextEdit::textMargins() const
{
    return rtf::pageParts(m_pageSize, m_margins, m_header, m_footer).text;
}

void PagedTextEdit::keepPage() const
{
    // The base class sets the document's page to its own width and no height whenever it lays
    // out again; the pages are put back before anyone counts or draws them.
    QTextDocument* doc = document();
    if (doc->pageSize() != m_pageSize)
        doc->setPageSize(m_pageSize);
}

int PagedTextEdit::pageCount() const
{
    keepPage();
    return std::max(1, document()->pageCount());
}

qsizetype PagedTextEdit::laidOutPages() const
{
    keepPage();
    return std::max<qsizetype>(1, rtf::pagesOf(*document()));
}

void PagedTextEdit::setZoom(int percent)
{
    m_zoom = std::clamp(percent, 10, 400);
    adjustScrollBars();
    viewport()->update();
}

void PagedTextEdit::setViewMode(ViewMode mode)
{
    m_viewMode = mode;
    adjustScrollBars();
    viewport()->update();
}

void PagedTextEdit::setShowGridLines(bool show)
{
    m_gridLines = show;
    viewport()->update();
}

double PagedTextEdit::scale() const
{
    return m_zoom / 100.0 * ScreenDotsPerPoint;
}

double PagedTextEdit::pageGap() const
{
    return m_viewMode == ViewMode::Normal ? 0 : GapPixels;
}

double PagedTextEdit::pageLeft() const
{
    const double width = m_pageSize.width() * scale();
    if (m_viewMode == ViewMode::CenteredPageLayout)
        return std::max(pageGap(), (viewport()->width() - width) / 2);
    return pageGap();
}

double PagedTextEdit::pageStride() const
{
    return m_pageSize.height() * scale() + pageGap();
}

QSizeF PagedTextEdit::viewSize() const
{
    return {m_pageSize.width() * scale() + 2 * pageGap(), pageCount() * pageStride() + pageGap()};
}

QPointF PagedTextEdit::documentToView(QPointF point) const
{
    const double height = m_pageSize.height();
    const int page = std::clamp(static_cast<int>(std::floor(point.y() / height)), 0, pageCount() - 1);
    const double x = pageLeft() + point.x() * scale() - horizontalScrollBar()->value();
    const double y = pageGap() + page * pageStride() + (point.y() - page * height) * scale() - verticalScrollBar()->value();
    return {x, y};
}

QPointF PagedTextEdit::viewToDocument(QPointF point) const
{
    const double x = point.x() + horizontalScrollBar()->value();
    const double y = point.y() + verticalScrollBar()->value() - pageGap();
    const int page = std::clamp(static_cast<int>(std::floor(y / pageStride())), 0, pageCount() - 1);
    const double within = std::clamp((y - page * pageStride()) / scale(), 0.0, m_pageSize.height() - 0.01);
    return {(x - pageLeft()) / scale(), page * m_pageSize.height() + within};
}

void PagedTextEdit::adjustScrollBars()
{
    if (document()->pageSize() != m_pageSize) {
        QTimer::singleShot(0, this, &PagedTextEdit::adjustScrollBars);
        return;
    }
    const QSizeF size = viewSize();
    const QSize port = viewport()->size();
    m_scrollRange = QSize(std::max(0, static_cast<int>(std::ceil(size.width())) - port.width()),
                          std::max(0, static_cast<int>(std::ceil(size.height())) - port.height()));
    keepScrollRange();
    horizontalScrollBar()->setPageStep(port.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setPageStep(port.height());
    verticalScrollBar()->setSingleStep(20);
}

void PagedTextEdit::keepScrollRange()
{
    if (m_keepingRange)
        return;
    m_keepingRange = true;
    horizontalScrollBar()->setRange(0, m_scrollRange.width());
    verticalScrollBar()->setRange(0, m_scrollRange.height());
    m_keepingRange = false;
}

void PagedTextEdit::followEdit()
{
    // Once the edit is laid out: the range covers the pages it leaves, and the caret is in view.
    if (std::exchange(m_followPending, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_followPending = false;
        keepPage();
        adjustScrollBars();
        ensureCaretVisible();
    });
}

void PagedTextEdit::ensureCaretVisible()
{
    // The base class measures the caret unscaled; the page view puts it right.
    const QRectF caret = QRectF(cursorRect()).translated(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QPointF top = documentToView(caret.topLeft());
    const double bottom = top.y() + caret.height() * scale();
    QScrollBar* vertical = verticalScrollBar();
    if (top.y() < 0)
        vertical->setValue(vertical->value() + static_cast<int>(std::floor(top.y())) - 8);
    else if (bottom > viewport()->height())
        vertical->setValue(vertical->value() + static_cast<int>(std::ceil(bottom - viewport()->height())) + 8);
    QScrollBar* horizontal = horizontalScrollBar();
    if (top.x() < 0)
        horizontal->setValue(horizontal->value() + static_cast<int>(std::floor(top.x())) - 8);
    else if (top.x() > viewport()->width())
        horizontal->setValue(horizontal->value() + static_cast<int>(std::ceil(top.x() - viewport()->width())) + 8);
}

void PagedTextEdit::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    adjustScrollBars();
}

void PagedTextEdit::paintEvent(QPaintEvent* event)
{
    keepPage();
    QPainter painter(viewport());
    const bool paged = m_viewMode != ViewMode::Normal;
    painter.fillRect(event->rect(), palette().color(paged ? QPalette::Mid : QPalette::Base));
    const double s = scale();
    const QSizeF page = m_pageSize;
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, Qt::black);
    if (hasFocus())
        context.cursorPosition = textCursor().position();
    if (textCursor().hasSelection()) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = textCursor();
        selection.format.setBackground(palette().brush(QPalette::Highlight));
        selection.format.setForeground(palette().brush(QPalette::HighlightedText));
        context.selections.append(selection);
    }
    for (int index = 0; index < pageCount(); ++index) {
        const QPointF corner = documentToView(QPointF(0, index * page.height()));
        const QRectF box(corner, page * s);
        if (!box.adjusted(-4, -4, 4, 4).intersects(event->rect()))
            continue;
        if (paged) {
            painter.fillRect(box.translated(3, 3), palette().color(QPalette::Shadow));
            painter.fillRect(box, Qt::white);
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawRect(box);
        } else {
            painter.fillRect(box, Qt::white);
        }
        const QRectF clip(0, index * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(corner);
        painter.scale(s, s);
        painter.translate(0, -clip.top());
        painter.setClipRect(clip, Qt::IntersectClip);
        context.clip = clip;
        document()->documentLayout()->draw(&painter, context);
        platform::drawTableRules(painter, *document(), clip);
        drawHeaderFooter(painter, index);
        if (m_gridLines)
            paintGridLines(painter, document()->rootFrame());
        drawFixedPictures(painter, index);
        painter.restore();
    }
}

// The dotted cell bounds of tables drawn without borders, so the user sees where cells are.
void PagedTextEdit::paintGridLines(QPainter& painter, QTextFrame* frame) const
{
    for (QTextFrame* child : frame->childFrames()) {
        paintGridLines(painter, child);
        auto* table = qobject_cast<QTextTable*>(child);
        if (!table || table->format().border() > 0 || platform::tableRuleWidth(table->format()) > 0)
            continue;
        QAbstractTextDocumentLayout* layout = document()->documentLayout();
        std::vector<double> lefts(table->columns() + 1, 1e9), tops(table->rows() + 1, 1e9);
        const QRectF whole = layout->frameBoundingRect(table);
        for (int row = 0; row < table->rows(); ++row)
            for (int column = 0; column < table->columns(); ++column) {
                const QRectF first = layout->blockBoundingRect(table->cellAt(row, column).firstCursorPosition().block());
                lefts[column] = std::min(lefts[column], first.left());
                tops[row] = std::min(tops[row], first.top());
            }
        lefts.back() = whole.right();
        tops.back() = whole.bottom();
        painter.setPen(QPen(Qt::gray, 0, Qt::DotLine));
        for (double x : lefts)
            if (x < 1e9)
                painter.drawLine(QPointF(x, whole.top()), QPointF(x, whole.bottom()));
        for (double y : tops)
            if (y < 1e9)
                painter.drawLine(QPointF(whole.left(), y), QPointF(whole.right(), y));
    }
}

void PagedTextEdit::passMapped(QMouseEvent* event, const std::function<void(QMouseEvent*)>& baseHandler)
{
    // The base class adds the scroll offset to the position it is given.
    const QPointF point = viewToDocument(event->position()) -
                          QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QMouseEvent inDocument(event->type(), point, event->globalPosition(), event->button(), event->buttons(),
                           event->modifiers(), event->pointingDevice());
    baseHandler(&inDocument);
    event->setAccepted(inDocument.isAccepted());
}

void PagedTextEdit::mousePressEvent(QMouseEvent* event)
{
    if (pressPicture(*event)) {
        event->accept();
        return;
    }
    passMapped(event, [this](QMouseEvent* mapped) { QTextEdit::mousePressEvent(mapped); });
    // A click on a field selects it whole and makes it the current field.
    QTextCursor caret = textCursor();
    const rtf::FieldRange field = rtf::fieldAt(*document(), caret.position());
    m_currentField = 0;
    if (!caret.hasSelection() && !field.isNull() && event->button() == Qt::LeftButton) {
        m_currentField = field.id;
        setTextCursor(rtf::selectField(*document(), field.id));
    }
}

void PagedTextEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (dragPicture(*event))
        event->accept();
    else
        passMapped(event, [this](QMouseEvent* mapped) { QTextEdit::mouseMoveEvent(mapped); });
}

void PagedTextEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (releasePicture())
        event->accept();
    else
        passMapped(event, [this](QMouseEvent* mapped) { QTextEdit::mouseReleaseEvent(mapped); });
}

void PagedTextEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    passMapped(event, [this](QMouseEvent* mapped) { QTextEdit::mouseDoubleClickEvent(mapped); });
}

bool PagedTextEdit::insideField(const QTextCursor& cursor) const
{
    const rtf::FieldRange field = rtf::fieldAt(*document(), cursor.position());
    return !field.isNull() && field.start < cursor.position();
}

void PagedTextEdit::deleteRange(int from, int to)
{
    QTextCursor caret = textCursor();
    caret.setPosition(from + 1);
    const QTextCharFormat deleted = caret.charFormat();
    caret.setPosition(from);
    caret.setPosition(to, QTextCursor::KeepAnchor);
    m_nextKind = EditKind::Deletion;
    caret.removeSelectedText();
    m_nextKind = EditKind::Input;
    setTextCursor(caret);
    continueInFormatOf(deleted);
}

void PagedTextEdit::continueInFormatOf(const QTextCharFormat& deleted)
{
    // A field alone in its paragraph leaves nothing beside the caret to lend a format: what is
    // typed next would take the document's default font.
    setCurrentCharFormat(rtf::withoutField(deleted));
}

QTextCursor PagedTextEdit::wholeFields(QTextCursor cursor) const
{
    int from = cursor.selectionStart();
    int to = cursor.selectionEnd();
    if (cursor.hasSelection() && growToFields(*cursor.document(), from, to)) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
    }
    return cursor;
}

bool PagedTextEdit::admitsText() const
{
    const QTextCursor caret = textCursor();
    return !isReadOnly() && (caret.hasSelection() || !insideField(caret));
}

bool PagedTextEdit::typingPassesOnACopy(const QString& text, bool paragraphEnd)
{
    if (!admitsText())
        return true; // refused where it is typed, with nothing changed
    const QString refused = refusalBeforeEdit([&](QTextCursor& caret) {
        const QTextCharFormat format = rtf::withoutField(rtf::typingFormat(caret));
        if (paragraphEnd) {
            caret.insertBlock();
            return;
        }
        // A line break typed (Shift+Return) is a character, where insertText would end a paragraph.
        QString typed = text;
        typed.replace(QLatin1Char('\r'), QChar::LineSeparator).replace(QLatin1Char('\n'), QChar::LineSeparator);
        caret.insertText(typed, format);
    });
    if (refused.isEmpty())
        return true;
    refuse(refused);
    return false;
}

bool PagedTextEdit::prepareTyping()
{
    if (isReadOnly())
        return false;
    QTextCursor caret = textCursor();
    if (caret.hasSelection()) {
        int from = caret.selectionStart();
        int to = caret.selectionEnd();
        if (growToFields(*document(), from, to))
            deleteRange(from, to);
    } else if (insideField(caret)) {
        return false;
    }
    const QTextCharFormat format = textCursor().charFormat();
    if (rtf::isField(format))
        setCurrentCharFormat(rtf::withoutField(format));
    takeTypingFormat();
    return true;
}

QTextCharFormat PagedTextEdit::typingFormat() const
{
    return rtf::typingFormat(textCursor());
}

void PagedTextEdit::takeTypingFormat()
{
    const QTextCursor caret = textCursor();
    if (!caret.hasSelection() && rtf::formatIsPicture(caret))
        setCurrentCharFormat(rtf::typingFormat(caret));
}

bool PagedTextEdit::deleteTouchingField(bool forward)
{
    QTextCursor caret = textCursor();
    int from = caret.selectionStart();
    int to = caret.selectionEnd();
    if (!caret.hasSelection()) {
        from = forward ? caret.position() : caret.position() - 1;
        to = from + 1;
    }
    if (from < 0 || !growToFields(*document(), from, to))
        return false;
    deleteRange(from, to);
    m_currentField = 0;
    emit fieldRemoved();
    return true;
}

void PagedTextEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Insert) {
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            setOverwriteMode(!overwriteMode());
            emit overwriteToggled(overwriteMode());
            event->accept();
            return;
        }
    }
    const Qt::KeyboardModifiers held = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && held == Qt::NoModifier
        && moveAcrossCells(key == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier))) {
        event->accept();
        return;
    }
    // In a table's cell Tab moves to the next cell; Ctrl+Tab types the tab there, as word
    // processors have it, and elsewhere the tab Tab types.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QKeyEvent* typed = key == Qt::Key_Tab && held == Qt::ControlModifier ? &tab : event;
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && deleteSelectedPicture()) {
        event->accept();
        return;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        if (stepOverPictureBreak(key == Qt::Key_Delete)) {
            event->accept();
            return;
        }
        if (deleteTouchingField(key == Qt::Key_Delete)) {
            event->accept();
            return;
        }
        m_nextKind = EditKind::Deletion;
    } else if (event->matches(QKeySequence::Cut)) {
        m_nextKind = EditKind::Deletion;
    } else if (!typed->text().isEmpty() && (typed->text().at(0).isPrint() || key == Qt::Key_Return ||
                                            key == Qt::Key_Enter || key == Qt::Key_Tab)) {
        // Return ends a paragraph; Shift+Return breaks the line, a character like any other.
        const bool paragraphEnd = (key == Qt::Key_Return || key == Qt::Key_Enter) &&
                                  !(event->modifiers() & Qt::ShiftModifier);
        if (!typingPassesOnACopy(typed->text(), paragraphEnd)) {
            event->accept();
            return;
        }
        RefusableEdit refusable(*this);
        const bool done = prepareTyping()
                          && admitsTyping(paragraphEnd ? 0 : typed->text().size(), paragraphEnd ? 1 : 0)
                          && typeWithin([this, typed] { QTextEdit::keyPressEvent(typed); }, !paragraphEnd);
        refusable.stand(done);
        if (!done || typed != event)
            event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
    m_nextKind = EditKind::Input;
}

bool PagedTextEdit::stepOverPictureBreak(bool forward)
{
    QTextCursor caret = textCursor();
    if (caret.hasSelection() || isReadOnly())
        return false;
    const int at = forward ? caret.position() : caret.position() - 1;
    if (at < 0 || !rtf::partsPictureFromText(*document(), at))
        return false;
    caret.setPosition(forward ? at + 1 : at);
    setTextCursor(caret);
    return true;
}

void PagedTextEdit::keyReleaseEvent(QKeyEvent* event)
{
    QTextEdit::keyReleaseEvent(event);
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        removeCurrentField();
}

bool PagedTextEdit::removeCurrentField()
{
    const int id = m_currentField;
    m_currentField = 0;
    if (id == 0)
        return false;
    const QTextCharFormat format = rtf::selectField(*document(), id).charFormat();
    m_nextKind = EditKind::Deletion;
    const bool removed = rtf::removeField(*document(), id);
    m_nextKind = EditKind::Input;
    if (removed) {
        continueInFormatOf(format);
        emit fieldRemoved();
    }
    return removed;
}

void PagedTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty() && !typingPassesOnACopy(event->commitString(), false)) {
        event->accept();
        return;
    }
    RefusableEdit refusable(*this);
    const bool typed = (event->commitString().isEmpty() && event->preeditString().isEmpty())
                       || (prepareTyping() && admitsTyping(event->commitString().size(), 0));
    const bool letters = event->preeditString().isEmpty() && !event->commitString().isEmpty();
    refusable.stand(typed && typeWithin([this, event] { QTextEdit::inputMethodEvent(event); }, letters));
    if (!typed)
        event->accept();
}

void PagedTextEdit::recordUndoStep()
{
    const int undo = document()->availableUndoSteps();
    m_kinds.resize(static_cast<std::size_t>(std::max(0, undo - 1)), EditKind::Input);
    m_kinds.push_back(m_nextKind);
}

PagedTextEdit::EditKind PagedTextEdit::undoKind() const
{
    const int undo = document()->availableUndoSteps();
    if (undo == 0)
        return EditKind::None;
    return static_cast<std::size_t>(undo) <= m_kinds.size() ? m_kinds[static_cast<std::size_t>(undo - 1)] : EditKind::Input;
}

PagedTextEdit::EditKind PagedTextEdit::redoKind() const
{
    // isRedoAvailable, not availableRedoSteps, which the document does not count after an undo.
    if (!document()->isRedoAvailable())
        return EditKind::None;
    const auto next = static_cast<std::size_t>(document()->availableUndoSteps());
    return next < m_kinds.size() ? m_kinds[next] : EditKind::Input;
}

#include "moc_PagedTextEdit.cpp"
