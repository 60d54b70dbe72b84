// The preview's exports: a save dialog (or the text options), then the pages written whole.
#include "reports/frmPreview.h"

#include "platform/DialogSeam.h"
#include "platform/WaitCursor.h"
#include "reports/ExportWriters.h"
#include "reports/PageRecorder.h"
#include "reports/ReportLoader.h"
#include "reports/ReportViewer.h"
#include "reports/frmTextExportOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <functional>
#include <system_error>

namespace {

// Writes through `write` under a temporary name beside `path`, then puts the file in place in one
// step: a failure leaves no partial file and an earlier file as it was.
QString replaceWhole(const QString& path, const std::function<QString(const QString&)>& write)
{
    const QFileInfo target(path);
    QTemporaryFile temporary(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temporary.open())
        return QCoreApplication::translate("reports", "The file %1 could not be written: %2")
            .arg(QDir::toNativeSeparators(path), temporary.errorString());
    const QString written = temporary.fileName();
    temporary.close();
    const QString error = write(written);
    if (!error.isEmpty())
        return error;
    std::error_code failed;
    std::filesystem::rename(written.toStdString(), target.absoluteFilePath().toStdString(), failed);
    if (failed)
        return QCoreApplication::translate("reports", "The file %1 could not be written: %2")
            .arg(QDir::toNativeSeparators(path), QString::fromStdString(failed.message()));
    temporary.setAutoRemove(false);
    return {};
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

void frmPreview::exportPdf()
{
    if (!hasPagesToExport())
        return;
    const QString path = askExportFile(tr("Export to PDF"), tr("Portable Document Format (*.pdf *.PDF)"), {});
    if (path.isEmpty())
        return;
    platform::WaitCursor wait;
    sayExportFailed(replaceWhole(path, [this](const QString& file) { return reports::writePdf(*m_report, file); }));
}

void frmPreview::exportRtf()
{
    if (!hasPagesToExport())
        return;
    const QString path = askExportFile(tr("Export to RTF"), tr("Rich Text Format (*.rtf *.RTF)"), {});
    if (path.isEmpty())
        return;
    platform::WaitCursor wait;
    sayExportFailed(reports::exporting::writeRtf(reports::recordPages(*m_report), path));
}

void frmPreview::exportExcel()
{
    if (!hasPagesToExport())
        return;
    const QString path = askExportFile(tr("Export to Excel"), tr("Excel Format (*.xlsx)"), m_lastExportName);
    if (path.isEmpty())
        return;
    platform::WaitCursor wait;
    sayExportFailed(reports::exporting::writeWorkbook(reports::recordPages(*m_report), path));
}

void frmPreview::exportHtml()
{
    if (!hasPagesToExport())
        return;
    const QString path = askExportFile(tr("Export to HTML"), tr("Hyper Text Mark-Up Language (*.htm *.HTM)"), {});
    if (path.isEmpty())
        return;
    platform::WaitCursor wait;
    const QFileInfo chosen(path);
    sayExportFailed(reports::exporting::writeHtml(reports::recordPages(*m_report), chosen.absolutePath(), chosen.fileName()));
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
    sayExportFailed(reports::exporting::writeText(reports::recordPages(*m_report), options.fileName(), settings));
}
