// Label sheets through the label report: where each label lies on the page and on paper, how many
// rows a sheet prints, and the sentences that refuse a sheet its paper cannot hold.
#include "reportlib/LabelPiecesFixture.h"
#include "reportlib/PdfText.h"
#include "reportlib/ReportMessages.h"
#include "reportlib/layouts/rptLabels.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <limits>

using namespace reportlib;
using namespace labeltest;

// Sheets as the label maker prints them: each label at the left margin plus the column times the
// pitch (the label's width where the pitch is narrower) plus the 180-twip inset, and at the top
// margin plus the row times the vertical pitch; rows that do not fit go on the next page. Lengths
// are placed in whole twips, halves to even. Checked in the page model and in the PDF, where each
// word lies where its label's box puts it.
TEST_F(LabelPieces, labelsSitOnTheSheetsPitchesInThePageModelAndOnPaper)
{
    struct Sheet {
        const char* name;
        double paperWidth, paperHeight, top, left;
        int across;
        double labelWidth, labelHeight, hPitch, vPitch;
        int alignment;
        int labels;
        std::vector<int> perPage;
    };
    const Sheet sheets[] = {
        {"Letter 3 x 10, 2.625 x 1 in.", 12240, 15840, 720, 270, 3, 3780, 1440, 3960, 1440, 0, 33, {30, 3}},
        {"A4 3 x 7 in fractional twips, centred", 11906.9, 16839.9, 858.5, 408.5, 3, 3600.45, 2160.27, 3744.5, 2160.27, 2, 21, {21}},
        {"a gap between rows, the last row on the sheet's edge", 12240, 15840, 720, 360, 2, 5760, 2880, 6120, 3060, 0, 12, {10, 2}},
        {"one across with a gap", 5760, 15840, 360, 360, 1, 5000, 1440, 5000, 1620, 0, 10, {9, 1}},
    };
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.name);
        fillLabels(s.labels);
        auto run = report(sheet(s.paperWidth, s.paperHeight, s.top, s.left, s.across, s.labelWidth, s.labelHeight, s.hPitch, s.vPitch,
                                s.alignment),
                          false);
        ASSERT_EQ(run->Run(), QString());
        const auto& pages = run->pageModel().pages;
        ASSERT_EQ(pages.size(), s.perPage.size());
        const auto whole = [](double twips) { return double(Length::twips(twips).wholeTwips()); };
        const double width = whole(s.labelWidth), height = whole(s.labelHeight);
        const double pitch = std::max(whole(s.hPitch), width);
        const double rowPitch = std::max(whole(s.vPitch), height);

        QTemporaryDir dir;
        const auto words = pdftext::words(writtenPdf(*run, dir, "sheet.pdf"));
        double wordOffset = -1;
        int label = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(twips(pages[p].width), whole(s.paperWidth));
            EXPECT_EQ(twips(pages[p].height), whole(s.paperHeight));
            const auto items = pages[p].itemsOf(QStringLiteral("txtLabel"));
            ASSERT_EQ(int(items.size()), s.perPage[p]);
            EXPECT_TRUE(pages[p].itemsOf(QStringLiteral("txtReturn")).empty());
            for (size_t i = 0; i < items.size(); ++i, ++label) {
                SCOPED_TRACE(label);
                const QString text = QStringLiteral("L%1").arg(label + 1, 3, 10, QLatin1Char('0'));
                const PageItem& item = *items[i];
                const double left = whole(s.left) + double(i % size_t(s.across)) * pitch + 180;
                const double top = whole(s.top) + double(i / size_t(s.across)) * rowPitch;
                EXPECT_EQ(item.text, text);
                EXPECT_DOUBLE_EQ(twips(item.rect.left), left);
                EXPECT_DOUBLE_EQ(twips(item.rect.top), top);
                EXPECT_DOUBLE_EQ(twips(item.rect.width), width - 180);
                EXPECT_DOUBLE_EQ(twips(item.rect.height), height);
                EXPECT_EQ(item.valign, VAlign::Middle);
                EXPECT_EQ(item.align, s.alignment == 2 ? HAlign::Center : HAlign::Left);

                // On paper: left-justified words start at the box's left edge, centred ones are
                // centred in the box; every word stands the same distance below its label's top.
                const pdftext::Word* word = pdftext::find(words, text, int(p));
                ASSERT_NE(word, nullptr);
                if (s.alignment == 2)
                    EXPECT_NEAR((word->left + word->right) / 2, (left + (width - 180) / 2) / 20, 0.5);
                else
                    EXPECT_NEAR(word->left, left / 20, 0.5);
                if (wordOffset < 0)
                    wordOffset = word->top - top / 20;
                EXPECT_NEAR(word->top - top / 20, wordOffset, 0.5);
                EXPECT_GT(word->top, top / 20);
                EXPECT_LT(word->bottom, (top + height) / 20);
            }
        }
    }
}

