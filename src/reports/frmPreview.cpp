/*
 * A preview window that runs a report into a ReportViewer, lists the report's table of contents in
 * a tree beside it, and prints or exports it from a File menu. RunReport is the entry point: it
 * may first set up envelope paper and a printer from the database, then runs the report. While the
 * report runs, the progress slot can show the window modally so that Cancel can stop the run.
 * After the run, RunReport fills the tree and sets the zoom. While running, setRunning disables
 * every File menu item and every tool but Cancel. cancelReport and reject stop the report and set
 * m_cancelled, after which RunReport hides the window and returns false. The printer settings from
 * setUpEnvelope (paper, bin) stay in members until printReport uses them.
 */
#include "reports/frmPreview.h"

#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/PrintJob.h"
#include "platform/PrinterSeam.h"
#include "platform/PrinterSeamSystem.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"
#include "reportlib/ReportContract.h"
#include "reports/CatalogueRules.h"
#include "reports/EnvelopePaper.h"
#include "reports/ReportLoader.h"
#include "reports/ReportViewer.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The zoom, in per cent, that every successful run ends on, whatever zoom was chosen before.
constexpr int PreviewZoom = 75;

} // namespace

frmPreview::frmPreview(QWidget* parent) : QDialog(parent), m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(tr("Report Preview"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    arvPreview = new reports::ReportViewer(this);
    // The print tool calls printReport instead of the viewer's print(), so printing uses m_printer
    // with the envelope paper and bin set up by setUpEnvelope.
    arvPreview->setPrintHandler([this] { printReport(); });
    cmdCancel = platform::named<QToolButton>(arvPreview->toolBar(), QStringLiteral("cmdCancel"));
    cmdCancel->setText(tr("Cancel"));
    arvPreview->addTool(cmdCancel);
    lblExported = platform::named<QLabel>(arvPreview->toolBar(), QStringLiteral("lblExported"));
    arvPreview->addTool(lblExported);
    connect(cmdCancel, &QToolButton::clicked, this, &frmPreview::cancelReport);

    tvwContents = platform::named<QTreeWidget>(this, QStringLiteral("tvwContents"));
    tvwContents->setHeaderHidden(true);
    // Each item gets the page of the entry that created it in setTableOfContents; an item without
    // page data is passed by.
    connect(tvwContents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QVariant page = item->data(0, Qt::UserRole);
        if (page.isValid())
            arvPreview->showPage(page.toInt());
    });

    auto* splitter = new QSplitter(this);
    splitter->addWidget(tvwContents);
    splitter->addWidget(arvPreview);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 800});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menus = new QMenuBar(this);
    layout->setMenuBar(menus);
    layout->addWidget(splitter);
    // The menus must exist before the two calls below, which set the check marks of miVToolbar and
    // miVTOC.
    buildMenus();
    menus->addMenu(mnuFile);
    menus->addMenu(mnuView);

    // Nothing to list until a report brings its contents.
    setContentsShown(false);
    setToolBarShown(true);
    resize(1000, 720);
}

frmPreview::~frmPreview()
{
    // The viewer lets go of the report before the report goes.
    arvPreview->setReport(nullptr);
}

void frmPreview::buildMenus()
{
    mnuFile = platform::named<QMenu>(this, QStringLiteral("mnuFile"), tr("&File"));
    mnuView = platform::named<QMenu>(this, QStringLiteral("mnuView"), tr("&View"));
    // A menu item named `name` that runs `slot` on this window.
    const auto item = [this](QMenu* menu, const char* name, const QString& caption, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    item(mnuFile, "miFTextExport", tr("&Text Export"), &frmPreview::exportText);
    item(mnuFile, "miFPDFExport", tr("P&DF Export "), &frmPreview::exportPdf);
    item(mnuFile, "miFRTFExport", tr("&RTF Export"), &frmPreview::exportRtf);
    item(mnuFile, "miFExcelExport", tr("&Excel Export"), &frmPreview::exportExcel);
    item(mnuFile, "miFHTMLExport", tr("&HTML Export"), &frmPreview::exportHtml);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("miFSep2"));
    item(mnuFile, "miFPrint", tr("&Print"), &frmPreview::printReport);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("miFSep3"));
    item(mnuFile, "miFExit", tr("E&xit"), &QDialog::reject);
    // triggered passes the action's checked state, so once these actions are checkable, a click
    // hands the toggled state straight to the slot.
    miVToolbar = item(mnuView, "miVToolbar", tr("&Toolbar"), &frmPreview::setToolBarShown);
    miVTOC = item(mnuView, "miVTOC", tr("Table of &Contents"), &frmPreview::setContentsShown);
    miVToolbar->setCheckable(true);
    miVTOC->setCheckable(true);
}

