#include "labels/PieceReport.h"

#include "reportlib/ReportContract.h"
#include "reports/ReportLoader.h"
#include "reports/frmPreview.h"

namespace labels {
namespace {

ReportMaker& reportMaker()
{
    static ReportMaker maker;
    return maker;
}

PreviewShow& previewShow()
{
    static PreviewShow show;
    return show;
}

MadeReport libraryReport(const QString& reportName)
{
    MadeReport made;
    made.factory = reports::ReportLibrary::instance().newFactory(&made.error);
    if (!made.factory)
        return made;
    made.report = reports::getNewReport(*made.factory, reportName);
    if (!made.report)
        made.error = QObject::tr("The report \"%1\" cannot be printed by this version of the program.").arg(reportName);
    return made;
}

} // namespace

void setReportMaker(ReportMaker maker) { reportMaker() = std::move(maker); }
void setPreviewShow(PreviewShow show) { previewShow() = std::move(show); }

platform::SheetTerms sheetTerms(qint32 unitsOfMeasure)
{
    return {unitsOfMeasure == 1, QObject::tr("Page Setup")};
}

QString printPiece(QWidget* parent, const QString& reportName,
                   const std::vector<std::pair<QString, QVariant>>& properties, qint64 paperId, const QString& jobName,
                   const platform::SheetTerms& terms)
{
    MadeReport made = reportMaker() ? reportMaker()(reportName) : libraryReport(reportName);
    if (!made.report)
        return made.error.isEmpty() ? QObject::tr("The report \"%1\" could not be made.").arg(reportName) : made.error;
    for (const auto& [name, value] : properties) {
        const QString error = reportlib::contract::setPropertyByName(made.report.get(), name, value);
        if (!error.isEmpty())
            return error;
    }
    // A report that stops says why, and nothing is previewed; one that said why it made no page
    // (no name ticked) has already told the user and shows its empty preview.
    if (const QString failure = reports::runReport(*made.report); !failure.isEmpty())
        return failure;
    // Asked whether to go on with pieces that would not print whole, the user said No.
    if (reports::declined(*made.report))
        return {};
    frmPreview preview(parent);
    preview.setJobName(jobName);
    preview.setSheetTerms(terms);
    if (!preview.RunReport(std::move(made.report), paperId))
        return {};
    preview.setWindowState(Qt::WindowMaximized);
    if (previewShow())
        previewShow()(preview);
    else
        preview.exec();
    return {};
}

} // namespace labels
