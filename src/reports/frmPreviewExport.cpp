// The preview's exports: a save dialog (or the text options), then the pages written whole.
#include "reports/frmPreview.h"

#include "platform/DialogSeam.h"
#include "platform/FormatMapping.h"
#include "platform/MainWindowHost.h"
#include "platform/WaitCursor.h"
#include "reports/ExportWriters.h"
#include "reports/PageRecorder.h"
#include "reports/ReportLoader.h"
#include "reports/ReportViewer.h"
#include "reports/WorkbookWriter.h"
#include "reports/frmTextExportOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace {

// Money as the reports print it in the program's locale; dates as they print a date of the
// database (the locale's short date with all four digits of the year), or in the date format the
// report was given.
reports::exporting::CellReading readingOf(const QObject& report)
{
    const QLocale locale;
    QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    if (!shortDate.contains(QLatin1String("yyyy")))
        shortDate.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return {locale, {shortDate, platform::qtDateFormat(report.property("DateFormat").toString())}};
}

} // namespace

bool frmPreview::hasPagesToExport() const { return m_report && arvPreview->pageCount() > 0; }

QString frmPreview::askExportFile(const QString& caption, const QString& filter, const QString& offered)
{
    platform::FileRequest request;
    request.kind = platform::FileRequest::Kind::Save;
    request.caption = caption;
    request.filter = filter;
    request.directory = offered;
    // An existing file is not replaced without the user's word.
    request.confirmOverwrite = true;
    const QString chosen = platform::dialogs().fileName(this, request);
    if (!chosen.isEmpty())
        m_lastExportName = chosen;
    return chosen;
}

void frmPreview::sayExportFailed(const QString& error)
{
    if (!error.isEmpty())
        platform::msgBox(this, tr("An error has occurred : %1").arg(error), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
}

void frmPreview::sayExported(const QString& error, const QString& path)
{
    if (!error.isEmpty()) {
        sayExportFailed(error);
        return;
    }
    // The preview covers the main window, whose status bar alone would say it out of sight.
    constexpr int ShownMs = 10000;
    const QString note = tr("The report was exported to %1.").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    lblExported->setText(note);
    QTimer::singleShot(ShownMs, lblExported, [label = lblExported, note] {
        if (label->text() == note)
            label->clear();
    });
    if (platform::MainWindowHost* host = platform::mainWindow())
        host->showStatusNote(note);
}

void frmPreview::exportToFile(const QString& caption, const QString& filter, const QString& offered,
                              const std::function<QString(const QString& path)>& write)
{
    if (!hasPagesToExport())
        return;
    const QString path = askExportFile(caption, filter, offered);
    if (path.isEmpty())
        return;
    platform::WaitCursor wait;
    sayExported(write(path), path);
}

void frmPreview::exportPdf()
{
    exportToFile(tr("Export to PDF"), tr("Portable Document Format (*.pdf *.PDF)"), {}, [this](const QString& path) {
        return reports::exporting::writeReplacing(path,
                                                  [this](const QString& file) { return reports::writePdf(*m_report, file); });
    });
}

void frmPreview::exportRtf()
{
    exportToFile(tr("Export to RTF"), tr("Rich Text Format (*.rtf *.RTF)"), {}, [this](const QString& path) {
        return reports::exporting::writeRtf(reports::recordPages(*m_report), path);
    });
}

void frmPreview::exportExcel()
{
    exportToFile(tr("Export to Excel"), tr("Excel Format (*.xlsx)"), m_lastExportName, [this](const QString& path) {
        return reports::exporting::writeWorkbook(reports::recordPages(*m_report), path, readingOf(*m_report));
    });
}

void frmPreview::exportHtml()
{
    exportToFile(tr("Export to HTML"), tr("Hyper Text Mark-Up Language (*.htm *.HTM)"), {}, [this](const QString& path) {
        const QFileInfo chosen(path);
        return reports::exporting::writeHtml(reports::recordPages(*m_report), chosen.absolutePath(), chosen.fileName());
    });
}

void frmPreview::exportText()
{
    if (!hasPagesToExport())
        return;
    // A new dialog each time, so every text export starts empty.
    frmTextExportOptions options(this);
    options.exec();
    if (options.Cancelled())
        return;
    platform::WaitCursor wait;
    const reports::exporting::TextOptions settings{options.fieldDelimiter(), options.pageDelimiter(), options.suppressBlankLines()};
    const QString error = reports::exporting::writeText(reports::recordPages(*m_report), options.fileName(), settings);
    sayExported(error, options.fileName());
}