// A sheet prints the rows it has, whatever room its paper leaves below them: RTN-80 (4 x 20, its
// last row ending a pitch above Letter's foot) and a sheet of 3 x 8 whose bottom margin is two
// pitches, 123 families each. No label of a sheet lies below its last row, on paper no word either;
// the labels go on in order on the next sheet. Naming no count (0), a sheet prints the rows that
// fit: RTN-80 then takes a 21st row on its margin.
TEST_F(LabelPieces, aSheetPrintsTheRowsItHasNotTheRowsItsPaperHolds)
{
    const struct {
        const char* name;
        double top, left;
        int across;
        double labelWidth, labelHeight, hPitch, vPitch;
        int down;
        std::vector<int> perPage;
    } cases[] = {
        {"RTN-80", 720, 405, 4, 2520, 720, 2970, 720, 20, {80, 43}},
        {"RTN-80 naming no count", 720, 405, 4, 2520, 720, 2970, 720, 0, {84, 39}},
        {"a bottom margin of two pitches", 1440, 270, 3, 3780, 1440, 3960, 1440, 8, {24, 24, 24, 24, 24, 3}},
        {"the same naming no count", 1440, 270, 3, 3780, 1440, 3960, 1440, 0, {30, 30, 30, 30, 3}},
    };
    fillLabels(123);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Properties properties = sheet(12240, 15840, c.top, c.left, c.across, c.labelWidth, c.labelHeight, c.hPitch, c.vPitch);
        properties.push_back({"NumberDown", c.down});
        auto run = report(properties, false);
        ASSERT_EQ(run->Run(), QString());
        const auto& pages = run->pageModel().pages;
        ASSERT_EQ(pages.size(), c.perPage.size());
        const int rows = (c.perPage.front() + c.across - 1) / c.across;
        const double lastRowBottom = c.top + (rows - 1) * c.vPitch + c.labelHeight;
        QTemporaryDir dir;
        const auto words = pdftext::words(writtenPdf(*run, dir, "rows.pdf"));
        int label = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(testing::Message() << "sheet " << p + 1);
            const auto items = pages[p].itemsOf(QStringLiteral("txtLabel"));
            ASSERT_EQ(int(items.size()), c.perPage[p]);
            for (size_t i = 0; i < items.size(); ++i, ++label) {
                EXPECT_EQ(items[i]->text, QStringLiteral("L%1").arg(label + 1, 3, 10, QLatin1Char('0')));
                EXPECT_DOUBLE_EQ(twips(items[i]->rect.top), c.top + double(i / size_t(c.across)) * c.vPitch);
                EXPECT_LE(twips(items[i]->rect.bottom()), lastRowBottom);
            }
            for (const pdftext::Word& word : words)
                if (word.page == int(p)) {
                    EXPECT_LE(word.bottom, lastRowBottom / 20 + 0.5) << word.text.toStdString();
                }
        }
        EXPECT_EQ(label, 123);
        EXPECT_EQ(std::count_if(words.begin(), words.end(), [](const pdftext::Word& w) { return w.text.startsWith(QLatin1Char('L')); }),
                  123);
    }
}

