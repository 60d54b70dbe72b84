/*
 * Provides a preview widget that pages through a report and draws its current page at a chosen
 * zoom, plus a dialog that holds one. setReport runs the report if it has not run yet and keeps
 * its page count. The buttons and the zoom list change m_page or m_zoom and then call refresh,
 * which relabels the bar, enables buttons by position and resizes the page view inside the scroll
 * area. Printing goes to m_printHandler when it holds one, otherwise to the viewer's own print.
 */
#include "reports/ReportViewer.h"

#include "platform/DialogSeam.h"
#include "platform/Length.h"
#include "platform/PrintJob.h"
#include "reports/ReportLoader.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace reports {

// Draws the current page at the viewer's zoom.
class ReportViewer::PageView : public QWidget {
public:
    explicit PageView(ReportViewer& viewer) : m_viewer(viewer) { setObjectName(QStringLiteral("pageView")); }

    // At 96 dpi and 75% zoom, with 72 points to the inch, this gives 96 / 72 * 0.75 = 1.0 pixel
    // per point.
    double pixelsPerPoint() const { return logicalDpiX() / Length::PointsPerInch * m_viewer.zoom() / 100.0; }

    void updateSize()
    {
        QSizeF points;
        if (m_viewer.report() && m_viewer.pageCount() > 0)
            points = pageSizePoints(*m_viewer.report(), m_viewer.currentPage());
        // With no report or no pages the size stays invalid, and the view shrinks to nothing.
        setFixedSize(points.isValid() ? (points * pixelsPerPoint()).toSize() : QSize(0, 0));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (!m_viewer.report() || m_viewer.pageCount() == 0)
            return;
        const double scale = pixelsPerPoint();
        // From here the painter works in points, so paintPage draws in the report's own units.
        painter.scale(scale, scale);
        paintPage(*m_viewer.report(), painter, m_viewer.currentPage());
    }

private:
    ReportViewer& m_viewer;
};

namespace {

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(tip);
    return button;
}

} // namespace

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("arvPreview"));
    m_toolBar = new QWidget(this);
    m_toolBar->setObjectName(QStringLiteral("tbrViewer"));
    QWidget* bar = m_toolBar;
    cmdFirst = toolButton(bar, "cmdFirst", tr("|<"), tr("First page"));
    cmdPrevious = toolButton(bar, "cmdPrevious", tr("<"), tr("Previous page"));
    lblPage = new QLabel(bar);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    cmdNext = toolButton(bar, "cmdNext", tr(">"), tr("Next page"));
    cmdLast = toolButton(bar, "cmdLast", tr(">|"), tr("Last page"));
    cboZoom = new QComboBox(bar);
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    for (int percent : {50, 75, 100, 150, 200})
        cboZoom->addItem(QStringLiteral("%1%").arg(percent), percent);
    // Index 1 is the 75% entry.
    cboZoom->setCurrentIndex(1);
    cmdPrint = toolButton(bar, "cmdPrint", tr("Print"), tr("Print the report"));

    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdFirst, cmdPrevious, lblPage, cmdNext, cmdLast, cboZoom, cmdPrint})
        row->addWidget(w);
    // The stretch stays last: addTool inserts new tools before it, at count() - 1.
    row->addStretch();

    m_view = new PageView(*this);
    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setWidget(m_view);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll, 1);

    connect(cmdFirst, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(cmdPrevious, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(cmdNext, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(cmdLast, &QToolButton::clicked, this, [this] { showPage(m_pageCount - 1); });
    // activated fires only on the user's choice, so setZoom's own setCurrentIndex does not call
    // back here.
    connect(cboZoom, &QComboBox::activated, this, [this](int index) { setZoom(cboZoom->itemData(index).toInt()); });
    connect(cmdPrint, &QToolButton::clicked, this, [this] {
        if (m_printHandler)
            m_printHandler();
        else
            print();
    });
    refresh();
}

QString ReportViewer::setReport(QObject* report)
{
    m_report = report;
    m_page = 0;
    QString error;
    // A report that has already run is shown as it stands. Otherwise it runs here, and its page
    // count is still read even when the run returns an error.
    if (report && !hasRun(*report))
        error = runReport(*report);
    m_pageCount = report ? reports::pageCount(*report) : 0;
    refresh();
    return error;
}

void ReportViewer::addTool(QWidget* tool)
{
    // This relies on the bar's layout being the QHBoxLayout the constructor gave it.
    auto* row = static_cast<QHBoxLayout*>(m_toolBar->layout());
    tool->setParent(m_toolBar);
    row->insertWidget(row->count() - 1, tool);
}

void ReportViewer::showPage(int page)
{
    // With 3 pages, page 5 becomes index 2 and -1 becomes 0. With no pages, max(0, -1) keeps it at
    // 0.
    m_page = std::clamp(page, 0, std::max(0, m_pageCount - 1));
    refresh();
}

void ReportViewer::setZoom(int percent)
{
    // A percent not in the list leaves the combo box on its old entry, while the zoom still
    // changes.
    m_zoom = std::clamp(percent, 10, 400);
    const int index = cboZoom->findData(m_zoom);
    if (index >= 0)
        cboZoom->setCurrentIndex(index);
    refresh();
}

void ReportViewer::print()
{
    if (!m_report || m_pageCount == 0)
        return;
    // The pages draw through paintPage, as on screen, with printPages taking over the job from
    // here.
    QPrinter printer(QPrinter::HighResolution);
    ReportPages pages(*m_report);
    platform::PrintJob job;
    job.name = window()->windowTitle();
    platform::printPages(this, printer, pages, job);
}

void ReportViewer::refresh()
{
    // Pages are counted from 1 for the user: index 0 reads "Page 1 of 3".
    lblPage->setText(m_pageCount == 0 ? tr("No pages") : tr("Page %1 of %2").arg(m_page + 1).arg(m_pageCount));
    cmdFirst->setEnabled(m_page > 0);
    cmdPrevious->setEnabled(m_page > 0);
    // On the last page Next and Last are off: at index 2 of 3 pages, 3 < 3 fails.
    cmdNext->setEnabled(m_page + 1 < m_pageCount);
    cmdLast->setEnabled(m_page + 1 < m_pageCount);
    cmdPrint->setEnabled(m_pageCount > 0);
    m_view->updateSize();
}

ReportPreview::ReportPreview(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(tr("Print Preview"));
    m_viewer = new ReportViewer(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_viewer);
    resize(900, 700);
}

} // namespace reports

#include "moc_ReportViewer.cpp"