void frmPreview::setToolBarShown(bool shown)
{
    miVToolbar->setChecked(shown);
    arvPreview->toolBar()->setVisible(shown);
}

void frmPreview::setContentsShown(bool shown)
{
    miVTOC->setChecked(shown);
    tvwContents->setVisible(shown);
}

// Opens its own connection, reads the envelope piece and points m_printer at its printer. It
// returns false, after telling the user, when the database cannot be opened or read, the piece is
// missing, or neither the saved printer nor the default one is installed.
bool frmPreview::setUpEnvelope(qint64 paperId)
{
    std::unique_ptr<CDBConnection> db;
    try {
        db = std::make_unique<CDBConnection>();
    } catch (const DbOpenError& error) {
        platform::msgBox(this, tr("An unexpected error has occurred:\n%1").arg(error.message()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        return false;
    }
    const auto read = reports::loadEnvelopePaper(*db, paperId);
    if (!read.result || !read.row) {
        const QString reason = read.result ? tr("The envelope piece %1 was not found.").arg(paperId) : read.result.message();
        platform::msgBox(this, tr("An unexpected error has occurred:\n%1").arg(reason), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        return false;
    }
    const reports::EnvelopePaper& paper = *read.row;
    QString printerName = paper.printerName;
    // A printer that has gone is said once and forgotten; the default printer takes its place,
    // and when that is not there either, the preview stops.
    const QStringList installed = platform::printers().installed();
    if (!printerName.isEmpty() && !installed.contains(printerName)) {
        platform::msgBox(this, tr("The printer \"%1\" is not available. The default printer is used instead.").arg(printerName));
        const DbResult cleared = reports::clearEnvelopePrinter(*db, paperId);
        if (!cleared)
            platform::showDbError(this, cleared, tr("An unexpected error has occurred:\n%1"));
        printerName = platform::printers().defaultPrinter();
        // An empty default name passes, and m_printer keeps the printer it had.
        if (!printerName.isEmpty() && !installed.contains(printerName)) {
            platform::msgBox(this, tr("The default printer \"%1\" is not available either.").arg(printerName));
            return false;
        }
    }
    if (!printerName.isEmpty())
        m_printer.setPrinterName(printerName);
    // The printer name is set first, so envelopeLayout works from the printer that will print.
    m_envelopePaper = reports::envelopeLayout(m_printer, paper);
    reports::applyEnvelopePaper(m_printer, paper);
    m_paperBin = paper.paperBin;
    return true;
}

// Returns true when the report ran and can be shown by the caller; false when envelope setup
// fails, the user cancels, or the report fails.
bool frmPreview::RunReport(std::unique_ptr<QObject> report, qint64 paperId)
{
    platform::WaitCursor wait;
    // A paperId of 0 means no envelope; m_envelopePaper and m_paperBin keep what they already
    // held.
    if (paperId != 0 && !setUpEnvelope(paperId))
        return false;
    m_report = std::move(report);
    m_cancelled = false;
    QMetaObject::Connection progress;
    // The progress signal is connected, by the slot's signature, only when the report declares
    // one. It is disconnected after the run, so later progress cannot show the window.
    if (const QMetaMethod signal = reportlib::contract::progressSignal(m_report.get()); signal.isValid())
        progress = connect(m_report.get(), signal, this, metaObject()->method(metaObject()->indexOfSlot("reportProgress(int)")));
    setRunning(true);
    // The run happens inside this call; reportProgress pumps events, so Cancel and close requests
    // arrive before it returns.
    const QString error = arvPreview->setReport(m_report.get());
    setRunning(false);
    disconnect(progress);
    // A cancelled report stays in m_report and in the viewer.
    if (m_cancelled) {
        hide();
        return false;
    }
    if (!error.isEmpty()) {
        hide();
        // The viewer lets go of the report before m_report destroys it, as in the destructor.
        arvPreview->setReport(nullptr);
        m_report.reset();
        platform::msgBox(this, tr("An unexpected error has occurred:\n%1").arg(error), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        return false;
    }
    if (m_report)
        setTableOfContents(reports::tableOfContents(*m_report));
    arvPreview->setZoom(PreviewZoom);
    setWindowTitle(tr("Print Preview"));
    return true;
}

// Outside a run this does nothing, so stray progress signals are ignored.
void frmPreview::reportProgress(int)
{
    if (!m_running)
        return;
    // A short run ends before anything shows; a long one shows the window (modal, as the caller
    // will show it) so that its Cancel can stop the run.
    if (!isVisible()) {
        setModal(true);
        show();
        // The pointer stays an arrow (with the busy mark) so that Cancel can be pointed at.
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(Qt::BusyCursor);
    }
    // Lets Cancel clicks and close requests reach the window during the run.
    QApplication::processEvents();
}

void frmPreview::setRunning(bool running)
{
    m_running = running;
    // Nothing but Cancel acts on a report still being laid out.
    for (QAction* item : mnuFile->actions())
        item->setEnabled(!running);
    // Every widget in the toolbar is reached, including ones added through addTool, except Cancel.
    for (QWidget* tool : arvPreview->toolBar()->findChildren<QWidget*>())
        if (tool != cmdCancel)
            tool->setEnabled(!running);
    // When layout is over, the current page is redrawn.
    if (!running)
        arvPreview->showPage(arvPreview->currentPage());
}

// Each entry is a backslash-separated path. Example: "Smith\Invoices" on page 3 makes "Smith"
// (page 3) with the child "Invoices". Then "Smith\Letters" on page 5 reuses "Smith", since it is
// the last top item and not a leaf, and adds "Letters" (page 5). A leaf never merges, so two equal
// entries give two items.
void frmPreview::setTableOfContents(const std::vector<std::pair<QString, int>>& entries)
{
    tvwContents->clear();
    for (const auto& [entry, page] : entries) {
        QTreeWidgetItem* parent = nullptr;
        const QStringList levels = entry.split(QLatin1Char('\\'));
        for (int level = 0; level < levels.size(); ++level) {
            QTreeWidgetItem* found = nullptr;
            const int count = parent ? parent->childCount() : tvwContents->topLevelItemCount();
            // A level joins the last item of its parent with the same text, so entries of one
            // group stay together.
            if (count > 0) {
                QTreeWidgetItem* last = parent ? parent->child(count - 1) : tvwContents->topLevelItem(count - 1);
                if (last->text(0) == levels[level] && level + 1 < levels.size())
                    found = last;
            }
            if (!found) {
                found = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvwContents);
                found->setText(0, levels[level]);
                found->setData(0, Qt::UserRole, page);
            }
            parent = found;
        }
    }
    tvwContents->expandAll();
    // The tree shows only when the report has contents.
    setContentsShown(!entries.empty());
}

// Does nothing without a report or with no pages laid out.
void frmPreview::printReport()
{
    if (!m_report || arvPreview->pageCount() == 0)
        return;
    reports::ReportPages pages(*m_report);
    platform::PrintJob job;
    job.name = m_printer.docName().isEmpty() ? windowTitle() : m_printer.docName();
    // The dialog is told the envelope's paper, or the report's, each time: paper chosen in an
    // earlier dialog was for that job.
    job.paper = m_envelopePaper;
    job.paperBin = m_paperBin;
    // The report's own settings decide whether losing print at the paper's edge is accepted.
    job.edgeLossAccepted = reports::edgeLossAccepted(*m_report);
    job.terms = m_sheetTerms;
    // A report's margins are its own page's: the advice widens only a margin narrower than the printer's.
    if (job.terms.remedy == platform::EdgeRemedy::PageMargins && !job.terms.pageMargins)
        job.terms.pageMargins = reports::pageMarginsPoints(*m_report);
    platform::printPages(this, m_printer, pages, job);
}

void frmPreview::cancelReport()
{
    if (!m_report || m_cancelled)
        return;
    // A second cancel is ignored through m_cancelled.
    reports::stopReport(*m_report);
    m_cancelled = true;
    platform::msgBox(this, tr("Report Canceled"));
    // During a run the window stays until RunReport hides it; otherwise cancelling also closes it.
    if (!m_running)
        QDialog::reject();
}

void frmPreview::reject()
{
    // Closing the window while the report runs stops the run; RunReport then hides the window.
    if (m_running) {
        // A repeated close while running only returns, without stopping the report again.
        if (m_report && !m_cancelled) {
            reports::stopReport(*m_report);
            m_cancelled = true;
        }
        return;
    }
    QDialog::reject();
}

#include "moc_frmPreview.cpp"
