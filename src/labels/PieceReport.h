#pragma once
#include "paper/CDocument.h"
#include "paper/PageSetupRules.h"
#include "platform/PageFit.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWidget;
class frmPreview;

// Printing a piece through the report library: a new factory and report per print, its properties
// set by name in order, the run, and a new preview shown modally.
namespace labels {

struct MadeReport {
    std::unique_ptr<QObject> factory; // kept while the report lives
    std::unique_ptr<QObject> report;
    QString error; // why there is no report
};
using ReportMaker = std::function<MadeReport(const QString& reportName)>;
// Tests put their own report in; nullptr puts the report library back.
void setReportMaker(ReportMaker maker);

using PreviewShow = std::function<void(frmPreview& preview)>;
// Tests look at the preview instead of showing it modally; nullptr shows it again.
void setPreviewShow(PreviewShow show);

// Makes `reportName`, sets `properties` in order, runs it and shows it in a new preview with
// `paperId`, whose print jobs are named `jobName` and speak of the sheet in `terms`. The failure's
// description, or an empty text once the preview was shown; nothing is previewed after a failure.
// How a piece's print question speaks of its sheet, given in the unit `unitsOfMeasure` (1
// millimetres) and set up in Page Setup.
platform::SheetTerms sheetTerms(qint32 unitsOfMeasure);
// The same for one card printed alone, from the designer or the merged preview: its inner space is
// its own, so no margin keeps its words; paper larger than the card, on which it is placed clear of
// the printer's edges, does.
platform::SheetTerms cardAloneTerms(qint32 unitsOfMeasure);
// The same for a sheet of labels or cards, placed by its top and left margins in Label Setup: they
// move every label together, as far as its rows and columns stay on the paper.
platform::SheetTerms labelSheetTerms(const CDocument& sheet);
// The same for an envelope: a delivery address placed by hand moves by its place in Page Setup
// where it is the only address; an envelope placed otherwise has nothing a move would keep.
platform::SheetTerms envelopeTerms(const CDocument& page, const paper::EnvelopePositions& positions, bool printsReturnAddress);

QString printPiece(QWidget* parent, const QString& reportName,
                   const std::vector<std::pair<QString, QVariant>>& properties, qint64 paperId, const QString& jobName,
                   const platform::SheetTerms& terms);

} // namespace labels
