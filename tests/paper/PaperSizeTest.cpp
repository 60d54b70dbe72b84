/*
 * Checks how platform::PaperSize turns driver paper codes into upright sheet sizes in twips, turns
 * them for landscape, and maps them to and from QPageSize. It then prints a #10 envelope to a PDF
 * and reads its page size back with the pdfinfo tool. The driver codes shown (1, 9, 20) give fixed
 * sizes whatever width and height are passed, while 256 and 300 take the width and height passed
 * in. The last test checks that a default CDocument is empty and that a copy keeps fractional
 * twips.
 */
#include "paper/CDocument.h"
#include "platform/PaperSize.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::PaperSize;

TEST(PaperSize, DriverCodesGiveTheSheetUprightInWholeTwips)
{
    struct Case {
        const char* name;
        int code;
        double ownWidth;
        double ownHeight;
        double width;
        double height;
    };
    // Letter is 8.5 x 11 in. at 1440 twips to the inch, which is 12240 x 15840. A4's 21 x 29.7 cm.
    // at 567 twips to the centimetre is 11907 x 16839.9, kept as 16840.
    const Case cases[] = {
        {"1 Letter", 1, 0, 0, 12240, 15840},
        {"9 A4, whole twips at 567 to the centimetre", 9, 0, 0, 11907, 16840},
        {"20 #10 envelope", 20, 0, 0, 5940, 13680},
        {"256: the row's own size as it keeps it", 256, 13680, 5940, 13680, 5940},
        {"a code above 256 is the piece's own too", 300, 1000.5, 2000, 1000.5, 2000},
        {"a code a driver names is not the row's", 1, 13680, 5940, 12240, 15840},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto size = PaperSize::fromCode(c.code, Length::twips(c.ownWidth), Length::twips(c.ownHeight));
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->width().toTwips(), c.width);
        EXPECT_EQ(size->height().toTwips(), c.height);
        // The code given comes back unchanged, own sizes included.
        EXPECT_EQ(size->code(), c.code);
    }
}

TEST(PaperSize, CodesNoDriverGivesAreNone)
{
    // Zero, a negative code and 255 give no size at all.
    for (const int code : {0, -1, 255})
        EXPECT_FALSE(PaperSize::fromCode(code).has_value()) << code;
}

TEST(PaperSize, LandscapeTurnsThePaperGivenUpright)
{
    const auto letter = PaperSize::fromCode(1);
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->pageWidth(false).toTwips(), 12240);
    EXPECT_EQ(letter->pageHeight(false).toTwips(), 15840);
    EXPECT_EQ(letter->pageWidth(true).toTwips(), 15840);
    EXPECT_EQ(letter->pageHeight(true).toTwips(), 12240);
    const auto own = PaperSize::fromCode(256, Length::twips(13680), Length::twips(5940));
    ASSERT_TRUE(own);
    // shortSideAcross puts the 5940-twip side across, whichever order the row stored its sides in.
    EXPECT_EQ(own->shortSideAcross().width().toTwips(), 5940);
    EXPECT_EQ(own->shortSideAcross().height().toTwips(), 13680);
}

TEST(PaperSize, CodesAndQtSizesMapBothWays)
{
    EXPECT_EQ(PaperSize::codeOf(QPageSize(QPageSize::Letter)), 1);
    EXPECT_EQ(PaperSize::codeOf(QPageSize(QPageSize::A4)), 9);
    EXPECT_EQ(PaperSize::codeOf(QPageSize(QPageSize::Envelope10)), 20);
    // A size Qt has no name for, matched exactly, maps to 256.
    EXPECT_EQ(PaperSize::codeOf(QPageSize(QSizeF(123, 45), QPageSize::Point, QString(), QPageSize::ExactMatch)), 256);
    EXPECT_EQ(PaperSize::fromCode(20)->pageSize().id(), QPageSize::Envelope10);
}

// The envelope row every new party gets: a #10 envelope, landscape.
TEST(PaperSize, TheDefaultEnvelopePrintsAsAPageOf684By297Points)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("envelope.pdf"));
    // Code 20 ignores the own size passed, so the sheet is the driver's 5940 x 13680 upright.
    // Turned landscape, that is 13680/20 = 684 by 5940/20 = 297 points.
    const auto envelope = PaperSize::fromCode(20, Length::twips(13680), Length::twips(5940));
    ASSERT_TRUE(envelope);
    {
        QPdfWriter pdf(path);
        pdf.setPageLayout(QPageLayout(envelope->pageSize(), QPageLayout::Landscape, QMarginsF()));
        QPainter painter(&pdf);
        painter.drawText(100, 100, QStringLiteral("Envelope"));
    }
    QProcess info;
    // pdfinfo must be on the path; if it cannot start, waitForFinished returns false and the test
    // stops.
    info.start(QStringLiteral("pdfinfo"), {path});
    ASSERT_TRUE(info.waitForFinished());
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Page size:       684 x 297 pts"))) << qPrintable(text);
}

TEST(CDocument, ANewRecordIsEmptyAndKeepsWhatItIsGiven)
{
    CDocument record;
    // A default record compares equal to a value-initialised one, with zero lengths and no printer
    // name.
    EXPECT_EQ(record, CDocument{});
    EXPECT_EQ(record.Height.toTwips(), 0);
    EXPECT_TRUE(record.PrinterName.isEmpty());
    EXPECT_FALSE(record.MultiplePerPage);
    record.LabelID = -1;
    record.Height = Length::twips(1447.2);
    // The copy keeps the negative id and the fraction of a twip, 1447.2, unrounded.
    const CDocument copy = record;
    EXPECT_EQ(copy.LabelID, -1);
    EXPECT_EQ(copy.Height.toTwips(), 1447.2);
}

} // namespace
