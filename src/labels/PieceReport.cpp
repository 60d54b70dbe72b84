#include "labels/PieceReport.h"

#include "reportlib/ReportContract.h"
#include "reports/ReportLoader.h"
#include "reports/frmPreview.h"

#include <algorithm>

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

platform::SheetTerms cardAloneTerms(qint32 unitsOfMeasure)
{
    platform::SheetTerms terms{unitsOfMeasure == 1, QString()};
    terms.remedy = platform::EdgeRemedy::LargerPaper;
    return terms;
}

platform::SheetTerms labelSheetTerms(const CDocument& sheet)
{
    platform::SheetTerms terms{sheet.UnitsOfMeasure == 1, QObject::tr("Label Setup")};
    terms.remedy = platform::EdgeRemedy::SheetMargins;
    terms.placedAt = QPointF(sheet.LeftMargin.toPoints(), sheet.TopMargin.toPoints());
    // The labels' reach across and down: a sheet without a count of rows fills its paper.
    const int across = std::max(sheet.NumberAcross, 1);
    const Length rowReach = sheet.HPitch * double(across - 1) + sheet.LabelWidth;
    Length columnReach = sheet.Height - sheet.TopMargin;
    if (sheet.NumberDown > 0)
        columnReach = sheet.VPitch * double(sheet.NumberDown - 1) + sheet.LabelHeight;
    terms.roomToMove = QMarginsF(sheet.LeftMargin.toPoints(), sheet.TopMargin.toPoints(),
                                 std::max((sheet.Width - sheet.LeftMargin - rowReach).toPoints(), 0.0),
                                 std::max((sheet.Height - sheet.TopMargin - columnReach).toPoints(), 0.0));
    return terms;
}

platform::SheetTerms envelopeTerms(const CDocument& page, const paper::EnvelopePositions& positions, bool printsReturnAddress)
{
    platform::SheetTerms terms = sheetTerms(page.UnitsOfMeasure);
    // The words the question names may be either address's: a move of one keeps them only alone.
    if (positions.contentPosition == 0 || page.TextAngle != 0 || printsReturnAddress) {
        terms.remedy = platform::EdgeRemedy::Nothing;
        return terms;
    }
    terms.remedy = platform::EdgeRemedy::AddressPlace;
    terms.placedAt = QPointF(positions.contentLeftMargin.toPoints(), positions.contentTopMargin.toPoints());
    // Up and to the left as far as the edges; lower would leave it less room, and to the right the
    // words' own room on the paper bounds it.
    terms.roomToMove = QMarginsF(positions.contentLeftMargin.toPoints(), positions.contentTopMargin.toPoints(),
                                 page.Width.toPoints() + page.Height.toPoints(), 0);
    return terms;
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
