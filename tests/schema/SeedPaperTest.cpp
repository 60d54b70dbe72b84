// The shipped kinds of printed pieces and the label and card sheets with their makers.
#include "schema/SeedRows.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using seedtest::number;
using seedtest::rows;

namespace {

class SeedPaperTest : public ::testing::Test {
protected:
    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();
};

struct DefaultKindCase {
    const char* what;
    const char* sql; // the number of kinds every new party gets a piece of
};

// A new party gets one piece of each default kind; without one it would start with no envelope or
// no label piece at all.
TEST_F(SeedPaperTest, EveryNewPartyGetsAnEnvelopeAndALabelPiece)
{
    const DefaultKindCase cases[] = {
        {"envelope kinds", "SELECT count(*) FROM EnvelopeTypes WHERE \"Default\" = -1"},
        {"label kinds", "SELECT count(*) FROM LabelTypes WHERE \"Default\" = -1"},
    };
    for (const DefaultKindCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_GE(number(*db, QString::fromUtf8(c.sql)), 1);
    }
}

// New parties take the default template of each kind; a second default of one kind would give a
// party two pieces of that kind, which the setup tables refuse.
TEST_F(SeedPaperTest, AtMostOneDefaultTemplatePerStationeryKind)
{
    const auto kinds = rows(*db,
        QStringLiteral("SELECT StationeryTypeID FROM StationeryTemplates WHERE \"Default\" = -1 "
                       "GROUP BY StationeryTypeID HAVING count(*) > 1"));
    for (const seedtest::Row& row : kinds)
        ADD_FAILURE() << "stationery kind " << row.at(0).toLongLong() << " has more than one default template";
}

// 0 suits every party, 1 the wedding's primary party, 2 the other parties; both sorts of party
// must find kinds of their own.
TEST_F(SeedPaperTest, StationeryKindsSuitThePrimaryPartyOrTheOthersOrBoth)
{
    for (const seedtest::Row& row : rows(*db, QStringLiteral("SELECT Description, EventTypeID FROM StationeryTypes"))) {
        SCOPED_TRACE(qPrintable(row.at(0).toString()));
        EXPECT_FALSE(row.at(1).isNull());
        EXPECT_GE(row.at(1).toInt(), 0);
        EXPECT_LE(row.at(1).toInt(), 2);
    }
    const int partyKinds[] = {1, 2};
    for (const int kind : partyKinds) {
        SCOPED_TRACE(kind);
        EXPECT_GE(number(*db,
                      QStringLiteral("SELECT count(*) FROM StationeryTypes WHERE EventTypeID = :kind OR EventTypeID = 0"),
                      {{QStringLiteral(":kind"), kind}}),
            1);
    }
}

struct Sheet {
    QString partNumber;
    double labelHeight, labelWidth, topMargin, leftMargin, hPitch, vPitch;
    int across, down;
    double height, width;
    int orientation, paperSize, units;
};

std::vector<Sheet> sheets(const CDBConnection& db)
{
    std::vector<Sheet> result;
    const auto all = rows(db,
        QStringLiteral("SELECT PartNumber, LabelHeight, LabelWidth, TopMargin, LeftMargin, HPitch, VPitch, "
                       "NumberAcross, NumberDown, Height, Width, Orientation, PaperSize, UnitsOfMeasure "
                       "FROM LabelDefinitions"));
    for (const seedtest::Row& r : all)
        result.push_back({r.at(0).toString(), r.at(1).toDouble(), r.at(2).toDouble(), r.at(3).toDouble(),
            r.at(4).toDouble(), r.at(5).toDouble(), r.at(6).toDouble(), r.at(7).toInt(), r.at(8).toInt(),
            r.at(9).toDouble(), r.at(10).toDouble(), r.at(11).toInt(), r.at(12).toInt(), r.at(13).toInt()});
    return result;
}

// The label report places label (row, column) at the margins plus the pitches; every label of the
// grid must lie on the page and no two may overlap.
TEST_F(SeedPaperTest, EveryLabelOfASheetLiesOnItsPageWithoutOverlap)
{
    const auto all = sheets(*db);
    ASSERT_FALSE(all.empty());
    for (const Sheet& s : all) {
        SCOPED_TRACE(qPrintable(s.partNumber));
        EXPECT_GT(s.labelHeight, 0);
        EXPECT_GT(s.labelWidth, 0);
        EXPECT_GE(s.topMargin, 0);
        EXPECT_GE(s.leftMargin, 0);
        EXPECT_GE(s.across, 1);
        EXPECT_GE(s.down, 1);
        if (s.across > 1) {
            EXPECT_GE(s.hPitch, s.labelWidth);
        }
        if (s.down > 1) {
            EXPECT_GE(s.vPitch, s.labelHeight);
        }
        EXPECT_LE(s.leftMargin + (s.across - 1) * s.hPitch + s.labelWidth, s.width);
        EXPECT_LE(s.topMargin + (s.down - 1) * s.vPitch + s.labelHeight, s.height);
    }
}

// The page setup takes a standard paper code's size from the printer, so the stored sheet size
// must be that paper's size (twips, portrait), and the codes and units must be ones it knows.
TEST_F(SeedPaperTest, EverySheetsPaperCodeMatchesItsSize)
{
    struct Paper {
        int code;
        double width, height;
    };
    const Paper papers[] = {
        {1, 12240, 15840}, // Letter, 8-1/2" x 11"
        {9, 11907, 16840}, // A4, 210 x 297 mm at 567 twips to the centimetre
    };
    for (const Sheet& s : sheets(*db)) {
        SCOPED_TRACE(qPrintable(s.partNumber));
        EXPECT_EQ(s.orientation, 1);
        EXPECT_TRUE(s.units == 0 || s.units == 1);
        const Paper* paper = nullptr;
        for (const Paper& p : papers)
            if (p.code == s.paperSize)
                paper = &p;
        ASSERT_NE(paper, nullptr) << "unknown paper code " << s.paperSize;
        EXPECT_NEAR(s.width, paper->width, 1.0);
        EXPECT_NEAR(s.height, paper->height, 1.0);
        EXPECT_EQ(s.units, s.paperSize == 9 ? 1 : 0) << "A4 sheets are measured in millimetres, Letter in inches";
    }
}

} // namespace