// Ten rows typed in millimetres to end on Letter's foot as millimetres measure it (279.4 mm., a
// little past its 15840 twips) print ten a sheet, the tenth ending two twips past the twips; named
// no count of rows, the same ten. The same sheet in inches runs past its paper and is refused.
TEST_F(LabelPieces, aSheetTypedToEndOnItsPapersEdgeKeepsItsLastRow)
{
    const QString past = QStringLiteral("The rows of labels of the sheet run past the bottom of its paper. Correct the sheet in Page Setup.");
    const struct {
        const char* name;
        int unit;
        int down;
        QString said;
        std::vector<int> perPage;
    } cases[] = {
        {"in millimetres", 1, 10, {}, {20, 20}},
        {"in millimetres naming no count", 1, 0, {}, {20, 20}},
        {"in inches", 0, 10, past, {}},
    };
    fillLabels(40);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        check(db().exec(QStringLiteral("DELETE FROM LabelDefinitions")));
        check(db().exec(QStringLiteral("INSERT INTO LabelDefinitions (LabelID, PaperSize, UnitsOfMeasure, Width, Height, TopMargin, "
                                       "LeftMargin, LabelWidth, LabelHeight, HPitch, VPitch, NumberAcross, NumberDown) "
                                       "VALUES (79, 1, :unit, 12240, 15840, 2, 0, 5040, 1584, 5040, 1584, 2, :down)"),
                        {{QStringLiteral(":unit"), c.unit}, {QStringLiteral(":down"), c.down}}));
        check(db().exec(QStringLiteral("UPDATE LabelSetup SET LabelID = 79 WHERE LabelSetupID = :id"), {{QStringLiteral(":id"), labelSetup}}));
        Properties properties = sheet(12240, 15840, 2, 0, 2, 5040, 1584, 5040, 1584);
        properties.push_back({"NumberDown", c.down});
        auto run = report(properties);
        EXPECT_EQ(run->Run(), c.said);
        std::vector<int> perPage;
        for (const Page& page : run->pageModel().pages)
            perPage.push_back(int(page.itemsOf(QStringLiteral("txtLabel")).size()));
        EXPECT_EQ(perPage, c.perPage);
        if (!perPage.empty()) {
            EXPECT_DOUBLE_EQ(twips(run->pageModel().pages[0].itemsOf(QStringLiteral("txtLabel")).back()->rect.bottom()), 15842);
        }
    }
}

// The question before the job names a label by the sheet it prints on: on RTN-80 the 81st of 123
// labels, too small for its ten lines, opens sheet 2.
TEST_F(LabelPieces, theQuestionNamesALabelOnTheSheetItPrintsOn)
{
    fillLabels(123);
    check(db().exec(QStringLiteral("UPDATE LabelText SET Label = 'L081' || replace(hex(zeroblob(9)), '00', char(13, 10) || "
                                   "'Line') WHERE Lookup = 'L081'")));
    Properties properties = sheet(12240, 15840, 720, 405, 4, 2520, 720, 2970, 720);
    properties.push_back({"NumberDown", 20});
    auto run = report(properties, false);
    ScriptedMessages messages;
    messages.answers = {platform::MsgAnswer::Yes};
    ASSERT_EQ(run->Run(), QString());
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(messages.requests.front().text.startsWith(QStringLiteral("The label of \"L081\" on page 2 ")))
        << messages.requests.front().text.toStdString();
    ASSERT_EQ(run->pageModel().pages.size(), 2u);
    EXPECT_EQ(run->pageModel().pages[1].itemsOf(QStringLiteral("txtLabel")).front()->text.section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("L081"));
}

// A stored sheet whose labels cannot lie apart on its paper prints nothing and says why.
TEST_F(LabelPieces, aSheetWhoseLabelsCannotLieApartIsRefusedWithASentence)
{
    struct Sheet {
        const char* name;
        double paperWidth, paperHeight;
        int across;
        double labelWidth, labelHeight, hPitch, vPitch;
        const char* said;
    };
    const QString correct = QStringLiteral(" Correct the sheet in Page Setup.");
    const char* outOfRange = "The label sheet holds a length below zero, a label of no size, or a length past 22 inches.";
    const char* acrossOver =
        "The labels of the sheet would print over each other: its horizontal pitch is less than the label's width.";
    const char* downOver =
        "The labels of the sheet would print over each other: its vertical pitch is less than the label's height.";
    const Sheet sheets[] = {
        {"pitch below the label's width", 12240, 15840, 2, 6000, 2880, 5800, 2880, acrossOver},
        {"a horizontal pitch of 0", 12240, 15840, 3, 3780, 1440, 0, 1440, acrossOver},
        {"a vertical pitch below the label", 12240, 15840, 3, 3780, 1440, 3960, 1000, downOver},
        {"a label of no height", 12240, 15840, 3, 3780, 0, 3960, 1440, outOfRange},
        {"a negative pitch", 12240, 15840, 1, 3780, 1440, -1440, 1440, outOfRange},
        {"a label past 22 inches", 40000, 40000, 1, 32000, 1440, 32000, 1440, outOfRange},
        {"an infinite label", 12240, 15840, 1, std::numeric_limits<double>::infinity(), 1440, 3960, 1440, outOfRange},
        {"a label wider than its paper", 12240, 15840, 1, 13000, 1440, 13000, 1440,
         "The labels of the sheet are wider than its paper."},
        {"a label taller than its paper", 12240, 15840, 1, 3780, 16000, 3960, 16000,
         "The labels of the sheet are taller than its paper."},
    };
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.name);
        auto run = report(sheet(s.paperWidth, s.paperHeight, 0, 0, s.across, s.labelWidth, s.labelHeight, s.hPitch, s.vPitch));
        EXPECT_EQ(run->Run(), QString::fromLatin1(s.said) + correct);
        EXPECT_TRUE(run->pageModel().pages.empty());
    }
}

