// The stationery window's two roads print a later paragraph's space before and after, and its
// lines' exact spacing, at their stored length: one to a page through the print preview, several to
// a sheet through the sheet report.
#include "StationeryWindowSteps.h"
#include "RealReports.h"
#include "labels/PieceReport.h"
#include "reportlib/PdfText.h"
#include "reportlib/ReportBase.h"
#include "reports/frmPreview.h"
#include "support/RecordingHost.h"
#include "support/WeddingFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Single lines "Alpha" and "Beta", "Gamma" 12 pt apart before and after, "Delta", the lines
// "Kappa" and "Lambda" exactly 18 pt apart, and "Omega".
const QString SpacedPiece = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil DejaVu Serif;}}\\f0\\fs24\n"
    "\\pard Alpha\\par\n\\pard Beta\\par\n\\pard\\sb240\\sa240 Gamma\\par\n\\pard Delta\\par\n"
    "\\pard\\sl-360\\slmult0 Kappa\\line Lambda\\par\n\\pard Omega\\par}");

// Builds one piece that is printed two ways from the same RTF: as a page-sized row through the
// print preview, and as a card row set several to a sheet, whose sheet report is caught as a PDF
// instead of being shown.
class SpacingPrintTest : public ::testing::Test {
protected:
    SpacingPrintTest()
    {
        // Cards of 3.5 by 3 in., two across and three down a letter sheet.
        exec(QStringLiteral("INSERT INTO LabelDefinitions (LabelID, LabelHeight, LabelWidth, TopMargin, LeftMargin, HPitch, VPitch, "
                            "NumberAcross, NumberDown, Height, Width, Orientation) VALUES "
                            "(901, 4320, 5040, 720, 720, 5760, 4320, 2, 3, 15840, 12240, 1)"));
        // The first row is a whole letter page (15840 by 12240 twips) with 1440-twip margins and
        // no label. The second is the 4320 by 5040 card with no margins, MultiplePerPage -1 and
        // label 901. Both rows hold SpacedPiece for the dinner party.
        for (const char* values : {"1, NULL, 1440, 1440, 1440, 1440, 15840, 12240, 0, NULL",
                                   "7, NULL, 0, 0, 0, 0, 4320, 5040, -1, 901"})
            exec(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, TopMargin, BottomMargin, "
                                "LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID, Document) VALUES "
                                "(:party, %1, :doc)").arg(QLatin1String(values)),
                 {{QStringLiteral(":party"), wedding.dinner}, {QStringLiteral(":doc"), SpacedPiece}});
        host.eventId = 1;
        host.currentParty = QStringLiteral("Dinner");
        labels::setReportMaker(stationerytest::realReport);
        // The preview is never shown. When its report is a ReportBase, that report is written to
        // `sheet` and the result replaces sheetError. A preview that never comes leaves "no sheet
        // printed" in sheetError, so the test fails on it.
        labels::setPreviewShow([this](frmPreview& preview) {
            if (auto* base = qobject_cast<reportlib::ReportBase*>(preview.report()))
                sheetError = base->writePdf(sheet);
        });
    }
    // Both hooks are cleared here because the preview hook captures this fixture, which would
    // dangle in a later test.
    ~SpacingPrintTest() override
    {
        labels::setReportMaker(nullptr);
        labels::setPreviewShow(nullptr);
    }

    // ASSERT_TRUE here ends only exec, not the constructor. A failed statement is reported with
    // its SQL, and the setup goes on.
    void exec(const QString& sql, const SqlParams& params = {})
    {
        const DbResult result = wedding.db().exec(sql, params);
        ASSERT_TRUE(result) << qPrintable(result.message()) << " in " << qPrintable(sql);
    }

    WeddingFixture wedding;
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    // dir is declared above, so it already exists when this path is built from it.
    QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
    QString sheetError = QStringLiteral("no sheet printed");
};

TEST_F(SpacingPrintTest, APiecesLaterParagraphsPrintTheirSpacesAtTheirLengthOnAPageAndOnASheet)
{
    const QString page = dir.filePath(QStringLiteral("page.pdf"));
    {
        auto window = stationerytest::openedOn(QStringLiteral("Wedding Invitations (Custom)"));
        stationerytest::printedFromPreview(*window, dialogs, page);
    }
    {
        auto window = stationerytest::openedOn(QStringLiteral("Place Cards (Custom)"));
        window->PrintStationery();
    }
    ASSERT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    ASSERT_EQ(sheetError, QString());
    for (const QString& pdf : {page, sheet}) {
        SCOPED_TRACE(qPrintable(pdf));
        const std::vector<pdftext::Word> words = pdftext::words(pdf);
        // A missing word counts as a failure but gives 0.0, so the distances below can still be
        // computed.
        const auto top = [&words](const char* word) {
            const pdftext::Word* found = pdftext::find(words, QLatin1String(word));
            EXPECT_NE(found, nullptr) << word;
            return found ? found->top : 0.0;
        };
        // The text is 12 pt (\fs24 counts half-points), so its line pitch is above 12. That pitch
        // is the baseline for the spaced paragraphs.
        const double line = top("Beta") - top("Alpha");
        EXPECT_GT(line, 12);
        // \sb240 and \sa240 are 240 twips, which is 12 pt. Gamma therefore starts one line plus 12
        // below Beta, and Delta one line plus 12 below Gamma.
        EXPECT_NEAR(top("Gamma") - top("Beta"), line + 12, 0.5) << "12 pt before";
        EXPECT_NEAR(top("Delta") - top("Gamma"), line + 12, 0.5) << "12 pt after";
        // \sl-360 sets the spacing to exactly 360 twips, 18 pt, whatever the font's own pitch.
        EXPECT_NEAR(top("Lambda") - top("Kappa"), 18, 0.5) << "lines exactly 18 pt";
    }
}

} // namespace