// ADDR-30 (3 x 10 on letter) stored with a top margin typed in millimetres while the unit was
// inches, or twelve across: its labels would fall past the paper and be lost without a word. The
// grid that ends on the paper's edge prints.
TEST_F(LabelPieces, aSheetRunningPastItsPaperIsRefusedWithASentence)
{
    const QString correct = QStringLiteral(" Correct the sheet in Page Setup.");
    const struct {
        const char* name;
        double top, left;
        int across;
        const char* said; // empty when it prints
    } cases[] = {
        {"a top margin of 12 in.", 17280, 270, 3, "The top margin of the label sheet leaves no room on its paper for the first row of labels."},
        {"the first row on the bottom edge", 15840 - 1440, 270, 3, ""},
        {"the first row a twip past it", 15840 - 1440 + 1, 270, 3,
         "The top margin of the label sheet leaves no room on its paper for the first row of labels."},
        {"a left margin past the paper", 270, 12240, 1,
         "The left margin of the label sheet leaves no room on its paper for the first label of a row."},
        {"twelve across", 720, 270, 12, "The labels of a row of the sheet run past the right edge of its paper."},
        {"three across ending on the right edge", 720, 12240 - 2 * 3960 - 3780, 3, ""},
        {"three across a twip past it", 720, 12240 - 2 * 3960 - 3780 + 1, 3,
         "The labels of a row of the sheet run past the right edge of its paper."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = report(sheet(12240, 15840, c.top, c.left, c.across, 3780, 1440, 3960, 1440));
        const QString said = QString::fromLatin1(c.said);
        EXPECT_EQ(run->Run(), said.isEmpty() ? QString() : said + correct);
        EXPECT_EQ(run->pageModel().pages.empty(), !said.isEmpty());
    }
}

// Sheets typed to fill their paper exactly print: A4 of 2 x 105 mm (5953.5 twips each, 11907 in all),
// and Letter of 2 x 107.95 mm, measured in millimetres as the sheet is (215.9 mm., a little more
// than Letter's 12240 twips). The same lengths on a sheet in inches run a twip and a half past
// Letter's edge, and a twip more on the A4 sheet runs past A4's.
TEST_F(LabelPieces, aSheetFillingItsPaperExactlyInItsUnitPrints)
{
    const QString past = QStringLiteral("The labels of a row of the sheet run past the right edge of its paper. Correct the sheet in Page Setup.");
    const struct {
        const char* name;
        int paperSize, unit;
        double paperWidth, paperHeight, label;
        QString said;
    } cases[] = {
        {"A4, 2 x 105 mm", 9, 1, 11907, 16840, Length::millimetres(105).toTwips(), {}},
        {"A4, 2 x 105 mm and a twip", 9, 1, 11907, 16840, Length::millimetres(105).toTwips() + 0.5, past},
        {"Letter, 2 x 107.95 mm", 1, 1, 12240, 15840, Length::millimetres(107.95).toTwips(), {}},
        {"Letter, the same lengths in inches", 1, 0, 12240, 15840, Length::millimetres(107.95).toTwips(), past},
        {"Letter, 2 x 4.25 in.", 1, 0, 12240, 15840, Length::inches(4.25).toTwips(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        check(db().exec(QStringLiteral("DELETE FROM LabelDefinitions")));
        check(db().exec(QStringLiteral("INSERT INTO LabelDefinitions (LabelID, PaperSize, UnitsOfMeasure) VALUES (77, :size, :unit)"),
                        {{QStringLiteral(":size"), c.paperSize}, {QStringLiteral(":unit"), c.unit}}));
        check(db().exec(QStringLiteral("UPDATE LabelSetup SET LabelID = 77 WHERE LabelSetupID = :id"), {{QStringLiteral(":id"), labelSetup}}));
        fillLabels(4);
        auto run = report(sheet(c.paperWidth, c.paperHeight, 0, 0, 2, c.label, 1440, c.label, 1440));
        EXPECT_EQ(run->Run(), c.said);
        EXPECT_EQ(run->pageModel().pages.empty(), !c.said.isEmpty());
    }
}

// The rows the sheet stores must fit its paper, though the labels window hands over no count of
// rows: ADDR-30 (3 x 10 on Letter) stored with a vertical pitch of 12 in. would print one row a
// sheet, and with 12 rows down only the 10 the paper holds a sheet; both are said before any page
// is made. Ten rows ending on the bottom edge print, and a sheet storing no count is judged on its
// first row.
TEST_F(LabelPieces, storedRowsPastTheBottomOfThePaperAreRefusedWithASentence)
{
    const QString past = QStringLiteral("The rows of labels of the sheet run past the bottom of its paper. Correct the sheet in Page Setup.");
    const struct {
        const char* name;
        double top, vPitch;
        QVariant down;
        QString said;
    } cases[] = {
        {"a vertical pitch of 12 in.", 720, 17280, 10, past},
        {"twelve rows of ten", 720, 1440, 12, past},
        {"ten rows ending on the bottom edge", 15840 - 10 * 1440, 1440, 10, {}},
        {"ten rows a twip past it", 15840 - 10 * 1440 + 1, 1440, 10, past},
        {"no count stored, a vertical pitch of 12 in.", 720, 17280, QVariant(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        check(db().exec(QStringLiteral("DELETE FROM LabelDefinitions")));
        check(db().exec(QStringLiteral("INSERT INTO LabelDefinitions (LabelID, PaperSize, UnitsOfMeasure, Width, Height, TopMargin, "
                                       "LeftMargin, LabelWidth, LabelHeight, HPitch, VPitch, NumberAcross, NumberDown) "
                                       "VALUES (78, 1, 0, 12240, 15840, :top, 270, 3780, 1440, 3960, :pitch, 3, :down)"),
                        {{QStringLiteral(":top"), c.top}, {QStringLiteral(":pitch"), c.vPitch}, {QStringLiteral(":down"), c.down}}));
        check(db().exec(QStringLiteral("UPDATE LabelSetup SET LabelID = 78 WHERE LabelSetupID = :id"), {{QStringLiteral(":id"), labelSetup}}));
        fillLabels(40);
        auto run = report(sheet(12240, 15840, c.top, 270, 3, 3780, 1440, 3960, c.vPitch));
        EXPECT_EQ(run->Run(), c.said);
        EXPECT_EQ(run->pageModel().pages.empty(), !c.said.isEmpty());
    }
}

// Four ticked names of five, two across: in Lookup order, 1 and 2 side by side, 3 and 4 one
// vertical pitch lower; the name's lines stay lines; the font reaches the page as given, a
// fractional size included, in the colour given as red, green, blue bytes.
TEST_F(LabelPieces, ticksNamesInLookupOrderTwoAcrossInTheGivenFont)
{
    Properties properties = sheet(12240, 15840, 720, 270, 2, 5760, 1440, 6120, 1800);
    properties.push_back({"FontSize", 10.5});
    properties.push_back({"FontBold", true});
    properties.push_back({"FontColor", 0x804020});
    auto run = report(properties);
    ASSERT_EQ(run->Run(), QString());
    ASSERT_EQ(run->pageCount(), 1);
    const auto items = run->pageModel().pages[0].itemsOf(QStringLiteral("txtLabel"));
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]->text, QStringLiteral("Anna Abbott\n1 Oak Lane\nSpringfield"));
    QStringList firstLines;
    for (const PageItem* item : items)
        firstLines << item->text.section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(firstLines, QStringList({"Anna Abbott", "Ben Baker", "Carl Clark", "Dan Dixon"}));
    EXPECT_EQ(items[0]->rect.top, items[1]->rect.top);
    EXPECT_DOUBLE_EQ(twips(items[1]->rect.left - items[0]->rect.left), 6120);
    EXPECT_EQ(items[2]->rect.left, items[0]->rect.left);
    EXPECT_EQ(items[3]->rect.left, items[1]->rect.left);
    EXPECT_DOUBLE_EQ(twips(items[2]->rect.top - items[0]->rect.top), 1800);
    EXPECT_DOUBLE_EQ(twips(items[3]->rect.top - items[1]->rect.top), 1800);
    for (const PageItem* item : items) {
        EXPECT_DOUBLE_EQ(item->font.pointSizeF(), 10.5);
        EXPECT_TRUE(item->font.bold());
        EXPECT_EQ(item->font.family(), QStringLiteral("Arial"));
        EXPECT_EQ(item->color, QColor(0x20, 0x40, 0x80));
    }
}
